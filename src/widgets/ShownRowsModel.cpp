// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ShownRowsModel.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>

namespace {

// A record's place in the tree: its record number on each level from the top.
struct Path
{
    // Places past depth stay 0 and are not compared, since before() stops at the smaller depth.
    std::array<int, 8> records{};
    int depth = 0;
};

// Climbs from the record to the top and fills the path from its deep end. Record 5 under top-level
// record 2 has level 1, so depth starts at 2: records[1] becomes 5, then records[0] becomes 2. The
// loop step reads parentRecord() before it moves set to the parent.
Path pathOf(const GridRecordSet *set, int record)
{
    Path path;
    int depth = set->level() + 1;
    path.depth = std::min(depth, int(path.records.size()));
    for (; set; record = set->parentRecord(), set = set->parentSet()) {
        if (--depth < int(path.records.size()))
            path.records[size_t(depth)] = record;
    }
    return path;
}

} // namespace

ShownRowsModel::ShownRowsModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

// Passing null leaves an empty list. The two calls at the end run one full reset by hand, as the
// new source sends no signal for being set; they also end a reset that the former source had begun
// and, once disconnected, can no longer finish.
void ShownRowsModel::setSource(GridModel *model)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    if (model) {
        // A change of the source's rows closes every row, as a tree view does on a reset. The
        // list is empty from its start to its end: the records it names may go meanwhile.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ShownRowsModel::sourceChanging);
        connect(model, &QAbstractItemModel::modelReset, this, &ShownRowsModel::sourceChanged);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &ShownRowsModel::sourceChanging);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ShownRowsModel::sourceChanged);
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &ShownRowsModel::sourceChanging);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ShownRowsModel::sourceChanged);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ShownRowsModel::sourceChanging);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ShownRowsModel::sourceChanged);
        connect(model, &QAbstractItemModel::dataChanged, this, &ShownRowsModel::sourceDataChanged);
    }
    sourceChanging();
    sourceChanged();
}

void ShownRowsModel::sourceChanging()
{
    // Begins a single reset however many "about to" signals arrive before sourceChanged() ends it.
    if (m_changing)
        return;
    m_changing = true;
    // Open marks are keyed by record set address and record number, and both may mean something
    // else after the change, so they go together with the rows.
    beginResetModel();
    m_open.clear();
    m_rows.clear();
}

