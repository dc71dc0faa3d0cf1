// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GridTreeView.h"

#include <QHeaderView>
#include <QMetaObject>
#include <QScopeGuard>
#include <QScrollBar>

GridTreeView::GridTreeView(QWidget *parent)
    : QTreeView(parent), m_delegate(new GridItemDelegate(this))
{
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setWordWrap(true);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    m_delegate->setFixedRowHeight([this](const QModelIndex &index) { return knownRowHeight(index); });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) { rowOpened(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        m_allExpanded = false;
        rowOpened(index, false);
    });
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { columnResized(column, newWidth); });
}

void GridTreeView::setGridModel(GridModel *model)
{
    setModel(model);
    m_model = model;
    m_allExpanded = false;
    invalidateHeights();
    if (!model)
        return;
    // New rows come closed, and a reset closes every row.
    const auto someClosed = [this] { m_allExpanded = false; };
    connect(model, &QAbstractItemModel::modelReset, this, someClosed);
    connect(model, &QAbstractItemModel::layoutChanged, this, someClosed);
    connect(model, &QAbstractItemModel::rowsInserted, this, someClosed);
    // Any change of rows or texts may change the heights; a change of a lower level's text
    // does not, as those rows have the standard height.
    connect(model, &QAbstractItemModel::modelReset, this, &GridTreeView::invalidateHeights);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GridTreeView::invalidateHeights);
    connect(model, &QAbstractItemModel::rowsInserted, this, &GridTreeView::invalidateHeights);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GridTreeView::invalidateHeights);
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft) {
        if (!topLeft.parent().isValid())
            invalidateHeights();
    });
}

void GridTreeView::setCustomDrawCell(GridItemDelegate::CustomDraw fn)
{
    m_delegate->setCustomDraw(std::move(fn));
    invalidateHeights();
}

void GridTreeView::setCellHeightHook(CellHeight fn)
{
    m_delegate->setCellHeightHook(std::move(fn));
    invalidateHeights();
}

QStyleOptionViewItem GridTreeView::cellOption(const QModelIndex &index) const
{
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    return m_delegate->cellOption(base, index);
}

void GridTreeView::setStandardRowHeight(int height)
{
    m_standard = height;
    invalidateHeights();
}

void GridTreeView::spanFirstColumn(int row, const QModelIndex &parent, bool span)
{
    QTreeView::setFirstColumnSpanned(row, parent, span);
    scheduleDelayedItemsLayout();
    if (parent.isValid() || !m_heightsValid || size_t(row) >= m_topHeight.size()) {
        invalidateHeights();
        return;
    }
    // Only this row is measured again.
    m_measuring = true;
    const int height = measureTopRow(row);
    m_measuring = false;
    m_contentHeight += height - m_topHeight[size_t(row)];
    m_topHeight[size_t(row)] = height;
    Q_EMIT contentHeightChanged();
}

int GridTreeView::knownRowHeight(const QModelIndex &index) const
{
    if (index.parent().isValid()) {
        if (m_measuring)
            return 0;
        return m_lowerHeights.value(keyOf(index), m_standard);
    }
    if (m_measuring || !m_model)
        return 0;
    contentHeight(); // measures every top-level row once, when first asked
    const size_t row = size_t(index.row());
    return row < m_topHeight.size() ? m_topHeight[row] : 0;
}

int GridTreeView::measureTopRow(const GridModel &model, int row, bool spanned) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int indent = rootIsDecorated() ? indentation() : 0;
    const int columns = spanned ? 1 : model.columnCount();
    int height = 0;
    for (int c = 0; c < columns; ++c) {
        if (isColumnHidden(c))
            continue;
        int width = spanned ? header()->length() : columnWidth(c);
        if (c == 0)
            width -= indent; // the expand button's room, left of the first cell
        option.rect = QRect(0, 0, std::max(width, 1), 1);
        height = std::max(height, m_delegate->sizeHint(option, model.index(row, c)).height());
    }
    return height;
}

qint64 GridTreeView::childrenHeight(const QModelIndex &parent) const
{
    const int rows = m_model->rowCount(parent);
    qint64 height = qint64(rows) * m_standard;
    if (rows > 0 && !m_extraHeight.isEmpty())
        height += m_extraHeight.value(m_model->index(0, 0, parent).internalPointer());
    return height;
}

