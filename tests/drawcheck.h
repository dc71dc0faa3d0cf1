// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checks of what a widget really draws: every text it was meant to show must come out
// whole, neither elided ("…") nor cut by a clip or by the edge of its own area.
//
// The widget is painted onto a recording device that keeps each piece of text with its
// font, its box and the clip in force, exactly as the widget's style handed it to the
// painter. The drawn pieces are then matched against the texts the widget should show.
//
//   QVERIFY_DRAWN_WHOLE(view);        // every visible cell (and header section) of a view
//   QVERIFY_LABEL_WHOLE(label);       // a label's text inside its contents area

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QLabel;
class QWidget;

namespace DrawCheck {

// One piece of text as the painter was asked to draw it, in the coordinates of the
// widget painted.
struct DrawnText
{
    QString text;
    QRectF box;  // from the pen position: advance by ascent + descent
    QRectF clip; // the clip in force, or an empty rectangle when none
};

// Paints the widget (and its children) and returns every text drawn.
QList<DrawnText> record(QWidget *widget);

// A text that must be drawn whole within an area of the widget.
struct Expected
{
    QString text;
    QRect area;
    QString where; // how a failure names it
};

// The faults of a recording against what was expected: texts elided, missing, or cut.
QStringList faults(const QList<DrawnText> &drawn, const QList<Expected> &expected);

// Every cell of the view whose row lies within its viewport, and every section of a shown
// header, drawn whole. A cell cut by the viewport's edge is a fault only when the view
// cannot scroll to it. Returns one line per fault.
QStringList viewFaults(QAbstractItemView *view);

// The label's text drawn whole within its contents area.
QStringList labelFaults(QLabel *label);

} // namespace DrawCheck

#define QVERIFY_DRAWN_WHOLE(view)                                                              \
    do {                                                                                       \
        const QStringList drawCheckFaults_ = DrawCheck::viewFaults(view);                      \
        QVERIFY2(drawCheckFaults_.isEmpty(), qPrintable(drawCheckFaults_.join(u'\n')));        \
    } while (false)

#define QVERIFY_LABEL_WHOLE(label)                                                             \
    do {                                                                                       \
        const QStringList drawCheckFaults_ = DrawCheck::labelFaults(label);                    \
        QVERIFY2(drawCheckFaults_.isEmpty(), qPrintable(drawCheckFaults_.join(u'\n')));        \
    } while (false)
