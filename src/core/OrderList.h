// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Catalogue.h"
#include "core/StrUtil.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// What to order each month: one line per document, documents of the same name merged across
// patient types and sections (names compared after trimming blanks, ignoring case), in the
// order they first appear in the catalogue. Each line holds the patient types' parts of its
// quantity and what each part comes from.
//
// The lines add up to the summary report's grand total exactly. A part of a new-patient
// document whose patients come by the day or the week is a fraction of a document; the
// parts of each patient type are rounded so that they add up to the type's monthly total
// (largest remainder: every part rounded down, then one more to the parts with the largest
// fractions, the earlier first on a tie). A document count that is not a whole number of
// 32 bits counts as 0 and its part says so. A patient type whose documents cannot be split
// up this way (its stored monthly total does not match its documents, or a part is too
// large to count) keeps its monthly total as a line of its own, marked as such.
//
// Built in one pass over the catalogue's documents and a second over the parts.
class OrderList
{
public:
    // One patient type's part of a document's quantity.
    struct Part
    {
        int patientType = 0; // its place in the catalogue
        DocumentSection section = DocumentSection::OneTime;
        // The patients the document is for, as counted, and how often they come (Month for
        // existing patients).
        qint64 patients = 0;
        Period period = Period::Month;
        // The document's count as the catalogue holds it (null when absent), and as counted.
        QVariant pagesText;
        qint64 pages = 0;
        // The count is not a whole number of 32 bits and counts as 0.
        bool struckOut = false;
        // This part of the document's monthly quantity.
        qint64 quantity = 0;
    };

    // One document to order.
    struct Line
    {
        QVariant name; // as the catalogue first has it; null when absent
        WholeNumberSum quantity;
        qsizetype firstPart = 0; // its parts are parts()[firstPart, firstPart + partCount)
        qsizetype partCount = 0;
        bool hasStruckOut = false; // one of its parts counts a struck-out count as 0
    };

    // A patient type whose monthly total is not split into documents.
    struct UnsplitType
    {
        int patientType = 0;
        qint64 monthlyDocuments = 0;
        // The total its documents give, when they could be counted.
        std::optional<qint64> documentsTotal;
    };

    OrderList() = default;

    // The order list of the catalogue as its summary report stands. Fails as the report
    // does, on a patient type without a whole-number monthly total.
    static OrderList build(const Catalogue &catalogue);

    const std::vector<Line> &lines() const { return m_lines; }
    const std::vector<Part> &parts() const { return m_parts; }
    const std::vector<UnsplitType> &unsplitTypes() const { return m_unsplit; }
    // The patient types' names, by their place in the catalogue (null where absent).
    const std::vector<QVariant> &patientTypeNames() const { return m_typeNames; }
    // The sum of every line and every unsplit type: the report's grand total.
    const WholeNumberSum &total() const { return m_total; }

    // What a part comes from, for the user: "12 new patients × 3", "40 existing patients × 1",
    // "12 new patients a week × 3"; numbers in the locale's digits.
    static QString source(const Part &part);
    // The same, after the patient type's name: "Home Care: 12 new patients × 3".
    QString partText(const Part &part) const;
    // The note on a struck-out count, as the report's cells give it.
    static QString struckOutNote();

private:
    class Builder;
    std::vector<Line> m_lines;
    std::vector<Part> m_parts;
    std::vector<UnsplitType> m_unsplit;
    std::vector<QVariant> m_typeNames;
    WholeNumberSum m_total;
};
