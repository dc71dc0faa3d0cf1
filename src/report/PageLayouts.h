// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QPageLayout>

// The page layout a report is printed on until the user sets up another: the paper the
// clinic has. Without a printer to ask, that is the locale's paper: Letter where the locale
// measures in US units, A4 elsewhere. Half an inch of margin on every side, in inches in
// the US and in millimetres (12.7) elsewhere, so that page set-up shows the units the user
// measures in. Portrait.
QPageLayout reportPageLayout(const QLocale &locale = QLocale());
