// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GridTreeView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>

// Shows nested records through a flat list: the tree view lays out a model holding just the rows
// now shown, and opening or closing a row changes that list. Indices from callers may belong to
// the grid model or to the flat one and are translated as they come in. The code also keeps the
// height of the whole content as sums per top-level row. Top-level rows are measured at first
// need, while lower rows count at the standard height until painting measures them. Opening,
// closing and late measuring adjust the sums; changes they cannot follow discard them.
GridTreeView::GridTreeView(QWidget *parent)
    : QTreeView(parent), m_rows(new ShownRowsModel(this)), m_delegate(new GridItemDelegate(this))
{
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setWordWrap(true);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    m_delegate->setFixedRowHeight([this](const QModelIndex &index) { return knownRowHeight(gridIndex(index)); });
    // Rows below the top level are drawn in from the first column's edge, one indentation a
    // level, as a tree draws them.
    m_delegate->setCellIndent([this](const QModelIndex &index) {
        // The measuring code passes grid model indices, with the indentation already taken off the
        // width, so those cells get no indent here. With an indentation of 20, a shown row two
        // levels below the top starts 40 further in.
        if (index.column() != 0 || index.model() != m_rows || !m_model)
            return 0;
        return indentation() * ShownRowsModel::levelOf(m_rows->shownRow(index.row()));
    });
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { columnWidthChanged(column, newWidth); });
}

// Null leaves the view without records. The flat model stays the tree's model throughout; a new
// grid model only becomes its source, so the view keeps one selection model.
void GridTreeView::setGridModel(GridModel *model)
{
    m_rows->setSource(model);
    if (QTreeView::model() != m_rows)
        setModel(m_rows);
    m_model = model;
    m_allExpanded = false;
    m_spanned.clear();
    invalidateHeights();
    if (!model)
        return;
    // New rows come closed, and a reset closes every row and ends every span.
    const auto someClosed = [this] {
        m_allExpanded = false;
        m_spanned.clear();
    };
    // Connected ahead of the height slots: Qt calls slots in the order they were connected, so
    // whoever measures on contentHeightChanged finds the spans already cleared.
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
    // The hook is given the grid model's cells.
    if (fn) {
        m_delegate->setCustomDraw([this, fn = std::move(fn)](QStyleOptionViewItem &option, const QModelIndex &index) {
            fn(option, gridIndex(index));
        });
    } else {
        // An empty hook is passed on as empty, since a wrapper around it would look like a set
        // hook to the delegate.
        m_delegate->setCustomDraw({});
    }
    // The hook can change the options a cell is measured with, so heights found with the former
    // hook no longer hold.
    invalidateHeights();
}

void GridTreeView::setCellHeightHook(CellHeight fn)
{
    if (fn) {
        m_delegate->setCellHeightHook([this, fn = std::move(fn)](const QModelIndex &index, int &height) { fn(gridIndex(index), height); });
    } else {
        m_delegate->setCellHeightHook({});
    }
    invalidateHeights();
}

// Accepts an index of either model and gives the grid model's one. An index of another model, or
// any index while no grid model is set, gives an invalid one, which callers test for.
QModelIndex GridTreeView::gridIndex(const QModelIndex &index) const
{
    if (index.model() == m_rows)
        return m_rows->sourceIndex(index);
    return m_model && index.model() == m_model ? index : QModelIndex();
}

// The way back from gridIndex. A grid row that is not in the list now, such as one under a closed
// row, gives an invalid index.
QModelIndex GridTreeView::shownIndex(const QModelIndex &index) const
{
    if (index.model() == m_rows)
        return index;
    return m_model && index.model() == m_model ? m_rows->shownIndex(index) : QModelIndex();
}

int GridTreeView::rowHeightOf(const QModelIndex &index) const
{
    const QModelIndex shown = shownIndex(index);
    return shown.isValid() ? rowHeight(shown) : 0;
}

// Opens a row and all rows under it that have details. The lower rows are only marked open first,
// then the row itself is opened once, so the list takes in the whole branch in one step. The sums
// are brought up to date here, as this path does not go through rowOpened.
void GridTreeView::openRecursively(const QModelIndex &source)
{
    if (!source.isValid())
        return;
    const Row row = ShownRowsModel::rowOfSource(source);
    if (!m_rows->hasDetails(row))
        return;
    QModelIndex top = source;
    while (top.parent().isValid())
        top = top.parent();
    const size_t topRow = size_t(top.row());
    const bool known = m_heightsValid && topRow < m_topOpenHeight.size();
    // What the branch adds to the content now: nothing while its top-level row is closed. If 40
    // was shown under an open row and 100 is afterwards, the content grows by 60; from a closed
    // top-level row it grows by the full 100.
    const qint64 before = known && isRowOpen(top) ? m_topOpenHeight[topRow] : 0;
    std::vector<Row> opened;
    openBelow(row, opened);
    // Shown again with the rows under it as they now stand.
    if (m_rows->isOpen(row))
        m_rows->setOpen(row, false);
    m_rows->setOpen(row, true);
    if (known) {
        m_topOpenHeight[topRow] = openHeight(top);
        m_contentHeight += (isRowOpen(top) ? m_topOpenHeight[topRow] : 0) - before;
        Q_EMIT contentHeightChanged();
    }
}

