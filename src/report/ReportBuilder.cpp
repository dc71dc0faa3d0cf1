// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportBuilder.h"

// Fills one snapshot step by step: prepare() has the subclass ready its rows, then takeThrough()
// calls takeNext() for block after block. A subclass adds a block's lower rows with addRun() or
// addRow() and closes it with endBlock(), which marks where the next block's runs begin.
ReportBuilder::~ReportBuilder() = default;

void ReportBuilder::prepare()
{
    // Where it fails (memory running out), the next call tries again.
    if (m_prepared)
        return;
    prepareRows();
    // Room for every block at once: a long report's blocks, taken as its pages are counted,
    // are not copied to ever larger room.
    reserveBlocks(m_blockCount);
    m_prepared = true;
}

bool ReportBuilder::prepare(QDeadlineTimer deadline)
{
    if (m_prepared)
        return true;
    if (!prepareSlice(deadline))
        return false;
    prepare();
    return true;
}

void ReportBuilder::takeThrough(size_t count)
{
    prepare();
    // The count is read again each turn because takeNext() may lower it; it must do that or add a
    // block for the loop to end.
    while (m_report.m_blocks.size() < std::min(count, m_blockCount))
        takeNext();
}

ReportSnapshot ReportBuilder::takeAll()
{
    prepare();
    reserveBlocks(m_blockCount);
    takeThrough(m_blockCount);
    // With no blocks left to count, a later takeThrough() takes nothing into the emptied snapshot.
    m_blockCount = 0;
    m_blockRuns = 0;
    return std::exchange(m_report, ReportSnapshot());
}

const ReportTable *ReportBuilder::addTable(std::unique_ptr<ReportTable> table)
{
    m_report.m_tables.push_back(std::move(table));
    return m_report.m_tables.back().get();
}

void ReportBuilder::addRun(const ReportRun &run)
{
    m_report.m_runs.push_back(run);
}

void ReportBuilder::addRow(const ReportTable *table, int record, int level)
{
    std::vector<ReportRun> &runs = m_report.m_runs;
    // Only a run of the current block may grow, not the previous block's. A run of 3 from record 4
    // takes in record 7; record 9 would start another.
    if (runs.size() > m_blockRuns) {
        ReportRun &last = runs.back();
        if (last.table == table && last.level == level && last.first + last.count == record) {
            ++last.count;
            return;
        }
    }
    runs.push_back({table, record, 1, level});
}

void ReportBuilder::endBlock(int record, bool emphasised)
{
    ReportBlock block;
    block.record = record;
    block.emphasised = emphasised;
    block.runsEnd = m_report.m_runs.size();
    for (size_t i = m_blockRuns; i < block.runsEnd; ++i)
        block.rowsBelow += m_report.m_runs[i].count;
    m_report.m_blocks.push_back(block);
    m_blockRuns = block.runsEnd;
}
