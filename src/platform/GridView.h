#pragma once

#include "GridModel.h"
#include "StrUtil.h"

#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <QValidator>

#include <functional>

class QTextLayout;

// A numeric format pattern: text in single or double quotes is copied, each "#" is a digit
// place that prints no leading zero, "0" a digit place that does, and "," groups the digits
// as the locale does, with its separator. Digits and minus sign are the locale's. A value of
// 0 under "###" prints no digits at all.
QString formatNumberPattern(const QString &pattern, qint64 value, const QLocale &locale = QLocale());

// The height of a grid row of one line of text in a font.
int standardRowHeight(const QFontMetrics &metrics);

// Lays the text out in lines of the width, breaking inside a word only where a word is
// wider than a line, aligned as asked and mirrored right to left; returns the lines'
// height. The grids and the printed report wrap their texts alike.
qreal layOutWrapped(QTextLayout &layout, qreal width, Qt::LayoutDirection direction,
                    Qt::Alignment alignment = Qt::AlignLeft);

// A named style of the grids: font, text colour and background.
class GridStyle : public QObject
{
    Q_OBJECT
public:
    explicit GridStyle(const QString &name, QObject *parent = nullptr);
    std::optional<QFont> font;
    QColor textColor;
    QColor color;
    // Puts this style's settings into a column's content style.
    void applyTo(GridColumnFormat &format) const;
};

// A named column of a grid view; its index is the model column.
class GridColumn : public QObject
{
    Q_OBJECT
public:
    GridColumn(const QString &name, int index, GridValueType type, QObject *parent);
    int index() const { return m_index; }
    GridValueType valueType() const { return m_type; }

private:
    int m_index;
    GridValueType m_type;
};

// Accepts digits only, 0–9 or the locale's, which it turns into 0–9; the empty text is
// allowed and empties the cell.
class DigitsValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// Draws and edits the cells of our grids: digit-only editors for count columns, and a
// custom-draw hook that may change a cell's look before the cell is drawn.
class GridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using CustomDraw = std::function<void(QStyleOptionViewItem &option, const QModelIndex &index)>;
    using QStyledItemDelegate::QStyledItemDelegate;

    void setCustomDraw(CustomDraw fn) { m_customDraw = std::move(fn); }
    void setDigitsOnly(int column, bool on);
    bool isDigitsOnly(int column) const { return m_digitsOnly.contains(column); }
    // The options a cell is drawn with, after the custom-draw hook.
    QStyleOptionViewItem cellOption(const QStyleOptionViewItem &base, const QModelIndex &index) const;
    void setCellHeightHook(std::function<void(const QModelIndex &, int &)> fn) { m_cellHeight = std::move(fn); }
    // No row is lower than this.
    void setMinimumRowHeight(int height) { m_minimumHeight = height; }
    // Gives rows a height without measuring their text: a result above 0 is the height.
    void setFixedRowHeight(std::function<int(const QModelIndex &)> fn) { m_fixedHeight = std::move(fn); }
    // Word-wrapped cells break a word that is wider than the cell instead of eliding it,
    // and their height hint is that of the text laid out in the width of option.rect.
    void setWrapAnywhere(bool on) { m_wrapAnywhere = on; }
    // Wrapped cells are as tall as their text needs in regular and in bold weight, so that
    // a cell the custom-draw hook makes bold keeps the height it had.
    void setHeightFitsBold(bool on) { m_heightFitsBold = on; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    bool wrapsAnywhere(const QStyleOptionViewItem &option) const;

    CustomDraw m_customDraw;
    std::function<void(const QModelIndex &, int &)> m_cellHeight;
    std::function<int(const QModelIndex &)> m_fixedHeight;
    int m_minimumHeight = 0;
    bool m_wrapAnywhere = false;
    bool m_heightFitsBold = false;
    QList<int> m_digitsOnly;
};

struct GridColumnDef
{
    QString name;       // the column's object name
    GridColumnFormat format;
    int width = 64;
    bool digitsOnly = false;
};

