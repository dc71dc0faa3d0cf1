// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OrderList.h"

#include "core/LocaleNumbers.h"
#include "core/XmlDocument.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtNumeric>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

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

// Writes the name under which a document merges with others to out, which has room for
// the whole name: without leading and trailing blanks (characters up to 32), each character
// case-folded. Returns the characters written.
qsizetype writeMergeKey(QChar *out, QStringView name)
{
    qsizetype begin = 0, end = name.size();
    while (begin < end && name[begin].unicode() <= 32)
        ++begin;
    while (end > begin && name[end - 1].unicode() <= 32)
        --end;
    QChar *const start = out;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = name[i].unicode();
        if (c < 0x80) {
            *out++ = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < end && QChar::isLowSurrogate(name[i + 1].unicode())) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[i + 1].unicode()));
            *out++ = QChar(QChar::highSurrogate(folded));
            *out++ = QChar(QChar::lowSurrogate(folded));
            ++i;
        } else {
            *out++ = QChar(char16_t(QChar::toCaseFolded(char32_t(c))));
        }
    }
    return out - start;
}

// The names' bytes as UTF-8, taken back exactly: a leading U+FEFF is part of a name.
constexpr QStringConverter::Flags NameFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// Where a name's length, written 7 bits a byte with the lowest first, ends.
const char *readLength(const char *in, qsizetype *length)
{
    quint64 value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*in++);
        value |= quint64(byte & 0x7f) << shift;
        if (byte < 0x80)
            break;
    }
    *length = qsizetype(value);
    return in;
}

char *writeLength(char *out, quint64 length)
{
    for (; length >= 0x80; length >>= 7)
        *out++ = char(0x80 | (length & 0x7f));
    *out++ = char(length);
    return out;
}

// The most bytes writeLength writes.
constexpr qsizetype MaxLengthBytes = 10;

} // namespace

static_assert(sizeof(OrderList::Line) <= 32, "a line for each document name");

