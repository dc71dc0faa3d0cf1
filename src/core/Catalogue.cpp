// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Catalogue.h"

#include "core/Errors.h"
#include "core/JobControl.h"
#include "core/StrUtil.h"
#include "core/XmlDocument.h"
#include "core/XmlText.h"

#include <QCoreApplication>
#include <QVarLengthArray>
#include <QtNumeric>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// The names of the catalogue's elements and attributes; no other file knows them.
namespace {

constexpr char PatientTypesElement[] = "PatientTypes";
constexpr char OneTimeElement[] = "OneTimeDocuments";
constexpr char RecurringElement[] = "RecurringDocuments";
constexpr char NameAttribute[] = "Name";
constexpr char DocumentCountAttribute[] = "DocumentCount";
constexpr char DisplayAttribute[] = "Display";
constexpr char PatientCountAttribute[] = "PatientCount";
constexpr char PeriodAttribute[] = "Period";
constexpr char PagesAttribute[] = "Pages";


QList<CatalogueDocument> documentsOf(const XmlNode &section)
{
    QList<CatalogueDocument> documents;
    documents.reserve(section.childCount());
    for (XmlNode document = section.firstChild(); !document.isNull(); document = document.nextSibling())
        documents.append({document.attribute(NameAttribute), document.attribute(PagesAttribute)});
    return documents;
}

// Row i's count goes to document i; documents beyond the rows keep theirs.
void writePages(const XmlNode &section, const QList<QVariant> &pages)
{
    XmlNode document = section.firstChild();
    for (qsizetype row = 0; row < pages.size() && !document.isNull(); ++row, document = document.nextSibling())
        document.setAttribute(PagesAttribute, pages[row]);
}

// The monthly total the wizard stored on a patient type.
qint64 documentCountOf(const XmlNode &type)
{
    const QVariant value = type.attribute(DocumentCountAttribute);
    if (value.isNull())
        throw AppException(ErrorKind::MissingAttribute,
                           QCoreApplication::translate("Catalogue", "The patient type \"%1\" has no monthly document count.")
                               .arg(type.attributeText(NameAttribute)));
    const std::optional<qint64> count = StrToWholeNumber(value.toString());
    if (!count)
        throw AppException(ErrorKind::BadNumber,
                           QCoreApplication::translate("Catalogue", "The monthly document count \"%1\" of the patient type \"%2\" is not a whole number.")
                               .arg(value.toString(), type.attributeText(NameAttribute)));
    return *count;
}

} // namespace

Period periodOf(const QString &text)
{
    if (text == u"Day")
        return Period::Day;
    if (text == u"Week")
        return Period::Week;
    if (text == u"Month")
        return Period::Month;
    return Period::None;
}

QString periodText(Period period)
{
    switch (period) {
    case Period::Day:
        return QStringLiteral("Day");
    case Period::Week:
        return QStringLiteral("Week");
    case Period::Month:
        return QStringLiteral("Month");
    case Period::None:
        break;
    }
    return QString();
}

qint64 monthlyDocuments(qint64 newPatients, qint64 oneTimePages, Period period, qint64 existingPatients,
                        qint64 recurringPages)
{
    // The new-patient term is counted in twelfths of a month, so that a day (365/12) and a
    // week (52/12) convert exactly: the total is (a * twelfths + 12 * b) / 12, rounded once.
    const qint64 twelfths = period == Period::Month ? 12 : period == Period::Week ? 52 : period == Period::Day ? 365 : 0;

    // Where a step leaves the 64-bit range, the total is worked out approximately; it is
    // then at or near an end of the range, which is as far as it goes.
    const auto approximately = [&] {
        const long double total = (long double)newPatients * (long double)oneTimePages * (long double)twelfths / 12
                                  + (long double)existingPatients * (long double)recurringPages;
        if (total >= (long double)std::numeric_limits<qint64>::max())
            return std::numeric_limits<qint64>::max();
        if (total <= (long double)std::numeric_limits<qint64>::min())
            return std::numeric_limits<qint64>::min();
        return qint64(std::llroundl(total));
    };

    qint64 a = 0, b = 0;
    if ((twelfths != 0 && qMulOverflow(newPatients, oneTimePages, &a)) || qMulOverflow(existingPatients, recurringPages, &b))
        return approximately();
    // a * twelfths / 12 = (a / 12) * twelfths + (a % 12) * twelfths / 12, where the last
    // part is small: the total is whole + twelfth / 12.
    const qint64 part = (a % 12) * twelfths;
    qint64 whole = 0;
    if (qMulOverflow(a / 12, twelfths, &whole) || qAddOverflow(whole, b, &whole) || qAddOverflow(whole, part / 12, &whole))
        return approximately();
    qint64 twelfth = part % 12;
    // From here on 0 <= twelfth < 12, so that the total lies in [whole, whole + 1).
    if (twelfth < 0) {
        twelfth += 12;
        if (qSubOverflow(whole, qint64(1), &whole))
            return approximately();
    }
    // Halves away from zero: up from 6/12 when the total is positive, from 7/12 when negative.
    const bool up = whole >= 0 ? twelfth >= 6 : twelfth > 6;
    if (up && qAddOverflow(whole, qint64(1), &whole))
        return approximately();
    return whole;
}

