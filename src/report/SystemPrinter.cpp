// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/SystemPrinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

#include <algorithm>

SystemPrinter::SystemPrinter(const QPageLayout &layout, const QString &docName)
    : m_printer(QPrinter::HighResolution)
{
    m_printer.setDocName(docName);
    if (queueName().isEmpty()) {
        m_printer.setPageLayout(layout);
        return;
    }
    // The printer starts on its own default paper; the margins are the report's, or its own
    // where it cannot print as near the edge.
    QPageLayout own = m_printer.pageLayout();
    own.setOrientation(layout.orientation());
    own.setUnits(layout.units());
    const QMarginsF least = own.minimumMargins();
    const QMarginsF wanted = layout.margins();
    own.setMargins(QMarginsF(std::max(wanted.left(), least.left()), std::max(wanted.top(), least.top()),
                             std::max(wanted.right(), least.right()), std::max(wanted.bottom(), least.bottom())));
    m_printer.setPageLayout(own);
}

QString SystemPrinter::queueName() const
{
    return m_printer.outputFormat() == QPrinter::NativeFormat ? m_printer.printerName() : QString();
}

QPagedPaintDevice *SystemPrinter::choose(QWidget *parent)
{
    QPrintDialog dialog(&m_printer, parent);
    return dialog.exec() == QDialog::Accepted ? &m_printer : nullptr;
}

bool SystemPrinter::setUpPage(QWidget *parent)
{
    QPageSetupDialog dialog(&m_printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