// Walks the catalogue as the summary report does and collects the parts, one patient type at
// a time; each type's parts are rounded when the next type begins and at the end.
class OrderList::Builder : public SummaryReader
{
    // A document waiting for its line.
    struct Queued
    {
        QString name;
        bool nameNull;
        qsizetype keyStart, keySize; // in m_batchKeys
        size_t hash;
    };
    static constexpr size_t BatchSize = 32;

public:
    // documents: about how many documents the catalogue holds, to make room for at once.
    Builder(OrderList &list, qsizetype documents)
        : m_list(list)
    {
        // A part for each document and a line for each name: 32-bit places, as parts(), the
        // lines and the slots hold them.
        if (documents > std::numeric_limits<qint32>::max())
            throw std::bad_alloc();
        m_list.m_parts.reserve(size_t(documents));
        m_partLine.reserve(size_t(documents));
        m_list.m_lines.reserve(size_t(documents));
        m_slots.assign(tableSizeFor(documents), Slot());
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

    void section(DocumentSection section, int) override { m_section = section; }

    void document(QVariant name, QVariant pages) override
    {
        Part part;
        part.patientType = m_type;
        part.section = m_section;
        part.patients = m_count;
        part.period = m_section == DocumentSection::OneTime ? m_period : Period::Month;
        // A count is read as the report's cells read it: digits of the locale allowed, and
        // a count outside 32 bits struck out as 0.
        const QVariant read = m_localeDigits && pages.typeId() == QMetaType::QString ? QVariant(asciiDigits(pages.toString())) : pages;
        part.pages = VarToIntTolerant(read, 0);
        if (part.pages == 0 && !read.isNull() && VarToIntTolerant(read, 1) == 1) {
            part.struckText = qint32(m_list.m_struckTexts.size());
            m_list.m_struckTexts.push_back(pages);
        }
        (m_section == DocumentSection::OneTime ? m_oneTimePages : m_recurringPages) += part.pages;

        // The part in twelfths of a document, exactly.
        const qint64 twelfths = m_section == DocumentSection::OneTime ? twelfthsOf(m_period) : 12;
        const qint64 perPatient = qint64(part.patients) * part.pages; // two 32-bit numbers
        if (qMulOverflow(perPatient, twelfths, &part.quantity))
            m_tooLarge = true;

        m_partLine.push_back(-1); // its line is looked up with the next batch
        m_list.m_parts.push_back(part);
        queue(name);
    }

    // Ends the walk: the last type rounded, then the parts ordered by their line and each
    // line summed, a slice of parts at a time until the deadline passes. Returns whether the
    // list is whole.
    bool finish(QDeadlineTimer deadline)
    {
        if (!m_grouping) {
            lookUpQueued();
            finishType();
            startGrouping();
            m_grouping = true;
        }
        return groupPartsByLine(deadline);
    }

private:
    static size_t tableSizeFor(qsizetype lines)
    {
        size_t size = 16;
        while (size < size_t(lines) * 2)
            size *= 2;
        return size;
    }

    // The merge key of a line, made again from its name: the keys are not kept, as they
    // would double the memory the names take. Valid until the next call.
    QStringView keyOf(qsizetype line)
    {
        const Line &l = m_list.m_lines[size_t(line)];
        if (!l.named)
            return QStringView();
        const QByteArrayView bytes = m_list.nameBytes(l);
        // UTF-8 takes at least a byte for each UTF-16 character.
        if (m_lineName.size() < bytes.size()) {
            m_lineName.resize(bytes.size());
            m_lineKey.resize(bytes.size());
        }
        const QStringView name(m_lineName.constData(), m_decoder.appendToBuffer(m_lineName.data(), bytes) - m_lineName.constData());
        return QStringView(m_lineKey.constData(), writeMergeKey(m_lineKey.data(), name));
    }

    // Adds the name of a new line to the list's names.
    void addName(Line &line, QStringView name)
    {
        std::vector<QByteArray> &chunks = m_list.m_nameChunks;
        line.named = true;
        const qsizetype room = MaxLengthBytes + m_encoder.requiredSpace(name.size());
        // A name that might not fit a piece gets one of its own, of its size, and the name
        // after it begins a new piece.
        const bool own = room > NameChunkSize;
        if (own || m_chunkFull || chunks.back().size() + room > NameChunkSize) {
            QByteArray chunk;
            chunk.reserve(own ? room : NameChunkSize);
            newChunk(std::move(chunk));
            m_chunkFull = own;
        }
        QByteArray &chunk = chunks.back();
        const qsizetype start = chunk.size();
        chunk.resize(start + room); // within the room reserved: the piece stays where it is
        char *const bytes = chunk.data() + start;
        // The UTF-8 is written after room for its longest length, then moved up to its length.
        char *const text = bytes + MaxLengthBytes;
        const qsizetype size = m_encoder.appendToBuffer(text, name) - text;
        char *const end = writeLength(bytes, quint64(size));
        std::memmove(end, text, size_t(size));
        chunk.resize(end - chunk.constData() + size);
        if (own)
            chunk.squeeze();
        line.nameChunk = quint16(chunks.size() - 1);
        line.nameStart = quint32(start);
    }

    void newChunk(QByteArray chunk)
    {
        std::vector<QByteArray> &chunks = m_list.m_nameChunks;
        // 65,536 pieces hold 64 GiB of names: more than a loaded catalogue can give.
        if (chunks.size() > std::numeric_limits<quint16>::max())
            throw std::bad_alloc();
        chunks.push_back(std::move(chunk));
    }

    // Documents are given their lines in batches: the key of each is made and the place
    // where the table holds its hash is fetched ahead, so that the lookups of a batch wait
    // for memory together rather than one after the other.
    void queue(const QVariant &name)
    {
        QString text = name.toString();
        // Folding keeps a name's length: each character, or surrogate pair, stays one.
        const qsizetype start = m_batchKeys.size();
        m_batchKeys.resize(start + text.size());
        m_batchKeys.resize(start + writeMergeKey(m_batchKeys.data() + start, text));
        const size_t hash = qHash(QStringView(m_batchKeys).mid(start));
        __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
        m_batch.push_back({std::move(text), name.isNull(), start, m_batchKeys.size() - start, hash});
        if (m_batch.size() == BatchSize)
            lookUpQueued();
    }

    void lookUpQueued()
    {
        qsizetype part = qsizetype(m_partLine.size() - m_batch.size());
        for (const Queued &q : m_batch)
            m_partLine[size_t(part++)] = lineFor(q);
        m_batch.clear();
        m_batchKeys.resize(0); // keeps its room for the next batch
    }

    // The line of a document: an earlier one of the same name, or a new one. The names are
    // looked up in an open-addressed table of line numbers and the lower half of their keys'
    // hashes; a line's key is made again from its name where the hashes match.
    qint32 lineFor(const Queued &q)
    {
        const QStringView key = QStringView(m_batchKeys).mid(q.keyStart, q.keySize);
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = q.hash & mask;; slot = (slot + 1) & mask) {
            const qsizetype line = m_slots[slot].line;
            if (line < 0) {
                const auto added = qint32(m_list.m_lines.size());
                m_slots[slot] = {quint32(q.hash), added};
                Line &l = m_list.m_lines.emplace_back();
                if (!q.nameNull)
                    addName(l, q.name);
                if (m_list.m_lines.size() * 2 > m_slots.size())
                    rehash();
                return added;
            }
            if (m_slots[slot].hash == quint32(q.hash) && keyOf(line) == key)
                return line;
        }
    }