void ShownRowsModel::sourceChanged()
{
    // Without an "about to" signal before it, the reset is begun here, so that endResetModel() has
    // its beginResetModel().
    if (!m_changing)
        sourceChanging();
    m_changing = false;
    m_flags.clear();
    m_sameFlags.clear();
    m_columns = m_source ? m_source->columnCount() : 0;
    if (m_source) {
        for (const std::vector<GridColumnFormat> &level : m_source->levels()) {
            std::vector<Qt::ItemFlags> &flags = m_flags.emplace_back();
            for (const GridColumnFormat &column : level) {
                // The rows form a flat list in which no row has children, whatever details its
                // record has; the flag spares the view from asking.
                flags.push_back(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                                | (column.editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
            }
        }
        for (int c = 0; c < m_columns; ++c) {
            // A level too short to have the column makes it differ: with levels of 5 and 3
            // columns, columns 3 and 4 are marked false, and flags() then looks at the row's
            // level.
            bool same = true;
            for (const std::vector<Qt::ItemFlags> &level : m_flags)
                same = same && size_t(c) < level.size() && level[size_t(c)] == m_flags[0][size_t(c)];
            m_sameFlags.push_back(same);
        }
    }
    // Top-level records in number order are already in the order of before(), which the binary
    // searches over m_rows need.
    if (m_source) {
        const GridRecordSet &top = m_source->records();
        m_rows.reserve(size_t(top.recordCount()));
        for (int r = 0; r < top.recordCount(); ++r)
            m_rows.push_back({&top, r, 0});
    }
    endResetModel();
}

// Neither end of the source's range needs to be shown here. The binary searches take what lies
// between them in tree order, detail rows of open records included. If from is at row 2 and to at
// row 6, rows 2 to 5 are announced; if nothing lies between, no signal is sent.
void ShownRowsModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // The rows shown from the first record to the last, and those shown between them.
    const Row first = rowOfSource(topLeft);
    const Row last = rowOfSource(bottomRight);
    const auto from = std::lower_bound(m_rows.begin(), m_rows.end(), first, &ShownRowsModel::before);
    auto to = std::upper_bound(from, m_rows.end(), last, &ShownRowsModel::before);
    if (from == to)
        return;
    Q_EMIT dataChanged(index(int(from - m_rows.begin()), topLeft.column()), index(int(to - m_rows.begin()) - 1, bottomRight.column()),
                       roles);
}

ShownRowsModel::Row ShownRowsModel::rowOfSource(const QModelIndex &source)
{
    const auto *set = static_cast<const GridRecordSet *>(source.internalPointer());
    return {set, source.row(), set->level()};
}

QModelIndex ShownRowsModel::sourceIndex(const QModelIndex &shown) const
{
    if (!m_source || !shown.isValid() || shown.model() != this)
        return {};
    const Row &row = m_rows[size_t(shown.row())];
    return m_source->indexOf(*row.set, row.record, shown.column());
}

QModelIndex ShownRowsModel::shownIndex(const QModelIndex &source) const
{
    if (!m_source || !source.isValid() || source.model() != m_source)
        return {};
    const int row = rowOf(rowOfSource(source));
    return row < 0 ? QModelIndex() : index(row, source.column());
}

// Orders records as a tree is read from top to bottom, by the first level where their paths
// differ: {2, 5} comes before {3}, and {2} before {2, 0}. Records of the same set need no paths.
// m_rows is kept in this order throughout.
bool ShownRowsModel::before(const Row &a, const Row &b)
{
    if (a.set == b.set)
        return a.record < b.record;
    const Path pa = pathOf(a.set, a.record);
    const Path pb = pathOf(b.set, b.record);
    const int common = std::min(pa.depth, pb.depth);
    for (int i = 0; i < common; ++i) {
        if (pa.records[size_t(i)] != pb.records[size_t(i)])
            return pa.records[size_t(i)] < pb.records[size_t(i)];
    }
    return pa.depth < pb.depth; // a record comes before the records under it
}

bool ShownRowsModel::isBelow(const Row &row, const Row &above)
{
    // Climbs one parent at a time and ends at a top-level record, whose set has no parent. A
    // record is not below itself.
    for (Row r = row; r.set->parentSet();) {
        r = {r.set->parentSet(), r.set->parentRecord(), r.level - 1};
        if (r == above)
            return true;
    }
    return false;
}

int ShownRowsModel::rowOf(const Row &row) const
{
    if (!row.set)
        return -1;
    // lower_bound gives the place where the record would stand, so a record that is not shown has
    // to be told apart by comparing what is there.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), row, &ShownRowsModel::before);
    return it != m_rows.end() && *it == row ? int(it - m_rows.begin()) : -1;
}

bool ShownRowsModel::hasDetails(const Row &row) const
{
    // Records on the last level are answered without searching for a detail set.
    if (!m_source || row.level + 1 >= m_source->levelCount())
        return false;
    const GridRecordSet *detail = row.set->findDetail(row.record);
    return detail && detail->recordCount() > 0;
}

void ShownRowsModel::markOpen(const Row &row, bool open)
{
    if (open)
        m_open.insert(keyOf(row));
    else
        m_open.remove(keyOf(row));
}

// Adds a record before its details and goes down only through open ones: if A is open with details
// a and b, and a is open with detail x, the result is A, a, x, b. Marks inside a closed record
// have no effect until it is opened.
void ShownRowsModel::appendShownRows(std::vector<Row> &rows, const Row &row, bool withSelf) const
{
    if (withSelf)
        rows.push_back(row);
    if (!isOpen(row) || !hasDetails(row))
        return;
    const GridRecordSet *detail = row.set->findDetail(row.record);
    for (int r = 0; r < detail->recordCount(); ++r)
        appendShownRows(rows, {detail, r, row.level + 1});
}

void ShownRowsModel::setOpen(const Row &row, bool open)
{
    if (isOpen(row) == open)
        return;
    // A record that is not shown, or has nothing to show, only has its mark changed; the mark
    // counts once the record appears.
    const int at = rowOf(row);
    if (at < 0 || !hasDetails(row)) {
        markOpen(row, open);
        return;
    }
    // The row tells assistive technology its new state.
    const auto told = qScopeGuard([this, at] {
        Q_EMIT dataChanged(index(at, 0), index(at, m_columns - 1), {Qt::AccessibleDescriptionRole});
    });
    if (open) {
        // The mark comes first because appendShownRows() adds nothing under a closed record.
        markOpen(row, true);
        std::vector<Row> below;
        appendShownRows(below, row, false);
        if (below.empty())
            return;
        beginInsertRows(QModelIndex(), at + 1, at + int(below.size()));
        m_rows.insert(m_rows.begin() + at + 1, below.begin(), below.end());
        endInsertRows();
    } else {
        // In tree order all rows under the record follow it without a gap, so the first one not
        // below it ends the range. With the record at row 3 and three rows under it, end stops at
        // 7 and rows 4 to 6 go. Their own marks stay, so reopening the record shows the deeper
        // rows again.
        size_t end = size_t(at) + 1;
        while (end < m_rows.size() && isBelow(m_rows[end], row))
            ++end;
        if (end > size_t(at) + 1) {
            beginRemoveRows(QModelIndex(), at + 1, int(end) - 1);
            m_rows.erase(m_rows.begin() + at + 1, m_rows.begin() + qsizetype(end));
            // Set before endRemoveRows(), whose signal may lead listeners to ask isOpen().
            markOpen(row, false);
            endRemoveRows();
        } else {
            markOpen(row, false);
        }
    }
}

void ShownRowsModel::closeAll()
{
    if (m_open.isEmpty())
        return;
    std::vector<Row> rows;
    if (m_source) {
        const GridRecordSet &top = m_source->records();
        rows.reserve(size_t(top.recordCount()));
        for (int r = 0; r < top.recordCount(); ++r)
            rows.push_back({&top, r});
    }
    // The marks go before the layout signals, so that whoever answers those finds every record
    // closed.
    m_open.clear();
    replaceRows(std::move(rows));
}

// Requires rows in the order of before(), as each held index is looked up by binary search. This
// is a layout change and not a reset, which would make the view drop its current row and
// selection.
void ShownRowsModel::replaceRows(std::vector<Row> rows)
{
    // Sent before the persistent indexes are read, as listeners may create more of them in answer
    // to it.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The few rows the view holds on to (its current row, its selection) move with their
    // records. (Two indexes moved onto one would confuse the model's book of them.)
    const QModelIndexList from = persistentIndexList();
    // Matches from entry by entry; a record that is no longer shown gets an invalid index, which
    // ends the held one.
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) {
        int row = -1;
        if (size_t(index.row()) < m_rows.size()) {
            const Row &record = m_rows[size_t(index.row())];
            const auto it = std::lower_bound(rows.begin(), rows.end(), record, &ShownRowsModel::before);
            if (it != rows.end() && *it == record)
                row = int(it - rows.begin());
        }
        // createIndex() is used because index() would check the row against the old list, still in
        // m_rows here; the old list is needed to find each index's record.
        to.append(row < 0 ? QModelIndex() : createIndex(row, index.column()));
    }
    m_rows = std::move(rows);
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex ShownRowsModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || size_t(row) >= m_rows.size() || column < 0 || column >= m_columns)
        return {};
    return createIndex(row, column);
}