struct Catalogue::Private
{
    XmlDocument document;
    std::vector<XmlNode> types; // the patient-type elements, in order
};

Catalogue::Catalogue()
    : d(std::make_unique<Private>())
{
}

Catalogue::~Catalogue() = default;

const XmlDocument &Catalogue::document() const
{
    return d->document;
}

XmlDocument &Catalogue::document()
{
    return d->document;
}

bool Catalogue::isActive() const
{
    return d->document.isActive();
}

int Catalogue::patientTypeCount() const
{
    return int(d->types.size());
}

void Catalogue::clear()
{
    d->types.clear();
    d->document.clear();
}

void Catalogue::loadFromFile(const QString &fileName, JobControl *job)
{
    d->types.clear();
    d->document.loadFromFile(fileName, job);
    indexPatientTypes(fileName, job);
}

void Catalogue::loadFromData(const QByteArray &bytes, const QString &name)
{
    d->types.clear();
    d->document.loadFromData(bytes, name);
    indexPatientTypes(name);
}

void Catalogue::indexPatientTypes(const QString &name, JobControl *job)
{
    const XmlNode patientTypes = patientTypesElement();
    std::vector<XmlNode> types;
    types.reserve(size_t(patientTypes.childCount()));
    for (XmlNode type = patientTypes.firstChild(); !type.isNull(); type = type.nextSibling()) {
        types.push_back(type);
        if (job && types.size() % 65536 == 0)
            job->checkCanceled();
    }
    // A catalogue without patient types leaves the wizard nothing to show: it is refused
    // like one that cannot be read, and the window stays as without a catalogue.
    if (types.empty()) {
        d->document.clear();
        throw XmlText::loadError(ErrorKind::NoPatientTypes, name,
                                 QCoreApplication::translate("Catalogue", "The catalogue holds no patient types"));
    }
    d->types = std::move(types);
}

XmlNode Catalogue::patientTypesElement() const
{
    const XmlNode document = d->document.documentNode();
    const XmlNode patientTypes = document.findChild(PatientTypesElement);
    if (!patientTypes.isNull())
        return patientTypes;
    const XmlNode root = document.firstChild();
    //: %1 is the root element the file has, %2 the one a catalogue has
    throw AppException(ErrorKind::NotACatalogue,
                       QCoreApplication::translate("Catalogue", "The file is not a document catalogue: its root element is \"%1\", not \"%2\"")
                           .arg(root.isNull() ? QString() : root.nodeName(), QLatin1String(PatientTypesElement)));
}

XmlNode Catalogue::patientType(int index) const
{
    if (index >= 0 && size_t(index) < d->types.size())
        return d->types[size_t(index)];
    patientTypesElement();
    throw AppException(ErrorKind::IndexOutOfRange, QCoreApplication::translate("Catalogue", "List index out of bounds (%1)").arg(index));
}

QVariant Catalogue::patientTypeName(int index) const
{
    return patientType(index).attribute(NameAttribute);
}

PatientTypePage Catalogue::readPatientType(int index)
{
    // The page's section for new patients is made when the catalogue lacks it, and a hidden
    // new-patient count is 1; then the type reads as it stands.
    const XmlNode oneTime = patientType(index).childByName(OneTimeElement);
    if (StrEqualsNoCase(oneTime.attributeText(DisplayAttribute), u"False"))
        oneTime.setAttribute(PatientCountAttribute, QStringLiteral("1"));
    return peekPatientType(index);
}