    void rehash()
    {
        m_slots.assign(m_slots.size() * 2, Slot());
        const size_t mask = m_slots.size() - 1;
        for (qsizetype line = 0; line < qsizetype(m_list.m_lines.size()); ++line) {
            const size_t hash = qHash(keyOf(line));
            size_t slot = hash & mask;
            while (m_slots[slot].line >= 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = {quint32(hash), qint32(line)};
        }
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

    // Counts the parts of each line and where its parts begin, for groupPartsByLine; the
    // tables that found the lines are let go first.
    void startGrouping()
    {
        m_slots = std::vector<Slot>();
        m_batch = std::vector<Queued>();
        m_batchKeys = QString();
        m_lineName = QString();
        m_lineKey = QString();
        std::vector<Line> &lines = m_list.m_lines;
        for (qint32 line : m_partLine)
            ++lines[size_t(line)].partCount;
        qint32 start = 0;
        for (Line &line : lines) {
            line.firstPart = start;
            start += line.partCount;
        }
        // Where no name comes back after another, the parts are in their lines' order already.
        m_inLineOrder = std::is_sorted(m_partLine.begin(), m_partLine.end());
    }

    // Sums each line and orders the parts by their line, keeping the catalogue's order within
    // each line, until the deadline passes; returns whether every part is placed. Where
    // names come back, each line's first part moves up to its place (never down: only the
    // parts of earlier lines come before it, and more of them than before), and the other
    // parts of a line, set aside as they are summed, are put in their places after: a
    // copy of the parts whose names come back, not of every part.
    bool groupPartsByLine(QDeadlineTimer deadline)
    {
        constexpr size_t Slice = 16384;
        std::vector<Line> &lines = m_list.m_lines;
        std::vector<Part> &parts = m_list.m_parts;
        const size_t count = m_partLine.size();
        while (m_summedParts < count) {
            if (m_summedParts == 0 && !m_inLineOrder) {
                m_setAside.reserve(count - lines.size());
                m_setAsidePlace.reserve(count - lines.size());
            }
            const size_t end = std::min(count, m_summedParts + Slice);
            for (size_t i = m_summedParts; i < end; ++i) {
                const Part &part = parts[i];
                const qint32 l = m_partLine[i];
                Line &line = lines[size_t(l)];
                line.quantity.add(part.quantity);
                line.hasStruckOut = line.hasStruckOut || part.struckOut();
                if (m_inLineOrder)
                    continue;
                // Until every part is summed, each line's firstPart stands at its next place.
                // A line's first part keeps it in m_partLine, the others are set aside.
                const qint32 place = line.firstPart++;
                if (l == m_linesMet) {
                    ++m_linesMet;
                    m_partLine[i] = place;
                } else {
                    m_partLine[i] = -1;
                    m_setAside.push_back(part);
                    m_setAsidePlace.push_back(place);
                }
            }
            m_summedParts = end;
            if (m_summedParts == count && !m_inLineOrder) {
                for (Line &line : lines)
                    line.firstPart -= line.partCount;
                m_firstsToMove = count;
            }
            if (m_summedParts < count && deadline.hasExpired())
                return false;
        }
        if (!m_inLineOrder) {
            // From the last part down, so that each first part lands where every part is
            // moved or set aside already.
            while (m_firstsToMove > 0) {
                const size_t end = m_firstsToMove > Slice ? m_firstsToMove - Slice : 0;
                for (size_t i = m_firstsToMove; i-- > end;) {
                    const qint32 place = m_partLine[i];
                    if (place >= 0)
                        parts[size_t(place)] = parts[i];
                }
                m_firstsToMove = end;
                if (m_firstsToMove > 0 && deadline.hasExpired())
                    return false;
            }
            while (m_placedAside < m_setAside.size()) {
                const size_t end = std::min(m_setAside.size(), m_placedAside + Slice);
                for (size_t i = m_placedAside; i < end; ++i)
                    parts[size_t(m_setAsidePlace[i])] = m_setAside[i];
                m_placedAside = end;
                if (m_placedAside < m_setAside.size() && deadline.hasExpired())
                    return false;
            }
        }
        m_partLine = std::vector<qint32>();
        m_setAside = std::vector<Part>();
        m_setAsidePlace = std::vector<qint32>();
        return true;
    }

    OrderList &m_list;
    std::vector<Queued> m_batch;
    QString m_batchKeys;
    // Whether the locale writes other digits than 0–9, which counts may then hold.
    const bool m_localeDigits = QLocale().zeroDigit() != u"0";
    // Room for the name and the key of a line made again.
    QString m_lineName, m_lineKey;
    QStringEncoder m_encoder{QStringEncoder::Utf8, NameFlags};
    QStringDecoder m_decoder{QStringDecoder::Utf8, NameFlags};
    bool m_chunkFull = true; // the next name begins a piece of names
    // The table of lines by key: the key's hash (its lower half) and the line; -1 where free.
    struct Slot
    {
        quint32 hash = 0;
        qint32 line = -1;
    };
    std::vector<Slot> m_slots;
    // Each part's line, in catalogue order; once summed, the place of a line's first part
    // and -1 for the others.
    std::vector<qint32> m_partLine;
    // Once the walk has ended: how many parts are summed in their lines and how many lines
    // met so far, the parts that are not their line's first with their places, how many
    // parts from the first have yet to be moved to their places, and how many of those set
    // aside are placed.
    bool m_grouping = false;
    bool m_inLineOrder = true;
    size_t m_summedParts = 0;
    qint32 m_linesMet = 0;
    std::vector<Part> m_setAside;
    std::vector<qint32> m_setAsidePlace;
    size_t m_firstsToMove = 0;
    size_t m_placedAside = 0;

    int m_type = -1;
    qint64 m_monthly = 0;
    qsizetype m_typeStart = 0;
    bool m_tooLarge = false;
    DocumentSection m_section = DocumentSection::OneTime;
    qint32 m_count = 0;
    Period m_period = Period::Month;
    qint64 m_newPatients = 0, m_existingPatients = 0;
    Period m_newPeriod = Period::None;
    qint64 m_oneTimePages = 0, m_recurringPages = 0;
};

OrderList OrderList::build(const Catalogue &catalogue)
{
    Steps steps(catalogue);
    steps.step(QDeadlineTimer(QDeadlineTimer::Forever));
    return steps.take();
}

OrderList::Steps::Steps(const Catalogue &catalogue)
    : m_catalogue(catalogue), m_list(std::make_unique<OrderList>()),
      m_builder(std::make_unique<Builder>(*m_list, qsizetype(catalogue.document().elementCount())))
{
}

OrderList::Steps::~Steps() = default;

bool OrderList::Steps::step(QDeadlineTimer deadline)
{
    if (m_whole)
        return true;
    const int types = m_catalogue.patientTypeCount();
    while (m_next < types) {
        m_catalogue.readSummaryType(*m_builder, m_next++);
        if (m_next < types && deadline.hasExpired())
            return false;
    }
    if (!m_builder->finish(deadline))
        return false;
    m_builder.reset();
    m_whole = true;
    return true;
}

OrderList OrderList::Steps::take()
{
    return m_whole && m_list ? std::move(*m_list) : OrderList();
}

QVariant OrderList::pagesText(const Part &part) const
{
    return part.struckOut() ? m_struckTexts[size_t(part.struckText)] : QVariant();
}

QString OrderList::source(const Part &part) const
{
    const QString patients = localeNumber(part.patients);
    const QString pages = part.struckOut() ? pagesText(part).toString() : localeNumber(part.pages);
    // The patients' count chooses the plural form; it is written in the locale's digits as %1.
    const int n = part.patients;
    if (part.section == DocumentSection::Recurring)
        //: What a document's part comes from: %1 existing patients, each needing %2 of it a month.
        return QCoreApplication::translate("OrderList", "%1 existing patients × %2", nullptr, n).arg(patients, pages);
    switch (part.period) {
    case Period::Day:
        //: %1 new patients a day, each needing %2 of the document once.
        return QCoreApplication::translate("OrderList", "%1 new patients a day × %2", nullptr, n).arg(patients, pages);
    case Period::Week:
        //: %1 new patients a week, each needing %2 of the document once.
        return QCoreApplication::translate("OrderList", "%1 new patients a week × %2", nullptr, n).arg(patients, pages);
    case Period::Month:
        //: %1 new patients a month, each needing %2 of the document once.
        return QCoreApplication::translate("OrderList", "%1 new patients × %2", nullptr, n).arg(patients, pages);
    case Period::None:
        break;
    }
    //: The patient type names no period for its new patients, so they count as none.
    return QCoreApplication::translate("OrderList", "%1 new patients, no period given × %2", nullptr, n).arg(patients, pages);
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

QByteArrayView OrderList::nameBytes(const Line &line) const
{
    qsizetype size = 0;
    const char *const bytes = readLength(m_nameChunks[line.nameChunk].constData() + line.nameStart, &size);
    return QByteArrayView(bytes, size);
}

QVariant OrderList::name(const Line &line) const
{
    if (!line.named)
        return QVariant();
    const QByteArrayView bytes = nameBytes(line);
    // QString::fromUtf8, the quicker, drops a leading U+FEFF.
    if (!bytes.startsWith("\xef\xbb\xbf"))
        return QString::fromUtf8(bytes);
    QString name(bytes.size(), Qt::Uninitialized);
    QStringDecoder decoder(QStringDecoder::Utf8, NameFlags);
    name.truncate(decoder.appendToBuffer(name.data(), bytes) - name.constData());
    return name;
}
