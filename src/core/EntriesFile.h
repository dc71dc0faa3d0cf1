// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the user entered for a month, kept in a small file of the program's own so that the
// next month starts from it. It holds, per patient type and by name, the patient counts,
// the period and the count of every document; nothing else of the catalogue.

// A document's count, by the document's name; a null count is an empty cell.
struct DocumentEntry
{
    QString name;
    QVariant pages;

    bool operator==(const DocumentEntry &) const = default;
};

struct PatientTypeEntry
{
    QString name;
    QString newPatients;
    // None where the catalogue names no period.
    Period period = Period::None;
    QList<DocumentEntry> oneTime;
    // Whether the type has documents for existing patients.
    bool hasRecurring = false;
    QString existingPatients;
    QList<DocumentEntry> recurring;

    bool operator==(const PatientTypeEntry &) const = default;
};

struct MonthEntries
{
    QList<PatientTypeEntry> patientTypes;
    // The position in patientTypes of the type the wizard showed; -1 for none.
    int shownType = -1;

    bool operator==(const MonthEntries &) const = default;
};

// What applying entries to a catalogue did.
struct AppliedEntries
{
    // The catalogue's patient type that the entries showed, or -1.
    int shownType = -1;
    // What the entries hold that the catalogue has not, in words for the user.
    QStringList missing;
    // Every patient type's monthly documents, as its page computes them from its entries.
    QList<qint64> monthlyTotals;
};

namespace EntriesFile {

// The version written; files of a later version are refused.
constexpr int Version = 1;
// The extension of an entries file, without its dot.
inline constexpr char Extension[] = "qventries";
// An entries file holds little more than the names of the catalogue's documents: 256 MiB
// is over four million documents. Larger files are refused unread.
constexpr qint64 MaxFileSize = 256LL * 1024 * 1024;

// The entries as the file holds them, in UTF-8.
QByteArray toXml(const MonthEntries &entries);
// Reads the text of an entries file. Fails, naming name, when the text is not an entries
// file, is of a later version, or is damaged in any way; nothing is returned then.
MonthEntries fromXml(const QByteArray &bytes, const QString &name);

// Writes the file whole, or fails with the system's reason and leaves any file of that
// name as it was.
void write(const QString &fileName, const MonthEntries &entries);
// Reads the file; fails as fromXml does, and on a file that cannot be read or is larger
// than maxSize.
MonthEntries read(const QString &fileName, qint64 maxSize = MaxFileSize);

// The entries held in the catalogue; shownType is the patient type the wizard shows.
MonthEntries collect(const Catalogue &catalogue, int shownType);
// Applies the entries to the catalogue: patient types are matched by name, documents by
// name within their section (the n-th of a name to the n-th of that name), and every
// patient type's monthly documents are computed again, as the wizard walking the types in
// order computes them. A hidden new-patient count stays 1.
AppliedEntries apply(Catalogue &catalogue, const MonthEntries &entries);

} // namespace EntriesFile
