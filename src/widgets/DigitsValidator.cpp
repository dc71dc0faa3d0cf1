// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DigitsValidator.h"

#include "core/LocaleNumbers.h"

QValidator::State DigitsValidator::validate(QString &input, int &) const
{
    // The locale's own digits are typed as well as 0–9; the cell keeps 0–9.
    input = asciiDigits(input, locale());
    for (QChar c : input) {
        if (c < u'0' || c > u'9')
            return Invalid;
    }
    return Acceptable;
}
