// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/NumberPattern.h"

#include "core/LocaleNumbers.h"

// Reads the pattern once, splitting it into the text before the digits, the digit places and the
// text after them, then writes the number between the two texts. Only the first run of digit
// places counts: once other text has followed it, a later "#", "0" or "," is copied as it stands.
// The zeros set a least width and no limit, so 1234 under "00" still prints in full.
QString formatNumberPattern(const QString &pattern, qint64 value, const QLocale &locale)
{
    QString prefix, suffix;
    int zeros = 0;
    bool grouping = false;
    bool inDigits = false, afterDigits = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const QString literal = pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            (afterDigits || inDigits ? suffix : prefix) += literal;
            // A quote that is never closed takes the rest of the pattern, and this ends the loop.
            i = end < 0 ? pattern.size() : end;
            if (inDigits) {
                inDigits = false;
                afterDigits = true;
            }
        } else if (!afterDigits && (c == u'#' || c == u'0' || c == u',')) {
            inDigits = true;
            if (c == u'0')
                ++zeros;
            else if (c == u',')
                grouping = true;
        } else {
            if (inDigits) {
                inDigits = false;
                afterDigits = true;
            }
            (afterDigits ? suffix : prefix) += c;
        }
    }

    // The digits are the locale's, grouped the locale's way (three by three, or as in
    // "12,34,567"); the magnitude of the most negative value does not fit a signed number.
    const bool negative = value < 0;
    // Unsigned subtraction wraps instead of overflowing, so -2^63 gives 2^63.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QLocale digitLocale = locale;
    digitLocale.setNumberOptions(grouping ? locale.numberOptions() & ~QLocale::NumberOptions(QLocale::OmitGroupSeparator)
                                          : locale.numberOptions() | QLocale::OmitGroupSeparator);
    QString digits = magnitude == 0 ? QString() : digitLocale.toString(magnitude);
    // Counted without separators, so that only digits fill the zero places: 7 under "000" has one
    // digit and gets two zeros, "007".
    const int shown = magnitude == 0 ? 0 : int(QString::number(magnitude).size());
    if (shown < zeros) {
        QString pad;
        for (int i = shown; i < zeros; ++i)
            pad += locale.zeroDigit();
        digits.prepend(pad);
    }
    return prefix + (negative && !digits.isEmpty() ? locale.negativeSign() : QString()) + digits + suffix;
}
