// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/GridItemDelegate.h"
#include "widgets/GridModel.h"
#include "widgets/ShownRowsModel.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <functional>
#include <utility>
#include <vector>

// A tree view over a grid model with several levels: each record's detail records are its
// children. Rows can be given extra height through a cell-height hook.
//
// Top-level rows are measured once each, in the width they are drawn in, and remembered
// until their data or their width changes. Rows below the top level have a standard height
// until they are drawn: a row is measured when it is first drawn, with the rows just
// below it, and grows when its text wraps. The height of all rows shown is a sum kept up
// to date as rows are filled, opened, closed and measured, so that nothing measures every
// row of a long report.
//
// The tree's rows are shown as one list (ShownRowsModel, the view's model()): the view lays
// out plain rows, however many are open, and draws each row's indentation and its open and
// close mark itself. A click on the mark, a double click on the row, Left and Right, + and -
// open and close a row as in any tree. The open state is asked and changed here (isRowOpen,
// setRowOpen, rowBelow...), in indexes of the grid model or of the view's own model: each
// call answers in the kind it is given. QTreeView's isExpanded, expand, indexBelow and the
// like see the list's rows, which never open: they are not the calls to use here.
class GridTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit GridTreeView(QWidget *parent = nullptr);

    void setGridModel(GridModel *model);
    GridModel *gridModel() const { return m_model; }

    void setCustomDrawCell(GridItemDelegate::CustomDraw fn);
    // Called with a cell and the height the view computed for it; may change the height.
    using CellHeight = std::function<void(const QModelIndex &index, int &height)>;
    void setCellHeightHook(CellHeight fn);
    GridItemDelegate *gridDelegate() const { return m_delegate; }
    QStyleOptionViewItem cellOption(const QModelIndex &index) const;

    // The laid-out height of the row of index, without its expanded children.
    int rowHeightOf(const QModelIndex &index) const;

    // The height of every row below the top level.
    void setStandardRowHeight(int height);
    int standardRowHeight() const { return m_standard; }
    // The height of all rows the view shows, top to bottom, open detail rows included.
    qint64 contentHeight() const;
    // Shows the records of `records`, a model of this view's levels that no view shows: its
    // top-level rows are measured first, in the columns' present widths, with step(rows
    // measured) called every few rows, and the records then change places with those of the
    // view's model (GridModel::swapRecords), the rows keeping the heights measured. A step
    // that throws ends the call with nothing changed.
    void takeRecords(GridModel &records, const std::function<void(int rows)> &step);

    // Runs a change of the view's size or scroll bars during which the columns may pass
    // through other widths. The rows keep their heights meanwhile, and are measured again
    // afterwards only when the columns end in other widths than they were measured in.
    void keepRowHeightsWhile(const std::function<void()> &change);

    // Called every few dozen top-level rows of a long change of the rows' open state with
    // the top-level rows done; may end the change by throwing. The view shows its rows as
    // they were until the last step, and lays out the new ones once, after it.
    using RowStep = std::function<void(int rows)>;
    // Opens every row that has detail rows, on every level, laying the view out once. A
    // step that throws leaves the rows as they were and ends the call with its error.
    void openAllRows(const RowStep &step = {});
    // Closes the top-level rows only, laying the view out once; the rows below keep their
    // open state for the next time their top-level row is opened. A step that throws
    // leaves the rows open as they were and ends the call with its error.
    void collapseTopLevel(const RowStep &step = {});
    // True from openAllRows() until a row is closed (closeAllRows() too) or rows are added
    // or reset: every row that has detail rows is open, so that no row
    // needs to be asked. False says nothing.
    bool allExpanded() const { return m_allExpanded; }
    // Spans the row's first cell over every column, and measures the row again. A reset of
    // the model ends every span.
    void spanFirstColumn(int row, const QModelIndex &parent, bool span);
    bool isFirstCellSpanned(int row, const QModelIndex &parent) const;

    // Whether the row is open, and opening and closing it; the rows below keep their state.
    bool isRowOpen(const QModelIndex &index) const;
    void setRowOpen(const QModelIndex &index, bool open);
    void openRow(const QModelIndex &index) { setRowOpen(index, true); }
    void closeRow(const QModelIndex &index) { setRowOpen(index, false); }
    // Closes every row, on every level.
    void closeAllRows();
    // The row shown below or above, in the kind of index given; invalid at the end.
    QModelIndex rowBelow(const QModelIndex &index) const;
    QModelIndex rowAbove(const QModelIndex &index) const;
    // The cell's rectangle, for an index of either model (the first cell of a spanned row
    // reaching over every column).
    QRect visualRect(const QModelIndex &index) const override;
    // The grid model's index of a cell of either model.
    QModelIndex gridIndex(const QModelIndex &index) const;
    ShownRowsModel *shownRows() const { return m_rows; }

