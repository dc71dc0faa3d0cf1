// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PageLayouts.h"

#include <QPageSize>

// Picks one of two fixed layouts by the locale's measurement system; a locale with the UK's
// imperial system gets A4 in millimetres too.
QPageLayout reportPageLayout(const QLocale &locale)
{
    if (locale.measurementSystem() == QLocale::ImperialUSSystem)
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
                       QPageLayout::Millimeter);
}