bool GridTreeView::isRowOpen(const QModelIndex &index) const
{
    const QModelIndex source = gridIndex(index);
    return source.isValid() && m_rows->isOpen(ShownRowsModel::rowOfSource(source));
}

// Accepts any cell of a row in either model. The first column's cell is taken, as rows hang under
// that one by Qt's convention and rowOpened counts the rows below it.
void GridTreeView::setRowOpen(const QModelIndex &index, bool open)
{
    const QModelIndex source = gridIndex(index).siblingAtColumn(0);
    if (!source.isValid())
        return;
    const Row row = ShownRowsModel::rowOfSource(source);
    // A row without rows under it never opens.
    if (m_rows->isOpen(row) == open || (open && !m_rows->hasDetails(row)))
        return;
    // One closed row is enough to make openAllRows do its work again.
    if (!open)
        m_allExpanded = false;
    m_rows->setOpen(row, open);
    rowOpened(source, open);
}

void GridTreeView::closeAllRows()
{
    if (!m_model)
        return;
    m_allExpanded = false;
    m_rows->closeAll();
    // With each row closed, what a top-level row would show when opened is just its direct rows,
    // and the content is the top-level rows alone. Both follow without measuring anything again.
    if (m_heightsValid) {
        m_contentHeight = 0;
        const GridRecordSet &types = m_model->records();
        for (int r = 0; r < types.recordCount() && size_t(r) < m_topHeight.size(); ++r) {
            m_contentHeight += m_topHeight[size_t(r)];
            m_topOpenHeight[size_t(r)] = m_rows->hasDetails({&types, r, 0}) ? childrenHeight(types.findDetail(r)) : 0;
        }
    }
    Q_EMIT contentHeightChanged();
}

// Answers in the model of the index it was given, so a caller can walk the shown rows without
// knowing about the flat list. Past the last row the result is invalid.
QModelIndex GridTreeView::rowBelow(const QModelIndex &index) const
{
    if (index.model() == m_rows)
        return QTreeView::indexBelow(index);
    return gridIndex(QTreeView::indexBelow(shownIndex(index)));
}

QModelIndex GridTreeView::rowAbove(const QModelIndex &index) const
{
    if (index.model() == m_rows)
        return QTreeView::indexAbove(index);
    return gridIndex(QTreeView::indexAbove(shownIndex(index)));
}

QRect GridTreeView::visualRect(const QModelIndex &index) const
{
    const QModelIndex shown = shownIndex(index);
    QRect rect = QTreeView::visualRect(shown);
    // A spanned first cell reaches to the end of the column shown last. Columns can be moved, so
    // that column is looked up by its place in the header and not by its number.
    if (rect.isValid() && shown.column() == 0 && m_model && !m_spanned.isEmpty()) {
        const Row &row = m_rows->shownRow(shown.row());
        if (m_spanned.contains({row.set, row.record})) {
            const int last = header()->logicalIndex(header()->count() - 1);
            const QRect end = QTreeView::visualRect(shown.siblingAtColumn(last));
            rect = rect.united(end);
        }
    }
    return rect;
}

