// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class JobControl;
class XmlDocument;
class XmlNode;

// How often the new patients of a type arrive. None: the catalogue names no period this
// program knows, and the page keeps the period it showed before.
enum class Period { None, Day, Week, Month };

// The period a catalogue's word names ("Day", "Week", "Month", letter case significant);
// None for any other text.
Period periodOf(const QString &text);
// The word a catalogue writes for a period; empty for None.
QString periodText(Period period);

// One document of a patient type: its name and its count of pages as the catalogue holds
// them, each null when absent.
struct CatalogueDocument
{
    QVariant name;
    QVariant pages;
};

// What the page shows of one patient type.
struct PatientTypePage
{
    // False when the catalogue hides the new-patient count; the count is then "1".
    bool newPatientsShown = true;
    // The patient counts as the catalogue holds them; empty when absent.
    QString newPatients;
    Period period = Period::None;
    QList<CatalogueDocument> oneTime;
    // Whether the type has documents for existing patients at all.
    bool hasRecurring = false;
    QString existingPatients;
    QList<CatalogueDocument> recurring;
};

// What the page writes back into its patient type.
struct PatientTypeEntries
{
    qint64 monthlyTotal = 0;
    QString newPatients;
    // None leaves the type's period as it is.
    Period period = Period::None;
    // The count of each document, by position; a null count removes the document's count.
    QList<QVariant> oneTimePages;
    // Written only when the type has documents for existing patients.
    QString existingPatients;
    QList<QVariant> recurringPages;
};

// The two sections of documents of a patient type.
enum class DocumentSection { OneTime, Recurring };

// Receives the rows of the summary report in order: each patient type, then each of its
// sections with the documents in it.
class SummaryReader
{
public:
    virtual ~SummaryReader() = default;
    virtual void patientType(const QVariant &name, qint64 monthlyDocuments) = 0;
    // A section's heading, before its documents: `documents` of them follow.
    virtual void section(DocumentSection section, int documents) = 0;
    // A document's name and pages as the catalogue holds them, null where absent; given to
    // the reader to keep.
    virtual void document(QVariant name, QVariant pages) = 0;
    // Before each section: the patients its documents are for, their count as the catalogue
    // holds it ("1" where the new-patient count is hidden) and how often they come (Month
    // for existing patients). Readers that need no more than the report ignore it.
    virtual void patients(DocumentSection section, const QString &count, Period period)
    {
        Q_UNUSED(section);
        Q_UNUSED(count);
        Q_UNUSED(period);
    }
};

// The documents a patient type needs each month, as a function of numbers: the new
// patients times the pages of the one-time documents, counted per the period (a month is
// 365/12 days or 52/12 weeks; no period counts no new patients), plus the existing patients
// times the pages of the recurring documents. Rounded once, halves away from zero; a total
// beyond the 64-bit range gives the nearest end of the range.
qint64 monthlyDocuments(qint64 newPatients, qint64 oneTimePages, Period period, qint64 existingPatients,
                        qint64 recurringPages);

// The document catalogue: the patient types with their documents, loaded from an XML file
// and then read and updated in memory only. Patient types are reached by position in
// constant time. Every operation fails with "No active document" until a load succeeds.
class Catalogue
{
public:
    Catalogue();
    ~Catalogue();
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    // Replaces the catalogue with the file's (or the bytes') content. On failure the
    // catalogue stays without patient types, and inactive when the text could not be read
    // or lists no patient type (refused with NoPatientTypes). With a job, the load may run on
    // a thread of its own: it tells the job how far it got and stops with the job's Canceled
    // error once the job is cancelled.
    void loadFromFile(const QString &fileName, JobControl *job = nullptr);
    void loadFromData(const QByteArray &bytes, const QString &name = QString());
    void clear();
    bool isActive() const;
    // Exchanges the content of two catalogues (a catalogue loaded elsewhere comes in).
    void swap(Catalogue &other) noexcept { d.swap(other.d); }

    int patientTypeCount() const;
    // The type's name, null when it has none.
    QVariant patientTypeName(int index) const;

    // Reads patient type i for its page. Applies the catalogue's rules as it goes: a
    // hidden new-patient count becomes "1", and an absent one-time section is created empty.
    PatientTypePage readPatientType(int index);
    // Reads patient type i as it stands, changing nothing: an absent one-time section reads
    // as an empty one, and a hidden new-patient count as it is held.
    PatientTypePage peekPatientType(int index) const;
    // Writes the page's entries back into patient type i: the monthly total, the patient
    // counts, the period and the count of every document.
    void writePatientType(int index, const PatientTypeEntries &entries);

    // Walks every patient type for the summary report and returns the grand total of their
    // monthly documents. Fails on a type whose monthly total is absent or not a whole number.
    QString readSummary(SummaryReader &reader) const;
    // Reads one patient type (from 0) as readSummary does and returns its monthly documents,
    // so that a long walk can be made a few types at a time.
    qint64 readSummaryType(SummaryReader &reader, int type) const;

    // The document behind the catalogue.
    const XmlDocument &document() const;
    XmlDocument &document();

private:
    struct Private;
    XmlNode patientType(int index) const;
    // The catalogue's root element; fails when no catalogue is loaded (NoActiveDocument) or
    // the file's root element is another (NotACatalogue).
    XmlNode patientTypesElement() const;
    void indexPatientTypes(const QString &name, JobControl *job = nullptr);

    std::unique_ptr<Private> d;
};
