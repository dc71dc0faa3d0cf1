// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportBuilder.h"

#include <QPointer>
#include <QTreeView>

#include <functional>

class OrderListModel;

// Takes the order list as its view shows it, to print after the report: the total, each
// document, under a document that is open in the view (or counted with a struck-out count)
// its patient types' parts, and the patient types not split into documents. The list is made current (update) only when its
// rows are first asked for, so that a preview shows the report's first page without it, and
// where the pages are counted in slices, a slice at a time;
// the view and its model must stay as they are from then until every block is taken.
class OrderListReportBuilder : public ReportBuilder
{
public:
    // Makes the list current as far as the deadline allows; true once it is.
    using Update = std::function<bool(QDeadlineTimer)>;
    // The view shows an OrderListModel; columnWidths are shared out as the report's.
    OrderListReportBuilder(QTreeView *view, Update update, const QString &title,
                           std::vector<int> columnWidths, qreal footerDistance);

protected:
    bool prepareSlice(QDeadlineTimer deadline) override;
    void prepareRows() override;
    void takeNext() override;

private:
    QPointer<QTreeView> m_view;
    Update m_update;
    const OrderListModel *m_model = nullptr;
    const ReportTable *m_parts = nullptr;
};
