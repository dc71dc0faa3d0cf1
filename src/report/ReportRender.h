// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportSnapshot.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

// Paints a report onto any paged device (printer, PDF) with the device's page layout.
void renderReport(QPagedPaintDevice &device, const ReportSnapshot &report);

// Writes the report to a PDF file with the given page layout; throws when the file cannot
// be written.
void writeReportPdf(const QString &fileName, const QPageLayout &layout, const ReportSnapshot &report);
