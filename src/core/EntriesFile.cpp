// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EntriesFile.h"

#include "core/Errors.h"
#include "core/FileErrors.h"
#include "core/LocaleNumbers.h"
#include "core/StrUtil.h"
#include "core/XmlDocument.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// The file's element and attribute names; no other file knows them.
constexpr char RootElement[] = "DocumentCalculatorEntries";
// A patient type holds one NewPatients section and at most one ExistingPatients section; each
// section holds Document elements that have no children.
constexpr char TypeElement[] = "PatientType";
constexpr char NewElement[] = "NewPatients";
constexpr char ExistingElement[] = "ExistingPatients";
constexpr char DocumentElement[] = "Document";
constexpr char VersionAttribute[] = "version";
constexpr char NameAttribute[] = "name";
constexpr char ShownAttribute[] = "shown";
constexpr char CountAttribute[] = "count";
constexpr char PeriodAttribute[] = "period";
constexpr char PagesAttribute[] = "pages";

// A file that is not one of ours, or one that is damaged: said in the user's words, with
// the detail that tells what is wrong.
[[noreturn]] void refuse(const QString &name, const QString &detail, ErrorKind kind = ErrorKind::InvalidArgument)
{
    // Both texts go into one arg() call, which fills the places in a single pass: a "%2" inside a
    // file name stays as it is instead of being replaced by the detail.
    throw AppException(kind, QCoreApplication::translate("EntriesFile", "\"%1\" is not an entries file of the Document Calculator, or it is damaged.\n%2")
                                 .arg(name, detail));
}

// Keeps the file's order, which matters when a name occurs twice, since NameMatcher pairs repeated
// names by their order. A document without a page count is accepted and gets a null count; one
// without a name is refused.
QList<DocumentEntry> readDocuments(const XmlNode &section, const QString &name)
{
    QList<DocumentEntry> documents;
    for (XmlNode node = section.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() != QLatin1StringView(DocumentElement) || !node.firstChild().isNull())
            refuse(name, QCoreApplication::translate("EntriesFile", "A section holds something other than documents."));
        if (!node.hasAttribute(NameAttribute))
            refuse(name, QCoreApplication::translate("EntriesFile", "A document has no name."));
        documents.append({node.attributeText(NameAttribute), node.attribute(PagesAttribute)});
    }
    return documents;
}

