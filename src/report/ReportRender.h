// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportBook.h"
#include "report/ReportSnapshot.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <vector>

class JobProgress;
class QPagedPaintDevice;

// The pages of a printout that a print dialog chose: pages from to to (counted from 1; 0 for
// every page), in copies, each copy whole after the other (collated) or each page's copies
// together.
struct PrintedPages
{
    int from = 0;
    int to = 0;
    int copies = 1;
    bool collate = true;

    // The pages printed, counted from 0, in the order they are printed, of a printout of
    // `count` pages: a range that goes past the last page ends there.
    std::vector<int> order(int count) const;
};

// Paints reports, one after the other (ReportBook), onto any paged device (printer, PDF) with the device's page layout. With
// a job, the pages are counted and painted in slices, the job told how far they got; a
// cancelled job calls abort (while the device is still open) and ends with its Canceled
// error.
// Paints the pages chosen; a choice of no page of the printout throws, before the device is
// opened.
void renderReport(QPagedPaintDevice &device, const ReportParts &reports, JobProgress *job = nullptr,
                  const std::function<void()> &abort = {}, const PrintedPages &chosen = {});
void renderReport(QPagedPaintDevice &device, const ReportSnapshot &report, JobProgress *job = nullptr,
                  const std::function<void()> &abort = {});

// Writes the reports to a PDF file with the given page layout, laid out at the resolution
// given (a row's height is rounded to its dots, so the pages break where a printer of that
// resolution breaks them); throws when the file cannot be written. The file is put in place
// only when whole: a failure or a cancelled job leaves an older file of that name as it was.
void writeReportPdf(const QString &fileName, const QPageLayout &layout, const ReportParts &reports,
                    JobProgress *job = nullptr, int resolution = 300, const PrintedPages &chosen = {});
void writeReportPdf(const QString &fileName, const QPageLayout &layout, const ReportSnapshot &report,
                    JobProgress *job = nullptr, int resolution = 300);
