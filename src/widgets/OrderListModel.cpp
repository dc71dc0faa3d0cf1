// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/OrderListModel.h"

#include "core/LocaleNumbers.h"

#include <QColor>

namespace {

// A name of absurd length (a broken or hostile file) is cut for showing, as on the report.
QString shownName(const QVariant &name)
{
    constexpr qsizetype MaxShown = 4096;
    QString text = name.toString();
    if (text.size() <= MaxShown)
        return text;
    // One place is left for the ellipsis, so a cut name is at most 4096 units long with it.
    qsizetype keep = MaxShown - 1;
    // A cut between the two halves of a surrogate pair would leave a broken character, so the
    // first half goes too and 4094 units are kept.
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    text.truncate(keep);
    return text + QChar(0x2026);
}

// Child rows carry their line plus one; top-level rows carry their row with the top bit set.
// The view keeps its open rows by model index in hash tables, which hash an index as
// row × 16 + column + id and use its lowest bits: with the row in the id, the top-level rows
// hash to row × 17 and fill the table evenly rather than one place in sixteen.
constexpr quintptr TopLevel = quintptr(1) << (sizeof(quintptr) * 8 - 1);

bool isTopLevel(const QModelIndex &index)
{
    return (index.internalId() & TopLevel) != 0;
}

} // namespace

OrderListModel::OrderListModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    // Only the weight is set: the rest comes from the view's font.
    m_totalFont.setBold(true);
}

void OrderListModel::setOrderList(OrderList list)
{
    // The list must change inside the reset: child indexes carry line numbers of the old list, and
    // a view that kept them could read another line or run past the end of a shorter list.
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

OrderListModel::RowKind OrderListModel::rowKind(const QModelIndex &index) const
{
    if (!isTopLevel(index))
        return RowKind::Part;
    const auto row = qsizetype(index.row());
    if (row == 0)
        return RowKind::Total;
    return row <= qsizetype(m_list.lines().size()) ? RowKind::Document : RowKind::Unsplit;
}

qsizetype OrderListModel::itemOf(const QModelIndex &index) const
{
    if (!isTopLevel(index))
        return m_list.lines()[size_t(index.internalId() - 1)].firstPart + index.row();
    const qsizetype row = index.row();
    return row <= qsizetype(m_list.lines().size()) ? row - 1 : row - 1 - qsizetype(m_list.lines().size());
}

QString OrderListModel::cellText(RowKind kind, qsizetype item, int column, bool plainDigits) const
{
    const auto number = [plainDigits](const QString &digits) { return plainDigits ? digits : localeDigits(digits); };
    switch (kind) {
    case RowKind::Total:
        //: The order list's first row; the sum of every document follows in its own column.
        return column == DocumentColumn ? tr("Total Monthly Documents") : number(m_list.total().toString());
    case RowKind::Document: {
        const OrderList::Line &line = m_list.lines()[size_t(item)];
        return column == DocumentColumn ? shownName(m_list.name(line)) : number(line.quantity.toString());
    }
    case RowKind::Part: {
        const OrderList::Part &part = m_list.parts()[size_t(item)];
        if (column == DocumentColumn) {
            //: A patient type's part of a document: %1 the type's name, %2 what the part comes from.
            return tr("%1: %2").arg(shownName(m_list.patientTypeNames()[size_t(part.patientType)]), m_list.source(part));
        }
        return number(QString::number(part.quantity));
    }
    case RowKind::Unsplit: {
        const OrderList::UnsplitType &type = m_list.unsplitTypes()[size_t(item)];
        if (column == DocumentColumn) {
            //: A patient type whose monthly documents are counted as a whole, not document by document.
            return tr("%1: not split into documents").arg(shownName(m_list.patientTypeNames()[size_t(type.patientType)]));
        }
        return number(QString::number(type.monthlyDocuments));
    }
    }
    return QString();
}

QString OrderListModel::note(RowKind kind, qsizetype item) const
{
    switch (kind) {
    case RowKind::Document:
        if (m_list.lines()[size_t(item)].hasStruckOut)
            return tr("A count of this document is struck out and counted as 0.");
        break;
    case RowKind::Part:
        if (m_list.parts()[size_t(item)].struckOut())
            return OrderList::struckOutNote();
        break;
    case RowKind::Unsplit: {
        const OrderList::UnsplitType &type = m_list.unsplitTypes()[size_t(item)];
        if (type.documentsTotal)
            return tr("Its monthly total, %1, differs from the %2 its documents give, so it is not split into documents.")
                .arg(localeNumber(type.monthlyDocuments), localeNumber(*type.documentsTotal));
        return tr("Its documents are too many to count one by one, so its monthly total is not split into documents.");
    }
    case RowKind::Total:
        break;
    }
    return QString();
}

QString OrderListModel::text(const QModelIndex &index, bool plainDigits) const
{
    return cellText(rowKind(index), itemOf(index), index.column(), plainDigits);
}

QModelIndex OrderListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column > QuantityColumn || row >= rowCount(parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, column, TopLevel | quintptr(row));
    return createIndex(row, column, quintptr(parent.row())); // the line plus one
}

QModelIndex OrderListModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || isTopLevel(child))
        return QModelIndex();
    const int row = int(child.internalId());
    return createIndex(row, 0, TopLevel | quintptr(row));
}

int OrderListModel::rowCount(const QModelIndex &parent) const
{
    // With 3 documents and 2 unsplit types this is 1 + 3 + 2 = 6.
    if (!parent.isValid())
        return int(1 + m_list.lines().size() + m_list.unsplitTypes().size());
    // The kind is checked before itemOf() is used as a line number; for an unsplit type or a part
    // it would count in another list.
    if (parent.column() != 0 || rowKind(parent) != RowKind::Document)
        return 0;
    return int(m_list.lines()[size_t(itemOf(parent))].partCount);
}

int OrderListModel::columnCount(const QModelIndex &) const
{
    return 2;
}

bool OrderListModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant OrderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const RowKind kind = rowKind(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(index);
    case Qt::ToolTipRole: {
        const QString n = note(kind, itemOf(index));
        return n.isEmpty() ? QVariant() : QVariant(n);
    }
    case Qt::TextAlignmentRole:
        return index.column() == QuantityColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (kind == RowKind::Total)
            return m_totalFont;
        if (kind == RowKind::Part && m_list.parts()[size_t(itemOf(index))].struckOut()) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        if (kind == RowKind::Unsplit) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return QVariant();
    case Qt::ForegroundRole:
        if (kind == RowKind::Unsplit || (kind == RowKind::Part && m_list.parts()[size_t(itemOf(index))].struckOut()))
            return QColor(0xCC, 0x00, 0x00);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    //: The order list's columns: each document, and how many of it are needed each month.
    return section == DocumentColumn ? tr("Document") : tr("Per month");
}

Qt::ItemFlags OrderListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