// A table view over one level of records, with an optional footer summary. Its footer is
// a child label named after the view with the suffix "Footer". Rows are made by the
// program only; the user edits cells but cannot insert or delete rows.
class GridTableView : public QTableView
{
    Q_OBJECT
public:
    explicit GridTableView(QWidget *parent = nullptr);

    // Creates the model and one named GridColumn per column.
    void setColumns(const std::vector<GridColumnDef> &columns);
    GridModel *gridModel() const { return m_model; }
    GridColumn *column(int index) const { return m_columns.value(index); }

    int recordCount() const { return m_model->records().recordCount(); }
    void setRecordCount(int count) { m_model->records().setRecordCount(count); }
    int appendRecord() { return m_model->records().appendRecord(); }
    QVariant value(int record, int column) const { return m_model->records().value(record, column); }
    void setValue(int record, int column, const QVariant &v) { m_model->records().setValue(record, column, v); }
    void beginUpdate() { m_model->beginUpdate(); }
    void endUpdate() { m_model->endUpdate(); }

    // How a cell counts in the footer's sum.
    using FooterValue = qint64 (*)(const QVariant &cell);
    // Shows the sum of a column in the footer, formatted with a numeric pattern. Each cell
    // counts as value reads it; by default as the whole number it holds, an empty cell as 0.
    // The sum stops at the ends of the 64-bit range.
    void setFooterSummary(int column, const QString &pattern, FooterValue value = nullptr);
    QLabel *footer() const { return m_footer; }

    void setCustomDrawCell(GridItemDelegate::CustomDraw fn);
    GridItemDelegate *gridDelegate() const { return m_delegate; }
    // The options the cell is drawn with, for checking its look.
    QStyleOptionViewItem cellOption(int record, int column) const;

    // Ends an open cell edit, keeping what was typed.
    void postEdit();
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

    // Rows grow to fit their wrapped text. They are measured as they come into view, not
    // all at once, so that a list of many rows opens without laying out every row.
    void setRowsFitText(bool on);
    // The column gives up width while the view is narrower than the columns, such as while
    // the vertical scroll bar shows, so that no horizontal scroll bar is needed; it never
    // grows past the width it had when this was set.
    void setFitColumn(int column);
    // Scrolls a record into view, its row and the rows shown around it measured first.
    // Stepping through the records one by one measures rows ahead in batches, so that a
    // step costs the same at any place in a list of any length.
    void showRecord(int record);
    // Measures the rows in view that are not measured yet.
    void measureShownRows() { measureRows(0); }
    // Measures a row again, for example after its font changed.
    void remeasureRow(int record);

protected:
    void updateGeometries() override;
    bool viewportEvent(QEvent *event) override;
    int sizeHintForRow(int row) const override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Sums the footer's column anew.
    void updateFooterText();
    // Brings the sum up to date with changed cells, row by row.
    void footerCellsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    qint64 footerValue(int record) const;
    void showFooterSum();
    void placeFooter();
    void fitHeaderHeight();
    // A standard row's height, from the grid's font.
    void fitStandardRowHeight();
    void forgetRowHeights();
    // Rows first..last are measured again when shown, keeping their heights until then.
    void markRowHeightsStale(int first, int last);
    void fitColumn();
    // Measures the rows in view that are not measured yet, and with them the unmeasured
    // rows up to around rows above and below the view.
    void measureRows(int around);
    // The height a row's cells ask for, within the header's bounds.
    int fittedRowHeight(int row) const;
    // Gives rows their new heights: one by one when they are few, otherwise in one pass
    // over the header, since each single resize costs a pass over every row's position.
    void applyRowHeights(const std::vector<std::pair<int, int>> &heights);

