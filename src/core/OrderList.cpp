// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OrderList.h"

#include "core/LocaleNumbers.h"

#include <QCoreApplication>
#include <QHash>
#include <QtNumeric>

#include <array>
#include <limits>

namespace {

// Twelfths of a month in one period: a month is 365/12 days or 52/12 weeks.
qint64 twelfthsOf(Period period)
{
    switch (period) {
    case Period::Day:
        return 365;
    case Period::Week:
        return 52;
    case Period::Month:
        return 12;
    case Period::None:
        break;
    }
    return 0;
}

// The name under which documents merge.
QString mergeKey(const QVariant &name)
{
    return StrTrimBlanks(name.toString()).toCaseFolded();
}

} // namespace

// Walks the catalogue as the summary report does and collects the parts, one patient type at
// a time; each type's parts are rounded when the next type begins and at the end.
class OrderList::Builder : public SummaryReader
{
public:
    explicit Builder(OrderList &list)
        : m_list(list)
    {
    }

    void patientType(const QVariant &name, qint64 monthlyDocuments) override
    {
        finishType();
        m_type = int(m_list.m_typeNames.size());
        m_list.m_typeNames.push_back(name);
        m_monthly = monthlyDocuments;
        m_typeStart = m_list.m_parts.size();
        m_tooLarge = false;
        m_oneTimePages = m_recurringPages = 0;
        m_newPatients = m_existingPatients = 0;
        m_newPeriod = Period::None;
        m_list.m_total.add(monthlyDocuments);
    }

    void patients(DocumentSection section, const QString &count, Period period) override
    {
        m_section = section;
        m_count = StrToIntTolerant(asciiDigits(count), 0);
        m_period = period;
        if (section == DocumentSection::OneTime) {
            m_newPatients = m_count;
            m_newPeriod = period;
        } else {
            m_existingPatients = m_count;
        }
    }

    void section(DocumentSection section) override { m_section = section; }

    void document(const QVariant &name, const QVariant &pages) override
    {
        Part part;
        part.patientType = m_type;
        part.section = m_section;
        part.patients = m_count;
        part.period = m_section == DocumentSection::OneTime ? m_period : Period::Month;
        part.pagesText = pages;
        // A count is read as the report's cells read it: digits of the locale allowed, and
        // a count outside 32 bits struck out as 0.
        const QVariant read = pages.typeId() == QMetaType::QString ? QVariant(asciiDigits(pages.toString())) : pages;
        part.pages = VarToIntTolerant(read, 0);
        part.struckOut = !read.isNull() && part.pages == 0 && VarToIntTolerant(read, 1) == 1;
        (m_section == DocumentSection::OneTime ? m_oneTimePages : m_recurringPages) += part.pages;

        // The part in twelfths of a document, exactly.
        const qint64 twelfths = m_section == DocumentSection::OneTime ? twelfthsOf(m_period) : 12;
        qint64 perPatient = 0;
        if (qMulOverflow(part.patients, part.pages, &perPatient) || qMulOverflow(perPatient, twelfths, &part.quantity))
            m_tooLarge = true;

        auto [line, added] = lineFor(name);
        if (added)
            {
            Line line;
            line.name = name;
            m_list.m_lines.push_back(std::move(line));
        }
        m_partLine.push_back(line);
        m_list.m_parts.push_back(std::move(part));
    }

    void finish()
    {
        finishType();
        groupPartsByLine();
    }

private:
    std::pair<qsizetype, bool> lineFor(const QVariant &name)
    {
        // The hash holds each line's place plus one, so that a new name finds a 0.
        qsizetype &slot = m_lineOf[mergeKey(name)];
        if (slot != 0)
            return {slot - 1, false};
        slot = qsizetype(m_list.m_lines.size()) + 1;
        return {slot - 1, true};
    }

