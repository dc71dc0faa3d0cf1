// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportRender.h"

#include "report/ReportPages.h"
#include "core/Errors.h"
#include "core/Memory.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScopeGuard>

void renderReport(QPagedPaintDevice &device, const ReportSnapshot &report)
{
    const int dpi = device.logicalDpiX();
    const ReportPages pages(report, device.pageLayout(), dpi);
    // A device that writes a file keeps a record of each page until the end.
    constexpr qint64 PageRecordSize = 1024;
    ensureMemoryFor(pages.pageCount() * PageRecordSize,
                    QCoreApplication::translate("ReportPrinter", "Printing the report", "the job that ran out of memory"));
    QPainter p;
    if (!p.begin(&device))
        throw AppException(QCoreApplication::translate("ReportPrinter", "The report cannot be printed on this device"));
    // The device's origin is the printable area's corner; the pages are laid out on the paper.
    const QPoint origin = device.pageLayout().paintRectPixels(dpi).topLeft();
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            throw AppException(QCoreApplication::translate("ReportPrinter", "The report cannot be printed on this device"));
        p.save();
        p.translate(-origin);
        pages.paintPage(p, page);
        p.restore();
    }
    p.end();
}

void writeReportPdf(const QString &fileName, const QPageLayout &layout, const ReportSnapshot &report)
{
    const auto cannotWrite = [&fileName] {
        return AppException(QCoreApplication::translate("ReportPrinter", "Cannot write the PDF file \"%1\".").arg(fileName));
    };
    // Written beside the file and put in its place only when whole, so that a failure
    // halfway leaves no broken file and keeps a file of that name as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite();
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(layout);
        writer.setResolution(300);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Quorvex Document Calculator"));
        try {
            renderReport(writer, report);
        } catch (const AppException &error) {
            if (error.kind() == ErrorKind::OutOfMemory)
                throw;
            throw cannotWrite();
        }
    }
    if (!file.commit())
        throw cannotWrite();
}
