// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/OrderListReportBuilder.h"

#include "report/OrderListReportTable.h"
#include "widgets/OrderListModel.h"

OrderListReportBuilder::OrderListReportBuilder(QTreeView *view, Update update, const QString &title,
                                               std::vector<int> columnWidths, qreal footerDistance)
    : m_view(view), m_update(std::move(update))
{
    setTitle(title);
    setColumnWidths(std::move(columnWidths));
    setFooterDistance(footerDistance);
    if (view)
        setDirection(view->layoutDirection());
}

bool OrderListReportBuilder::prepareSlice(QDeadlineTimer deadline)
{
    return !m_update || m_update(deadline);
}

void OrderListReportBuilder::prepareRows()
{
    if (m_update)
        m_update(QDeadlineTimer(QDeadlineTimer::Forever));
    m_model = m_view ? qobject_cast<const OrderListModel *>(m_view->model()) : nullptr;
    if (!m_model)
        return;
    using Rows = OrderListReportTable::Rows;
    setTopTable(addTable(std::make_unique<OrderListReportTable>(*m_model, Rows::TopLevel)));
    m_parts = addTable(std::make_unique<OrderListReportTable>(*m_model, Rows::Parts));
    setBlockCount(size_t(m_model->rowCount()));
}

void OrderListReportBuilder::takeNext()
{
    const int r = int(snapshot().blocks().size());
    if (!m_view || m_view->model() != m_model) { // the view is gone, or shows another list
        setBlockCount(size_t(r));
        return;
    }
    // A document counted with a struck-out count shows its parts even where it is closed:
    // paper has no tooltip to say why its quantity is short.
    const QModelIndex index = m_model->index(r, 0);
    if (m_model->rowKind(index) == OrderListModel::RowKind::Document) {
        const OrderList::Line &line = m_model->orderList().lines()[size_t(r - 1)];
        if (line.hasStruckOut || m_view->isExpanded(index))
            addRun({m_parts, int(line.firstPart), int(line.partCount), 1});
    }
    endBlock(r, r == 0);
}
