// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportTable.h"

class GridRecordSet;

// The records of one record set of a grid, as a report prints them; a cell whose column has
// a note on its value (a count the totals leave out) is struck out, as the grid strikes it
// through. The record set must outlive the table.
class GridReportTable : public ReportTable
{
public:
    explicit GridReportTable(const GridRecordSet &records) : m_records(records) {}

    const GridRecordSet &records() const { return m_records; }
    int columnCount() const override;
    QVariant cell(int record, int column) const override;
    Look cellLook(int record, int column) const override;

private:
    const GridRecordSet &m_records;
};
