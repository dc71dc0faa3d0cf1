#include "GridView.h"

#include "LocaleNumbers.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QFocusEvent>
#include <QtNumeric>
#include <QTextLayout>

#include <cmath>

QString formatNumberPattern(const QString &pattern, qint64 value, const QLocale &locale)
{
    QString prefix, suffix;
    int zeros = 0;
    bool grouping = false;
    bool inDigits = false, afterDigits = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const QString literal = pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            (afterDigits || inDigits ? suffix : prefix) += literal;
            i = end < 0 ? pattern.size() : end;
            if (inDigits) {
                inDigits = false;
                afterDigits = true;
            }
        } else if (!afterDigits && (c == u'#' || c == u'0' || c == u',')) {
            inDigits = true;
            if (c == u'0')
                ++zeros;
            else if (c == u',')
                grouping = true;
        } else {
            if (inDigits) {
                inDigits = false;
                afterDigits = true;
            }
            (afterDigits ? suffix : prefix) += c;
        }
    }

    // The digits are the locale's, grouped the locale's way (three by three, or as in
    // "12,34,567"); the magnitude of the most negative value does not fit a signed number.
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QLocale digitLocale = locale;
    digitLocale.setNumberOptions(grouping ? locale.numberOptions() & ~QLocale::NumberOptions(QLocale::OmitGroupSeparator)
                                          : locale.numberOptions() | QLocale::OmitGroupSeparator);
    QString digits = magnitude == 0 ? QString() : digitLocale.toString(magnitude);
    const int shown = magnitude == 0 ? 0 : int(QString::number(magnitude).size());
    if (shown < zeros) {
        QString pad;
        for (int i = shown; i < zeros; ++i)
            pad += locale.zeroDigit();
        digits.prepend(pad);
    }
    return prefix + (negative && !digits.isEmpty() ? locale.negativeSign() : QString()) + digits + suffix;
}

int standardRowHeight(const QFontMetrics &metrics)
{
    return metrics.height() + 6;
}


GridStyle::GridStyle(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

void GridStyle::applyTo(GridColumnFormat &format) const
{
    if (font)
        format.font = font;
    if (textColor.isValid())
        format.textColor = textColor;
    if (color.isValid())
        format.background = color;
}

GridColumn::GridColumn(const QString &name, int index, GridValueType type, QObject *parent)
    : QObject(parent), m_index(index), m_type(type)
{
    setObjectName(name);
}

QValidator::State DigitsValidator::validate(QString &input, int &) const
{
    // The locale's own digits are typed as well as 0–9; the cell keeps 0–9.
    input = asciiDigits(input, locale());
    for (QChar c : input) {
        if (c < u'0' || c > u'9')
            return Invalid;
    }
    return Acceptable;
}

void GridItemDelegate::setDigitsOnly(int column, bool on)
{
    m_digitsOnly.removeAll(column);
    if (on)
        m_digitsOnly.append(column);
}

QWidget *GridItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (m_digitsOnly.contains(index.column())) {
            line->setValidator(new DigitsValidator(line));
            line->setMaxLength(18); // any count typed fits a 64-bit cell
        }
        if (const QVariant font = index.data(Qt::FontRole); font.isValid())
            line->setFont(font.value<QFont>());
    }
    return editor;
}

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

// A standard row of one line is the font's height and 6 pixels.
constexpr int VerticalPadding = 6;

} // namespace

