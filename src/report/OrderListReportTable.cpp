// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/OrderListReportTable.h"

#include "widgets/OrderListModel.h"

namespace {

using Kind = OrderListModel::RowKind;

// The kind and item of a top-level row of the view.
std::pair<Kind, qsizetype> topLevelRow(const OrderList &list, int row)
{
    const auto lines = qsizetype(list.lines().size());
    if (row == 0)
        return {Kind::Total, 0};
    // Row 0 is the total, so with three lines rows 1 to 3 are documents 0 to 2, and row 4 is
    // unsplit item 0.
    return row <= lines ? std::pair{Kind::Document, qsizetype(row - 1)} : std::pair{Kind::Unsplit, qsizetype(row - 1 - lines)};
}

} // namespace

int OrderListReportTable::columnCount() const
{
    return m_model.columnCount();
}

QVariant OrderListReportTable::cell(int record, int column) const
{
    // A record of the parts table is already the part's index and needs no translation.
    const auto [kind, item] = m_rows == Rows::Parts ? std::pair{Kind::Part, qsizetype(record)} : topLevelRow(m_model.orderList(), record);
    return m_model.cellText(kind, item, column);
}

ReportTable::Look OrderListReportTable::look(int record) const
{
    // Parts are dealt with first, because topLevelRow would take their index for a row of the
    // view.
    if (m_rows == Rows::Parts)
        return m_model.orderList().parts()[size_t(record)].struckOut() ? Look::StruckOut : Look::Plain;
    return topLevelRow(m_model.orderList(), record).first == Kind::Unsplit ? Look::Flagged : Look::Plain;
}
