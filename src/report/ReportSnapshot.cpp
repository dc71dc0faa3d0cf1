// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportSnapshot.h"

#include "widgets/GridModel.h"

#include <QCoreApplication>

QStringList ReportRow::cells() const
{
    QStringList out;
    if (!table)
        return out;
    for (int c = 0; c < table->columnCount(); ++c)
        out << GridModel::shownText(table->cell(record, c));
    // A repeated heading names the row it goes on with; its figures stand where it began.
    if (continued && !out.isEmpty()) {
        //: Repeats a patient type's name at the top of a printed page that goes on with its documents.
        out = QStringList{QCoreApplication::translate("ReportPrinter", "%1 (continued)").arg(out[0])};
    }
    return out;
}

qint64 ReportSnapshot::rowCount() const
{
    qint64 rows = qint64(m_blocks.size());
    for (const ReportBlock &b : m_blocks)
        rows += b.rowsBelow;
    return rows;
}