qreal layOutWrapped(QTextLayout &layout, qreal width, Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    // A text layout does not mirror its alignment by itself.
    option.setAlignment(QStyle::visualAlignment(direction, alignment));
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

bool GridItemDelegate::wrapsAnywhere(const QStyleOptionViewItem &option) const
{
    return m_wrapAnywhere && (option.features & QStyleOptionViewItem::WrapText)
           && (option.features & QStyleOptionViewItem::HasDisplay) && !option.text.isEmpty();
}

void GridItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!wrapsAnywhere(opt)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const int margin = textMargin(opt);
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
    if (opt.displayAlignment & Qt::AlignVCenter)
        top += (textRect.height() - height) / 2;
    else if (opt.displayAlignment & Qt::AlignBottom)
        top += textRect.height() - height;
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
        size = QSize(option.rect.width(), int(std::ceil(height)) + VerticalPadding);
    } else {
        size = QStyledItemDelegate::sizeHint(option, index);
        if (m_heightFitsBold && (opt.features & QStyleOptionViewItem::WrapText) && !opt.text.isEmpty()) {
            QStyleOptionViewItem other = opt;
            other.font.setBold(!opt.font.bold());
            other.fontMetrics = QFontMetrics(other.font);
            const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
            size.setHeight(std::max(size.height(), style->sizeFromContents(QStyle::CT_ItemViewItem, &other, QSize(), option.widget).height()));
        }
    }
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

GridTableView::GridTableView(QWidget *parent)
    : QTableView(parent), m_delegate(new GridItemDelegate(this))
{
    setItemDelegate(m_delegate);
    setShowGrid(false);
    // The header beside the rows is hidden: the rows' heights come from their cells alone
    // (the model's rows ask their header for no room).
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitStandardRowHeight();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Tab and Shift+Tab leave the grid; the arrow keys move inside it.
    setTabKeyNavigation(false);
    // Captions wrap and the header grows to fit them.
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridTableView::fitHeaderHeight);
    horizontalHeader()->installEventFilter(this);
    // Text wraps anew in a column of another width: the rows keep their heights until they
    // are measured again where they are shown.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { markRowHeightsStale(0, int(m_rowHeights.size()) - 1); });
}

void GridTableView::setColumns(const std::vector<GridColumnDef> &columns)
{
    std::vector<GridColumnFormat> formats;
    for (const GridColumnDef &c : columns)
        formats.push_back(c.format);
    auto *model = new GridModel({formats}, this);
    setModel(model);
    delete m_model;
    m_model = model;
    qDeleteAll(m_columns);
    m_columns.clear();
    for (int i = 0; i < int(columns.size()); ++i) {
        m_columns.append(new GridColumn(columns[i].name, i, columns[i].format.type, this));
        setColumnWidth(i, columns[i].width);
        m_delegate->setDigitsOnly(i, columns[i].digitsOnly);
    }
    connect(m_model, &QAbstractItemModel::dataChanged, this, &GridTableView::footerCellsChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridTableView::updateFooterText);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridTableView::forgetRowHeights);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &GridTableView::forgetRowHeights);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &GridTableView::forgetRowHeights);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) { markRowHeightsStale(from.row(), to.row()); });
    fitHeaderHeight();
}

void GridTableView::setRowsFitText(bool on)
{
    m_rowsFitText = on;
    setWordWrap(on);
    forgetRowHeights();
}

void GridTableView::forgetRowHeights()
{
    if (!m_rowsFitText || !m_model)
        return;
    // Inserted rows take the standard height until they are shown; rows measured before
    // keep their height, but are measured again when shown, since their text may differ.
    m_rowHeights.assign(size_t(m_model->rowCount()), 0);
    viewport()->update();
}

void GridTableView::markRowHeightsStale(int first, int last)
{
    if (!m_rowsFitText)
        return;
    // A changed row keeps its height until it is measured again where it is shown.
    for (int r = std::max(0, first); r <= last && r < int(m_rowHeights.size()); ++r)
        m_rowHeights[size_t(r)] = -std::abs(m_rowHeights[size_t(r)]);
    viewport()->update();
}

int GridTableView::fittedRowHeight(int row) const
{
    const QHeaderView *header = verticalHeader();
    return std::clamp(QTableView::sizeHintForRow(row), header->minimumSectionSize(), header->maximumSectionSize());
}

int GridTableView::sizeHintForRow(int row) const
{
    if (!m_applyingHeights)
        return QTableView::sizeHintForRow(row);
    const int measured = size_t(row) < m_rowHeights.size() ? m_rowHeights[size_t(row)] : 0;
    return measured > 0 ? measured : rowHeight(row);
}