Q_SIGNALS:
    // The height of all rows shown changed (or may have: rows were re-measured).
    void contentHeightChanged();

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    using Row = ShownRowsModel::Row;
    using RowKey = std::pair<const void *, int>; // a row below the top level: its record set and record
    static RowKey keyOf(const QModelIndex &index) { return {index.internalPointer(), index.row()}; }
    // The view's own index of a cell of either model, invalid where the row is not shown.
    QModelIndex shownIndex(const QModelIndex &index) const;
    // The rectangle of the open and close mark of a shown row, in the viewport.
    QRect markRect(const QModelIndex &shown) const;
    // The shown row whose mark is at pos, with rows under it, or an invalid index.
    QModelIndex markAt(const QPoint &pos) const;
    // Opens or closes a shown row.
    void toggle(const QModelIndex &shown);
    // The height of the rows under parent, none of them open.
    qint64 childrenHeight(const QModelIndex &parent) const;
    qint64 childrenHeight(const GridRecordSet *detail) const;
    // Measures a row below the top level that was not measured yet; a height other than
    // the standard one is taken into the sums after the paint.
    void measureLowerRow(const QModelIndex &index) const;
    void applyMeasuredRows();
    // The height a row gets without measuring its text, or 0 when it must be measured.
    int knownRowHeight(const QModelIndex &index) const;
    // The options the top-level cells are measured with, one for each column, kept from
    // one row to the next while nothing else runs; empty ones are made at the first row.
    struct MeasuringOptions
    {
        std::vector<QStyleOptionViewItem> columns;
        std::vector<QVariant> textColours; // the text colour each option holds
    };
    int measureTopRow(int row, MeasuringOptions &options) const
    {
        return measureTopRow(*m_model, row, isFirstCellSpanned(row, QModelIndex()), options);
    }
    int measureTopRow(const GridModel &model, int row, bool spanned, MeasuringOptions &options) const;
    // The height of the rows under index while it is open (the rows under its children
    // counted only where they are open).
    qint64 openHeight(const QModelIndex &index) const;
    void invalidateHeights();
    // The widths of the columns, which the top-level rows are measured in.
    std::vector<int> measuringWidths() const;
    // A column changed its width: the rows are measured again unless the columns are as
    // wide as they were measured in, or a change in progress keeps the heights.
    void columnWidthChanged(int column, int newWidth);
    void rowOpened(const QModelIndex &index, bool open);
    // Opens the row and every row under it, on every level.
    void openRecursively(const QModelIndex &source);
    // Marks open the rows under parent that have rows under them, on every level below it,
    // and returns the height of the rows under parent once it is open; the rows it marked
    // go to `opened`.
    qint64 openBelow(const Row &parent, std::vector<Row> &opened);
    // Runs change(row) over the top-level rows, which changes their open marks, and
    // step(rows done) between slices of them, collecting the rows shown as the marks
    // then stand; a step that throws runs undo() and ends the call with its error. The
    // rows collected are shown at the end, the view laid out once.
    void changeTopRows(const std::function<void(int row)> &change, const RowStep &step, const std::function<void()> &undo);

    GridModel *m_model = nullptr;
    ShownRowsModel *m_rows;
    GridItemDelegate *m_delegate;
    int m_standard = 0;
    bool m_bulk = false;
    mutable bool m_measuring = false;
    // Filled lazily: top-level row heights, each top row's open height, and the sums.
    mutable bool m_heightsValid = false;
    mutable std::vector<int> m_topHeight;
    mutable std::vector<qint64> m_topOpenHeight;
    mutable qint64 m_contentHeight = 0;
    mutable std::vector<int> m_measuredWidths;
    mutable std::vector<int> m_columnWidths; // as the header last told them
    // The top-level heights takeRecords() measured, taken when the rows are next measured
    // if the records and the widths are still those they were measured for.
    struct Ahead
    {
        const GridRecordSet *records = nullptr;
        std::vector<int> heights;
        std::vector<int> widths;
    };
    mutable Ahead m_ahead;
    int m_keepingHeights = 0;
    bool m_allExpanded = false;
    QSet<RowKey> m_spanned;
    // Rows below the top level measured so far, and their heights; a row not here has the
    // standard height. Per record set, what its measured rows add to the standard heights.
    QHash<RowKey, int> m_lowerHeights;
    QHash<const void *, qint64> m_extraHeight;
    // Rows measured while drawn, to be taken into the sums once the paint is over.
    mutable QHash<RowKey, std::pair<QPersistentModelIndex, int>> m_measured;
    mutable QModelIndex m_lastDrawn;
    mutable bool m_applyQueued = false;
};
