// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

#include <functional>

// The share of the area's extra width that moves a widget's left and right edges, and of
// its extra height that moves the top and bottom edges: 0 keeps the edge in place, 1 keeps
// it at its distance from the area's far edge.
struct LayoutAnchors
{
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// Lays out widgets that a form places at fixed rectangles, the way a form designer's
// anchors do: at the designed size of the area every widget keeps its rectangle; when the
// area is larger (or, where allowed, smaller) each edge of a widget moves by its share of
// the difference. A widget may also follow another one on its left, and may widen to the
// right to fit what it holds.
class AnchorLayout : public QLayout
{
    Q_OBJECT
public:
    using Anchors = LayoutAnchors;

    AnchorLayout(QWidget *parent, QSize designSize);
    ~AnchorLayout() override;

    // Adds a child of the laid-out widget at the rectangle it has now, its place at the
    // designed size.
    void addAnchored(QWidget *widget, Anchors anchors = {});
    // The widget's left edge keeps gap pixels right of the leader's right edge (an earlier
    // widget of this layout); its right edge stays where its anchors put it.
    void setFollows(QWidget *widget, QWidget *leader, int gap);
    // The widget is at least as wide as width() tells, growing to the right.
    void setWidthFit(QWidget *widget, std::function<int()> width);
    // The smallest size the area may take; the designed size unless set.
    void setMinimumAreaSize(QSize size);
    QSize designSize() const { return m_design; }
    // Places every widget again at once, for example after a widget's fitting width changed.
    void relayout();

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QLayoutItem *item = nullptr;
        QRect design;
        Anchors anchors;
        QWidget *leader = nullptr;
        int gap = 0;
        std::function<int()> fitWidth;
        QRect placed;
    };
    Entry *entryOf(const QWidget *widget);

    QList<Entry> m_entries;
    QSize m_design;
    QSize m_minimum;
};
