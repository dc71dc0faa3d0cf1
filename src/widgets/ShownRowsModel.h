// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/GridModel.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QSet>

#include <utility>
#include <vector>

// The rows of a grid model that a tree shows, as one list: each top-level record, and
// under a record that is open its detail records, on every level, in the tree's order.
// Each row reads as the grid model's record (data, flags and column count of its level).
//
// A tree view that shows a long report lays out every row it shows in one go, and looks
// each one up in its set of open rows; over this list it lays out plain rows, and the
// list itself is built in slices by its user (appendShownRows, replaceRows).
//
// What the tree shows by indentation and open and close marks, the list tells assistive
// technology in each cell's accessible description (Qt::AccessibleDescriptionRole): whether
// the row is expanded or collapsed, and its level below the top. (Qt reads a tree cell's
// expandable and expanded states from the model's children and the view's set of expanded
// rows, which this list does not have; the text is made when asked, nothing kept per row.)
class ShownRowsModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // A record of the grid: its record set, its number there, and its level (kept here so
    // that laying out the list reads no record set).
    struct Row
    {
        const GridRecordSet *set = nullptr;
        int record = 0;
        int level = 0;
        bool operator==(const Row &other) const { return set == other.set && record == other.record; }
    };

    explicit ShownRowsModel(QObject *parent = nullptr);

    // Shows the top-level records of model, every row closed; so does any reset or change
    // of its rows.
    void setSource(GridModel *model);
    GridModel *source() const { return m_source; }

    // The grid model's cell for a cell of this list, and back (invalid for a row not shown).
    QModelIndex sourceIndex(const QModelIndex &shown) const;
    QModelIndex shownIndex(const QModelIndex &source) const;
    // The row of this list that shows the record, or -1.
    int rowOf(const Row &row) const;
    static Row rowOfSource(const QModelIndex &source);
    const Row &shownRow(int row) const { return m_rows[size_t(row)]; }
    // The level of a record, 0 at the top, and whether it has detail records to open.
    static int levelOf(const Row &row) { return row.level; }
    bool hasDetails(const Row &row) const;

    // Whether the record is open: its detail records are shown where it is.
    bool isOpen(const Row &row) const { return m_open.contains(keyOf(row)); }
    // Opens or closes the record, showing or hiding the rows below it where it is shown (its
    // cells then tell their new accessible description, dataChanged).
    void setOpen(const Row &row, bool open);
    // Closes every record.
    void closeAll();

    // For a change of many records in slices: marks the record open or closed without
    // changing the rows shown...
    void markOpen(const Row &row, bool open);
    // ...appends to `rows` the record (when it is `withSelf`) and the records shown under it
    // as the marks stand...
    void appendShownRows(std::vector<Row> &rows, const Row &row, bool withSelf = true) const;
    // ...and shows `rows`, the list in the tree's order, in place of the rows shown. The
    // view's indexes follow their records; those of records no longer shown end.
    void replaceRows(std::vector<Row> rows);
    qsizetype shownCount() const { return qsizetype(m_rows.size()); }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    using QObject::parent; // the model's owner, as QObject has it
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    using Key = std::pair<const void *, int>;
    static Key keyOf(const Row &row) { return {row.set, row.record}; }
    // Whether a comes before b in the tree's order.
    static bool before(const Row &a, const Row &b);
    // Whether row lies below above (under it, on some level).
    static bool isBelow(const Row &row, const Row &above);
    // The row's place in the tree as told to assistive technology.
    QString treeDescription(const Row &row) const;
    void sourceChanging();
    void sourceChanged();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);

    QPointer<GridModel> m_source;
    // The source's column count, and each level's flags per column (those of a row without
    // detail records): the view asks them of every row it lays out.
    int m_columns = 0;
    std::vector<std::vector<Qt::ItemFlags>> m_flags;
    // Per column, whether every level gives it the same flags (then the row is not read).
    std::vector<bool> m_sameFlags;
    std::vector<Row> m_rows;
    QSet<Key> m_open;
    bool m_changing = false; // the source's rows are changing: the list is empty
};
