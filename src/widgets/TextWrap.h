// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QtGlobal>

class QTextLayout;

// The room above and below a row's text: a standard row of one line is the font's height
// and this.
constexpr int RowPadding = 6;

// The height of a grid row of one line of text in a font.
int standardRowHeight(const QFontMetrics &metrics);

// Lays the text out in lines of the width, breaking inside a word only where a word is
// wider than a line, aligned as asked and mirrored right to left; returns the lines'
// height. The grids and the printed report wrap their texts alike.
qreal layOutWrapped(QTextLayout &layout, qreal width, Qt::LayoutDirection direction,
                    Qt::Alignment alignment = Qt::AlignLeft);