QModelIndex ShownRowsModel::parent(const QModelIndex &) const
{
    return {};
}

int ShownRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ShownRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

bool ShownRowsModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_rows.empty();
}

QVariant ShownRowsModel::data(const QModelIndex &index, int role) const
{
    const QModelIndex source = sourceIndex(index);
    // Every cell of a row tells its state, also one past its level's columns: the reader
    // speaks whichever cell has the focus.
    if (role == Qt::AccessibleDescriptionRole && m_source && index.model() == this && size_t(index.row()) < m_rows.size()) {
        // The grid model's own description comes first, and the comma is added only when both
        // texts have something to say.
        const QString own = source.isValid() ? m_source->data(source, role).toString() : QString();
        const QString tree = treeDescription(m_rows[size_t(index.row())]);
        return own.isEmpty() || tree.isEmpty() ? QVariant(own + tree) : QVariant(own + QStringLiteral(", ") + tree);
    }
    return source.isValid() ? m_source->data(source, role) : QVariant();
}

// A top-level record without details gives no text. An open record on level 1 reads "Expanded,
// level 2".
QString ShownRowsModel::treeDescription(const Row &row) const
{
    const bool details = hasDetails(row);
    const bool open = details && isOpen(row);
    if (row.level == 0)
        return details ? (open ? tr("Expanded") : tr("Collapsed")) : QString();
    // Levels are counted from 1 at the top, as a reader names them.
    const int level = row.level + 1;
    if (!details)
        return tr("Level %1").arg(level);
    return open ? tr("Expanded, level %1").arg(level) : tr("Collapsed, level %1").arg(level);
}

Qt::ItemFlags ShownRowsModel::flags(const QModelIndex &index) const
{
    // As the grid model's, from the row's level alone.
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    // When the levels agree, the first level's flags serve for all, and the row's record is left
    // unread while the view lays out many rows.
    if (m_sameFlags[size_t(index.column())])
        return m_flags[0][size_t(index.column())];
    const std::vector<Qt::ItemFlags> &flags = m_flags[size_t(m_rows[size_t(index.row())].level)];
    // A cell past the last column of its row's level can be neither selected nor edited.
    return size_t(index.column()) < flags.size() ? flags[size_t(index.column())] : Qt::NoItemFlags;
}

QVariant ShownRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source ? m_source->headerData(section, orientation, role) : QVariant();
}
