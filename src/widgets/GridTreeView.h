// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/GridItemDelegate.h"
#include "widgets/GridModel.h"

#include <QTreeView>

#include <functional>
#include <vector>

// A tree view over a grid model with several levels: each record's detail records are its
// children. Rows can be given extra height through a cell-height hook.
//
// Rows below the top level have one standard height. Top-level rows are measured once each,
// in the width they are drawn in, and remembered until their data or their width changes.
// The height of all rows shown is a sum kept up to date as rows are filled, opened and
// closed, so that nothing measures every row of a long report.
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
    int rowHeightOf(const QModelIndex &index) const { return rowHeight(index); }

    // The height of every row below the top level.
    void setStandardRowHeight(int height);
    int standardRowHeight() const { return m_standard; }
    // The height of all rows the view shows, top to bottom, open detail rows included.
    qint64 contentHeight() const;

    // Runs a change of the view's size or scroll bars during which the columns may pass
    // through other widths. The rows keep their heights meanwhile, and are measured again
    // afterwards only when the columns end in other widths than they were measured in.
    void keepRowHeightsWhile(const std::function<void()> &change);

    // Opens every row that has detail rows, on every level.
    void expandAll();
    // Closes the top-level rows only; the rows below keep their open state for the next
    // time their top-level row is opened.
    void collapseTopLevel();
    // True from expandAll() until a row is closed (collapseAll() too reports each row it
    // closes) or rows are added or reset: every row that has detail rows is open, so that no row
    // needs to be asked. False says nothing.
    bool allExpanded() const { return m_allExpanded; }
    void setFirstColumnSpanned(int row, const QModelIndex &parent, bool span);

Q_SIGNALS:
    // The height of all rows shown changed (or may have: rows were re-measured).
    void contentHeightChanged();

private:
    // The height a row gets without measuring its text, or 0 when it must be measured.
    int knownRowHeight(const QModelIndex &index) const;
    int measureTopRow(int row) const;
    // The height of the rows under index while it is open (the rows under its children
    // counted only where they are open).
    qint64 openHeight(const QModelIndex &index) const;
    void invalidateHeights();
    // The widths of the columns, which the top-level rows are measured in.
    std::vector<int> measuringWidths() const;
    // A column changed its width: the rows are measured again unless the columns are as
    // wide as they were measured in, or a change in progress keeps the heights.
    void columnResized(int column, int newWidth);
    void rowOpened(const QModelIndex &index, bool open);

    GridModel *m_model = nullptr;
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
    int m_keepingHeights = 0;
    bool m_allExpanded = false;
};
