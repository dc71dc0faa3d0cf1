// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportSnapshot.h"

#include <QDeadlineTimer>

#include <memory>

// Makes a report snapshot from what it prints (a grid, a list): its title and tables first,
// then its blocks, all at once or a few at a time as the pages are counted, so that a long
// report is not walked to show its first page. What it reads must stay as it is until
// every block is taken.
class ReportBuilder
{
public:
    virtual ~ReportBuilder();

    // The report as far as it is taken.
    const ReportSnapshot &snapshot() const { return m_report; }
    // The blocks there are, taken or not; known once prepared.
    size_t blockCount() const { return m_blockCount; }
    // Gets ready to take blocks; the first call that succeeds does the work, the others nothing. Called
    // before the report's rows are first asked for, which may be long after the builder
    // was made (a report printed after another).
    void prepare();
    // The same a slice at a time: the rows' work that can be split (prepareSlice) goes on
    // until the deadline passes; true once prepared.
    bool prepare(QDeadlineTimer deadline);
    // Takes blocks until `count` of them, or all there are, are held; prepares first.
    void takeThrough(size_t count);
    // Every block taken, and the snapshot handed over; the builder holds an empty one.
    ReportSnapshot takeAll();

protected:
    ReportBuilder() = default;
    ReportBuilder(const ReportBuilder &) = delete;
    ReportBuilder &operator=(const ReportBuilder &) = delete;

    // Gets the rows ready and sets the block count.
    virtual void prepareRows() {}
    // Does the part of getting the rows ready that can be split, until the deadline passes;
    // true once it is done (prepareRows then does the rest). Nothing to split by default.
    virtual bool prepareSlice(QDeadlineTimer deadline)
    {
        Q_UNUSED(deadline);
        return true;
    }
    // Takes the next block, number snapshot().blocks().size(), or ends the report where
    // there is no more to take (setBlockCount).
    virtual void takeNext() = 0;

    void setTitle(const QString &title) { m_report.m_title = title; }
    void setColumnWidths(std::vector<int> widths) { m_report.m_columnWidths = std::move(widths); }
    void setFooterDistance(qreal inches) { m_report.m_footerDistance = inches; }
    void setDirection(Qt::LayoutDirection direction) { m_report.m_direction = direction; }
    void setBlockCount(size_t count) { m_blockCount = count; }
    // The snapshot keeps the table for as long as it is kept.
    const ReportTable *addTable(std::unique_ptr<ReportTable> table);
    void setTopTable(const ReportTable *table) { m_report.m_topTable = table; }
    // Reserves room for the blocks.
    void reserveBlocks(size_t count) { m_report.m_blocks.reserve(count); }
    // Adds rows below the top level to the block being taken: a run of them, or one row,
    // which lengthens the block's last run where it follows it in the same table.
    void addRun(const ReportRun &run);
    void addRow(const ReportTable *table, int record, int level);
    // Ends the block being taken: its top-level row and the rows added since the last.
    void endBlock(int record, bool emphasised);

private:
    ReportSnapshot m_report;
    size_t m_blockCount = 0;
    size_t m_blockRuns = 0; // the first run of the block being taken
    bool m_prepared = false;
};