bool GridTreeView::isFirstCellSpanned(int row, const QModelIndex &parent) const
{
    if (m_spanned.isEmpty() || !m_model)
        return false;
    const QModelIndex source = parent.isValid() ? m_model->index(row, 0, gridIndex(parent)) : m_model->index(row, 0);
    return source.isValid() && m_spanned.contains(keyOf(source));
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

// The row counts within parent, and an invalid parent means the top level. A row that does not
// exist is ignored.
void GridTreeView::spanFirstColumn(int row, const QModelIndex &parent, bool span)
{
    // Drawn here: the tree's own spans are looked up for every row it lays out.
    const QModelIndex source = m_model ? m_model->index(row, 0, gridIndex(parent)) : QModelIndex();
    if (!source.isValid())
        return;
    if (span)
        m_spanned.insert(keyOf(source));
    else
        m_spanned.remove(keyOf(source));
    viewport()->update();
    scheduleDelayedItemsLayout();
    // Only a top-level row's height depends on the span, and it can be corrected alone while the
    // sums hold. Otherwise everything is discarded and measured at the next need.
    if (parent.isValid() || !m_heightsValid || size_t(row) >= m_topHeight.size()) {
        invalidateHeights();
        return;
    }
    // Only this row is measured again.
    m_measuring = true;
    MeasuringOptions options;
    const int height = measureTopRow(row, options);
    m_measuring = false;
    // The sum moves by the difference: a row that falls from 60 to 20 once its text has the full
    // width takes 40 off the content.
    m_contentHeight += height - m_topHeight[size_t(row)];
    m_topHeight[size_t(row)] = height;
    Q_EMIT contentHeightChanged();
}

// The height the delegate is to use for a row, asked for by grid index. While a row is being
// measured the answer is 0, meaning not known: otherwise the delegate would get the old height
// back, or for a top-level row come into contentHeight again from within it. Lower rows count as
// standard until painting has measured them.
int GridTreeView::knownRowHeight(const QModelIndex &index) const
{
    if (!index.isValid())
        return 0;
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

// A row is as high as its highest visible cell at the present column widths. The model is a
// parameter so that takeRecords can measure records not shown yet. The options are made once and
// reused from row to row, since building one for each cell would cost far more; a call that needs
// more columns than they hold makes them anew.
int GridTreeView::measureTopRow(const GridModel &model, int row, bool spanned, MeasuringOptions &options) const
{
    const int indent = rootIsDecorated() ? indentation() : 0;
    const int columns = spanned ? 1 : model.columnCount();
    if (options.columns.size() < size_t(columns)) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        options.columns.assign(size_t(columns), option);
        options.textColours.assign(size_t(columns), QVariant());
    }
    int height = 0;
    for (int c = 0; c < columns; ++c) {
        if (isColumnHidden(c))
            continue;
        // A spanned cell has the width of all columns together. With an indentation of 20, a first
        // column of 200 leaves 180 for its text.
        int width = spanned ? header()->length() : columnWidth(c);
        if (c == 0)
            width -= indent; // the expand button's room, left of the first cell
        QStyleOptionViewItem &option = options.columns[size_t(c)];
        // An indentation wider than the column would give a negative width, so at least 1 is kept.
        option.rect = QRect(0, 0, std::max(width, 1), 1);
        const QModelIndex index = model.index(row, c);
        // The option holds the cell's text colour before the delegate takes it in, so that
        // the delegate's copy of the option shares its palette rather than copying it for
        // every cell. A colour changes no size: one left from an earlier row does no harm.
        if (const QVariant colour = index.data(Qt::ForegroundRole);
            colour.isValid() && colour != options.textColours[size_t(c)] && colour.canConvert<QBrush>()) {
            option.palette.setBrush(QPalette::Text, qvariant_cast<QBrush>(colour));
            options.textColours[size_t(c)] = colour;
        }
        height = std::max(height, m_delegate->sizeHint(option, index).height());
    }
    return height;
}

// The height of the direct rows under parent: their number at the standard height, plus what
// measured rows of that set go beyond it. Five rows at 20, one of them measured at 38, make 100 +
// 18 = 118. The surplus is kept per record set, whose address is the internal pointer of its rows'
// indices, so an empty set has no index to ask and no surplus.
qint64 GridTreeView::childrenHeight(const QModelIndex &parent) const
{
    const int rows = m_model->rowCount(parent);
    qint64 height = qint64(rows) * m_standard;
    if (rows > 0 && !m_extraHeight.isEmpty())
        height += m_extraHeight.value(m_model->index(0, 0, parent).internalPointer());
    return height;
}

// The same sum from the record set itself, without making indices. Null stands for a row with no
// details and counts 0.
qint64 GridTreeView::childrenHeight(const GridRecordSet *detail) const
{
    if (!detail)
        return 0;
    qint64 height = qint64(detail->recordCount()) * m_standard;
    if (detail->recordCount() > 0 && !m_extraHeight.isEmpty())
        height += m_extraHeight.value(detail);
    return height;
}

// What shows under a row when it is open, whether or not it is open now. Only lower rows that are
// open add their own branch.
qint64 GridTreeView::openHeight(const QModelIndex &index) const
{
    const int rows = m_model->rowCount(index);
    qint64 height = childrenHeight(index);
    // Rows of the last level have no rows under them.
    if (m_model->levelOf(index) + 2 < m_model->levelCount()) {
        for (int r = 0; r < rows; ++r) {
            const QModelIndex child = m_model->index(r, 0, index);
            if (isRowOpen(child))
                height += openHeight(child);
        }
    }
    return height;
}

// Returns the kept sum, or rebuilds it when it was discarded. For each top-level row the height
// below is worked out even while it is closed, so that opening it later only adds a known number.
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
    // Heights measured ahead are taken out at once and so used for one rebuild at most. They count
    // only if the model now holds the very record set they came from, with as many rows and the
    // same column widths; otherwise each row is measured here.
    const Ahead ahead = std::exchange(m_ahead, {});
    const bool measuredAhead = ahead.records == &m_model->records() && ahead.heights.size() == size_t(rows)
                               && ahead.widths == measuringWidths();
    MeasuringOptions options;
    for (int r = 0; r < rows; ++r) {
        m_topHeight[size_t(r)] = measuredAhead ? ahead.heights[size_t(r)] : measureTopRow(r, options);
        m_contentHeight += m_topHeight[size_t(r)];
        const QModelIndex index = m_model->index(r, 0);
        if (!m_model->hasChildren(index))
            continue;
        m_topOpenHeight[size_t(r)] = openHeight(index);
        if (isRowOpen(index))
            m_contentHeight += m_topOpenHeight[size_t(r)];
    }
    m_heightsValid = true;
    // One list keeps the widths these heights hold for, the other follows the columns as they
    // move. Heights stay good while the two are equal.
    m_measuredWidths = m_columnWidths = measuringWidths();
    return m_contentHeight;
}