void GridTableView::applyRowHeights(const std::vector<std::pair<int, int>> &heights)
{
    // A single resize costs about a hundredth of the whole pass.
    constexpr size_t OneByOne = 100;
    QHeaderView *header = verticalHeader();
    if (heights.size() <= OneByOne) {
        for (const auto &[row, height] : heights)
            header->resizeSection(row, height);
        return;
    }
    m_applyingHeights = true;
    const auto restore = qScopeGuard([this] { m_applyingHeights = false; });
    header->resizeSections(QHeaderView::ResizeToContents);
}

void GridTableView::measureRows(int around)
{
    if (!m_rowsFitText || !m_model)
        return;
    const int rows = m_model->rowCount();
    m_rowHeights.resize(size_t(rows), 0);
    bool resized = false;
    // Measured rows move the rows below them, so the rows in view are looked up again
    // until every one of them is measured.
    for (;;) {
        const int first = std::max(0, rowAt(0));
        int last = rowAt(viewport()->height() - 1);
        if (last < 0)
            last = rows - 1;
        bool stale = false, unseen = false;
        for (int r = first; r <= last; ++r) {
            stale |= m_rowHeights[size_t(r)] < 0;
            unseen |= m_rowHeights[size_t(r)] == 0;
        }
        if (!stale && !unseen)
            break;
        // Rows measured before and changed since are measured again where they are shown;
        // the first row never measured brings the next batch.
        const int reach = unseen ? around : 0;
        std::vector<std::pair<int, int>> changed;
        for (int row = std::max(0, first - reach), end = std::min(rows - 1, last + reach); row <= end; ++row) {
            if (m_rowHeights[size_t(row)] > 0)
                continue;
            const int height = fittedRowHeight(row);
            m_rowHeights[size_t(row)] = height;
            if (height != rowHeight(row))
                changed.emplace_back(row, height);
        }
        applyRowHeights(changed);
        resized |= !changed.empty();
    }
    // The scroll range follows at once, not after the view's own deferred update. (Laying
    // the view out moves its footer's room, so it is done only when a height changed: on a
    // paint, it would make the view paint again.)
    if (resized)
        updateGeometries();
}

void GridTableView::remeasureRow(int record)
{
    if (record < 0 || !m_model || record >= m_model->rowCount())
        return;
    const int height = fittedRowHeight(record);
    if (m_rowsFitText) {
        m_rowHeights.resize(size_t(m_model->rowCount()), 0);
        m_rowHeights[size_t(record)] = height;
    }
    if (height != rowHeight(record)) {
        verticalHeader()->resizeSection(record, height);
        updateGeometries();
    }
}

void GridTableView::showRecord(int record)
{
    if (record < 0 || !m_model || record >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(record, 0);
    if (!m_rowsFitText)
        remeasureRow(record);
    // When the list scrolls, rows are measured ahead in batches that grow with the list:
    // each batch costs a pass over the header, shared by the steps it serves. A record
    // already in view measures only the rows shown, as the list's opening does.
    const int around = std::clamp(m_model->rowCount() / 256, 64, 4096);
    // Rows measured on the way may push the record down; a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        const int before = rowViewportPosition(record);
        const int offset = verticalOffset();
        scrollTo(index, QAbstractItemView::EnsureVisible);
        measureRows(verticalOffset() != offset ? around : 0);
        if (rowViewportPosition(record) == before)
            break;
    }
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

void GridTableView::paintEvent(QPaintEvent *event)
{
    measureShownRows();
    QTableView::paintEvent(event);
}

void GridTableView::focusInEvent(QFocusEvent *event)
{
    // Entering a grid puts the current cell on the first count column, so that typing a
    // digit edits a count.
    if (!currentIndex().isValid() && m_model && m_model->rowCount() > 0 && event->reason() != Qt::MouseFocusReason) {
        int column = 0;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            if (m_delegate->isDigitsOnly(c)) {
                column = c;
                break;
            }
        }
        selectionModel()->setCurrentIndex(m_model->index(0, column), QItemSelectionModel::ClearAndSelect);
    }
    QTableView::focusInEvent(event);
}

void GridTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab and Shift+Tab in a cell being edited keep what was typed and leave the grid, as
    // they do when no cell is edited.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void GridTableView::fitHeaderHeight()
{
    // A header out of sight is fitted when it is shown, once, not at every column set up.
    QHeaderView *header = horizontalHeader();
    if (!m_model || !header->isVisible())
        return;
    const QFontMetrics fm = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int height = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QString caption = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (caption.isEmpty())
            continue;
        const int width = std::max(1, header->sectionSize(c) - 2 * margin);
        const QRect box = fm.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::TextWordWrap, caption);
        height = std::max(height, box.height() + 2 * margin);
    }
    header->setMinimumHeight(height);
    updateGeometries();
}

void GridTableView::fitStandardRowHeight()
{
    const int standard = standardRowHeight(fontMetrics());
    verticalHeader()->setMinimumSectionSize(standard);
    verticalHeader()->setDefaultSectionSize(standard);
}

void GridTableView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A standard row is one line of the grid's own font, whatever font the grid had when it
    // was made; measured rows are measured again where they are shown.
    if (event->type() == QEvent::FontChange) {
        fitStandardRowHeight();
        forgetRowHeights();
    }
}

bool GridTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader() && event->type() == QEvent::Show)
        fitHeaderHeight();
    return QTableView::eventFilter(watched, event);
}

void GridTableView::setFooterSummary(int column, const QString &pattern, FooterValue value)
{
    m_footerValue = value;
    if (!m_footer) {
        m_footer = new QLabel(this);
        m_footer->setObjectName(objectName() + QStringLiteral("Footer"));
        m_footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_footer->setAutoFillBackground(true);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridTableView::placeFooter);
    }
    m_footerColumn = column;
    m_footerPattern = pattern;
    updateFooterText();
    updateGeometries();
}

qint64 GridTableView::footerValue(int record) const
{
    const QVariant &v = m_model->records().cell(record, m_footerColumn);
    if (v.isNull())
        return 0;
    if (m_footerValue)
        return m_footerValue(v);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : 0;
}

void GridTableView::updateFooterText()
{
    if (!m_footer || !m_model)
        return;
    const int count = m_model->records().recordCount();
    m_footerSum = {};
    m_footerValues.resize(size_t(count));
    for (int r = 0; r < count; ++r) {
        m_footerValues[size_t(r)] = footerValue(r);
        m_footerSum.add(m_footerValues[size_t(r)]);
    }
    showFooterSum();
}

void GridTableView::footerCellsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!m_footer || !m_model || topLeft.parent().isValid() || m_footerColumn < topLeft.column()
        || m_footerColumn > bottomRight.column())
        return;
    if (m_footerValues.size() != size_t(m_model->records().recordCount())) {
        updateFooterText();
        return;
    }
    // Only the changed records are read again, so that a change costs the same however
    // many records the view holds.
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        const qint64 value = footerValue(r);
        m_footerSum.subtract(m_footerValues[size_t(r)]);
        m_footerSum.add(value);
        m_footerValues[size_t(r)] = value;
    }
    showFooterSum();
}

void GridTableView::showFooterSum()
{
    if (m_footerValues.empty())
        m_footer->clear();
    else
        m_footer->setText(formatNumberPattern(m_footerPattern, m_footerSum.clamped()));
}

void GridTableView::setCustomDrawCell(GridItemDelegate::CustomDraw fn)
{
    m_delegate->setCustomDraw(std::move(fn));
}

QStyleOptionViewItem GridTableView::cellOption(int record, int column) const
{
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    return m_delegate->cellOption(base, m_model->index(record, column));
}

void GridTableView::postEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GridTableView::setFitColumn(int column)
{
    m_fitColumn = column;
    m_fitColumnWidth = column >= 0 ? columnWidth(column) : 0;
    fitColumn();
}

