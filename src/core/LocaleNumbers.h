// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

// Whole numbers as the user reads and types them: in the locale's digits and minus sign.
// Text that is stored or parsed (the catalogue, StrToIntTolerant) keeps the digits 0–9.

// value in the locale's digits, without group separators.
QString localeNumber(qint64 value, const QLocale &locale = QLocale());

// A number written with 0–9 and an optional leading "-" (of any length), in the locale's
// digits and minus sign; any other text is returned as it is.
QString localeDigits(const QString &number, const QLocale &locale = QLocale());

// localeDigits for many numbers: the locale's digits and minus sign are looked up once,
// when it is made, which matters for a million of them.
class LocaleDigits
{
public:
    explicit LocaleDigits(const QLocale &locale = QLocale());
    QString operator()(const QString &number) const;
    // The locale writes numbers in 0-9 and "-", so that every number stays as it is.
    bool isPlain() const { return !m_zero && m_negativeSign == u"-"; }

private:
    char16_t m_zero; // 0 where the locale writes 0-9
    QString m_negativeSign;
};

// text with each of the locale's digits turned into its digit 0–9; other characters stay.
QString asciiDigits(const QString &text, const QLocale &locale = QLocale());