qint64 GridTreeView::openHeight(const QModelIndex &index) const
{
    const int rows = m_model->rowCount(index);
    qint64 height = childrenHeight(index);
    // Rows of the last level have no rows under them.
    if (m_model->levelOf(index) + 2 < m_model->levelCount()) {
        for (int r = 0; r < rows; ++r) {
            const QModelIndex child = m_model->index(r, 0, index);
            if (isExpanded(child))
                height += openHeight(child);
        }
    }
    return height;
}

qint64 GridTreeView::contentHeight() const
{
    if (m_heightsValid || !m_model)
        return m_model ? m_contentHeight : 0;
    // Each top-level row is measured here, once; the tree then takes its height from us.
    const int rows = m_model->rowCount();
    m_topHeight.assign(size_t(rows), 0);
    m_topOpenHeight.assign(size_t(rows), 0);
    m_contentHeight = 0;
    m_measuring = true;
    const auto measured = qScopeGuard([this] { m_measuring = false; });
    const Ahead ahead = std::exchange(m_ahead, {});
    const bool measuredAhead = ahead.records == &m_model->records() && ahead.heights.size() == size_t(rows)
                               && ahead.widths == measuringWidths();
    for (int r = 0; r < rows; ++r) {
        m_topHeight[size_t(r)] = measuredAhead ? ahead.heights[size_t(r)] : measureTopRow(r);
        m_contentHeight += m_topHeight[size_t(r)];
        const QModelIndex index = m_model->index(r, 0);
        if (!m_model->hasChildren(index))
            continue;
        m_topOpenHeight[size_t(r)] = openHeight(index);
        if (isExpanded(index))
            m_contentHeight += m_topOpenHeight[size_t(r)];
    }
    m_heightsValid = true;
    m_measuredWidths = m_columnWidths = measuringWidths();
    return m_contentHeight;
}

void GridTreeView::takeRecords(GridModel &records, const std::function<void(int rows)> &step)
{
    constexpr int StepRows = 64;
    const int rows = records.rowCount();
    Ahead ahead{&records.records(), std::vector<int>(size_t(rows)), measuringWidths()};
    {
        m_measuring = true;
        const auto measured = qScopeGuard([this] { m_measuring = false; });
        for (int r = 0; r < rows; ++r) {
            // Rows that the view does not show yet have no span.
            ahead.heights[size_t(r)] = measureTopRow(records, r, false);
            if (step && (r + 1) % StepRows == 0) {
                m_measuring = false;
                step(r + 1);
                m_measuring = true;
            }
        }
    }
    m_ahead = std::move(ahead);
    // The swap's reset measures the rows, or the first look at them after it does.
    const auto dropped = qScopeGuard([this] { m_ahead = {}; });
    m_model->swapRecords(records);
    contentHeight();
}

void GridTreeView::invalidateHeights()
{
    m_heightsValid = false;
    // The rows below are measured again as they are drawn. The view lays out again the
    // rows that had grown, so that they are back to the standard height meanwhile.
    const bool grown = !m_extraHeight.isEmpty() || !m_measured.isEmpty();
    m_lowerHeights.clear();
    m_extraHeight.clear();
    m_measured.clear();
    if (grown)
        scheduleDelayedItemsLayout();
    if (!m_bulk)
        Q_EMIT contentHeightChanged();
}

std::vector<int> GridTreeView::measuringWidths() const
{
    std::vector<int> widths;
    for (int c = 0; c < header()->count(); ++c)
        widths.push_back(header()->isSectionHidden(c) ? -1 : header()->sectionSize(c));
    return widths;
}

void GridTreeView::columnResized(int column, int newWidth)
{
    if (column >= 0 && size_t(column) < m_columnWidths.size())
        m_columnWidths[size_t(column)] = newWidth;
    else
        m_columnWidths = measuringWidths();
    if (m_keepingHeights == 0 && m_heightsValid && m_columnWidths != m_measuredWidths)
        invalidateHeights();
}

void GridTreeView::keepRowHeightsWhile(const std::function<void()> &change)
{
    ++m_keepingHeights;
    {
        const auto done = qScopeGuard([this] { --m_keepingHeights; });
        change();
    }
    if (m_keepingHeights == 0 && m_heightsValid && m_columnWidths != m_measuredWidths)
        invalidateHeights();
}