PatientTypePage Catalogue::peekPatientType(int index) const
{
    const XmlNode type = patientType(index);
    PatientTypePage page;
    const XmlNode oneTime = type.findChild(OneTimeElement);
    if (!oneTime.isNull()) {
        page.newPatientsShown = !StrEqualsNoCase(oneTime.attributeText(DisplayAttribute), u"False");
        page.newPatients = oneTime.attributeText(PatientCountAttribute);
        page.period = periodOf(oneTime.attributeText(PeriodAttribute));
        page.oneTime = documentsOf(oneTime);
    }
    const XmlNode recurring = type.findChild(RecurringElement);
    page.hasRecurring = !recurring.isNull();
    if (page.hasRecurring) {
        page.existingPatients = recurring.attributeText(PatientCountAttribute);
        page.recurring = documentsOf(recurring);
    }
    return page;
}

void Catalogue::writePatientType(int index, const PatientTypeEntries &entries)
{
    const XmlNode type = patientType(index);
    type.setAttribute(DocumentCountAttribute, entries.monthlyTotal);

    const XmlNode oneTime = type.childByName(OneTimeElement);
    oneTime.setAttribute(PatientCountAttribute, entries.newPatients);
    if (entries.period != Period::None)
        oneTime.setAttribute(PeriodAttribute, periodText(entries.period));
    writePages(oneTime, entries.oneTimePages);

    const XmlNode recurring = type.findChild(RecurringElement);
    if (recurring.isNull())
        return;
    recurring.setAttribute(PatientCountAttribute, entries.existingPatients);
    writePages(recurring, entries.recurringPages);
}

QString Catalogue::readSummary(SummaryReader &reader) const
{
    patientTypesElement();
    const int count = patientTypeCount();
    WholeNumberSum total;
    for (int i = 0; i < count; ++i)
        total.add(readSummaryType(reader, i));
    return total.toString();
}

qint64 Catalogue::readSummaryType(SummaryReader &reader, int index) const
{
    const XmlNode type = patientType(index);
    const qint64 documents = documentCountOf(type);
    {
        reader.patientType(type.attribute(NameAttribute), documents);
        // Page counts repeat, a few small numbers over many documents: the type's documents
        // with the same short count share one string of it, made once for the first 16 such
        // counts. A text of fewer than 8 bytes, none of them 0, is its own key, padded with
        // zeros.
        QVarLengthArray<std::pair<quint64, QVariant>, 16> shortPages;
        const auto pagesOf = [&shortPages](const XmlNode &document) {
            const char *text = document.attributeUtf8(PagesAttribute);
            if (!text)
                return QVariant();
            const size_t size = std::strlen(text);
            if (size >= sizeof(quint64))
                return QVariant(QString::fromUtf8(text, qsizetype(size)));
            quint64 key = 0;
            std::memcpy(&key, text, size);
            for (const auto &[seen, pages] : shortPages) {
                if (seen == key)
                    return pages;
            }
            QVariant pages(QString::fromUtf8(text, qsizetype(size)));
            if (shortPages.size() < shortPages.capacity())
                shortPages.append({key, pages});
            return pages;
        };
        const auto readSection = [&reader, &pagesOf](const XmlNode &section, DocumentSection which) {
            if (section.isNull())
                return;
            if (which == DocumentSection::OneTime) {
                const bool hidden = StrEqualsNoCase(section.attributeText(DisplayAttribute), u"False");
                reader.patients(which, hidden ? QStringLiteral("1") : section.attributeText(PatientCountAttribute),
                                periodOf(section.attributeText(PeriodAttribute)));
            } else {
                reader.patients(which, section.attributeText(PatientCountAttribute), Period::Month);
            }
            reader.section(which, section.childCount());
            for (XmlNode document = section.firstChild(); !document.isNull(); document = document.nextSibling())
                reader.document(document.attribute(NameAttribute), pagesOf(document));
        };
        readSection(type.findChild(OneTimeElement), DocumentSection::OneTime);
        readSection(type.findChild(RecurringElement), DocumentSection::Recurring);
    }
    return documents;
}
