// SPDX-License-Identifier: GPL-3.0-or-later
// StrToIntTolerant on arbitrary text, checked against a plain reference parser written
// here from the rule: trimmed of characters 0 to 32, an optional sign, then decimal digits
// within the 32-bit signed range or a hexadecimal prefix and one to eight hex digits.
// The first input byte picks how the rest becomes text: Latin-1, UTF-8 or UTF-16.

#include "core/StrUtil.h"
#include "fuzzsupport.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

std::optional<int> digitValue(char16_t c, int base)
{
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c - u'0';
    else if (c >= u'a' && c <= u'z')
        v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'Z')
        v = c - u'A' + 10;
    if (v < 0 || v >= base)
        return std::nullopt;
    return v;
}

// The number the text stands for, or nothing when the rule rejects it.
std::optional<int32_t> reference(const std::u16string &text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && text[first] <= 32)
        ++first;
    while (last > first && text[last - 1] <= 32)
        --last;
    std::u16string s = text.substr(first, last - first);
    if (s.empty())
        return std::nullopt;

    bool negative = false;
    if (s[0] == u'+' || s[0] == u'-') {
        negative = s[0] == u'-';
        s.erase(0, 1);
    }
    int base = 10;
    if (s.starts_with(u"0x") || s.starts_with(u"0X")) {
        base = 16;
        s.erase(0, 2);
    } else if (s.starts_with(u"$") || s.starts_with(u"x") || s.starts_with(u"X")) {
        base = 16;
        s.erase(0, 1);
    }
    if (s.empty() || (base == 16 && s.size() > 8))
        return std::nullopt;

    int64_t value = 0;
    for (char16_t c : s) {
        const std::optional<int> d = digitValue(c, base);
        if (!d)
            return std::nullopt;
        value = value * base + *d;
        if (value > (int64_t(1) << 40)) // far past any 32-bit value; stops growth
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (base == 16) // eight hex digits are a 32-bit pattern; the sign negates that pattern
        return int32_t(uint32_t(uint64_t(value) & 0xFFFFFFFFu));
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return int32_t(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const qsizetype restSize = qsizetype(size - 1);
    QString text;
    switch (data[0] % 3) {
    case 0:
        text = QString::fromLatin1(rest, restSize);
        break;
    case 1:
        text = QString::fromUtf8(rest, restSize);
        break;
    default:
        text.resize(restSize / 2); // copied, since the input need not be aligned for 16-bit reads
        std::memcpy(text.data(), rest, size_t(text.size()) * sizeof(QChar));
        break;
    }

    const std::optional<int32_t> expected = reference(text.toStdU16String());
    // Two different defaults tell "parsed to the default's value" from "fell back".
    for (const int def : {0, -7919}) {
        const int got = StrToIntTolerant(text, def);
        if (expected) {
            FUZZ_CHECK(got == *expected, "text \"%s\": got %d, expected %d", qPrintable(text), got, *expected);
        } else {
            FUZZ_CHECK(got == def, "text \"%s\": got %d, expected the default %d", qPrintable(text), got, def);
        }
    }
    return 0;
}
