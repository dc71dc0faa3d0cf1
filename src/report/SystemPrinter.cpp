// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/SystemPrinter.h"

#include "report/PrintQueue.h"
#include "core/Errors.h"
#include "core/JobControl.h"
#include "widgets/JobProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// Where Qt's print dialog leaves the print server's options it sets itself (the pages, the
// page set, pages per sheet, banners, the printer's own settings from Properties) on its
// printer's engine, as names and values in turn; Qt's printer adds them to the job it sends.
constexpr auto CupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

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
    // The pages chosen are the ones painted (chosenPages), on a printer as in a file: the
    // print server would leave a file to print to with every page.
    QPrintDialog dialog(&m_printer, parent);
    // The device returned is the member itself, and lives no longer than this object.
    return dialog.exec() == QDialog::Accepted ? &m_printer : nullptr;
}

PrintedPages SystemPrinter::chosenPages() const
{
    PrintedPages chosen;
    if (m_printer.printRange() == QPrinter::PageRange) {
        chosen.from = std::max(m_printer.fromPage(), 1);
        chosen.to = std::max(m_printer.toPage(), chosen.from);
    }
    // The print server makes the copies of a job it is handed; a file holds them itself, as
    // the printout the user asked for in the dialog.
    if (!outputFileName().isEmpty()) {
        chosen.copies = std::max(m_printer.copyCount(), 1);
        chosen.collate = m_printer.collateCopies();
    }
    return chosen;
}

bool SystemPrinter::setUpPage(QWidget *parent)
{
    QPageSetupDialog dialog(&m_printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QPagedPaintDevice *SystemPrinter::startSpooling()
{
    discardSpooled();
    if (!canSubmitPrintFiles())
        return &m_printer;
    auto folder = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("qvcalc-print-XXXXXX")));
    if (!folder->isValid()) {
        //: %1 is the system's reason
        throw AppException(ErrorKind::Printing, QCoreApplication::translate("ReportPrinter", "The report was not printed: its pages cannot be written to a temporary folder: %1.").arg(folder->errorString()));
    }
    auto spool = std::make_unique<QPrinter>(QPrinter::HighResolution);
    spool->setOutputFormat(QPrinter::PdfFormat);
    spool->setOutputFileName(folder->filePath(QStringLiteral("printout.pdf")));
    spool->setResolution(m_printer.resolution());
    spool->setPageLayout(m_printer.pageLayout());
    spool->setFullPage(m_printer.fullPage());
    spool->setColorMode(m_printer.colorMode());
    spool->setDocName(m_printer.docName());
    spool->setCreator(m_printer.creator());
    m_spoolFolder = std::move(folder);
    m_spool = std::move(spool);
    return m_spool.get();
}

QString SystemPrinter::submitSpooled(JobProgress *job)
{
    if (!m_spool)
        return QString(); // painted on the printer itself, which has sent it
    // The options Qt's printer sends with a job of its own, then the dialog's.
    QList<std::pair<QByteArray, QByteArray>> options;
    const QPageLayout layout = m_printer.pageLayout();
    options.emplaceBack("media", layout.pageSize().key().toUtf8());
    const int copies = m_printer.copyCount();
    if (copies > 1) {
        options.emplaceBack("copies", QByteArray::number(copies));
        if (m_printer.collateCopies())
            options.emplaceBack("Collate", "True");
    }
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (m_printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplaceBack("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplaceBack("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplaceBack("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplaceBack("sides", "two-sided-short-edge");
        break;
    }
    const QStringList chosen = m_printer.printEngine()->property(CupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.emplaceBack(chosen[i].toUtf8(), chosen[i + 1].toUtf8());
    const QString file = m_spool->outputFileName();
    m_spool.reset(); // the file is complete once its printer is gone
    // A printer's instance ("Printer/draft") has options of its own, already in the dialog's;
    // the job goes to the printer.
    const QString printer = m_printer.printerName().section(u'/', 0, 0);
    const QString title = m_printer.docName();
    if (!job) {
        const QString answer = submitPrintFile(printer, file, title, options);
        m_spoolFolder.reset();
        return answer;
    }
    // A printout of thousands of pages takes the server a while to read. The worker owns the
    // file's folder until it is done with it; the window's thread and the worker agree under
    // the lock on who cancels a job that the server took after the user cancelled.
    struct Handover
    {
        std::mutex mutex;
        bool abandoned = false;
        int jobId = 0;
        QString answer;
    };
    const auto handover = std::make_shared<Handover>();
    std::shared_ptr<QTemporaryDir> folder(std::move(m_spoolFolder));
    try {
        job->run([handover, folder, printer, file, title, options](JobControl &control) {
            int id = 0;
            QString answer = submitPrintFile(
                printer, file, title, options, [&control] { return control.isCanceled(); }, &id);
            bool cancel = false;
            {
                const std::lock_guard lock(handover->mutex);
                handover->answer = std::move(answer);
                cancel = handover->abandoned;
                handover->jobId = cancel ? 0 : id;
            }
            if (cancel)
                cancelPrintJob(printer, id);
        });
    } catch (...) {
        if (isCanceledError(std::current_exception())) {
            int id = 0;
            {
                const std::lock_guard lock(handover->mutex);
                handover->abandoned = true;
                id = std::exchange(handover->jobId, 0);
            }
            cancelPrintJob(printer, id);
        }
        throw;
    }
    const std::lock_guard lock(handover->mutex);
    return handover->answer;
}

void SystemPrinter::discardSpooled()
{
    m_spool.reset();
    m_spoolFolder.reset();
}
