// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GridModel.h"

#include "core/Errors.h"
#include "core/LocaleNumbers.h"
#include "core/StrUtil.h"
#include "widgets/PlainText.h"

#include <QCoreApplication>
#include <QSize>

#include <algorithm>
#include <exception>

namespace {

// Brackets one change made outside a batch, so that it reaches the views like a batch.
class UpdateGuard
{
public:
    explicit UpdateGuard(GridModel *model)
        : m_model(model)
    {
        m_model->beginUpdate();
    }
    // Runs however the scope is left, so an exception cannot leave the model locked.
    ~UpdateGuard() { m_model->endUpdate(); }
    UpdateGuard(const UpdateGuard &) = delete;
    UpdateGuard &operator=(const UpdateGuard &) = delete;

private:
    GridModel *m_model;
};

} // namespace

// The column count is read from the model's levels, which must therefore be in place before a set
// is made.
GridRecordSet::GridRecordSet(GridModel *model, int level, GridRecordSet *parent, int parentRecord)
    : m_model(model), m_level(level), m_parent(parent), m_parentRecord(parentRecord),
      m_columns(int(model->m_levels[level].size()))
{
}

void GridRecordSet::checkRecord(int record) const
{
    if (record < 0 || record >= m_count)
        throw AppException(QCoreApplication::translate("GridModel", "Record index out of range (%1)").arg(record));
}

void GridRecordSet::checkCell(int record, int column) const
{
    checkRecord(record);
    if (column < 0 || column >= m_columns)
        throw AppException(QCoreApplication::translate("GridModel", "Column index out of range (%1)").arg(column));
}

// Cells are stored record after record, so resizing at the end keeps the remaining records'
// values. New cells are null, removed records take their detail sets with them, and a negative
// count is treated as 0.
void GridRecordSet::setRecordCount(int count)
{
    count = std::max(count, 0);
    if (count == m_count)
        return;
    UpdateGuard guard(m_model);
    // Must come before the records change: it opens the model reset and drops noted changes that
    // may point to detail sets about to be destroyed.
    m_model->structureChanging();
    m_values.resize(size_t(count) * size_t(m_columns));
    if (m_level + 1 < m_model->levelCount())
        m_details.resize(size_t(count));
    m_count = count;
}

// Each call outside a batch resets the model once; between beginUpdate and endUpdate many appends
// share one reset.
int GridRecordSet::appendRecord()
{
    setRecordCount(m_count + 1);
    return m_count - 1;
}

// Only sets memory aside: the record count stays, and the views are told nothing.
void GridRecordSet::reserve(int count)
{
    m_values.reserve(size_t(std::max(count, 0)) * size_t(m_columns));
    if (m_level + 1 < m_model->levelCount())
        m_details.reserve(size_t(std::max(count, 0)));
}

// A position equal to the record count is allowed and appends.
void GridRecordSet::insertRecord(int pos)
{
    if (pos < 0 || pos > m_count)
        throw AppException(QCoreApplication::translate("GridModel", "Record index out of range (%1)").arg(pos));
    UpdateGuard guard(m_model);
    m_model->structureChanging();
    m_values.insert(m_values.begin() + ptrdiff_t(pos) * m_columns, size_t(m_columns), QVariant());
    if (m_level + 1 < m_model->levelCount()) {
        m_details.insert(m_details.begin() + pos, nullptr);
        // Detail sets know their parent record by number, and GridModel::parent relies on it.
        // Inserting at 1 among three records moves the old 1 and 2 to 2 and 3, so their sets are
        // renumbered.
        for (size_t r = size_t(pos) + 1; r < m_details.size(); ++r) {
            if (m_details[r])
                m_details[r]->m_parentRecord = int(r);
        }
    }
    ++m_count;
}

// Reads through the model, so an empty top-level cell may give its column source's value.
QVariant GridRecordSet::value(int record, int column) const
{
    checkCell(record, column);
    return m_model->cellValue(*this, record, column);
}

