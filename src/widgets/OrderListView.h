// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>

// The order list's tree: its document rows open and close all at once in time linear in
// the rows. (QTreeView::expandAll lays the rows out as it opens each one, which on a list
// of a hundred thousand documents takes minutes, and so does closing them afterwards.)
class OrderListView : public QTreeView
{
    Q_OBJECT
public:
    explicit OrderListView(QWidget *parent = nullptr);

    // Opens every top-level row that has rows under it, laying the view out once.
    void openAllRows();
    // Closes every row.
    void closeAllRows();
    // Whether the row is open: known without asking the tree from openAllRows() until a
    // row is closed or the model changes.
    bool isRowOpen(const QModelIndex &index) const;

    void setModel(QAbstractItemModel *model) override;
    void reset() override;

private:
    bool m_allOpen = false;
};
