// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportSnapshot.h"

#include "widgets/GridModel.h"

#include <QCoreApplication>

QStringList ReportRow::cells() const
{
    QStringList out;
    if (!records)
        return out;
    for (int c = 0; c < records->columnCount(); ++c)
        out << GridModel::shownText(records->cell(record, c));
    // A repeated heading names the row it goes on with; its figures stand where it began.
    if (continued && !out.isEmpty()) {
        //: Repeats a patient type's name at the top of a printed page that goes on with its documents.
        out = QStringList{QCoreApplication::translate("ReportPrinter", "%1 (continued)").arg(out[0])};
    }
    return out;
}

void ReportSnapshot::need(size_t count) const
{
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
