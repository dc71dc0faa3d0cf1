/*
 * Compares and trims text and reads whole numbers from it, independent of locale. StrToIntTolerant
 * screens out blank text, trims the rest and hands it to parseInt, whose nullopt becomes the
 * caller's default. The functions share no state, so they can be called in any order.
 */
#include "StrUtil.h"

#include <cstdint>
#include <optional>

namespace {

constexpr bool isBlank(QChar c) { return c.unicode() <= 32; }

constexpr char16_t foldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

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

// Expects trimmed text: a blank left at either end is no digit and gives nullopt.
std::optional<int> parseInt(QStringView s)
{
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    qsizetype prefix = 0;
    if (s.startsWith(u'$') || s.startsWith(u'x') || s.startsWith(u'X'))
        prefix = 1;
    else if (s.startsWith(u"0x") || s.startsWith(u"0X"))
        prefix = 2;

    if (prefix > 0) {
        s = s.mid(prefix);
        if (s.isEmpty() || s.size() > 8)
            return std::nullopt;
        uint32_t value = 0;
        for (QChar c : s) {
            const int d = hexDigit(c.unicode());
            if (d < 0)
                return std::nullopt;
            value = (value << 4) | uint32_t(d);
        }
        // Unsigned negation wraps modulo 2^32: "$FFFFFFFF" reads as -1, and "-$FFFFFFFF" as 1.
        if (negative)
            value = 0u - value;
        return int32_t(value);
    }

    if (s.isEmpty())
        return std::nullopt;
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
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
    if (first == s.size())
        return QString();
    qsizetype last = s.size() - 1;
    // Needs no bounds check: s[first] is not blank, so the scan stops there at the latest.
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
    return parseInt(StrTrimBlanks(s)).value_or(def);
}
