// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/OrderList.h"

#include <QAbstractItemModel>
#include <QFont>

// The order list as a two-column tree: "Document" and "Per month". Row 0 is the total, then
// one row per document, each with its patient types' parts as child rows, then one row per
// patient type whose total is not split into documents. Texts are made as rows are shown;
// nothing is copied from the list.
class OrderListModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column { DocumentColumn = 0, QuantityColumn = 1 };
    // What a row is.
    enum class RowKind { Total, Document, Part, Unsplit };

    explicit OrderListModel(QObject *parent = nullptr);

    // Shows another list; the view starts again with every row closed.
    void setOrderList(OrderList list);
    const OrderList &orderList() const { return m_list; }

    RowKind rowKind(const QModelIndex &index) const;
    // A cell's text as the view shows it, numbers in the locale's digits; plainDigits gives
    // the counts in 0–9 instead, as they are copied.
    QString text(const QModelIndex &index, bool plainDigits = false) const;
    // The text of a cell in a row given by kind and position, without a model index: the
    // same as text(). item is the line, part or unsplit type; ignored for the total.
    QString cellText(RowKind kind, qsizetype item, int column, bool plainDigits = false) const;
    // The note on a cell, empty for most: why a count is struck out or stands on its own.
    QString note(RowKind kind, qsizetype item) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    using QObject::parent; // the model's owner, as QObject has it
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // The line, part or unsplit type of a row.
    qsizetype itemOf(const QModelIndex &index) const;

    OrderList m_list;
    QFont m_totalFont;
};