// Shared by fromXml() and read(). Anything unexpected ends in an exception, so a caller gets
// either the complete entries or none.
MonthEntries readEntries(const XmlDocument &document, const QString &name)
{
    const XmlNode root = document.documentNode().firstChild();
    if (root.nodeName() != QLatin1StringView(RootElement) || !root.hasAttribute(VersionAttribute))
        refuse(name, QCoreApplication::translate("EntriesFile", "It does not hold the entries of a month."));
    const std::optional<qint64> version = StrToWholeNumber(root.attributeText(VersionAttribute));
    if (!version || *version < 1)
        refuse(name, QCoreApplication::translate("EntriesFile", "Its version is not a number."));
    // The version is looked at before the content, and a higher one does not go through refuse():
    // a file with elements this program does not know is then reported as too new and not as
    // damaged.
    if (*version > EntriesFile::Version)
        throw AppException(ErrorKind::InvalidArgument,
                           QCoreApplication::translate("EntriesFile", "\"%1\" was written by a later version of the Document Calculator, which this one cannot read.")
                               .arg(name));

    MonthEntries entries;
    for (XmlNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() != QLatin1StringView(TypeElement))
            refuse(name, QCoreApplication::translate("EntriesFile", "It holds something other than patient types."));
        if (!node.hasAttribute(NameAttribute))
            refuse(name, QCoreApplication::translate("EntriesFile", "A patient type has no name."));
        PatientTypeEntry type;
        type.name = node.attributeText(NameAttribute);
        if (node.hasAttribute(ShownAttribute)) {
            // The index stays negative until the first mark is met, so a second marked type is
            // refused here. So is a mark with any text but "true", which is what toXml() writes.
            if (node.attributeText(ShownAttribute) != u"true" || entries.shownType >= 0)
                refuse(name, QCoreApplication::translate("EntriesFile", "It marks the patient type shown more than once, or in an unknown way."));
            // The type is appended at the end of the loop, so the present size is the index it
            // will get: with two types already read, this one becomes 2.
            entries.shownType = int(entries.patientTypes.size());
        }
        // The new-patient section is required, so a local flag is enough to find it repeated or
        // absent. The existing-patient section may be missing, and its flag is part of the result.
        bool hasNew = false;
        for (XmlNode section = node.firstChild(); !section.isNull(); section = section.nextSibling()) {
            const QString sectionName = section.nodeName();
            // The two sections may come in either order. A second one of the same name fails its
            // condition and falls through to the last branch, which refuses it.
            if (sectionName == QLatin1StringView(NewElement) && !hasNew) {
                hasNew = true;
                // The attribute has to be there, but its text is taken as it stands, even when
                // empty; it is turned into a number in apply().
                if (!section.hasAttribute(CountAttribute))
                    refuse(name, QCoreApplication::translate("EntriesFile", "A patient count is missing."));
                type.newPatients = section.attributeText(CountAttribute);
                // An absent period leaves the type at None, which apply() takes as "keep the
                // catalogue's". A period that is present has to be a known word in its exact
                // letter case: "day" is refused.
                if (section.hasAttribute(PeriodAttribute)) {
                    const QString period = section.attributeText(PeriodAttribute);
                    type.period = periodOf(period);
                    if (type.period == Period::None)
                        refuse(name, QCoreApplication::translate("EntriesFile", "A period is none of Day, Week and Month."));
                }
                type.oneTime = readDocuments(section, name);
            } else if (sectionName == QLatin1StringView(ExistingElement) && !type.hasRecurring) {
                type.hasRecurring = true;
                if (!section.hasAttribute(CountAttribute))
                    refuse(name, QCoreApplication::translate("EntriesFile", "A patient count is missing."));
                type.existingPatients = section.attributeText(CountAttribute);
                type.recurring = readDocuments(section, name);
            } else {
                refuse(name, QCoreApplication::translate("EntriesFile", "A patient type holds an unknown or repeated section."));
            }
        }
        if (!hasNew)
            refuse(name, QCoreApplication::translate("EntriesFile", "A patient type has no new-patient section."));
        entries.patientTypes.append(std::move(type));
    }
    return entries;
}

// The n-th entry of a name goes to the n-th item of that name.
class NameMatcher
{
public:
    // The positions of a name are listed in ascending order: the names A, B, A give [0, 2] for A
    // and [1] for B.
    explicit NameMatcher(const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i)
            m_positions[names[i]].append(i);
    }
    // The position the next entry of this name goes to, or -1.
    int take(const QString &name)
    {
        const auto it = m_positions.constFind(name);
        // Counts how often the name was asked for, starting from 0. With A at [0, 2], three calls
        // for A give 0, 2 and -1, so no position is handed out twice.
        const int used = m_used[name]++;
        return it == m_positions.cend() || used >= it->size() ? -1 : it->at(used);
    }

private:
    QHash<QString, QList<int>> m_positions;
    QHash<QString, int> m_used;
};

// An absent name becomes an empty one, so nameless items are matched among themselves in their
// order, as if they shared a name.
QString nameOf(const QVariant &name)
{
    return name.isNull() ? QString() : name.toString();
}

// One name per document in the same order, so that a position from NameMatcher is also an index
// into the documents and their page counts.
QStringList namesOf(const QList<CatalogueDocument> &documents)
{
    QStringList names;
    names.reserve(documents.size());
    for (const CatalogueDocument &d : documents)
        names.append(nameOf(d.name));
    return names;
}

// A null count is passed on as null, and toXml() then leaves the attribute out.
QList<DocumentEntry> entriesOf(const QList<CatalogueDocument> &documents)
{
    QList<DocumentEntry> entries;
    entries.reserve(documents.size());
    for (const CatalogueDocument &d : documents)
        entries.append({nameOf(d.name), d.pages});
    return entries;
}

// As long as the list of documents, null counts included; matchDocuments() indexes it by document
// position without a further check.
QList<QVariant> pagesOf(const QList<CatalogueDocument> &documents)
{
    QList<QVariant> pages;
    pages.reserve(documents.size());
    for (const CatalogueDocument &d : documents)
        pages.append(d.pages);
    return pages;
}

