// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStyledItemDelegate>
#include <functional>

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
    // How far in from its leading edge a cell is drawn (a tree's rows below the top level);
    // none unless set.
    void setCellIndent(std::function<int(const QModelIndex &)> fn) { m_indent = std::move(fn); }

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
    std::function<int(const QModelIndex &)> m_indent;
    int m_minimumHeight = 0;
    bool m_wrapAnywhere = false;
    bool m_heightFitsBold = false;
    QList<int> m_digitsOnly;
};
