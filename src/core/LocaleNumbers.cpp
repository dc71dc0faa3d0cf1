// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LocaleNumbers.h"

namespace {

// The locale's digit zero as one UTF-16 unit, or 0 when the locale writes 0–9 or its zero
// lies outside the basic plane.
char16_t localeZero(const QLocale &locale)
{
    const QString zero = locale.zeroDigit();
    return zero.size() == 1 && zero[0] != u'0' ? zero[0].unicode() : 0;
}

} // namespace

QString localeNumber(qint64 value, const QLocale &locale)
{
    QLocale l = locale;
    // The group separator is switched off on a copy, which keeps the locale's other number
    // options.
    l.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(value);
}

QString localeDigits(const QString &number, const QLocale &locale)
{
    return LocaleDigits(locale)(number);
}

LocaleDigits::LocaleDigits(const QLocale &locale)
    : m_zero(localeZero(locale)), m_negativeSign(locale.negativeSign())
{
}

QString LocaleDigits::operator()(const QString &number) const
{
    const qsizetype sign = number.startsWith(u'-') ? 1 : 0;
    // Empty text or a lone "-" has no digits, so it is returned before the sign could be replaced.
    if (number.size() == sign)
        return number;
    // All characters are checked before any is changed, so "12a" comes back whole, not half
    // converted.
    for (qsizetype i = sign; i < number.size(); ++i) {
        if (number[i] < u'0' || number[i] > u'9')
            return number;
    }
    if (!m_zero && (!sign || m_negativeSign == u"-"))
        return number;
    QString digits = number.mid(sign);
    if (m_zero) {
        // The digits follow the zero in order: with a zero of U+0660, "7" becomes U+0667.
        for (QChar &c : digits)
            c = QChar(char16_t(m_zero + (c.unicode() - u'0')));
    }
    // The locale's minus sign is a string that may be longer than one character, so it is put in
    // front.
    return sign ? m_negativeSign + digits : digits;
}

QString asciiDigits(const QString &text, const QLocale &locale)
{
    const char16_t zero = localeZero(locale);
    if (!zero)
        return text;
    QString out = text;
    for (QChar &c : out) {
        // Digits already in 0–9 and the locale's minus sign pass through unchanged.
        if (c.unicode() >= zero && c.unicode() <= zero + 9)
            c = QChar(char16_t(u'0' + (c.unicode() - zero)));
    }
    return out;
}
