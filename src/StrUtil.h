#pragma once

#include <QString>
#include <QStringView>

// Small text routines for user input and catalogue values. None of them fails.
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
