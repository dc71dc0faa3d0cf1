// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportSnapshot.h"

#include "widgets/GridModel.h"

// Reads a row's texts from its record set when asked, and takes blocks from the grid one by one,
// only as far as a caller needs.
QStringList ReportRow::cells() const
{
    QStringList out;
    if (!records)
        return out;
    for (int c = 0; c < records->columnCount(); ++c)
        out << GridModel::shownText(records->cell(record, c));
    return out;
}

void ReportSnapshot::need(size_t count) const
{
    // A count beyond m_blockCount takes all there are.
    while (m_take && blocks.size() < std::min(count, m_blockCount))
        m_take(*this);
}

qint64 ReportSnapshot::rowCount() const
{
    need(blockCount());
    qint64 rows = qint64(blocks.size());
    for (const ReportBlock &b : blocks)
        rows += b.rowsBelow;
    return rows;
}
