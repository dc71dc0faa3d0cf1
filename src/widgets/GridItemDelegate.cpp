// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GridItemDelegate.h"

#include "widgets/DigitsValidator.h"
#include "widgets/ShortcutKeyFilter.h"
#include "widgets/TextWrap.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

// Draws, measures and edits grid cells on top of QStyledItemDelegate. initStyleOption fills a
// cell's option from the index and then lets the custom-draw hook change it; paint, sizeHint and
// cellOption work from an option prepared that way. Where wrapsAnywhere holds, paint and sizeHint
// lay the text out themselves through layOutWrapped, and otherwise the style does the work. The
// indent, fixed-height and cell-height hooks are optional and skipped while unset. createEditor
// uses only the list of digit-only columns and the cell's font.
void GridItemDelegate::setDigitsOnly(int column, bool on)
{
    // Removing first keeps a column in the list at most once, however often it is switched on.
    m_digitsOnly.removeAll(column);
    if (on)
        m_digitsOnly.append(column);
}

// Only a QLineEdit is adapted; another kind of editor, or none, is returned as the base class gave
// it.
QWidget *GridItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (m_digitsOnly.contains(index.column())) {
            // The line edit is the validator's parent, so both are destroyed together.
            line->setValidator(new DigitsValidator(line));
            // Eighteen nines stay below the 64-bit limit of about 9.22 × 10^18; nineteen digits
            // could pass it.
            line->setMaxLength(18); // any count typed fits a 64-bit cell
            ShortcutKeyFilter::install(line);
        }
        if (const QVariant font = index.data(Qt::FontRole); font.isValid())
            line->setFont(font.value<QFont>());
    }
    return editor;
}

// The hook runs after the base class, so what it sets is not overwritten from the index.
void GridItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_customDraw)
        m_customDraw(*option, index);
}

namespace {

int textMargin(const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

} // namespace

// Needs an option that initStyleOption has filled, since the features and the text are set there.
bool GridItemDelegate::wrapsAnywhere(const QStyleOptionViewItem &option) const
{
    return m_wrapAnywhere && (option.features & QStyleOptionViewItem::WrapText)
           && (option.features & QStyleOptionViewItem::HasDisplay) && !option.text.isEmpty();
}

void GridItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &cell, const QModelIndex &index) const
{
    QStyleOptionViewItem option = cell;
    // The indent is taken from the leading edge: with 16, a cell from x = 100 starts at 116, or
    // ends 16 earlier in a right-to-left layout.
    if (const int indent = m_indent ? m_indent(index) : 0; indent > 0) {
        if (option.direction == Qt::RightToLeft)
            option.rect.setRight(option.rect.right() - indent);
        else
            option.rect.setLeft(option.rect.left() + indent);
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!wrapsAnywhere(opt)) {
        // The base class gets the option without the index's data because it calls initStyleOption
        // itself. The custom-draw hook thus runs twice for such a cell and must give the same
        // result each time.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const int margin = textMargin(opt);
    // Asked for while opt still has its text, because the style's layout depends on the option's
    // features.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margin, 0, -margin, 0);
    const QString text = opt.text;
    // The style draws the cell without its text: background, selection, focus.
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active)  ? QPalette::Normal
                                                                             : QPalette::Inactive;
    QTextLayout layout(text, opt.font, painter->device());
    const qreal height = layOutWrapped(layout, textRect.width(), opt.direction, opt.displayAlignment);
    qreal top = textRect.top();
    // Text of height 24 in a rect of 40 starts 8 down; text of height 60 starts 10 above it, and
    // the clip below cuts both ends.
    if (opt.displayAlignment & Qt::AlignVCenter)
        top += (textRect.height() - height) / 2;
    else if (opt.displayAlignment & Qt::AlignBottom)
        top += textRect.height() - height;
    // The view paints other cells with the same painter, so the clip and the pen must not outlast
    // this one.
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(textRect.left(), top));
    painter->restore();
}

QSize GridItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Rows of a standard height skip the text layout, which matters for long reports.
    if (m_fixedHeight) {
        // A fixed height is returned at once: neither the minimum height nor the cell-height hook
        // is applied to it.
        if (const int h = m_fixedHeight(index); h > 0)
            return QSize(option.rect.width(), h);
    }
    QSize size;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (wrapsAnywhere(opt) && option.rect.width() > 0) {
        // The text is laid out in the width the cell is drawn in.
        const qreal width = option.rect.width() - 2 * textMargin(opt);
        QTextLayout layout(opt.text, opt.font);
        qreal height = layOutWrapped(layout, width, opt.direction, opt.displayAlignment);
        if (m_heightFitsBold) {
            QFont other = opt.font;
            other.setBold(!other.bold());
            QTextLayout otherLayout(opt.text, other);
            height = std::max(height, layOutWrapped(otherLayout, width, opt.direction, opt.displayAlignment));
        }
        size = QSize(option.rect.width(), int(std::ceil(height)) + RowPadding);
    } else {
        // As QStyledItemDelegate::sizeHint measures, from the option already taken from the
        // index rather than another one, which matters for long reports.
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        if (const QVariant hint = index.data(Qt::SizeHintRole); hint.isValid())
            size = qvariant_cast<QSize>(hint);
        else
            size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), option.widget);
        // Without wrapping, the weight does not change the number of lines, so the second
        // measurement is skipped.
        if (m_heightFitsBold && (opt.features & QStyleOptionViewItem::WrapText) && !opt.text.isEmpty()) {
            QStyleOptionViewItem other = opt;
            other.font.setBold(!opt.font.bold());
            // The option carries its metrics apart from its font, so changing the font alone would
            // leave the old ones.
            other.fontMetrics = QFontMetrics(other.font);
            size.setHeight(std::max(size.height(), style->sizeFromContents(QStyle::CT_ItemViewItem, &other, QSize(), option.widget).height()));
        }
    }
    // The minimum comes before the hook, so the hook sees the raised height and has the last word,
    // even for a lower one.
    size.setHeight(std::max(size.height(), m_minimumHeight));
    if (m_cellHeight) {
        int h = size.height();
        m_cellHeight(index, h);
        size.setHeight(h);
    }
    return size;
}

QStyleOptionViewItem GridItemDelegate::cellOption(const QStyleOptionViewItem &base, const QModelIndex &index) const
{
    QStyleOptionViewItem option = base;
    initStyleOption(&option, index);
    return option;
}