void GridRecordSet::setValue(int record, int column, QVariant value)
{
    checkCell(record, column);
    // A value of the column's type is kept as it is, without another copy.
    const GridValueType type = m_model->m_levels[m_level][column].type;
    const int held = type == GridValueType::Text ? QMetaType::QString : QMetaType::LongLong;
    if (value.typeId() != held)
        value = GridModel::convert(value, type);
    QVariant &cell = m_values[size_t(record) * m_columns + column];
    // Null is compared apart from the values, so an empty cell and one holding 0 count as
    // different. An unchanged value returns before the guard and sends no signal. The comparison
    // is with the stored value, not a column source's.
    if (cell.isNull() ? value.isNull() : (!value.isNull() && cell == value))
        return;
    UpdateGuard guard(m_model);
    cell.swap(value);
    m_model->valueChanged(this, record, column);
}

// The detail set is made on first request. No signal is needed, as a new set is empty and the
// record had no rows before either. The reference is good only while the record exists.
GridRecordSet &GridRecordSet::detail(int record)
{
    checkRecord(record);
    if (m_level + 1 >= m_model->levelCount())
        throw AppException(QCoreApplication::translate("GridModel", "The level has no detail level"));
    std::unique_ptr<GridRecordSet> &d = m_details[size_t(record)];
    if (!d)
        d.reset(new GridRecordSet(m_model, m_level + 1, this, record));
    return *d;
}

// Detail sets hold their own pointer to the model, so the whole tree below has to be moved as
// well.
void GridRecordSet::moveTo(GridModel *model)
{
    m_model = model;
    for (const std::unique_ptr<GridRecordSet> &detail : m_details) {
        if (detail)
            detail->moveTo(model);
    }
}

// Unlike detail, makes nothing and does not throw: null means a record out of range, a last level,
// or a set not yet asked for.
const GridRecordSet *GridRecordSet::findDetail(int record) const
{
    if (record < 0 || size_t(record) >= m_details.size())
        return nullptr;
    return m_details[size_t(record)].get();
}

GridModel::GridModel(std::vector<std::vector<GridColumnFormat>> levels, QObject *parent)
    : QAbstractItemModel(parent), m_levels(std::move(levels))
{
    Q_ASSERT(!m_levels.empty());
    // Made here rather than in the initialiser list, since the record set's constructor reads
    // m_levels.
    m_root.reset(new GridRecordSet(this, 0, nullptr, -1));
}

GridModel::~GridModel() = default;

// Batches nest: each call needs its own endUpdate, and the views hear of the changes at the
// outermost one.
void GridModel::beginUpdate()
{
    ++m_lock;
}

void GridModel::endUpdate()
{
    // A call without a matching beginUpdate is ignored, and an inner one only lowers the count.
    if (m_lock == 0 || --m_lock > 0)
        return;
    if (m_resetting) {
        m_resetting = false;
        endResetModel();
    } else {
        // The changes are taken out of the member before any signal goes out, so a slot that sets
        // a value starts a new collection and does not alter the one being walked.
        const QHash<GridRecordSet *, Dirty> dirty = std::exchange(m_dirty, {});
        for (auto it = dirty.begin(); it != dirty.end(); ++it) {
            const Dirty &d = it.value();
            Q_EMIT dataChanged(indexOf(*it.key(), d.firstRecord, d.firstColumn),
                               indexOf(*it.key(), d.lastRecord, d.lastColumn));
        }
    }
    m_dirty.clear();
    // The flag is cleared before the signal, so a change made by a slot is announced in its own
    // right.
    if (std::exchange(m_changed, false))
        Q_EMIT dataControllerChanged();
}

// Exchanges the record trees without copying values. Column formats and column sources stay with
// their model, so the same records may look different afterwards.
void GridModel::swapRecords(GridModel &other)
{
    if (&other == this)
        return;
    const auto sameColumns = [](const std::vector<GridColumnFormat> &a, const std::vector<GridColumnFormat> &b) {
        return a.size() == b.size()
               && std::equal(a.begin(), a.end(), b.begin(), [](const GridColumnFormat &x, const GridColumnFormat &y) {
                      return x.type == y.type;
                  });
    };
    // Stored values follow their column's type and the sets their level's column count, so both
    // must match. The check comes before the guards, and a mismatch leaves both models untouched.
    if (!std::equal(m_levels.begin(), m_levels.end(), other.m_levels.begin(), other.m_levels.end(), sameColumns))
        throw AppException(QCoreApplication::translate("GridModel", "The grids' levels differ"));
    // Both batches stay open until the trees are swapped and moved, so no view reads a
    // half-exchanged model when the resets end.
    UpdateGuard guard(this);
    UpdateGuard otherGuard(&other);
    structureChanging();
    other.structureChanging();
    std::swap(m_root, other.m_root);
    m_root->moveTo(this);
    other.m_root->moveTo(&other);
}

