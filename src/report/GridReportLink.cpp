// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/GridReportLink.h"

#include "widgets/GridModel.h"

namespace {

// Adds the rows under a record, which is open, to the snapshot's runs: rows of the last
// level as one run, without a look at each; a row that has rows below is a run of its own,
// or lengthens the run before it, with the rows under it after it where isOpen says so.
template <typename IsOpen>
void addRowsBelow(const GridRecordSet &set, int record, int level, int levels, const IsOpen &isOpen,
                  std::vector<ReportRun> &runs, size_t blockRuns)
{
    const GridRecordSet *below = set.findDetail(record);
    const int count = below ? below->recordCount() : 0;
    if (count == 0)
        return;
    if (level + 1 >= levels) {
        runs.push_back({below, 0, count, level});
        return;
    }
    for (int r = 0; r < count; ++r) {
        ReportRun *last = runs.size() > blockRuns ? &runs.back() : nullptr;
        if (last && last->records == below && last->first + last->count == r)
            ++last->count;
        else
            runs.push_back({below, r, 1, level});
        if (isOpen(*below, r))
            addRowsBelow(*below, r, level + 1, levels, isOpen, runs, blockRuns);
    }
}

} // namespace

GridReportLink::GridReportLink(QObject *parent)
    : QObject(parent),
      pageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch)
{
}

ReportSnapshot GridReportLink::build(Taking taking) const
{
    ReportSnapshot report;
    report.title = reportTitle;
    report.footerDistance = footerDistance;
    if (!m_grid || !m_grid->gridModel())
        return report;
    const GridModel &model = *m_grid->gridModel();
    for (int c = 0; c < model.columnCount(); ++c)
        report.columnWidths.push_back(m_grid->columnWidth(c));
    report.direction = m_grid->layoutDirection();
    report.topRecords = &model.records();
    report.m_blockCount = size_t(model.rowCount());
    // One block per top-level row, with the runs of the rows open under it. When the grid
    // has every row open, no row's state is looked up.
    const int levels = model.levelCount();
    const bool allOpen = levels > 1 && m_grid->allExpanded();
    report.m_take = [grid = m_grid, emphasised = emphasised, levels, allOpen](const ReportSnapshot &report) {
        if (!grid || !grid->gridModel()) { // the grid is gone: no more rows
            report.m_blockCount = report.blocks.size();
            return;
        }
        const GridModel &model = *grid->gridModel();
        const int r = int(report.blocks.size());
        const QModelIndex index = model.index(r, 0);
        ReportBlock block;
        block.record = r;
        block.emphasised = emphasised && emphasised(index);
        std::vector<ReportRun> &runs = report.runs;
        const size_t first = runs.size();
        if (allOpen) {
            addRowsBelow(model.records(), r, 1, levels, [](const GridRecordSet &, int) { return true; }, runs, first);
        } else if (levels > 1 && grid->isExpanded(index)) {
            const auto isOpen = [&](const GridRecordSet &set, int record) {
                return grid->isExpanded(model.indexOf(set, record, 0));
            };
            addRowsBelow(model.records(), r, 1, levels, isOpen, runs, first);
        }
        block.runsEnd = runs.size();
        for (size_t i = first; i < block.runsEnd; ++i)
            block.rowsBelow += runs[i].count;
        report.blocks.push_back(block);
    };
    if (taking == Taking::AtOnce) {
        report.blocks.reserve(report.m_blockCount);
        report.need(report.m_blockCount);
        report.m_take = nullptr;
    }
    return report;
}