// Replaces the shown records after measuring the new ones, so that a long list does not hold up
// the window at the swap. A grid model must be set. If step throws, the swap is not reached and
// the former records stay.
void GridTreeView::takeRecords(GridModel &records, const std::function<void(int rows)> &step)
{
    constexpr int StepRows = 64;
    const int rows = records.rowCount();
    // The widths are noted before the first slice. If a step lets a column change, contentHeight
    // sees that they differ and measures again.
    Ahead ahead{&records.records(), std::vector<int>(size_t(rows)), measuringWidths()};
    {
        m_measuring = true;
        const auto measured = qScopeGuard([this] { m_measuring = false; });
        MeasuringOptions options;
        for (int r = 0; r < rows; ++r) {
            // Rows that the view does not show yet have no span.
            ahead.heights[size_t(r)] = measureTopRow(records, r, false, options);
            if (step && (r + 1) % StepRows == 0) {
                // A step may let the view paint, and painting needs the heights of the rows still
                // shown. Measuring is therefore switched off around it, or those rows would be
                // answered with 0.
                m_measuring = false;
                step(r + 1);
                m_measuring = true;
                // The events between the slices may have changed the view's look.
                options = {};
            }
        }
    }
    m_ahead = std::move(ahead);
    // The swap's reset measures the rows, or the first look at them after it does.
    const auto dropped = qScopeGuard([this] { m_ahead = {}; });
    m_model->swapRecords(records);
    contentHeight();
}

// Discards all heights without measuring; the next call of contentHeight does that. Several
// changes in a row thus cost one rebuild, unless a listener asks for the height in between.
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
    // Within a change of many rows the signal waits for its end, where changeTopRows sends it.
    if (!m_bulk)
        Q_EMIT contentHeightChanged();
}

std::vector<int> GridTreeView::measuringWidths() const
{
    std::vector<int> widths;
    // A hidden column is noted as -1, so hiding or showing one also counts as a change: 120, -1,
    // 80 differs from 120, 0, 80.
    for (int c = 0; c < header()->count(); ++c)
        widths.push_back(header()->isSectionHidden(c) ? -1 : header()->sectionSize(c));
    return widths;
}

// Follows a single column without reading the whole header. A column number outside the noted list
// means that columns were added, and then the list is read anew.
void GridTreeView::columnWidthChanged(int column, int newWidth)
{
    if (column >= 0 && size_t(column) < m_columnWidths.size())
        m_columnWidths[size_t(column)] = newWidth;
    else
        m_columnWidths = measuringWidths();
    if (m_keepingHeights == 0 && m_heightsValid && m_columnWidths != m_measuredWidths)
        invalidateHeights();
}

// Runs a change of widths without losing the heights at each step between. Calls may be nested,
// and only the end of the outermost compares the widths: a column that goes from 100 to 90 and
// back to 100 keeps all heights. The guard lowers the counter even when change throws.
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

// Moves the sums after one row was opened or closed. Inside a change of many rows it does nothing,
// as that change keeps the sums itself.
void GridTreeView::rowOpened(const QModelIndex &index, bool open)
{
    if (m_bulk || !m_heightsValid || !m_model)
        return;
    const qint64 sign = open ? 1 : -1;
    if (!index.parent().isValid()) {
        // A top-level row's open height is kept while it is closed, so it is only added or taken
        // off here.
        m_contentHeight += sign * m_topOpenHeight[size_t(index.row())];
    } else {
        // A lower row counts towards its top-level row when every row between them is open.
        const qint64 delta = sign * openHeight(index);
        QModelIndex top = index.parent();
        bool reaches = true;
        for (; top.parent().isValid(); top = top.parent())
            reaches = reaches && isRowOpen(top);
        if (!reaches)
            return;
        m_topOpenHeight[size_t(top.row())] += delta;
        if (isRowOpen(top))
            m_contentHeight += delta;
    }
    Q_EMIT contentHeightChanged();
}

