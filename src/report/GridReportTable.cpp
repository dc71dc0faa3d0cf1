// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/GridReportTable.h"

#include "widgets/GridModel.h"

int GridReportTable::columnCount() const
{
    return m_records.columnCount();
}

QVariant GridReportTable::cell(int record, int column) const
{
    return m_records.cell(record, column);
}
