// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AnchorLayout.h"

#include <QWidget>

#include <cmath>

AnchorLayout::AnchorLayout(QWidget *parent, QSize designSize)
    : QLayout(parent), m_design(designSize), m_minimum(designSize)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

AnchorLayout::~AnchorLayout()
{
    // The layout owns its items, so they are deleted here; deleting a QWidgetItem leaves its
    // widget alone, which belongs to its parent.
    for (const Entry &entry : std::as_const(m_entries))
        delete entry.item;
}

void AnchorLayout::addAnchored(QWidget *widget, Anchors anchors)
{
    // Read before addChildWidget, which may give the widget a new parent and so move it to that
    // parent's origin.
    const QRect design = widget->geometry();
    addChildWidget(widget);
    Entry entry;
    entry.item = new QWidgetItem(widget);
    entry.design = design;
    entry.anchors = anchors;
    m_entries.append(entry);
    invalidate();
}

// Gives null for a widget not in this layout. The pointer leads into m_entries, so it holds only
// until an entry is added or taken.
AnchorLayout::Entry *AnchorLayout::entryOf(const QWidget *widget)
{
    for (Entry &entry : m_entries) {
        if (entry.item->widget() == widget)
            return &entry;
    }
    return nullptr;
}

// Changes nothing on screen by itself: the new place shows at the next setGeometry, which relayout
// runs at once. A widget not yet added is ignored.
void AnchorLayout::setFollows(QWidget *widget, QWidget *leader, int gap)
{
    if (Entry *entry = entryOf(widget)) {
        entry->leader = leader;
        entry->gap = gap;
    }
}

void AnchorLayout::setWidthFit(QWidget *widget, std::function<int()> width)
{
    if (Entry *entry = entryOf(widget))
        entry->fitWidth = std::move(width);
}

void AnchorLayout::setMinimumAreaSize(QSize size)
{
    m_minimum = size;
    invalidate();
}

void AnchorLayout::relayout()
{
    // The area is the whole of the laid-out widget, also before the layout was first run.
    if (const QWidget *area = parentWidget())
        setGeometry(area->rect());
}

void AnchorLayout::addItem(QLayoutItem *item)
{
    // Items come through addAnchored, which knows their place; an item that comes another way
    // keeps its present rectangle as its place, without anchors.
    Entry entry;
    entry.item = item;
    entry.design = item->geometry();
    m_entries.append(entry);
}

QLayoutItem *AnchorLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *AnchorLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    QLayoutItem *item = m_entries.takeAt(index).item;
    // Followers of the widget taken out go back to the left edge their own anchors give, and no
    // entry keeps a pointer to a widget that may be deleted. The caller now owns the item.
    for (Entry &entry : m_entries) {
        if (item->widget() && entry.leader == item->widget())
            entry.leader = nullptr;
    }
    return item;
}

int AnchorLayout::count() const
{
    return int(m_entries.size());
}

QSize AnchorLayout::sizeHint() const
{
    return m_design;
}

QSize AnchorLayout::minimumSize() const
{
    return m_minimum;
}

Qt::Orientations AnchorLayout::expandingDirections() const
{
    return Qt::Horizontal | Qt::Vertical;
}

void AnchorLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Negative when the area is smaller than designed. With a design width of 800 and an area of
    // 1000, dx is 200, and a left share of 0.5 moves that edge by 100.
    const int dx = rect.width() - m_design.width();
    const int dy = rect.height() - m_design.height();
    const auto share = [](double part, int extra) { return int(std::lround(part * extra)); };
    for (Entry &entry : m_entries) {
        const QRect &d = entry.design;
        const Anchors &a = entry.anchors;
        int left = d.left() + share(a.left, dx);
        // Left plus width, as QRect::right() is one pixel less.
        const int right = d.left() + d.width() + share(a.right, dx);
        const int top = d.top() + share(a.top, dy);
        const int bottom = d.top() + d.height() + share(a.bottom, dy);
        if (entry.leader) {
            // Entries are placed in list order, so a leader must come earlier to have its
            // rectangle of this pass; a later one still has that of the pass before.
            if (const Entry *leader = entryOf(entry.leader))
                left = leader->placed.left() + leader->placed.width() + entry.gap;
        }
        int width = std::max(0, right - left);
        if (entry.fitWidth)
            width = std::max(width, entry.fitWidth());
        // Kept relative to the area's corner, as followers reckon from it; the area's offset is
        // added only when the item is placed.
        entry.placed = QRect(left, top, width, std::max(0, bottom - top));
        // Hidden widgets are placed too, so that they are in place when shown.
        if (QWidget *widget = entry.item->widget())
            widget->setGeometry(entry.placed.translated(rect.topLeft()));
        else
            entry.item->setGeometry(entry.placed.translated(rect.topLeft()));
    }
}