// Marks each row with details under parent as open and returns the height the branch then has. The
// parent itself is left to the caller. Marking does not alter the list of shown rows, so the
// caller must rebuild it. Rows that were closed are added to opened, which lets an undo close
// exactly those.
qint64 GridTreeView::openBelow(const Row &parent, std::vector<Row> &opened)
{
    const GridRecordSet *detail = parent.set->findDetail(parent.record);
    qint64 height = childrenHeight(detail);
    // Rows of the last level have no rows under them.
    if (!detail || parent.set->level() + 2 >= m_model->levelCount())
        return height;
    for (int r = 0; r < detail->recordCount(); ++r) {
        const Row child{detail, r, parent.level + 1};
        if (!m_rows->hasDetails(child))
            continue;
        if (!m_rows->isOpen(child)) {
            m_rows->markOpen(child, true);
            opened.push_back(child);
        }
        // Rows that were open already are entered too, since closed ones may lie under them.
        height += openBelow(child, opened);
    }
    return height;
}

// Common frame for opening or closing many rows. Each top-level row is changed and its shown rows
// are added to a new list in the same pass, and the list replaces the old one at the end. Until
// then the view goes on showing the former rows, even while step handles events.
void GridTreeView::changeTopRows(const std::function<void(int row)> &change, const RowStep &step,
                                 const std::function<void()> &undo)
{
    constexpr int StepRows = 64;
    std::vector<Row> shown;
    m_bulk = true;
    try {
        const GridRecordSet &types = m_model->records();
        const int rows = types.recordCount();
        for (int r = 0; r < rows; ++r) {
            // With 150 rows, step is called at 64 and 128 and, after the loop, at 150. With 64
            // rows or fewer it is not called.
            if (step && r > 0 && r % StepRows == 0)
                step(r);
            change(r);
            m_rows->appendShownRows(shown, {&types, r, 0});
        }
        // The window answers once more before the rows change places.
        if (step && rows > StepRows)
            step(rows);
    } catch (...) {
        // A throwing step or change ends the whole operation: marks and sums are put back, the new
        // list is dropped, and the caller gets the exception.
        undo();
        m_bulk = false;
        Q_EMIT contentHeightChanged();
        throw;
    }
    m_bulk = false;
    // One layout of plain rows, however many are open. A current row that closed goes to
    // the nearest row above it that stays.
    QModelIndex current = gridIndex(currentIndex());
    m_rows->replaceRows(std::move(shown));
    for (; current.isValid() && !currentIndex().isValid(); current = current.parent()) {
        if (const QModelIndex shownRow = m_rows->shownIndex(current); shownRow.isValid())
            selectionModel()->setCurrentIndex(shownRow, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The layout is done at once, so that listeners to the new height find the rows in place.
    executeDelayedItemsLayout();
    viewport()->update();
    Q_EMIT contentHeightChanged();
}

void GridTreeView::openAllRows(const RowStep &step)
{
    if (!m_model || m_allExpanded)
        return;
    // The rows this call marked open, and the top-level rows whose open height it changed,
    // with whether each was open before.
    std::vector<Row> opened;
    std::vector<std::pair<int, bool>> changed;
    const GridRecordSet &types = m_model->records();
    // Asked for each row and not once up front: events handled in a step can discard the heights
    // midway. The sums are then left alone, and the next rebuild reads the marks.
    const auto heightsKnown = [this](int row) { return m_heightsValid && size_t(row) < m_topOpenHeight.size(); };
    const auto open = [&](int row) {
        const Row top{&types, row, 0};
        if (!m_rows->hasDetails(top))
            return;
        const bool wasOpen = m_rows->isOpen(top);
        const size_t before = opened.size();
        const qint64 height = openBelow(top, opened);
        if (!wasOpen) {
            m_rows->markOpen(top, true);
            opened.push_back(top);
        } else if (opened.size() == before) {
            // No row was added to opened, so the branch was fully open and its sums are right
            // already.
            return; // open already, and every row under it
        }
        changed.emplace_back(row, wasOpen);
        if (heightsKnown(row)) {
            // A closed row with a branch of 200 adds 200. One that was open and showed 80 adds
            // only 120.
            m_contentHeight += height - (wasOpen ? m_topOpenHeight[size_t(row)] : 0);
            m_topOpenHeight[size_t(row)] = height;
        }
    };
    const auto undo = [&] {
        // All marks go back before any height is worked out, as openHeight reads them.
        for (const Row &row : std::as_const(opened))
            m_rows->markOpen(row, false);
        for (const auto &[row, wasOpen] : changed) {
            if (!heightsKnown(row))
                continue;
            const qint64 height = openHeight(m_model->index(row, 0));
            // Each of these rows had been counted as open with its new height. In the case of 80
            // grown to 200, this gives 80 - 200 = -120; for a row that was closed it takes off the
            // full 200.
            m_contentHeight += (wasOpen ? height : 0) - m_topOpenHeight[size_t(row)];
            m_topOpenHeight[size_t(row)] = height;
        }
    };
    changeTopRows(open, step, undo);
    // Reached only when nothing was thrown, so an operation that was broken off can be started
    // again.
    m_allExpanded = true;
}

// Closes the top-level rows only. Rows below stay marked as they were, and opening a top-level row
// again shows its branch as it was left.
void GridTreeView::collapseTopLevel(const RowStep &step)
{
    if (!m_model)
        return;
    const bool allWereOpen = m_allExpanded;
    m_allExpanded = false;
    std::vector<int> closed;
    const GridRecordSet &types = m_model->records();
    const auto heightsKnown = [this](int row) { return m_heightsValid && size_t(row) < m_topOpenHeight.size(); };
    // The rows below keep their state: a top-level row's open height stays as it is.
    const auto close = [&](int row) {
        const Row top{&types, row, 0};
        if (!m_rows->isOpen(top))
            return;
        m_rows->markOpen(top, false);
        closed.push_back(row);
        if (heightsKnown(row))
            m_contentHeight -= m_topOpenHeight[size_t(row)];
    };
    const auto undo = [&] {
        for (const int row : closed) {
            m_rows->markOpen({&types, row, 0}, true);
            if (heightsKnown(row))
                m_contentHeight += m_topOpenHeight[size_t(row)];
        }
    };
    try {
        changeTopRows(close, step, undo);
    } catch (...) {
        // The undo has opened the rows again, so the note that all are open holds as before.
        m_allExpanded = allWereOpen;
        throw;
    }
}

void GridTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Row &row = m_rows->shownRow(index.row());
    if (!m_spanned.isEmpty() && m_spanned.contains({row.set, row.record})) {
        // The first cell across every column, after the room of the mark.
        const QRect cell = visualRect(index.siblingAtColumn(0));
        QStyleOptionViewItem opt = option;
        // The strip between the row's edge and the first cell, on the right side in a
        // right-to-left layout. It is drawn here because the tree's own row drawing is passed over
        // for a spanned row.
        const QRect branches = isRightToLeft() ? QRect(cell.right() + 1, cell.top(), option.rect.right() - cell.right(), cell.height())
                                               : QRect(option.rect.left(), cell.top(), cell.left() - option.rect.left(), cell.height());
        if (selectionModel() && selectionModel()->isRowSelected(index.row(), QModelIndex()))
            opt.state |= QStyle::State_Selected;
        if (hasFocus() && currentIndex().row() == index.row())
            opt.state |= QStyle::State_HasFocus;
        if (branches.width() > 0)
            drawBranches(painter, branches, index);
        opt.rect = cell;
        m_delegate->paint(painter, opt, index.siblingAtColumn(0));
    } else {
        QTreeView::drawRow(painter, option, index);
    }
    // Rows are painted from top to bottom, so after a paint this is the lowest row drawn, from
    // which paintEvent goes on measuring.
    m_lastDrawn = index;
    if (row.level > 0)
        measureLowerRow(gridIndex(index.siblingAtColumn(0)));
}

// Where the open or close mark of a row lies; both the drawing and the mouse use it, so they
// agree. An undecorated top-level row has no mark and gives an empty rectangle.
QRect GridTreeView::markRect(const QModelIndex &shown) const
{
    if (!m_model || !shown.isValid())
        return {};
    const int level = ShownRowsModel::levelOf(m_rows->shownRow(shown.row())) + (rootIsDecorated() ? 1 : 0);
    if (level == 0)
        return {};
    // The tree's own branch room is left of the first cell, on the top level's indentation.
    const QRect cell = QTreeView::visualRect(shown.siblingAtColumn(0));
    const int indent = indentation();
    const int start = rootIsDecorated() ? indent : 0;
    if (isRightToLeft())
        return QRect(cell.right() + 1 + start - level * indent, cell.top(), indent, cell.height());
    // To the tree all shown rows are on one level, so their first cells begin at the same place.
    // With an indentation of 20 and that cell at 20, a top-level mark begins at 20 - 20 + 0 = 0
    // and one a level lower at 20.
    return QRect(cell.left() - start + (level - 1) * indent, cell.top(), indent, cell.height());
}

// Gives the row's first cell when the point is on a mark that can be used. A row without details
// has none, and neither has any row while expanding is switched off.
QModelIndex GridTreeView::markAt(const QPoint &pos) const
{
    const QModelIndex shown = indexAt(pos);
    if (!shown.isValid() || !itemsExpandable() || !m_rows->hasDetails(m_rows->shownRow(shown.row())))
        return {};
    return markRect(shown).contains(pos) ? shown.siblingAtColumn(0) : QModelIndex();
}

void GridTreeView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (!m_model)
        return;
    const Row &row = m_rows->shownRow(index.row());
    // The tree draws the room of one level; a lower row's room reaches into its first cell.
    const int level = ShownRowsModel::levelOf(row);
    QRect room = rect;
    if (level > 0) {
        const int more = level * indentation();
        if (isRightToLeft())
            room.setLeft(room.left() - more);
        else
            room.setRight(room.right() + more);
        QStyleOptionViewItem opt;
        initViewItemOption(&opt);
        opt.rect = isRightToLeft() ? QRect(room.left(), room.top(), more, room.height())
                                   : QRect(rect.right() + 1, room.top(), more, room.height());
        if (selectionModel() && selectionModel()->isRowSelected(index.row(), QModelIndex()))
            opt.state |= QStyle::State_Selected;
        // The background of the added room is painted before the mark, so that a selected row is
        // coloured without a gap and the mark stays on top.
        if (opt.state & QStyle::State_Selected || style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &opt, this))
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, painter, this);
    }
    if (!m_rows->hasDetails(row))
        return;
    QStyleOption mark;
    mark.initFrom(this);
    mark.rect = markRect(index);
    mark.state |= QStyle::State_Item | QStyle::State_Children;
    if (m_rows->isOpen(row))
        mark.state |= QStyle::State_Open;
    // Tells the style whether more rows of the same set follow, which decides if a branch line
    // goes on below this row.
    if (row.record + 1 < row.set->recordCount())
        mark.state |= QStyle::State_Sibling;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &mark, painter, this);
}

