// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// Where the files the program writes are offered: named after the month, in the folder the
// user chose last time, or in the documents folder before any was chosen.
namespace FileLocations {

// "2026-12" for a date in December 2026.
QString monthStamp(QDate date);

// The name offered for the month's report ("Documents 2026-12.pdf" with extension "pdf"),
// and for the month's entries ("Entries 2026-12.qventries"), each in lastFolder().
QString documentsFile(const QString &extension, QDate date = QDate::currentDate());
QString entriesFile(QDate date = QDate::currentDate());

// The folder of the last file chosen, while it exists; otherwise the user's documents
// folder, or the home folder when there is none.
QString lastFolder();
// Remembers the folder of a file the user chose, for this and later runs.
void rememberFolder(const QString &chosenFile);

} // namespace FileLocations
