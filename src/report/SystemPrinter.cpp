// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/SystemPrinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

// Keeps one QPrinter that both dialogs change in place, so that later calls see the settings
// accepted in them.
SystemPrinter::SystemPrinter(const QPageLayout &layout, const QString &docName)
    : m_printer(QPrinter::HighResolution)
{
    m_printer.setPageLayout(layout);
    m_printer.setDocName(docName);
}

QPagedPaintDevice *SystemPrinter::choose(QWidget *parent)
{
    QPrintDialog dialog(&m_printer, parent);
    // The device returned is the member itself, and lives no longer than this object.
    return dialog.exec() == QDialog::Accepted ? &m_printer : nullptr;
}

bool SystemPrinter::setUpPage(QWidget *parent)
{
    QPageSetupDialog dialog(&m_printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