void GridTableView::fitColumn()
{
    if (m_fitColumn < 0 || !m_model || m_fitColumn >= m_model->columnCount())
        return;
    int others = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (c != m_fitColumn)
            others += columnWidth(c);
    }
    const int width = std::clamp(viewport()->width() - others, horizontalHeader()->minimumSectionSize(), m_fitColumnWidth);
    if (width != columnWidth(m_fitColumn))
        setColumnWidth(m_fitColumn, width);
}

bool GridTableView::viewportEvent(QEvent *event)
{
    // The viewport narrows and widens as the vertical scroll bar shows and hides.
    if (event->type() == QEvent::Resize)
        fitColumn();
    return QTableView::viewportEvent(event);
}

void GridTableView::updateGeometries()
{
    QTableView::updateGeometries();
    if (!m_footer)
        return;
    const QMargins m = viewportMargins();
    const int h = fontMetrics().height() + 6;
    if (m.bottom() != h)
        setViewportMargins(m.left(), m.top(), m.right(), h);
    placeFooter();
}

void GridTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx)
        placeFooter();
}

void GridTableView::placeFooter()
{
    if (!m_footer || m_footerColumn < 0)
        return;
    // The footer runs the whole width; its text sits under the summed column.
    const QRect vp = viewport()->geometry();
    const int h = viewportMargins().bottom();
    const int right = vp.width() - columnViewportPosition(m_footerColumn) - columnWidth(m_footerColumn);
    m_footer->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), h);
    // The text ends under the summed column and may run left across the whole footer, so
    // that a wide total is never cut.
    m_footer->setContentsMargins(2, 0, qMax(0, right) + 4, 0);
}

GridTreeView::GridTreeView(QWidget *parent)
    : QTreeView(parent), m_delegate(new GridItemDelegate(this))
{
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setWordWrap(true);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    m_delegate->setFixedRowHeight([this](const QModelIndex &index) { return knownRowHeight(index); });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) { rowOpened(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        m_allExpanded = false;
        rowOpened(index, false);
    });
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { columnResized(column, newWidth); });
}

void GridTreeView::setGridModel(GridModel *model)
{
    setModel(model);
    m_model = model;
    m_allExpanded = false;
    invalidateHeights();
    if (!model)
        return;
    // New rows come closed, and a reset closes every row.
    const auto someClosed = [this] { m_allExpanded = false; };
    connect(model, &QAbstractItemModel::modelReset, this, someClosed);
    connect(model, &QAbstractItemModel::layoutChanged, this, someClosed);
    connect(model, &QAbstractItemModel::rowsInserted, this, someClosed);
    // Any change of rows or texts may change the heights; a change of a lower level's text
    // does not, as those rows have the standard height.
    connect(model, &QAbstractItemModel::modelReset, this, &GridTreeView::invalidateHeights);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GridTreeView::invalidateHeights);
    connect(model, &QAbstractItemModel::rowsInserted, this, &GridTreeView::invalidateHeights);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GridTreeView::invalidateHeights);
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft) {
        if (!topLeft.parent().isValid())
            invalidateHeights();
    });
}

void GridTreeView::setCustomDrawCell(GridItemDelegate::CustomDraw fn)
{
    m_delegate->setCustomDraw(std::move(fn));
    invalidateHeights();
}

void GridTreeView::setCellHeightHook(CellHeight fn)
{
    m_delegate->setCellHeightHook(std::move(fn));
    invalidateHeights();
}

QStyleOptionViewItem GridTreeView::cellOption(const QModelIndex &index) const
{
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    return m_delegate->cellOption(base, index);
}

void GridTreeView::setStandardRowHeight(int height)
{
    m_standard = height;
    invalidateHeights();
}