void GridTreeView::rowOpened(const QModelIndex &index, bool open)
{
    if (m_bulk || !m_heightsValid || !m_model)
        return;
    const qint64 sign = open ? 1 : -1;
    if (!index.parent().isValid()) {
        m_contentHeight += sign * m_topOpenHeight[size_t(index.row())];
    } else {
        // A lower row counts towards its top-level row when every row between them is open.
        const qint64 delta = sign * openHeight(index);
        QModelIndex top = index.parent();
        bool reaches = true;
        for (; top.parent().isValid(); top = top.parent())
            reaches = reaches && isExpanded(top);
        if (!reaches)
            return;
        m_topOpenHeight[size_t(top.row())] += delta;
        if (isExpanded(top))
            m_contentHeight += delta;
    }
    Q_EMIT contentHeightChanged();
}

qint64 GridTreeView::openBelow(const QModelIndex &parent, QModelIndexList *opened)
{
    qint64 height = childrenHeight(parent);
    // Rows of the last level have no rows under them.
    if (m_model->levelOf(parent) + 2 >= m_model->levelCount())
        return height;
    const int rows = m_model->rowCount(parent);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex child = m_model->index(r, 0, parent);
        if (!m_model->hasChildren(child))
            continue;
        if (!isExpanded(child)) {
            expand(child);
            if (opened)
                opened->append(child);
        }
        height += openBelow(child, opened);
    }
    return height;
}

void GridTreeView::changeTopRows(const std::function<void(int row)> &change, const RowStep &step,
                                 const std::function<void()> &undo)
{
    constexpr int StepRows = 64;
    const auto laidOut = [this] {
        m_bulk = false;
        m_holdLayout = false;
        executeDelayedItemsLayout();
        viewport()->update();
        Q_EMIT contentHeightChanged();
    };
    m_bulk = true;
    m_holdLayout = true;
    // While a layout is pending, opening or closing a row only records its new state; the
    // one layout at the end goes through the rows shown once. (Laid out as each opens, a
    // row would search the rows shown and move every row below it.)
    scheduleDelayedItemsLayout();
    try {
        const int rows = m_model->rowCount();
        for (int r = 0; r < rows; ++r) {
            if (step && r > 0 && r % StepRows == 0) {
                step(r);
                // Whatever ran in the step may have laid the view out.
                scheduleDelayedItemsLayout();
            }
            change(r);
        }
    } catch (...) {
        scheduleDelayedItemsLayout();
        undo();
        laidOut();
        throw;
    }
    laidOut();
}

void GridTreeView::openAllRows(const RowStep &step)
{
    if (!m_model || m_allExpanded)
        return;
    std::vector<int> opened; // the top-level rows this call opened
    // The rows it opened below them, and the top-level rows open before that it opened
    // rows under.
    QModelIndexList openedBelow;
    std::vector<int> grown;
    const auto heightsKnown = [this](int row) { return m_heightsValid && size_t(row) < m_topOpenHeight.size(); };
    const auto open = [&](int row) {
        const QModelIndex index = m_model->index(row, 0);
        if (!m_model->hasChildren(index))
            return;
        const bool wasOpen = isExpanded(index);
        const qsizetype before = openedBelow.size();
        const qint64 height = openBelow(index, &openedBelow);
        if (!wasOpen) {
            expand(index);
            opened.push_back(row);
        } else if (openedBelow.size() > before) {
            grown.push_back(row);
        }
        if (heightsKnown(row)) {
            m_contentHeight += height - (wasOpen ? m_topOpenHeight[size_t(row)] : 0);
            m_topOpenHeight[size_t(row)] = height;
        }
    };
    const auto undo = [&] {
        for (const QModelIndex &index : std::as_const(openedBelow))
            collapse(index);
        for (const int row : opened) {
            const QModelIndex index = m_model->index(row, 0);
            collapse(index);
            if (heightsKnown(row)) {
                m_contentHeight -= m_topOpenHeight[size_t(row)];
                m_topOpenHeight[size_t(row)] = openHeight(index);
            }
        }
        for (const int row : grown) {
            if (!heightsKnown(row))
                continue;
            const qint64 height = openHeight(m_model->index(row, 0));
            m_contentHeight += height - m_topOpenHeight[size_t(row)];
            m_topOpenHeight[size_t(row)] = height;
        }
    };
    changeTopRows(open, step, undo);
    m_allExpanded = true;
}

