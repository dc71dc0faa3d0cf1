// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/GridReportTable.h"

#include "widgets/GridModel.h"

// Passes a report's questions about columns, cells and looks on to a grid's record set, keeping no
// copy of the values.
int GridReportTable::columnCount() const
{
    return m_records.columnCount();
}

QVariant GridReportTable::cell(int record, int column) const
{
    return m_records.cell(record, column);
}

ReportTable::Look GridReportTable::cellLook(int record, int column) const
{
    const GridModel *model = m_records.model();
    if (!model)
        return Look::Plain;
    const GridColumnFormat &format = model->column(m_records.level(), column);
    // valueNote may be unset; only a note that is not empty strikes the cell out.
    return format.valueNote && !format.valueNote(m_records.cell(record, column)).isEmpty() ? Look::StruckOut : Look::Plain;
}