void GridTreeView::toggle(const QModelIndex &shown)
{
    setRowOpen(shown, !isRowOpen(shown));
}

void GridTreeView::mousePressEvent(QMouseEvent *event)
{
    // A press on a row's mark opens or closes it, and selects nothing.
    if (const QModelIndex mark = markAt(event->position().toPoint()); mark.isValid() && event->button() == Qt::LeftButton) {
        toggle(mark);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void GridTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    // The press on a mark was kept from the tree, and so is the release, which it would otherwise
    // handle without the press before it.
    if (markAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void GridTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (markAt(pos).isValid()) {
        // Qt sends a double click in place of the second press. Passed on as a press, two quick
        // clicks on a mark open the row and close it again.
        mousePressEvent(event); // a second click on the mark
        return;
    }
    const QModelIndex shown = indexAt(pos);
    // The tree's own handling may start an edit or another action. The row is toggled only if the
    // view was idle before and still is after.
    const bool wasIdle = state() == NoState;
    QTreeView::mouseDoubleClickEvent(event);
    // A double click on a row opens or closes it, as a tree does.
    if (wasIdle && state() == NoState && shown.isValid() && expandsOnDoubleClick() && itemsExpandable()
        && m_rows->hasDetails(m_rows->shownRow(shown.row())))
        toggle(shown);
}

void GridTreeView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && itemsExpandable()) {
        switch (event->key()) {
        case Qt::Key_Plus:
            setRowOpen(current, true);
            break;
        case Qt::Key_Minus:
            setRowOpen(current, false);
            break;
        case Qt::Key_Asterisk:
            // Unlike setRowOpen, openRecursively does not go to the first column itself, so that
            // is done here.
            openRecursively(gridIndex(current).siblingAtColumn(0));
            break;
        default:
            QTreeView::keyPressEvent(event);
            return;
        }
        // What the list does with the key besides (it has no rows to open itself).
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    QTreeView::keyPressEvent(event);
}

// Only left and right with a current row are handled here, as the tree sees a flat list and knows
// no parents in it. Other moves are left to it.
QModelIndex GridTreeView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (!m_model || !current.isValid() || !itemsExpandable() || (cursorAction != MoveLeft && cursorAction != MoveRight))
        return QTreeView::moveCursor(cursorAction, modifiers);
    // Left and right trade places in a right-to-left tree.
    const bool towardsEnd = (cursorAction == MoveRight) != isRightToLeft();
    const Row &row = m_rows->shownRow(current.row());
    if (towardsEnd) {
        // Right opens a closed row, and goes to the first row under an open one.
        if (!m_rows->hasDetails(row))
            return QTreeView::moveCursor(cursorAction, modifiers);
        if (!m_rows->isOpen(row)) {
            // The opened rows come in below the current one, so its index still names the same
            // row. The row read above must not be used after this, as the list has changed.
            toggle(current);
            return current;
        }
        if (style()->styleHint(QStyle::SH_ItemView_ArrowKeysNavigateIntoChildren, nullptr, this))
            return m_rows->index(current.row() + 1, current.column());
        return current;
    }
    // Left closes an open row, and goes to the row above a closed one.
    if (m_rows->isOpen(row) && m_rows->hasDetails(row)) {
        toggle(current);
        return current;
    }
    if (!row.set->parentSet())
        return QTreeView::moveCursor(cursorAction, modifiers);
    const int above = m_rows->rowOf({row.set->parentSet(), row.set->parentRecord(), row.level - 1});
    return above < 0 ? current : m_rows->index(above, current.column());
}

