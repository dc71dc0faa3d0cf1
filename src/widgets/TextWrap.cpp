// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TextWrap.h"

#include <QStyle>
#include <QTextLayout>

// Gives the height of a one-line row and breaks longer text into lines stacked from y = 0, the
// running sum of line heights being both the next line's position and the height returned.
int standardRowHeight(const QFontMetrics &metrics)
{
    return metrics.height() + RowPadding;
}


qreal layOutWrapped(QTextLayout &layout, qreal width, Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    // A text layout does not mirror its alignment by itself.
    option.setAlignment(QStyle::visualAlignment(direction, alignment));
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it is set before the height is read
        // and the next line is created.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}
