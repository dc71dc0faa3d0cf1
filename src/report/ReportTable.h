// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariant>

// Records of cells that a report prints: the rows of one level of a grid, or of a list. A
// printed row is a record of a table; its cells are read when the row is measured and again
// when it is painted, so that a long report keeps no second copy of its texts.
class ReportTable
{
public:
    // How a row is marked on paper, as its view marks it.
    enum class Look {
        Plain,
        StruckOut, // a count struck out and counted as 0: struck through, in red
        Flagged,   // a row that stands apart from the others: in italics, in red
    };

    virtual ~ReportTable() = default;

    virtual int columnCount() const = 0;
    // A cell's value, printed as GridModel::shownText gives it; null for an empty cell.
    virtual QVariant cell(int record, int column) const = 0;
    virtual Look look(int record) const
    {
        Q_UNUSED(record);
        return Look::Plain;
    }
    // How a cell is marked: as its row, unless the table marks cells of their own (a count
    // struck out in a row whose other cells are plain).
    virtual Look cellLook(int record, int column) const
    {
        Q_UNUSED(column);
        return look(record);
    }
};
