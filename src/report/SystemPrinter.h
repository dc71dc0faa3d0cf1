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

    // The paper, orientation and margins printed on. A new printer on the default printer
    // takes that printer's own paper, with the orientation and margins asked for (or the
    // printer's own margins where they are wider); printing to a file takes the layout asked for.
    QPageLayout pageLayout() const { return m_printer.pageLayout(); }
    // The print server's printer the report goes to; empty when printing to a file.
    QString queueName() const;
    // Dots per inch of the pages printed.
    int resolution() const { return m_printer.resolution(); }
    // The name of the print job, also offered when printing to a file.
    QString docName() const { return m_printer.docName(); }
    // Shows the print dialog; the device to print on once the user accepted it, else null.
    QPagedPaintDevice *choose(QWidget *parent);
    // Shows the page set-up dialog; true once the user accepted it.
    bool setUpPage(QWidget *parent);
    // The file the print dialog chose to print to; empty when printing on a printer.
    QString outputFileName() const { return m_printer.outputFileName(); }
    // Offers printing to this file first in the print dialog.
    void setOutputFileName(const QString &fileName) { m_printer.setOutputFileName(fileName); }
    // Asks the printer to take back the job under way, while its pages are being painted,
    // so that nothing is printed (QPrinter::abort); false when the printer cannot.
    bool abort() { return m_printer.abort(); }

private:
    QPrinter m_printer;
};
