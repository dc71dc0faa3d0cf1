// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportTable.h"

class OrderListModel;

// The order list's rows as a report prints them, their texts as its view shows them: the
// top-level rows (the total, the documents, the patient types not split into documents;
// a record is the view's row) or the patient types' parts (a record is a part of the list).
// The model must outlive the table and keep its list.
class OrderListReportTable : public ReportTable
{
public:
    enum class Rows { TopLevel, Parts };
    OrderListReportTable(const OrderListModel &model, Rows rows) : m_model(model), m_rows(rows) {}

    int columnCount() const override;
    QVariant cell(int record, int column) const override;
    Look look(int record) const override;

private:
    const OrderListModel &m_model;
    Rows m_rows;
};
