// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StrUtil.h"

#include <QtNumeric>

#include <cstdint>
#include <limits>

namespace {

// Tabs, line ends and the other control characters count as blanks too, but a no-break space (code
// 160) does not.
constexpr bool isBlank(QChar c) { return c.unicode() <= 32; }

constexpr char16_t foldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// The digit's value from 0 to 15, or -1, which has to be tested before the value is shifted into
// an unsigned number.
int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Expects text already trimmed, since a blank is refused like any other stray character. The sign
// comes before a prefix: "-$10" gives -16, while "$-10" is refused.
std::optional<int> parseInt(QStringView s)
{
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    qsizetype prefix = 0;
    // A leading zero alone is no prefix, so "012" goes on to the decimal branch and gives 12.
    if (s.startsWith(u'$') || s.startsWith(u'x') || s.startsWith(u'X'))
        prefix = 1;
    else if (s.startsWith(u"0x") || s.startsWith(u"0X"))
        prefix = 2;

    if (prefix > 0) {
        s = s.mid(prefix);
        // Eight digits fill the 32 bits exactly, so the shifts below never push a digit out.
        if (s.isEmpty() || s.size() > 8)
            return std::nullopt;
        uint32_t value = 0;
        for (QChar c : s) {
            const int d = hexDigit(c.unicode());
            if (d < 0)
                return std::nullopt;
            value = (value << 4) | uint32_t(d);
        }
        // Negated as unsigned, where wrapping is well defined: "-$1" becomes 0xFFFFFFFF, which is
        // returned as -1.
        if (negative)
            value = 0u - value;
        return int32_t(value);
    }

    if (s.isEmpty())
        return std::nullopt;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t value = 0;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        value = value * 10 + (u - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    return int32_t(negative ? -value : value);
}

} // namespace

bool StrEqualsNoCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i].unicode()) != foldAscii(b[i].unicode()))
            return false;
    }
    return true;
}

bool StrIsBlank(QStringView s)
{
    for (QChar c : s) {
        if (!isBlank(c))
            return false;
    }
    return true;
}

QString StrTrimBlanks(const QString &s)
{
    qsizetype first = 0;
    while (first < s.size() && isBlank(s[first]))
        ++first;
    // Text of blanks alone ends here, so the backward loop below is sure to meet a character that
    // stops it.
    if (first == s.size())
        return QString();
    qsizetype last = s.size() - 1;
    while (isBlank(s[last]))
        --last;
    if (first == 0 && last == s.size() - 1)
        return s;
    return s.mid(first, last - first + 1);
}

int StrToIntTolerant(const QString &s, int def)
{
    if (StrIsBlank(s))
        return def;
    // A result equal to def may also be a number really read; OrderList reads a count with 0 and
    // again with 1 to tell the two apart.
    return parseInt(StrTrimBlanks(s)).value_or(def);
}

int VarToIntTolerant(const QVariant &value, int def)
{
    // A number is read as its decimal text would be, without building the text.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return def;
    case QMetaType::Int:
    case QMetaType::Short:
        return value.toInt();
    case QMetaType::LongLong: {
        const qint64 n = value.toLongLong();
        return (n >= INT32_MIN && n <= INT32_MAX) ? int(n) : def;
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const quint64 n = value.toULongLong();
        // 4294967295 gives def here, not -1: only hexadecimal text is taken as a bit pattern.
        return n <= quint64(INT32_MAX) ? int(n) : def;
    }
    default:
        return value.isNull() ? def : StrToIntTolerant(value.toString(), def);
    }
}

std::optional<qint64> StrToWholeNumber(QStringView s)
{
    // This trims Unicode white space, a wider set than StrTrimBlanks in that a no-break space goes
    // too, but control characters such as code 1 stay and are refused.
    s = s.trimmed();
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    if (s.isEmpty())
        return std::nullopt;
    // Accumulated as a negative number, whose range reaches the most negative value.
    qint64 value = 0;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        // "12" runs 0, -1, -12.
        if (qMulOverflow(value, qint64(10), &value) || qSubOverflow(value, qint64(u - u'0'), &value))
            return std::nullopt;
    }
    // 9223372036854775808 without a minus has no positive 64-bit form, and negating it below would
    // overflow.
    if (!negative && value == INT64_MIN)
        return std::nullopt;
    return negative ? value : -value;
}

namespace {
constexpr qint64 SumBase = 1000000000000000000LL; // 10^18
}

void WholeNumberSum::add(qint64 value)
{
    // Both parts keep the sign of the value, and neither can overflow: |m_low| stays below
    // 10^18 and m_high grows by at most 10 per value added.
    m_high += value / SumBase;
    // Division truncates towards zero, so -1500000000000000000 adds -1 to m_high and
    // -500000000000000000 to m_low. Two low parts together stay under 2 * 10^18, so a single carry
    // is enough.
    m_low += value % SumBase;
    if (m_low >= SumBase) {
        m_low -= SumBase;
        ++m_high;
    } else if (m_low <= -SumBase) {
        m_low += SumBase;
        --m_high;
    }
}

void WholeNumberSum::subtract(qint64 value)
{
    // The lowest value cannot be negated in 64 bits, so its magnitude is added in two steps.
    if (value == std::numeric_limits<qint64>::min()) {
        add(std::numeric_limits<qint64>::max());
        add(1);
        return;
    }
    add(-value);
}

qint64 WholeNumberSum::clamped() const
{
    qint64 high = 0, sum = 0;
    if (qMulOverflow(m_high, SumBase, &high) || qAddOverflow(high, m_low, &sum))
        return m_high > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

QString WholeNumberSum::toString() const
{
    qint64 high = m_high, low = m_low;
    // Give both parts the sign of the whole.
    if (high > 0 && low < 0) {
        // With high 1 and low -1 this gives 0 and 999999999999999999, which is why high is
        // compared with 0 only afterwards.
        --high;
        low += SumBase;
    } else if (high < 0 && low > 0) {
        ++high;
        low -= SumBase;
    }
    if (high == 0)
        return QString::number(low);
    // The sign is written by high alone, and low is padded to its 18 places: 2 and 5 give
    // "2000000000000000005".
    return QString::number(high) + QStringLiteral("%1").arg(low < 0 ? -low : low, 18, 10, QLatin1Char('0'));
}
