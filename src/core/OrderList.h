// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Catalogue.h"
#include "core/StrUtil.h"

#include <QDeadlineTimer>
#include <QString>
#include <QVariant>

#include <memory>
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
// Built in one pass over the catalogue's documents and a second over the parts, with a
// handful of allocations however many documents there are, and one for each megabyte of
// names.
class OrderList
{
public:
    // One patient type's part of a document's quantity.
    struct Part
    {
        // This part of the document's monthly quantity.
        qint64 quantity = 0;
        int patientType = 0; // its place in the catalogue
        // The patients the document is for, as counted, and the document's count as counted.
        qint32 patients = 0;
        qint32 pages = 0;
        // Where the count is not a whole number of 32 bits and so counts as 0: the place of
        // its text in the list (pagesText); -1 for every other count.
        qint32 struckText = -1;
        DocumentSection section = DocumentSection::OneTime;
        // How often the patients come: Month for existing patients.
        Period period = Period::Month;

        bool struckOut() const { return struckText >= 0; }
    };

    // One document to order; its name is name(line). It takes 32 bytes, as a list may hold
    // a million; its counts are 32-bit, as are the rows of the views that show them.
    struct Line
    {
        WholeNumberSum quantity;
        qint32 firstPart = 0; // its parts are parts()[firstPart, firstPart + partCount)
        qint32 partCount = 0;
        bool hasStruckOut = false; // one of its parts counts a struck-out count as 0

    private:
        friend class OrderList;
        bool named = false; // false: the document has no name
        // Where its name is in the list's names: the piece, and the place in it.
        quint16 nameChunk = 0;
        quint32 nameStart = 0;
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

private:
    class Builder;

public:

    // The order list of the catalogue as its summary report stands. Fails as the report
    // does, on a patient type without a whole-number monthly total.
    static OrderList build(const Catalogue &catalogue);

    // The same list built a few patient types at a time, so that a window answers between
    // the steps. The catalogue must stay as it is until the list is taken; a build given up
    // halfway is dropped with its object.
    class Steps
    {
    public:
        explicit Steps(const Catalogue &catalogue);
        ~Steps();
        Steps(const Steps &) = delete;
        Steps &operator=(const Steps &) = delete;

        // Reads on, one patient type after another, until the deadline passes or the list
        // is whole; returns whether it is whole. Fails as build does.
        bool step(QDeadlineTimer deadline);
        // The whole list, handed over once step has returned true.
        OrderList take();

    private:
        const Catalogue &m_catalogue;
        std::unique_ptr<OrderList> m_list;
        std::unique_ptr<Builder> m_builder;
        int m_next = 0;
        bool m_whole = false;
    };

    const std::vector<Line> &lines() const { return m_lines; }
    // The document's name as the catalogue first has it; null when it has none.
    QVariant name(const Line &line) const;
    const std::vector<Part> &parts() const { return m_parts; }
    const std::vector<UnsplitType> &unsplitTypes() const { return m_unsplit; }
    // The patient types' names, by their place in the catalogue (null where absent).
    const std::vector<QVariant> &patientTypeNames() const { return m_typeNames; }
    // The sum of every line and every unsplit type: the report's grand total.
    const WholeNumberSum &total() const { return m_total; }

    // A struck-out count as the catalogue holds it; null for any other part.
    QVariant pagesText(const Part &part) const;
    // What a part comes from, for the user: "12 new patients × 3", "40 existing patients × 1",
    // "12 new patients a week × 3"; numbers in the locale's digits.
    QString source(const Part &part) const;
    // The same, after the patient type's name: "Home Care: 12 new patients × 3".
    QString partText(const Part &part) const;
    // The note on a struck-out count, as the report's cells give it.
    static QString struckOutNote();

    // The names are held in pieces of this many bytes; a name that might not fit one has a
    // piece of its own.
    static constexpr qsizetype NameChunkSize = 1024 * 1024;

private:
    // Where a line's name is held: its UTF-8 bytes.
    QByteArrayView nameBytes(const Line &line) const;

    // The lines' names one after the other, each its length (7 bits a byte, the last byte
    // below 128) and its UTF-8 bytes, in pieces of NameChunkSize bytes: a long list is not a
    // million small strings to make and free, and the pieces are never copied as the list
    // grows.
    std::vector<QByteArray> m_nameChunks;
    std::vector<Line> m_lines;
    std::vector<Part> m_parts;
    std::vector<QVariant> m_struckTexts;
    std::vector<UnsplitType> m_unsplit;
    std::vector<QVariant> m_typeNames;
    WholeNumberSum m_total;
};