// Puts each entry's count on the document of its name; lists the entries without one.
void matchDocuments(QList<QVariant> &pages, const QList<CatalogueDocument> &documents, const QList<DocumentEntry> &entries,
                    const QString &missingText, const QString &typeName, QStringList &missing)
{
    NameMatcher matcher(namesOf(documents));
    for (const DocumentEntry &entry : entries) {
        // Documents that no entry names keep the count already in the list. An entry with a null
        // count does replace it, and writing the type back then removes that document's count.
        const int at = matcher.take(entry.name);
        if (at < 0)
            missing.append(missingText.arg(entry.name, typeName));
        else
            pages[at] = entry.pages;
    }
}

// Added up in 64 bits, so that a long list of large counts does not overflow an int. The 0 passed
// along is the value for a count that cannot be used.
qint64 pageSum(const QList<QVariant> &pages)
{
    qint64 sum = 0; // at most 2^31 counts of at most 2^31 each
    for (const QVariant &p : pages)
        sum += VarToIntTolerant(p, 0);
    return sum;
}

} // namespace

namespace EntriesFile {

// Writes the structure readEntries() insists on: the version on the root, a name on each type and
// document, and a patient count on each section, even if its text is empty. A change here needs
// the same change there.
QByteArray toXml(const MonthEntries &entries)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QLatin1StringView(RootElement));
    xml.writeAttribute(QLatin1StringView(VersionAttribute), QString::number(Version));
    // Used for both sections of a type; it expects the section's start element to be open and its
    // attributes written.
    const auto documents = [&xml](const QList<DocumentEntry> &list) {
        for (const DocumentEntry &d : list) {
            xml.writeEmptyElement(QLatin1StringView(DocumentElement));
            xml.writeAttribute(QLatin1StringView(NameAttribute), d.name);
            // Left out rather than written empty, so that a document without a count reads back as
            // null and not as an empty text.
            if (!d.pages.isNull())
                xml.writeAttribute(QLatin1StringView(PagesAttribute), d.pages.toString());
        }
    };
    for (qsizetype i = 0; i < entries.patientTypes.size(); ++i) {
        const PatientTypeEntry &type = entries.patientTypes[i];
        xml.writeStartElement(QLatin1StringView(TypeElement));
        xml.writeAttribute(QLatin1StringView(NameAttribute), type.name);
        // With shownType at -1 no index matches, and the file carries no mark.
        if (i == entries.shownType)
            xml.writeAttribute(QLatin1StringView(ShownAttribute), QStringLiteral("true"));
        xml.writeStartElement(QLatin1StringView(NewElement));
        xml.writeAttribute(QLatin1StringView(CountAttribute), type.newPatients);
        // periodText() gives an empty text for None, which readEntries() would refuse as an
        // unknown period; the attribute is left out instead.
        if (type.period != Period::None)
            xml.writeAttribute(QLatin1StringView(PeriodAttribute), periodText(type.period));
        documents(type.oneTime);
        xml.writeEndElement();
        // The presence of the section is the only record of hasRecurring, so it is written even
        // when its list of documents is empty.
        if (type.hasRecurring) {
            xml.writeStartElement(QLatin1StringView(ExistingElement));
            xml.writeAttribute(QLatin1StringView(CountAttribute), type.existingPatients);
            documents(type.recurring);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

MonthEntries fromXml(const QByteArray &bytes, const QString &name)
{
    XmlDocument document;
    try {
        document.loadFromData(bytes, name);
    } catch (const AppException &error) {
        // Running out of memory says nothing about the file, so it is passed on unchanged. Other
        // errors are reworded by refuse(), which keeps their kind and does not return.
        if (error.kind() == ErrorKind::OutOfMemory)
            throw;
        refuse(name, error.message(), error.kind());
    }
    return readEntries(document, name);
}

void write(const QString &fileName, const MonthEntries &entries)
{
    // The bytes are complete before the file is opened, so a failure while building them does not
    // touch the disk.
    const QByteArray bytes = toXml(entries);
    // Written beside the file and put in its place only when whole.
    QSaveFile file(fileName);
    // The steps run in this order and stop at the first failure. A QSaveFile destroyed without a
    // commit drops what was written, so a failed open or a short write leaves the earlier file in
    // place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !commitWhole(file))
        throw AppException(ErrorKind::FileAccess,
                           QCoreApplication::translate("EntriesFile", "Cannot write the file \"%1\": %2").arg(fileName, systemReason(file)));
}

MonthEntries read(const QString &fileName, qint64 maxSize)
{
    const QFileInfo info(fileName);
    // The size is compared before loading, so that an oversized file is not read into memory
    // first; exactly maxSize is still accepted. A missing file or a folder passes this test and is
    // left to loadFromFile() to report. Both sizes are rounded up to whole megabytes in the
    // message: 1048577 bytes show as 2.
    if (info.isFile() && info.size() > maxSize)
        throw AppException(ErrorKind::FileTooLarge,
                           QCoreApplication::translate("EntriesFile", "\"%1\" is too large for an entries file: it holds %2 MB, an entries file at most %3 MB.")
                               .arg(fileName)
                               .arg((info.size() + 1024 * 1024 - 1) / (1024 * 1024))
                               .arg((maxSize + 1024 * 1024 - 1) / (1024 * 1024)));
    XmlDocument document;
    try {
        document.loadFromFile(fileName);
    } catch (const AppException &error) {
        // A file that cannot be read says why in the system's words.
        if (error.kind() == ErrorKind::OutOfMemory || error.kind() == ErrorKind::FileAccess || error.kind() == ErrorKind::FileTooLarge)
            throw;
        // What remains concerns the content, not access to the file, so it is reported as a file
        // that is not ours or is damaged.
        refuse(fileName, error.message(), error.kind());
    }
    return readEntries(document, fileName);
}

// Reads with peekPatientType(), so the catalogue is not changed. The entries stand in the
// catalogue's order, which makes shownType a valid index into both.
MonthEntries collect(const Catalogue &catalogue, int shownType)
{
    MonthEntries entries;
    const int count = catalogue.patientTypeCount();
    entries.patientTypes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const PatientTypePage page = catalogue.peekPatientType(i);
        PatientTypeEntry type;
        type.name = nameOf(catalogue.patientTypeName(i));
        // A hidden count is stored as "1" whatever the catalogue holds, the same value
        // readPatientType() would set.
        type.newPatients = page.newPatientsShown ? page.newPatients : QStringLiteral("1");
        type.period = page.period;
        type.oneTime = entriesOf(page.oneTime);
        type.hasRecurring = page.hasRecurring;
        type.existingPatients = page.existingPatients;
        type.recurring = entriesOf(page.recurring);
        entries.patientTypes.append(std::move(type));
    }
    // An index outside the list becomes -1, meaning no type is shown: with three types 0 to 2 are
    // kept, and 3 becomes -1.
    entries.shownType = shownType >= 0 && shownType < count ? shownType : -1;
    return entries;
}

// Works on copies and changes the catalogue in the last loop alone. An exception while reading,
// matching or adding up therefore leaves the catalogue as it was. The totals have to wait until
// all entries are matched, because a type may depend on the period of the one before it.
AppliedEntries apply(Catalogue &catalogue, const MonthEntries &entries)
{
    AppliedEntries applied;
    const int count = catalogue.patientTypeCount();
    // Made with nameOf(), as in collect(), so that a type without a name finds its entry again
    // under the empty name.
    QStringList typeNames;
    typeNames.reserve(count);
    for (int i = 0; i < count; ++i)
        typeNames.append(nameOf(catalogue.patientTypeName(i)));

    // Every type's entries as they will stand: the catalogue's, with the file's over them.
    std::vector<PatientTypePage> pages;
    pages.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        pages.push_back(catalogue.peekPatientType(i));
    // A size_t does not convert to PatientTypeEntries, so the braces select the vector's size
    // constructor: this makes count default entries, not a list of one.
    std::vector<PatientTypeEntries> written{size_t(count)};
    for (int i = 0; i < count; ++i) {
        PatientTypeEntries &w = written[size_t(i)];
        const PatientTypePage &page = pages[size_t(i)];
        // From here a hidden count is "1", and it is written back to the catalogue as such even if
        // the file does not name the type.
        w.newPatients = page.newPatientsShown ? page.newPatients : QStringLiteral("1");
        w.period = page.period;
        w.oneTimePages = pagesOf(page.oneTime);
        w.existingPatients = page.existingPatients;
        w.recurringPages = pagesOf(page.recurring);
    }

    // Types that share a name are paired in order: the second "X" of the file goes to the second
    // "X" of the catalogue. A third one without a partner is listed as missing.
    NameMatcher types(typeNames);
    for (qsizetype k = 0; k < entries.patientTypes.size(); ++k) {
        const PatientTypeEntry &entry = entries.patientTypes[k];
        const int i = types.take(entry.name);
        if (i < 0) {
            //: One line of the list of entries that the catalogue has no place for.
            applied.missing.append(QCoreApplication::translate("EntriesFile", "the patient type \"%1\"").arg(entry.name));
            // The type's documents are not listed one by one; the line for the type stands for
            // them all.
            continue;
        }
        // The mark is a position in the file, while the result is a position in the catalogue, and
        // the two can differ. If the marked type has no place in the catalogue, this line is not
        // reached for it.
        if (k == entries.shownType)
            applied.shownType = i;
        PatientTypeEntries &w = written[size_t(i)];
        const PatientTypePage &page = pages[size_t(i)];
        // A hidden count cannot be changed by the file: it stays at the "1" set above.
        if (page.newPatientsShown)
            w.newPatients = entry.newPatients;
        if (entry.period != Period::None)
            w.period = entry.period;
        // The text goes along with its places still open; matchDocuments() fills in the document
        // and the type for each entry it cannot place.
        matchDocuments(w.oneTimePages, page.oneTime, entry.oneTime,
                       QCoreApplication::translate("EntriesFile", "\"%1\", a document for new %2"), entry.name, applied.missing);
        // An entry without an existing-patient section brings no such documents from the file, so
        // the catalogue's own count and pages stay.
        if (page.hasRecurring) {
            if (entry.hasRecurring)
                w.existingPatients = entry.existingPatients;
            matchDocuments(w.recurringPages, page.recurring, entry.recurring,
                           QCoreApplication::translate("EntriesFile", "\"%1\", a document for existing %2"), entry.name, applied.missing);
        } else if (entry.hasRecurring) {
            // The catalogue's type has no section to take these entries, and writePatientType()
            // does not create one, so they are reported in a single line.
            applied.missing.append(QCoreApplication::translate("EntriesFile", "the existing %1 and their documents").arg(entry.name));
        }
    }

    // A type without a period of its own counts its new patients per the period of the
    // type before it, as the wizard's page does; the first page starts on Month.
    Period carried = Period::Month;
    applied.monthlyTotals.reserve(count);
    for (int i = 0; i < count; ++i) {
        PatientTypeEntries &w = written[size_t(i)];
        const PatientTypePage &page = pages[size_t(i)];
        // Periods of Week, None, Day are counted as Week, Week, Day. The carried period serves the
        // sum alone: w.period stays None, so the catalogue does not gain a period it did not have.
        if (w.period != Period::None)
            carried = w.period;
        const qint64 recurring = page.hasRecurring ? pageSum(w.recurringPages) : 0;
        // The patient counts become numbers for this sum only and are written back as the texts
        // they were. For example, 10 new patients with 3 pages per Week and 20 existing ones with
        // 2 pages give 30 * 52 / 12 + 40 = 170.
        w.monthlyTotal = monthlyDocuments(StrToIntTolerant(asciiDigits(w.newPatients), 0), pageSum(w.oneTimePages), carried,
                                          StrToIntTolerant(asciiDigits(w.existingPatients), 0), recurring);
        // One total per catalogue type, in the catalogue's order, including types the file does
        // not name.
        applied.monthlyTotals.append(w.monthlyTotal);
    }
    // A type the file does not name keeps its entries; its monthly count is brought up to
    // date all the same, since the report reads it.
    for (int i = 0; i < count; ++i)
        catalogue.writePatientType(i, written[size_t(i)]);
    return applied;
}

} // namespace EntriesFile