    // Rounds the parts of the type just walked (held in twelfths) to whole documents that
    // add up to its monthly total, or sets the type apart when they cannot.
    void finishType()
    {
        if (m_type < 0)
            return;
        std::vector<Part> &parts = m_list.m_parts;
        const qsizetype end = qsizetype(parts.size());
        const qint64 expected = monthlyDocuments(m_newPatients, m_oneTimePages, m_newPeriod, m_existingPatients, m_recurringPages);

        // Each part rounded down, and how many parts have each fraction of a document.
        qint64 roundedDown = 0;
        std::array<qsizetype, 12> withFraction{};
        bool fits = !m_tooLarge;
        for (qsizetype i = m_typeStart; fits && i < end; ++i) {
            const qint64 twelfths = parts[size_t(i)].quantity;
            const qint64 fraction = ((twelfths % 12) + 12) % 12;
            fits = !qAddOverflow(roundedDown, (twelfths - fraction) / 12, &roundedDown);
            ++withFraction[size_t(fraction)];
        }
        qint64 extra = 0;
        if (fits && !qSubOverflow(m_monthly, roundedDown, &extra) && m_monthly == expected) {
            qsizetype fractional = 0;
            for (qsizetype f = 1; f < 12; ++f)
                fractional += withFraction[size_t(f)];
            fits = extra >= 0 && extra <= fractional;
        } else {
            fits = false;
        }
        if (!fits) {
            UnsplitType unsplit;
            unsplit.patientType = m_type;
            unsplit.monthlyDocuments = m_monthly;
            if (!m_tooLarge)
                unsplit.documentsTotal = expected;
            m_list.m_unsplit.push_back(unsplit);
            // Its parts stay in the list, each counted as nothing.
            for (qsizetype i = m_typeStart; i < end; ++i)
                parts[size_t(i)].quantity = 0;
            return;
        }

        // The parts with the largest fractions get one more: every part whose fraction is
        // above the threshold, and the first `atThreshold` of those at it.
        qint64 threshold = 11;
        qint64 aboveThreshold = 0;
        while (threshold > 0 && aboveThreshold + withFraction[size_t(threshold)] <= extra)
            aboveThreshold += withFraction[size_t(threshold--)];
        qint64 atThreshold = extra - aboveThreshold;
        for (qsizetype i = m_typeStart; i < end; ++i) {
            Part &part = parts[size_t(i)];
            const qint64 fraction = ((part.quantity % 12) + 12) % 12;
            qint64 quantity = (part.quantity - fraction) / 12;
            if (fraction > 0 && (fraction > threshold || (fraction == threshold && atThreshold-- > 0)))
                ++quantity;
            part.quantity = quantity;
        }
    }

    // Orders the parts by their line, keeping the catalogue's order within each line, and
    // sums each line.
    void groupPartsByLine()
    {
        std::vector<Line> &lines = m_list.m_lines;
        for (qsizetype line : m_partLine)
            ++lines[size_t(line)].partCount;
        qsizetype start = 0;
        for (Line &line : lines) {
            line.firstPart = start;
            start += line.partCount;
        }
        std::vector<qsizetype> next(lines.size());
        for (size_t l = 0; l < lines.size(); ++l)
            next[l] = lines[l].firstPart;
        std::vector<Part> grouped(m_list.m_parts.size());
        for (size_t i = 0; i < m_partLine.size(); ++i) {
            Part &part = m_list.m_parts[i];
            Line &line = lines[size_t(m_partLine[i])];
            line.quantity.add(part.quantity);
            line.hasStruckOut = line.hasStruckOut || part.struckOut;
            grouped[size_t(next[size_t(m_partLine[i])]++)] = std::move(part);
        }
        m_list.m_parts = std::move(grouped);
    }

    OrderList &m_list;
    QHash<QString, qsizetype> m_lineOf;
    std::vector<qsizetype> m_partLine; // each part's line, in catalogue order

    int m_type = -1;
    qint64 m_monthly = 0;
    qsizetype m_typeStart = 0;
    bool m_tooLarge = false;
    DocumentSection m_section = DocumentSection::OneTime;
    qint64 m_count = 0;
    Period m_period = Period::Month;
    qint64 m_newPatients = 0, m_existingPatients = 0;
    Period m_newPeriod = Period::None;
    qint64 m_oneTimePages = 0, m_recurringPages = 0;
};

OrderList OrderList::build(const Catalogue &catalogue)
{
    OrderList list;
    Builder builder(list);
    catalogue.readSummary(builder);
    builder.finish();
    return list;
}

QString OrderList::source(const Part &part)
{
    const QString patients = localeNumber(part.patients);
    const QString pages = part.struckOut ? part.pagesText.toString() : localeNumber(part.pages);
    if (part.section == DocumentSection::Recurring)
        //: What a document's part comes from: %1 existing patients, each needing %2 of it a month.
        return QCoreApplication::translate("OrderList", "%1 existing patients × %2").arg(patients, pages);
    switch (part.period) {
    case Period::Day:
        //: %1 new patients a day, each needing %2 of the document once.
        return QCoreApplication::translate("OrderList", "%1 new patients a day × %2").arg(patients, pages);
    case Period::Week:
        //: %1 new patients a week, each needing %2 of the document once.
        return QCoreApplication::translate("OrderList", "%1 new patients a week × %2").arg(patients, pages);
    case Period::Month:
        //: %1 new patients a month, each needing %2 of the document once.
        return QCoreApplication::translate("OrderList", "%1 new patients × %2").arg(patients, pages);
    case Period::None:
        break;
    }
    //: The patient type names no period for its new patients, so they count as none.
    return QCoreApplication::translate("OrderList", "%1 new patients, no period given × %2").arg(patients, pages);
}

QString OrderList::partText(const Part &part) const
{
    //: A patient type's part of a document: %1 the type's name, %2 what the part comes from.
    return QCoreApplication::translate("OrderList", "%1: %2")
        .arg(m_typeNames[size_t(part.patientType)].toString(), source(part));
}

QString OrderList::struckOutNote()
{
    return QCoreApplication::translate("OrderList", "Counted as 0: a count is a whole number from %1 to %2.")
        .arg(localeNumber(std::numeric_limits<qint32>::min()), localeNumber(std::numeric_limits<qint32>::max()));
}
