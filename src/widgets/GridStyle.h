// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/GridModel.h"
#include <QColor>
#include <QFont>
#include <QObject>
#include <optional>

// A named style of the grids: font, text colour and background.
class GridStyle : public QObject
{
    Q_OBJECT
public:
    explicit GridStyle(const QString &name, QObject *parent = nullptr);
    std::optional<QFont> font;
    QColor textColor;
    QColor color;
    // Puts this style's settings into a column's content style.
    void applyTo(GridColumnFormat &format) const;
};
