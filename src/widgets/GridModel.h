// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The value type of a grid column. Text stays text; an integer column turns text that
// holds a whole number into that number ("007" becomes 7) and keeps any other text as it
// stands ("1e9"), for its column to show as no number (see valueNote).
enum class GridValueType { Text, Integer };

struct GridColumnFormat
{
    // Every member has a default, so that a format names only what it sets:
    // GridColumnFormat{.type = GridValueType::Integer, .editable = true}.
    QString caption = {};
    GridValueType type = GridValueType::Text;
    bool editable = false;
    Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The content style: unset parts take the view's own look.
    std::optional<QFont> font = {};
    QColor textColor = {};
    QColor background = {};
    // A note on a value that does not mean what it seems to (empty for the others): the
    // cell shows it as its tooltip and strikes its text through.
    std::function<QString(const QVariant &)> valueNote = {};
};

class GridModel;

// The records of one level: those of a table view, or the detail records under one record
// of the level above. Each record holds one value per column of its level.
class GridRecordSet
{
public:
    int recordCount() const { return m_count; }
    // Growing appends empty records; shrinking removes records with their detail data.
    void setRecordCount(int count);
    // Appends an empty record and returns its index.
    int appendRecord();
    // Makes room for count records, which are then appended without moving those before.
    void reserve(int count);
    // Places an empty record at pos; the records from there on move down with their details.
    void insertRecord(int pos);

    // The cell's value in the column's type, or a null QVariant for an empty cell. An empty
    // cell of a top-level column with a source shows what the source gives.
    QVariant value(int record, int column) const;
    // Stores the value converted to the column's type; a null value empties the cell.
    void setValue(int record, int column, QVariant value);
    // The stored cell, without a copy, and without what a column source gives; record and
    // column must be in range.
    const QVariant &cell(int record, int column) const
    {
        return m_values[size_t(record) * size_t(m_columns) + size_t(column)];
    }

    // The record's detail records on the level below, created empty on first request.
    GridRecordSet &detail(int record);
    // The record's detail records, or nullptr when none were ever requested.
    const GridRecordSet *findDetail(int record) const;

    int level() const { return m_level; }
    int columnCount() const { return m_columns; }
    GridModel *model() const { return m_model; }
    const GridRecordSet *parentSet() const { return m_parent; }
    int parentRecord() const { return m_parentRecord; }

private:
    friend class GridModel;
    GridRecordSet(GridModel *model, int level, GridRecordSet *parent, int parentRecord);
    // Gives this set and every set below it to the model.
    void moveTo(GridModel *model);
    void checkRecord(int record) const;
    void checkCell(int record, int column) const;

    GridModel *m_model;
    int m_level;
    GridRecordSet *m_parent;
    int m_parentRecord;
    int m_columns;
    int m_count = 0;
    std::vector<QVariant> m_values; // record-major
    std::vector<std::unique_ptr<GridRecordSet>> m_details; // only on levels with a level below
};

// The data of a grid: one or more levels of records, as a Qt item model. Level 0 records
// are the top-level rows; each record's detail records are its children. Cell values are
// in Qt::EditRole, their texts in Qt::DisplayRole.
//
// Changes made between beginUpdate and endUpdate reach the views once, at the end: one
// reset when records were added or removed, otherwise one dataChanged per record set.
// dataControllerChanged is emitted once per batch (or per change outside a batch).
class GridModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // One list of columns per level, from the top.
    explicit GridModel(std::vector<std::vector<GridColumnFormat>> levels, QObject *parent = nullptr);
    ~GridModel() override;

    GridRecordSet &records() { return *m_root; }
    const GridRecordSet &records() const { return *m_root; }
    int levelCount() const { return int(m_levels.size()); }
    const GridColumnFormat &column(int level, int column) const { return m_levels[level][column]; }
    // The columns of every level, from the top: a model made of them holds records alike.
    const std::vector<std::vector<GridColumnFormat>> &levels() const { return m_levels; }
    // Exchanges the records of the two models, whose levels have the same columns: records
    // can be filled in a model that no view shows, then shown at once. The views of both see
    // a reset.
    void swapRecords(GridModel &other);

    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_lock > 0; }

    // Gives the empty cells of a top-level column their values when they are read, from
    // the record's number: a long list of values that are already held elsewhere is not
    // copied into the grid. The source's values must be of the column's type and must not
    // change while the source is set.
    using ColumnSource = std::function<QVariant(int record)>;
    void setColumnSource(int column, ColumnSource source);

    // The index of a cell of any record set of this model.
    QModelIndex indexOf(const GridRecordSet &set, int record, int column) const;
    // The record set that holds the row of index (the top-level set for an invalid index).
    const GridRecordSet *recordSetOf(const QModelIndex &index) const;
    // The level of the row of index, from 0 at the top.
    int levelOf(const QModelIndex &index) const { return recordSetOf(index)->level(); }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    using QObject::parent; // the model's owner, as QObject has it
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The value as the column type holds it.
    static QVariant convert(const QVariant &value, GridValueType type);
    // The text of a cell value, numbers in the digits 0–9 as they are read back.
    static QString displayText(const QVariant &value);
    // A value as the user reads it: like displayText, but numbers in the default locale's
    // digits (without group separators).
    static QString shownText(const QVariant &value);

Q_SIGNALS:
    // The data changed: a value written, or records added or removed.
    void dataControllerChanged();
    // The user changed the value of a cell through an editor.
    void cellEdited(const QModelIndex &index);

private:
    friend class GridRecordSet;
    void structureChanging();
    void valueChanged(GridRecordSet *set, int record, int column);
    GridRecordSet *setForParent(const QModelIndex &parent) const;

    // What a record set's cell reads as: its stored value, or the column source's.
    QVariant cellValue(const GridRecordSet &set, int record, int column) const;

    std::vector<std::vector<GridColumnFormat>> m_levels;
    std::vector<ColumnSource> m_sources; // per top-level column; empty where there is none
    std::unique_ptr<GridRecordSet> m_root;
    int m_lock = 0;
    bool m_resetting = false;
    bool m_changed = false;
    struct Dirty {
        int firstRecord, lastRecord, firstColumn, lastColumn;
    };
    QHash<GridRecordSet *, Dirty> m_dirty;
};
