// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportRender.h"

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

#include <memory>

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
    // What the print dialog chose to print: the pages, and for a file, the copies, which the
    // print server makes of a job sent to a printer.
    PrintedPages chosenPages() const;
    // Shows the page set-up dialog; true once the user accepted it.
    bool setUpPage(QWidget *parent);
    // The file the print dialog chose to print to; empty when printing on a printer.
    QString outputFileName() const { return m_printer.outputFileName(); }
    // Offers printing to this file first in the print dialog.
    void setOutputFileName(const QString &fileName) { m_printer.setOutputFileName(fileName); }

    // The device a printout for the print server is painted on once the print dialog is
    // accepted: a PDF file of the program's own, with the printer's paper, resolution and
    // colours, handed to the server by submitSpooled() only when every page is painted. A
    // printout cancelled halfway so leaves nothing at the server, where Qt's printer would
    // hand it the pages painted so far. Without the server's client library, the printer. Throws
    // when no temporary file can be made.
    QPagedPaintDevice *startSpooling();
    // Hands the spooled printout (the pages chosen), painted whole, to the print server as one
    // job, with what the print dialog chose: copies, paper, sides and the printer's own options. Returns
    // the server's answer when it refused the job, empty when it took it. The file is removed.
    // With a job, the file goes to the server on a worker thread, the window answering
    // meanwhile; cancelled, the job fails with its Canceled error, and a job the server took
    // meanwhile is cancelled at the server.
    QString submitSpooled(JobProgress *job = nullptr);
    // Drops the spooled printout: nothing reaches the print server.
    void discardSpooled();

private:
    QPrinter m_printer;
    std::unique_ptr<QTemporaryDir> m_spoolFolder;
    std::unique_ptr<QPrinter> m_spool;
};