void GridTreeView::setFirstColumnSpanned(int row, const QModelIndex &parent, bool span)
{
    QTreeView::setFirstColumnSpanned(row, parent, span);
    scheduleDelayedItemsLayout();
    if (parent.isValid() || !m_heightsValid || size_t(row) >= m_topHeight.size()) {
        invalidateHeights();
        return;
    }
    // Only this row is measured again.
    m_measuring = true;
    const int height = measureTopRow(row);
    m_measuring = false;
    m_contentHeight += height - m_topHeight[size_t(row)];
    m_topHeight[size_t(row)] = height;
    Q_EMIT contentHeightChanged();
}

int GridTreeView::knownRowHeight(const QModelIndex &index) const
{
    if (index.parent().isValid())
        return m_standard;
    if (m_measuring || !m_model)
        return 0;
    contentHeight(); // measures every top-level row once, when first asked
    const size_t row = size_t(index.row());
    return row < m_topHeight.size() ? m_topHeight[row] : 0;
}

int GridTreeView::measureTopRow(int row) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const bool spanned = isFirstColumnSpanned(row, QModelIndex());
    const int indent = rootIsDecorated() ? indentation() : 0;
    const int columns = spanned ? 1 : m_model->columnCount();
    int height = 0;
    for (int c = 0; c < columns; ++c) {
        if (isColumnHidden(c))
            continue;
        int width = spanned ? header()->length() : columnWidth(c);
        if (c == 0)
            width -= indent; // the expand button's room, left of the first cell
        option.rect = QRect(0, 0, std::max(width, 1), 1);
        height = std::max(height, m_delegate->sizeHint(option, m_model->index(row, c)).height());
    }
    return height;
}

qint64 GridTreeView::openHeight(const QModelIndex &index) const
{
    const int rows = m_model->rowCount(index);
    qint64 height = qint64(rows) * m_standard;
    // Rows of the last level have no rows under them.
    if (m_model->levelOf(index) + 2 < m_model->levelCount()) {
        for (int r = 0; r < rows; ++r) {
            const QModelIndex child = m_model->index(r, 0, index);
            if (isExpanded(child))
                height += openHeight(child);
        }
    }
    return height;
}

qint64 GridTreeView::contentHeight() const
{
    if (m_heightsValid || !m_model)
        return m_model ? m_contentHeight : 0;
    // Each top-level row is measured here, once; the tree then takes its height from us.
    const int rows = m_model->rowCount();
    m_topHeight.assign(size_t(rows), 0);
    m_topOpenHeight.assign(size_t(rows), 0);
    m_contentHeight = 0;
    m_measuring = true;
    const auto measured = qScopeGuard([this] { m_measuring = false; });
    for (int r = 0; r < rows; ++r) {
        m_topHeight[size_t(r)] = measureTopRow(r);
        m_contentHeight += m_topHeight[size_t(r)];
        const QModelIndex index = m_model->index(r, 0);
        if (!m_model->hasChildren(index))
            continue;
        m_topOpenHeight[size_t(r)] = openHeight(index);
        if (isExpanded(index))
            m_contentHeight += m_topOpenHeight[size_t(r)];
    }
    m_heightsValid = true;
    m_measuredWidths = m_columnWidths = measuringWidths();
    return m_contentHeight;
}

void GridTreeView::invalidateHeights()
{
    m_heightsValid = false;
    if (!m_bulk)
        Q_EMIT contentHeightChanged();
}

std::vector<int> GridTreeView::measuringWidths() const
{
    std::vector<int> widths;
    for (int c = 0; c < header()->count(); ++c)
        widths.push_back(header()->isSectionHidden(c) ? -1 : header()->sectionSize(c));
    return widths;
}

void GridTreeView::columnResized(int column, int newWidth)
{
    if (column >= 0 && size_t(column) < m_columnWidths.size())
        m_columnWidths[size_t(column)] = newWidth;
    else
        m_columnWidths = measuringWidths();
    if (m_keepingHeights == 0 && m_heightsValid && m_columnWidths != m_measuredWidths)
        invalidateHeights();
}

void GridTreeView::keepRowHeightsWhile(const std::function<void()> &change)
{
    ++m_keepingHeights;
    {
        const auto done = qScopeGuard([this] { --m_keepingHeights; });
        change();
    }
    if (m_keepingHeights == 0 && m_heightsValid && m_columnWidths != m_measuredWidths)
        invalidateHeights();
}

