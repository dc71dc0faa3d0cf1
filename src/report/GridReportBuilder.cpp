// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/GridReportBuilder.h"

#include "report/GridReportTable.h"
#include "widgets/GridModel.h"

// Turns a grid into report blocks, one for each top-level row. The constructor fixes the column
// widths, the top table and the block count; takeNext then adds one block a call, with the number
// of blocks already taken as its row, and addRowsBelow descends into the open rows. Without a grid
// or its model, only the title and footer distance are set.
GridReportBuilder::GridReportBuilder(GridTreeView *grid, const QString &title, qreal footerDistance,
                                     std::function<bool(const QModelIndex &)> emphasised)
    : m_grid(grid), m_emphasised(std::move(emphasised))
{
    setTitle(title);
    setFooterDistance(footerDistance);
    if (!grid || !grid->gridModel())
        return;
    const GridModel &model = *grid->gridModel();
    std::vector<int> widths;
    for (int c = 0; c < model.columnCount(); ++c)
        widths.push_back(grid->columnWidth(c));
    setColumnWidths(std::move(widths));
    setDirection(grid->layoutDirection());
    setTopTable(addTable(std::make_unique<GridReportTable>(model.records())));
    setBlockCount(size_t(model.rowCount()));
    m_levels = model.levelCount();
    m_allOpen = m_levels > 1 && grid->allExpanded();
}

void GridReportBuilder::takeNext()
{
    const size_t r = snapshot().blocks().size();
    if (!m_grid || !m_grid->gridModel()) { // the grid is gone: no more rows
        // Lowering the count to the blocks taken ends the report: with 7 of 20 taken it becomes 7.
        setBlockCount(r);
        return;
    }
    const GridModel &model = *m_grid->gridModel();
    const QModelIndex index = model.index(int(r), 0);
    if (m_allOpen || (m_levels > 1 && m_grid->isRowOpen(index)))
        addRowsBelow(model.records(), int(r), 1);
    endBlock(int(r), m_emphasised && m_emphasised(index));
}

void GridReportBuilder::addRowsBelow(const GridRecordSet &set, int record, int level)
{
    // A record with no detail set, or an empty one, adds neither a table nor a run.
    const GridRecordSet *below = set.findDetail(record);
    const int count = below ? below->recordCount() : 0;
    if (count == 0)
        return;
    const ReportTable *table = addTable(std::make_unique<GridReportTable>(*below));
    // With three levels, level 2 is the last and goes in as one run; level 1 rows are added
    // singly, since each may be open.
    if (level + 1 >= m_levels) {
        addRun({table, 0, count, level});
        return;
    }
    const GridModel &model = *m_grid->gridModel();
    for (int r = 0; r < count; ++r) {
        addRow(table, r, level);
        if (m_allOpen || m_grid->isRowOpen(model.indexOf(*below, r, 0)))
            addRowsBelow(*below, r, level + 1);
    }
}