void GridTreeView::paintEvent(QPaintEvent *event)
{
    m_lastDrawn = QModelIndex();
    QTreeView::paintEvent(event);
    // The rows just below those drawn are measured too, so that scrolling down finds them
    // at their heights.
    constexpr int Ahead = 30;
    // Painting may cover only a part of the view, so the count starts at the last row drawn in
    // this pass. If none was drawn, nothing is measured ahead.
    QModelIndex next = m_lastDrawn.isValid() ? QTreeView::indexBelow(m_lastDrawn) : QModelIndex();
    for (int i = 0; i < Ahead && next.isValid(); ++i, next = QTreeView::indexBelow(next)) {
        const QModelIndex source = gridIndex(next);
        if (source.parent().isValid())
            measureLowerRow(source);
    }
    // The index is meant for one pass only; a plain model index may not outlive a change of the
    // rows.
    m_lastDrawn = QModelIndex();
}

// Measures a lower row once, until the heights are discarded. This runs during painting, where a
// new layout must not start, so the result is only put aside and a queued call applies it later.
// The height starts at the standard one and is not less than that.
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
    // A second-level row in a decorated tree has depth 1 and, with an indentation of 20, loses 40:
    // a first column of 200 leaves 160 for its text.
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
    // Rows may be removed before the queued call runs. The persistent index follows such changes
    // and turns invalid when its row is gone.
    m_measured.insert(key, {QPersistentModelIndex(index), height});
    // One queued call serves all rows measured before it runs.
    if (!m_applyQueued) {
        m_applyQueued = true;
        QMetaObject::invokeMethod(const_cast<GridTreeView *>(this), &GridTreeView::applyMeasuredRows, Qt::QueuedConnection);
    }
}

