// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileLocations.h"

#include "core/EntriesFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Builds the paths suggested for saving and keeps the folder they start in. Each suggestion joins
// a translated stem, the month stamp and an extension, then goes into whatever folder lastFolder()
// picks at that moment. rememberFolder() stores that choice through QSettings, so it and
// lastFolder() must use this same key and settings().
constexpr char FolderKey[] = "files/lastFolder";

QSettings settings()
{
    return QSettings(QStringLiteral("Quorvex"), QStringLiteral("Document Calculator"));
}

QString inLastFolder(const QString &fileName)
{
    return QDir(FileLocations::lastFolder()).filePath(fileName);
}

} // namespace

namespace FileLocations {

QString monthStamp(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM"));
}

QString documentsFile(const QString &extension, QDate date)
{
    //: The start of the names offered for the report's files: "Documents 2026-12.pdf".
    const QString stem = QCoreApplication::translate("FileLocations", "Documents");
    return inLastFolder(stem + u' ' + monthStamp(date) + u'.' + extension);
}

QString entriesFile(QDate date)
{
    //: The start of the name offered for the month's entries: "Entries 2026-12.qventries".
    const QString stem = QCoreApplication::translate("FileLocations", "Entries");
    return inLastFolder(stem + u' ' + monthStamp(date) + u'.' + QLatin1StringView(EntriesFile::Extension));
}

QString lastFolder()
{
    const QString remembered = settings().value(QLatin1StringView(FolderKey)).toString();
    // The stored folder may since have been deleted or unmounted, so it counts only while it is
    // still a directory.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void rememberFolder(const QString &chosenFile)
{
    // A cancelled file dialog gives an empty name, which must not replace the folder remembered
    // before.
    if (chosenFile.isEmpty())
        return;
    // Stored as an absolute path, so it still holds when a later run starts in another directory.
    settings().setValue(QLatin1StringView(FolderKey), QFileInfo(chosenFile).absolutePath());
}

} // namespace FileLocations