// Call it inside a batch and before the change, as endUpdate ends the reset begun here. Further
// calls in the batch join the same reset, which makes single cell changes needless to note.
void GridModel::structureChanging()
{
    m_changed = true;
    if (!m_resetting) {
        m_resetting = true;
        m_dirty.clear();
        beginResetModel();
    }
}

// Keeps one rectangle per record set, grown to cover each change. Changes at record 2, column 5
// and record 7, column 1 are reported as records 2 to 7, columns 1 to 5, including cells that did
// not change.
void GridModel::valueChanged(GridRecordSet *set, int record, int column)
{
    m_changed = true;
    if (m_resetting)
        return;
    auto it = m_dirty.find(set);
    if (it == m_dirty.end()) {
        m_dirty.insert(set, Dirty{record, record, column, column});
        return;
    }
    Dirty &d = it.value();
    d.firstRecord = std::min(d.firstRecord, record);
    d.lastRecord = std::max(d.lastRecord, record);
    d.firstColumn = std::min(d.firstColumn, column);
    d.lastColumn = std::max(d.lastColumn, column);
}

// Gives null, a string for a text column, or a 64-bit integer for other columns where the value
// allows it. Types not listed in the switch go through their text.
QVariant GridModel::convert(const QVariant &value, GridValueType type)
{
    if (value.isNull())
        return QVariant();
    if (type == GridValueType::Text)
        return value.toString();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return QVariant(value.toLongLong());
    default:
        break;
    }
    const QString text = value.toString();
    if (const std::optional<qint64> v = StrToWholeNumber(text))
        return QVariant(*v);
    // Kept as it stands, so that what the file holds shows, and goes back, unchanged.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Numbers come out in plain 0–9 without group separators, whatever the locale; shownText is the
// form for the screen.
QString GridModel::displayText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::LongLong)
        return QString::number(value.toLongLong());
    return value.toString();
}

QString GridModel::shownText(const QVariant &value)
{
    if (value.typeId() == QMetaType::LongLong)
        return localeNumber(value.toLongLong());
    return displayText(value);
}

// The index carries the set that holds the record, not the record itself; row and column then find
// the cell in it.
QModelIndex GridModel::indexOf(const GridRecordSet &set, int record, int column) const
{
    return createIndex(record, column, const_cast<GridRecordSet *>(&set));
}

const GridRecordSet *GridModel::recordSetOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_root.get();
    return static_cast<const GridRecordSet *>(index.internalPointer());
}

GridRecordSet *GridModel::setForParent(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_root.get();
    // Only column 0 has children, as is usual in Qt's models, so a record's other cells report no
    // rows.
    if (parent.column() != 0)
        return nullptr;
    auto *set = static_cast<GridRecordSet *>(parent.internalPointer());
    if (parent.row() < 0 || parent.row() >= set->m_count || set->m_details.empty())
        return nullptr;
    return set->m_details[size_t(parent.row())].get();
}

QModelIndex GridModel::index(int row, int column, const QModelIndex &parent) const
{
    const GridRecordSet *set = setForParent(parent);
    if (!set || row < 0 || row >= set->m_count || column < 0 || column >= columnCount())
        return QModelIndex();
    return indexOf(*set, row, column);
}

// A set knows its parent set and record, so no search is needed; top-level records have no parent.
QModelIndex GridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    const auto *set = static_cast<const GridRecordSet *>(child.internalPointer());
    if (!set->m_parent)
        return QModelIndex();
    return indexOf(*set->m_parent, set->m_parentRecord, 0);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    const GridRecordSet *set = setForParent(parent);
    return set ? set->m_count : 0;
}

