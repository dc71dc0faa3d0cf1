// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

// A numeric format pattern: text in single or double quotes is copied, each "#" is a digit
// place that prints no leading zero, "0" a digit place that does, and "," groups the digits
// as the locale does, with its separator. Digits and minus sign are the locale's. A value of
// 0 under "###" prints no digits at all.
QString formatNumberPattern(const QString &pattern, qint64 value, const QLocale &locale = QLocale());
