// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GridStyle.h"


GridStyle::GridStyle(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

// Parts this style leaves unset keep what the format already has, so styles applied in turn
// overlay one another.
void GridStyle::applyTo(GridColumnFormat &format) const
{
    if (font)
        format.font = font;
    if (textColor.isValid())
        format.textColor = textColor;
    if (color.isValid())
        format.background = color;
}
