// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportBuilder.h"
#include "widgets/GridTreeView.h"

#include <QPointer>

#include <functional>

class QModelIndex;

// Takes a report from a grid as it stands: its top-level rows, and under each the rows that
// are open in the grid, in the order it shows them. When the grid has every row open, no
// row's state is looked up. The grid must stay as it is until every block is taken; once
// it is gone, the report ends with the blocks taken.
class GridReportBuilder : public ReportBuilder
{
public:
    // emphasised picks the top-level rows printed in a larger, bold type.
    GridReportBuilder(GridTreeView *grid, const QString &title, qreal footerDistance,
                      std::function<bool(const QModelIndex &)> emphasised);

protected:
    void takeNext() override;

private:
    // Adds the rows under a record, which is open: rows of the last level as one run,
    // without a look at each; a row that has rows below is a row of its own, followed by
    // the rows under it where it is open.
    void addRowsBelow(const GridRecordSet &set, int record, int level);

    QPointer<GridTreeView> m_grid;
    std::function<bool(const QModelIndex &)> m_emphasised;
    int m_levels = 0;
    bool m_allOpen = false;
};
