// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/OrderListView.h"

OrderListView::OrderListView(QWidget *parent)
    : QTreeView(parent)
{
    connect(this, &QTreeView::collapsed, this, [this] { m_allOpen = false; });
}

void OrderListView::openAllRows()
{
    QAbstractItemModel *list = model();
    if (!list)
        return;
    // While a layout is pending, opening a row only records it as open; the one layout
    // that follows goes through the rows once.
    scheduleDelayedItemsLayout();
    const int rows = list->rowCount(rootIndex());
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = list->index(row, 0, rootIndex());
        if (list->hasChildren(index))
            expand(index);
    }
    executeDelayedItemsLayout();
    m_allOpen = true;
}

void OrderListView::closeAllRows()
{
    collapseAll();
    m_allOpen = false;
}

bool OrderListView::isRowOpen(const QModelIndex &index) const
{
    if (m_allOpen && index.isValid() && index.parent() == rootIndex())
        return model()->hasChildren(index);
    return isExpanded(index);
}

void OrderListView::setModel(QAbstractItemModel *model)
{
    m_allOpen = false;
    QTreeView::setModel(model);
}

void OrderListView::reset()
{
    m_allOpen = false;
    QTreeView::reset();
}
