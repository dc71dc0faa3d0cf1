// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

class QPagedPaintDevice;
class QWidget;

// The system's printer for one job, through Qt's print support, with its two dialogs.
class SystemPrinter
{
public:
    SystemPrinter(const QPageLayout &layout, const QString &docName);

    QPageLayout pageLayout() const { return m_printer.pageLayout(); }
    // Dots per inch of the pages printed.
    int resolution() const { return m_printer.resolution(); }
    // The name of the print job, also offered when printing to a file.
    QString docName() const { return m_printer.docName(); }
    // Shows the print dialog; the device to print on once the user accepted it, else null.
    QPagedPaintDevice *choose(QWidget *parent);
    // Shows the page set-up dialog; true once the user accepted it.
    bool setUpPage(QWidget *parent);

private:
    QPrinter m_printer;
};
