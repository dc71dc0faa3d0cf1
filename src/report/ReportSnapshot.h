// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class GridRecordSet;

// One printed row: where its record is in the grid's data, and its level in the tree. The
// texts are read when the row is printed, so that a long report keeps no second copy.
struct ReportRow
{
    const GridRecordSet *records = nullptr;
    int record = 0;
    int level = 0;
    bool emphasised = false; // the report's total row

    QStringList cells() const;
};

// Rows below the top level that follow each other in print: records first..first+count-1
// of one record set, none of them open, so that each is one printed row of one height.
struct ReportRun
{
    const GridRecordSet *records = nullptr;
    int first = 0;
    int count = 0;
    int level = 0;
};

// A top-level row and the rows printed under it: the runs from the previous block's
// runsEnd up to its own.
struct ReportBlock
{
    int record = 0;
    bool emphasised = false;
    size_t runsEnd = 0;
    qint64 rowsBelow = 0;
};

// What a report link prints: the title and the rows that are open in its grid, in the
// order the grid shows them, held as one block per top-level row. The grid's data must
// outlive the snapshot.
//
// A snapshot taken as needed holds the blocks taken so far, and takes the next ones from
// its grid when they are first asked for (need), so that a long report is not walked to
// show its first page; the grid must stay as it is until every block is taken.
struct ReportSnapshot
{
    QString title;
    const GridRecordSet *topRecords = nullptr;
    mutable std::vector<ReportBlock> blocks;
    mutable std::vector<ReportRun> runs;
    std::vector<int> columnWidths; // the grid's column widths, shared out over the page width
    QDate printDate = QDate::currentDate();
    qreal footerDistance = 0.2; // from the paper's lower edge to the footer's, in inches
    Qt::LayoutDirection direction = Qt::LeftToRight; // the grid's: right to left mirrors the page

    // The blocks there are, taken or not.
    size_t blockCount() const { return m_take ? m_blockCount : blocks.size(); }
    // Takes blocks until `count` of them, or all there are, are held.
    void need(size_t count) const;
    // The rows printed, of every level; takes every block.
    qint64 rowCount() const;

private:
    friend class GridReportLink;
    std::function<void(const ReportSnapshot &)> m_take; // takes the next block from the grid
    mutable size_t m_blockCount = 0;
};