void GridTreeView::collapseTopLevel(const RowStep &step)
{
    if (!m_model)
        return;
    const bool allWereOpen = m_allExpanded;
    m_allExpanded = false;
    std::vector<int> closed;
    const auto heightsKnown = [this](int row) { return m_heightsValid && size_t(row) < m_topOpenHeight.size(); };
    // The rows below keep their state: a top-level row's open height stays as it is.
    const auto close = [&](int row) {
        const QModelIndex index = m_model->index(row, 0);
        if (!isExpanded(index))
            return;
        collapse(index);
        closed.push_back(row);
        if (heightsKnown(row))
            m_contentHeight -= m_topOpenHeight[size_t(row)];
    };
    const auto undo = [&] {
        for (const int row : closed) {
            expand(m_model->index(row, 0));
            if (heightsKnown(row))
                m_contentHeight += m_topOpenHeight[size_t(row)];
        }
    };
    try {
        changeTopRows(close, step, undo);
    } catch (...) {
        m_allExpanded = allWereOpen;
        throw;
    }
}

void GridTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    m_lastDrawn = index;
    if (index.parent().isValid())
        measureLowerRow(index);
}

void GridTreeView::timerEvent(QTimerEvent *event)
{
    // The delayed layout is one of the view's timers: they all wait while the rows change
    // in slices, and fire again afterwards.
    if (m_holdLayout)
        return;
    QTreeView::timerEvent(event);
}

void GridTreeView::paintEvent(QPaintEvent *event)
{
    // Drawn, the rows would be laid out halfway through a change: they are drawn after it.
    if (m_holdLayout)
        return;
    m_lastDrawn = QModelIndex();
    QTreeView::paintEvent(event);
    // The rows just below those drawn are measured too, so that scrolling down finds them
    // at their heights.
    constexpr int Ahead = 30;
    QModelIndex next = m_lastDrawn.isValid() ? indexBelow(m_lastDrawn) : QModelIndex();
    for (int i = 0; i < Ahead && next.isValid(); ++i, next = indexBelow(next)) {
        if (next.parent().isValid())
            measureLowerRow(next);
    }
    m_lastDrawn = QModelIndex();
}

void GridTreeView::measureLowerRow(const QModelIndex &index) const
{
    const RowKey key = keyOf(index);
    if (!m_model || m_standard <= 0 || m_lowerHeights.contains(key) || m_measured.contains(key))
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int depth = 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        ++depth;
    const int indent = indentation() * (depth + (rootIsDecorated() ? 1 : 0));
    int height = m_standard;
    m_measuring = true;
    const auto measured = qScopeGuard([this] { m_measuring = false; });
    for (int c = 0; c < m_model->columnCount(index.parent()); ++c) {
        if (isColumnHidden(c))
            continue;
        const int width = columnWidth(c) - (c == 0 ? indent : 0);
        const QModelIndex cell = index.siblingAtColumn(c);
        const QString text = cell.data().toString();
        // A text that plainly fits on one line is not laid out.
        if (text.isEmpty() || option.fontMetrics.horizontalAdvance(text) + 16 < width)
            continue;
        option.rect = QRect(0, 0, std::max(width, 1), 1);
        height = std::max(height, m_delegate->sizeHint(option, cell).height());
    }
    m_measured.insert(key, {QPersistentModelIndex(index), height});
    if (!m_applyQueued) {
        m_applyQueued = true;
        QMetaObject::invokeMethod(const_cast<GridTreeView *>(this), &GridTreeView::applyMeasuredRows, Qt::QueuedConnection);
    }
}

void GridTreeView::applyMeasuredRows()
{
    m_applyQueued = false;
    if (m_measured.isEmpty())
        return;
    const auto measured = std::exchange(m_measured, {});
    bool changed = false;
    for (auto it = measured.cbegin(); it != measured.cend(); ++it) {
        const QModelIndex index = it.value().first;
        const int height = it.value().second;
        if (!index.isValid())
            continue;
        m_lowerHeights.insert(it.key(), height);
        const int delta = height - m_standard;
        if (delta == 0)
            continue;
        m_extraHeight[index.internalPointer()] += delta;
        changed = true;
        // The row counts towards its top-level row where every row between them is open,
        // and towards the whole where the top-level row is open too.
        QModelIndex top = index;
        bool counted = true;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) {
            if (p.parent().isValid())
                counted = counted && isExpanded(p);
            top = p;
        }
        if (m_heightsValid && counted && size_t(top.row()) < m_topOpenHeight.size()) {
            m_topOpenHeight[size_t(top.row())] += delta;
            if (isExpanded(top))
                m_contentHeight += delta;
        }
        // The view asks the row's height again.
        QTreeView::dataChanged(index, index.siblingAtColumn(m_model->columnCount(index.parent()) - 1));
    }
    if (changed)
        Q_EMIT contentHeightChanged();
}