// The widest level counts for all parents. With levels of 5 and 3 columns, a detail record also
// gets indexes for columns 3 and 4, which data and flags treat as empty.
int GridModel::columnCount(const QModelIndex &) const
{
    size_t n = 0;
    for (const auto &level : m_levels)
        n = std::max(n, level.size());
    return int(n);
}

bool GridModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

void GridModel::setColumnSource(int column, ColumnSource source)
{
    if (column < 0 || size_t(column) >= m_levels[0].size())
        return;
    m_sources.resize(m_levels[0].size());
    m_sources[size_t(column)] = std::move(source);
    // A new source can change what any record shows in this column, so the whole column is
    // reported.
    if (m_root->recordCount() > 0 && m_lock == 0)
        Q_EMIT dataChanged(index(0, column), index(m_root->recordCount() - 1, column));
}

// The source is asked only for top-level cells with nothing stored; a stored value hides it. Its
// result is passed on without convert. With 4 columns, record 2, column 1 is element 2 × 4 + 1 =
// 9.
QVariant GridModel::cellValue(const GridRecordSet &set, int record, int column) const
{
    const QVariant &stored = set.m_values[size_t(record) * set.m_columns + column];
    if (stored.isNull() && set.m_level == 0 && size_t(column) < m_sources.size() && m_sources[size_t(column)])
        return m_sources[size_t(column)](record);
    return stored;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const auto *set = static_cast<const GridRecordSet *>(index.internalPointer());
    if (index.row() >= set->m_count || index.column() >= set->m_columns)
        return QVariant();
    const GridColumnFormat &format = m_levels[set->m_level][index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return shownText(cellValue(*set, index.row(), index.column()));
    case Qt::EditRole:
        return cellValue(*set, index.row(), index.column());
    case Qt::FontRole:
        // A value with a note is struck out, on a copy of the column's font or on the default font
        // if the column has none.
        if (format.valueNote && !format.valueNote(cellValue(*set, index.row(), index.column())).isEmpty()) {
            QFont font = format.font ? *format.font : QFont();
            font.setStrikeOut(true);
            return font;
        }
        return format.font ? QVariant(*format.font) : QVariant();
    case Qt::ToolTipRole: {
        // A note may quote the value as the file has it: it is shown as plain text.
        const QString note = format.valueNote ? format.valueNote(cellValue(*set, index.row(), index.column())) : QString();
        return note.isEmpty() ? QVariant() : QVariant(plainToolTip(note));
    }
    case Qt::ForegroundRole:
        return format.textColor.isValid() ? QVariant(format.textColor) : QVariant();
    case Qt::BackgroundRole:
        return format.background.isValid() ? QVariant(format.background) : QVariant();
    default:
        return QVariant();
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    auto *set = static_cast<GridRecordSet *>(index.internalPointer());
    // An editor hands over text; an empty text empties the cell.
    const bool empty = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    // Compared as read back, after conversion and with any column source. Emptying a cell may thus
    // uncover the source's value, and retyping the same value does not emit cellEdited.
    const QVariant before = set->value(index.row(), index.column());
    set->setValue(index.row(), index.column(), empty ? QVariant() : value);
    if (set->value(index.row(), index.column()) != before)
        Q_EMIT cellEdited(index);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const auto *set = static_cast<const GridRecordSet *>(index.internalPointer());
    // Columns beyond this level's own exist only because another level is wider; they can be
    // neither selected nor edited.
    if (index.column() >= set->m_columns)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_levels[set->m_level][index.column()].editable)
        f |= Qt::ItemIsEditable;
    // A record without detail records is never expanded and shows no expand button.
    const GridRecordSet *detail = set->findDetail(index.row());
    if (!detail || detail->m_count == 0)
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A row's header asks for no room: a grid's rows take their heights from their cells.
    if (orientation == Qt::Vertical && role == Qt::SizeHintRole)
        return QSize(0, 0);
    // Captions come from the top level alone; other sections and the vertical header get the base
    // class's answer.
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_levels[0].size())
        return QAbstractItemModel::headerData(section, orientation, role);
    const GridColumnFormat &format = m_levels[0][section];
    if (role == Qt::DisplayRole)
        return format.caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(format.headerAlignment);
    return QVariant();
}