void GridTreeView::rowOpened(const QModelIndex &index, bool open)
{
    if (m_bulk || !m_heightsValid || !m_model)
        return;
    const qint64 sign = open ? 1 : -1;
    if (!index.parent().isValid()) {
        m_contentHeight += sign * m_topOpenHeight[size_t(index.row())];
    } else {
        // A lower row counts towards its top-level row when every row between them is open.
        const qint64 delta = sign * openHeight(index);
        QModelIndex top = index.parent();
        bool reaches = true;
        for (; top.parent().isValid(); top = top.parent())
            reaches = reaches && isExpanded(top);
        if (!reaches)
            return;
        m_topOpenHeight[size_t(top.row())] += delta;
        if (isExpanded(top))
            m_contentHeight += delta;
    }
    Q_EMIT contentHeightChanged();
}

void GridTreeView::expandAll()
{
    m_bulk = true;
    QTreeView::expandAll();
    m_bulk = false;
    m_allExpanded = true;
    if (m_heightsValid && m_model) {
        // Every row with rows under it is open now: no need to ask the tree.
        const std::function<qint64(const QModelIndex &)> allOpen = [&](const QModelIndex &parent) {
            const int rows = m_model->rowCount(parent);
            qint64 height = qint64(rows) * m_standard;
            if (m_model->levelOf(parent) + 2 < m_model->levelCount()) {
                for (int r = 0; r < rows; ++r)
                    height += allOpen(m_model->index(r, 0, parent));
            }
            return height;
        };
        m_contentHeight = 0;
        for (int r = 0; r < m_model->rowCount(); ++r) {
            const QModelIndex index = m_model->index(r, 0);
            m_topOpenHeight[size_t(r)] = m_model->hasChildren(index) ? allOpen(index) : 0;
            m_contentHeight += m_topHeight[size_t(r)] + m_topOpenHeight[size_t(r)];
        }
    }
    Q_EMIT contentHeightChanged();
}

void GridTreeView::collapseTopLevel()
{
    m_allExpanded = false;
    if (!m_model)
        return;
    QModelIndexList openBelow;
    const std::function<void(const QModelIndex &)> collect = [&](const QModelIndex &parent) {
        if (m_model->levelOf(parent) + 2 >= m_model->levelCount())
            return;
        for (int r = 0; r < m_model->rowCount(parent); ++r) {
            const QModelIndex child = m_model->index(r, 0, parent);
            if (isExpanded(child)) {
                openBelow << child;
                collect(child);
            }
        }
    };
    for (int r = 0; r < m_model->rowCount(); ++r)
        collect(m_model->index(r, 0));

    m_bulk = true;
    collapseAll();
    // Reopened while the layout waits, each lower row is only recorded as open; laid out
    // at once, each would search the rows shown.
    scheduleDelayedItemsLayout();
    for (const QModelIndex &index : std::as_const(openBelow))
        expand(index);
    executeDelayedItemsLayout();
    m_bulk = false;
    if (m_heightsValid) {
        m_contentHeight = 0;
        for (int r = 0; r < m_model->rowCount(); ++r) {
            m_topOpenHeight[size_t(r)] = qint64(m_model->rowCount(m_model->index(r, 0))) * m_standard;
            m_contentHeight += m_topHeight[size_t(r)];
        }
        for (const QModelIndex &index : std::as_const(openBelow)) {
            QModelIndex top = index;
            bool reaches = true;
            for (QModelIndex p = index.parent(); p.parent().isValid(); p = p.parent()) {
                reaches = reaches && isExpanded(p);
                top = p;
            }
            if (reaches)
                m_topOpenHeight[size_t(top.parent().isValid() ? top.parent().row() : top.row())] +=
                    qint64(m_model->rowCount(index)) * m_standard;
        }
    }
    Q_EMIT contentHeightChanged();
}
