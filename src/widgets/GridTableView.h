// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/GridItemDelegate.h"
#include "widgets/GridModel.h"
#include "widgets/GridColumn.h"
#include "core/StrUtil.h"

#include <QLabel>
#include <QTableView>

#include <vector>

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
    void showEvent(QShowEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Sums the footer's column anew.
    void updateFooterText();
    // Brings the sum up to date with changed cells, row by row.
    void footerCellsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    qint64 footerValue(int record) const;
    void showFooterSum();
    void placeFooter();
    // Gives the footer its room below the rows, and puts it there.
    void keepFooterRoom();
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
    // Whether the view has been shown; before, whether it has a layout of its headers and
    // scroll bars to catch up on when it is.
    bool m_shown = false;
    bool m_geometriesPending = false;
    FooterValue m_footerValue = nullptr;
    // What each record adds to the footer, and their sum, kept as cells change.
    std::vector<qint64> m_footerValues;
    WholeNumberSum m_footerSum;
};
