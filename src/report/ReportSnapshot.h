// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportTable.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One printed row: its record in a table of the report, and its level in the tree. The
// texts are read when the row is printed, so that a long report keeps no second copy.
struct ReportRow
{
    const ReportTable *table = nullptr;
    int record = 0;
    int level = 0;
    bool emphasised = false; // the report's total row
    bool continued = false;  // a top-level row repeated at the top of a page, marked as continued

    QStringList cells() const;
    ReportTable::Look look() const { return table ? table->look(record) : ReportTable::Look::Plain; }
};

// Rows below the top level that follow each other in print: records first..first+count-1
// of one table, none of them open, so that each is one printed row of one height.
struct ReportRun
{
    const ReportTable *table = nullptr;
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

// What a report prints: its title and its rows, held as one block per top-level row, in
// the order they are printed. Made by a ReportBuilder, which may go on adding blocks after
// the ones held (as pages are counted); its readers cannot change it. The data its tables
// read must outlive it.
class ReportSnapshot
{
public:
    // A report of no rows.
    ReportSnapshot() = default;

    const QString &title() const { return m_title; }
    // The table of the top-level rows; null in a report of no rows.
    const ReportTable *topTable() const { return m_topTable; }
    const std::vector<ReportBlock> &blocks() const { return m_blocks; }
    const std::vector<ReportRun> &runs() const { return m_runs; }
    // The widths of the columns, shared out over the page width in their proportions.
    const std::vector<int> &columnWidths() const { return m_columnWidths; }
    QDate printDate() const { return m_printDate; }
    // From the paper's lower edge to the footer's, in inches.
    qreal footerDistance() const { return m_footerDistance; }
    // Right to left mirrors the page.
    Qt::LayoutDirection direction() const { return m_direction; }
    // The rows held, of every level.
    qint64 rowCount() const;

private:
    friend class ReportBuilder;
    QString m_title;
    const ReportTable *m_topTable = nullptr;
    std::vector<ReportBlock> m_blocks;
    std::vector<ReportRun> m_runs;
    std::vector<std::unique_ptr<ReportTable>> m_tables; // every table the rows refer to
    std::vector<int> m_columnWidths;
    QDate m_printDate = QDate::currentDate();
    qreal m_footerDistance = 0.2;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
};