// Puts the heights found during painting into effect. Only the part beyond the standard height is
// added, since the sums already count each lower row at that.
void GridTreeView::applyMeasuredRows()
{
    m_applyQueued = false;
    if (m_measured.isEmpty())
        return;
    // The batch is taken out first, so rows measured while it is being applied go into a new one
    // with its own queued call.
    const auto measured = std::exchange(m_measured, {});
    bool changed = false;
    for (auto it = measured.cbegin(); it != measured.cend(); ++it) {
        const QModelIndex index = it.value().first;
        const int height = it.value().second;
        if (!index.isValid())
            continue;
        // Stored before the view is told, as the view asks knownRowHeight for the new height.
        m_lowerHeights.insert(it.key(), height);
        const int delta = height - m_standard;
        if (delta == 0)
            continue;
        // Added even when the row does not count at present, so that openHeight finds it when a
        // row above is opened. A row of 52 over a standard of 20 adds 32.
        m_extraHeight[index.internalPointer()] += delta;
        changed = true;
        // The row counts towards its top-level row where every row between them is open,
        // and towards the whole where the top-level row is open too.
        QModelIndex top = index;
        bool counted = true;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) {
            // Only the rows between are tested here. Whether the top-level row is open matters for
            // the content, not for its own open height.
            if (p.parent().isValid())
                counted = counted && isRowOpen(p);
            top = p;
        }
        if (m_heightsValid && counted && size_t(top.row()) < m_topOpenHeight.size()) {
            m_topOpenHeight[size_t(top.row())] += delta;
            if (isRowOpen(top))
                m_contentHeight += delta;
        }
        // The view asks the row's height again.
        if (const QModelIndex shown = m_rows->shownIndex(index); shown.isValid())
            QTreeView::dataChanged(shown, shown.siblingAtColumn(m_model->columnCount(index.parent()) - 1));
    }
    // Within a change of many rows, the sums are told once, at its end.
    if (changed && !m_bulk)
        Q_EMIT contentHeightChanged();
}