    GridModel *m_model = nullptr;
    GridItemDelegate *m_delegate;
    QList<GridColumn *> m_columns;
    QLabel *m_footer = nullptr;
    int m_footerColumn = -1;
    QString m_footerPattern;
    bool m_rowsFitText = false;
    int m_fitColumn = -1;
    int m_fitColumnWidth = 0;
    // Each row's measured height; 0 where the row was never measured, and the height
    // negated where the row changed since it was measured.
    std::vector<int> m_rowHeights;
    // While set, the header's pass takes the rows' heights from m_rowHeights.
    bool m_applyingHeights = false;
    FooterValue m_footerValue = nullptr;
    // What each record adds to the footer, and their sum, kept as cells change.
    std::vector<qint64> m_footerValues;
    WholeNumberSum m_footerSum;
};

// A tree view over a grid model with several levels: each record's detail records are its
// children. Rows can be given extra height through a cell-height hook.
//
// Rows below the top level have one standard height. Top-level rows are measured once each,
// in the width they are drawn in, and remembered until their data or their width changes.
// The height of all rows shown is a sum kept up to date as rows are filled, opened and
// closed, so that nothing measures every row of a long report.
class GridTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit GridTreeView(QWidget *parent = nullptr);

    void setGridModel(GridModel *model);
    GridModel *gridModel() const { return m_model; }

    void setCustomDrawCell(GridItemDelegate::CustomDraw fn);
    // Called with a cell and the height the view computed for it; may change the height.
    using CellHeight = std::function<void(const QModelIndex &index, int &height)>;
    void setCellHeightHook(CellHeight fn);
    GridItemDelegate *gridDelegate() const { return m_delegate; }
    QStyleOptionViewItem cellOption(const QModelIndex &index) const;

    // The laid-out height of the row of index, without its expanded children.
    int rowHeightOf(const QModelIndex &index) const { return rowHeight(index); }

    // The height of every row below the top level.
    void setStandardRowHeight(int height);
    int standardRowHeight() const { return m_standard; }
    // The height of all rows the view shows, top to bottom, open detail rows included.
    qint64 contentHeight() const;

    // Runs a change of the view's size or scroll bars during which the columns may pass
    // through other widths. The rows keep their heights meanwhile, and are measured again
    // afterwards only when the columns end in other widths than they were measured in.
    void keepRowHeightsWhile(const std::function<void()> &change);

    // Opens every row that has detail rows, on every level.
    void expandAll();
    // Closes the top-level rows only; the rows below keep their open state for the next
    // time their top-level row is opened.
    void collapseTopLevel();
    // True from expandAll() until a row is closed (collapseAll() too reports each row it
    // closes) or rows are added or reset: every row that has detail rows is open, so that no row
    // needs to be asked. False says nothing.
    bool allExpanded() const { return m_allExpanded; }
    void setFirstColumnSpanned(int row, const QModelIndex &parent, bool span);

Q_SIGNALS:
    // The height of all rows shown changed (or may have: rows were re-measured).
    void contentHeightChanged();

private:
    // The height a row gets without measuring its text, or 0 when it must be measured.
    int knownRowHeight(const QModelIndex &index) const;
    int measureTopRow(int row) const;
    // The height of the rows under index while it is open (the rows under its children
    // counted only where they are open).
    qint64 openHeight(const QModelIndex &index) const;
    void invalidateHeights();
    // The widths of the columns, which the top-level rows are measured in.
    std::vector<int> measuringWidths() const;
    // A column changed its width: the rows are measured again unless the columns are as
    // wide as they were measured in, or a change in progress keeps the heights.
    void columnResized(int column, int newWidth);
    void rowOpened(const QModelIndex &index, bool open);

    GridModel *m_model = nullptr;
    GridItemDelegate *m_delegate;
    int m_standard = 0;
    bool m_bulk = false;
    mutable bool m_measuring = false;
    // Filled lazily: top-level row heights, each top row's open height, and the sums.
    mutable bool m_heightsValid = false;
    mutable std::vector<int> m_topHeight;
    mutable std::vector<qint64> m_topOpenHeight;
    mutable qint64 m_contentHeight = 0;
    mutable std::vector<int> m_measuredWidths;
    mutable std::vector<int> m_columnWidths; // as the header last told them
    int m_keepingHeights = 0;
    bool m_allExpanded = false;
};
