// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// Small text routines for user input and catalogue values, and the one place where numbers
// are read from text and written as text. None of them fails.
// A blank is any character with a code from 0 to 32.

// True when a and b are equal once the ASCII letters a to z are taken as capitals;
// no other character is folded.
bool StrEqualsNoCase(QStringView a, QStringView b);

// True when s is empty or holds blanks only.
bool StrIsBlank(QStringView s);

// s without its leading and trailing blanks.
QString StrTrimBlanks(const QString &s);

// The whole number that s holds, or def. Accepted after trimming: an optional "+" or "-",
// then decimal digits within the 32-bit signed range, or a hexadecimal prefix ("$", "x",
// "X", "0x", "0X") and one to eight hexadecimal digits (eight give the full 32-bit pattern).
int StrToIntTolerant(const QString &s, int def);

// A cell value read as StrToIntTolerant reads its text: an empty cell, or a number or text
// outside the 32-bit signed range, gives def. Every count of a document is read this way.
int VarToIntTolerant(const QVariant &value, int def);

// The 64-bit whole number that s holds in decimal: an optional "+" or "-" and ASCII digits,
// white space around them allowed, nothing else. Empty when s holds anything else or the
// value lies outside the 64-bit signed range.
std::optional<qint64> StrToWholeNumber(QStringView s);

// A sum of 64-bit whole numbers that never overflows, however many are added, written in
// decimal with a leading "-" when negative.
class WholeNumberSum
{
public:
    void add(qint64 value);
    void subtract(qint64 value);
    QString toString() const;
    // The sum, or the nearest end of the 64-bit range when it lies beyond.
    qint64 clamped() const;

private:
    // The sum is m_high * 10^18 + m_low, with |m_low| below 10^18.
    qint64 m_high = 0;
    qint64 m_low = 0;
};
