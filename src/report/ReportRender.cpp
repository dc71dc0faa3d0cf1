// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportRender.h"

#include "report/ReportBuilder.h"
#include "report/ReportPages.h"
#include "core/Errors.h"
#include "core/FileErrors.h"
#include "core/JobControl.h"
#include "core/LocaleNumbers.h"
#include "core/Memory.h"
#include "widgets/JobProgress.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScopeGuard>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

std::vector<int> PrintedPages::order(int count) const
{
    const int first = from > 0 ? from - 1 : 0;
    const int last = to > 0 ? std::min(to, count) - 1 : count - 1;
    std::vector<int> pages;
    if (first > last)
        return pages;
    const int n = std::max(copies, 1);
    pages.reserve(size_t(last - first + 1) * size_t(n));
    for (int outer = 0; outer < (collate ? n : last - first + 1); ++outer) {
        for (int inner = 0; inner < (collate ? last - first + 1 : n); ++inner)
            pages.push_back(first + (collate ? inner : outer));
    }
    return pages;
}

void renderReport(QPagedPaintDevice &device, const ReportSnapshot &report, JobProgress *job,
                  const std::function<void()> &abort)
{
    renderReport(device, ReportParts{report}, job, abort);
}

void renderReport(QPagedPaintDevice &device, const ReportParts &reports, JobProgress *job,
                  const std::function<void()> &abort, const PrintedPages &chosen)
{
    const int dpi = device.logicalDpiX();
    ReportBook pages(reports, device.pageLayout(), dpi, job ? ReportPages::Counting::OnDemand : ReportPages::Counting::AtOnce);
    if (job) {
        //: How far a printout has got while its pages are laid out: %1 rows of the report's %2.
        job->setUnits(QCoreApplication::translate("ReportPrinter", "Laying out: %1 of %2 rows"), pages.rowCount());
        // Short slices, so that the window answers between them; the rows are counted as
        // they are placed, also within a patient type of many. The rows of a report printed
        // after the first are counted in once its pages are reached.
        while (!pages.countPages(QDeadlineTimer(10))) {
            job->setTotal(pages.rowCount());
            job->step(pages.countedRows());
        }
    }
    const std::vector<int> order = chosen.order(pages.pageCount());
    if (order.empty()) {
        //: %1 is the first page chosen in the print dialog, %2 the number of pages of the report
        throw AppException(ErrorKind::Printing, QCoreApplication::translate("ReportPrinter", "The report was not printed: it has no page %1, its last page is page %2.")
                                                    .arg(localeNumber(chosen.from), localeNumber(pages.pageCount())));
    }
    // A device that writes a file keeps a record of each page until the end.
    ensureMemoryFor(qint64(order.size()) * MemoryCost::PrintedPage,
                    QCoreApplication::translate("ReportPrinter", "Printing the report", "the job that ran out of memory"));
    QPainter p;
    if (!p.begin(&device))
        throw AppException(QCoreApplication::translate("ReportPrinter", "The report cannot be printed on this device"));
    // The device's origin is the printable area's corner; the pages are laid out on the paper.
    const QPoint origin = device.pageLayout().paintRectPixels(dpi).topLeft();
    if (job) {
        //: How far a printout has got: %1 pages of %2 painted.
        job->setUnits(QCoreApplication::translate("ReportPrinter", "%1 of %2 pages"), qint64(order.size()));
    }
    try {
        for (size_t i = 0; i < order.size(); ++i) {
            if (job)
                job->step(qint64(i));
            if (i > 0 && !device.newPage())
                throw AppException(QCoreApplication::translate("ReportPrinter", "The report cannot be printed on this device"));
            p.save();
            p.translate(-origin);
            pages.paintPage(p, order[i]);
            p.restore();
        }
        // Every page is painted, while the device ends and a file is written to its disk.
        if (job)
            job->control().setDone(qint64(order.size()));
    } catch (...) {
        // The job is taken back while the device is open, before the painter ends it.
        if (abort && isCanceledError(std::current_exception()))
            abort();
        throw;
    }
    p.end();
}

namespace {

// Has the system write what the file holds so far to its disk on a worker thread, the window
// answering meanwhile: for a PDF of thousands of pages (hundreds of MB) that takes the disk a
// while, which the commit of the save file would spend in the window's thread. The commit
// then finds it written and only puts the file in place. Fails with the job's Canceled
// error once cancelled; a file that cannot be written fails at the commit, as without a job.
void writeToDisk(QSaveFile &file, JobProgress &job)
{
#ifdef Q_OS_UNIX
    if (!file.flush())
        return;
    // The worker has a descriptor of its own: a cancelled job closes the file at once.
    const int descriptor = ::dup(file.handle());
    if (descriptor < 0)
        return;
    job.run([descriptor](JobControl &) {
        ::fsync(descriptor);
        ::close(descriptor);
    });
#else
    Q_UNUSED(file);
    Q_UNUSED(job);
#endif
}

} // namespace

void writeReportPdf(const QString &fileName, const QPageLayout &layout, const ReportSnapshot &report, JobProgress *job,
                    int resolution)
{
    writeReportPdf(fileName, layout, ReportParts{report}, job, resolution);
}

void writeReportPdf(const QString &fileName, const QPageLayout &layout, const ReportParts &reports, JobProgress *job,
                    int resolution, const PrintedPages &chosen)
{
    // Written beside the file and put in its place only when whole, so that a failure
    // halfway leaves no broken file and keeps a file of that name as it was.
    QSaveFile file(fileName);
    // The message says why, as the system does: a read-only folder, a full disk.
    const auto cannotWrite = [&fileName, &file] {
        return AppException(ErrorKind::Printing,
                            withSystemReason(QCoreApplication::translate("ReportPrinter", "Cannot write the PDF file \"%1\".").arg(fileName), file));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite();
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(layout);
        writer.setResolution(resolution);
        if (!reports.empty()) {
            const ReportPart &first = reports.front();
            writer.setTitle(first.builder ? first.builder->snapshot().title() : first.report->title());
        }
        writer.setCreator(QStringLiteral("Quorvex Document Calculator"));
        try {
            renderReport(writer, reports, job, {}, chosen);
            if (job)
                writeToDisk(file, *job);
        } catch (const AppException &error) {
            if (error.kind() == ErrorKind::OutOfMemory || error.kind() == ErrorKind::Canceled || error.kind() == ErrorKind::Printing) {
                file.cancelWriting();
                throw;
            }
            throw cannotWrite();
        }
    }
    if (!commitWhole(file))
        throw cannotWrite();
}
