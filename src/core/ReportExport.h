// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Catalogue;
class QIODevice;

// The summary report and the order list as one table for a spreadsheet, in comma-separated
// values: one header row; the report's grand total, each patient type and each of its
// documents; then the order list's total, each document to order and each patient type's
// part of it with what the part comes from. Counts are plain digits.
namespace ReportExport {

// Writes the table to the device. Fails as the report does, on a patient type without its
// monthly count.
void write(QIODevice *device, const Catalogue &catalogue);
// Writes the table to a file, whole or not at all: a failure leaves any file of that name
// as it was, and says why in the system's words.
void writeFile(const QString &fileName, const Catalogue &catalogue);

} // namespace ReportExport
