#include "GridView.h"

#include "LocaleNumbers.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QStyle>
#include <QFocusEvent>
#include <QtNumeric>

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

QSize GridItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Rows of a standard height skip the text layout, which matters for long reports.
    if (m_fixedHeight) {
        if (const int h = m_fixedHeight(index); h > 0)
            return QSize(option.rect.width(), h);
    }
    QSize size = QStyledItemDelegate::sizeHint(option, index);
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
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(standardRowHeight(fontMetrics()));
    verticalHeader()->setDefaultSectionSize(standardRowHeight(fontMetrics()));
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
    connect(m_model, &GridModel::dataControllerChanged, this, &GridTableView::updateFooterText);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridTableView::updateFooterText);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridTableView::forgetRowHeights);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &GridTableView::forgetRowHeights);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &GridTableView::forgetRowHeights);
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (!m_rowsFitText)
            return;
        for (int r = from.row(); r <= to.row() && r < int(m_measured.size()); ++r)
            m_measured[r] = false;
        viewport()->update();
    });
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
    m_measured.assign(size_t(m_model->rowCount()), false);
    viewport()->update();
}

void GridTableView::measureShownRows()
{
    if (!m_rowsFitText || !m_model)
        return;
    const int rows = m_model->rowCount();
    m_measured.resize(size_t(rows), false);
    const int first = std::max(0, rowAt(0));
    bool measured = false;
    // Measuring a row moves the rows below it, so the bottom is looked up afresh each time.
    for (int r = first; r < rows && rowViewportPosition(r) < viewport()->height(); ++r) {
        if (!m_measured[size_t(r)]) {
            m_measured[size_t(r)] = true;
            resizeRowToContents(r);
            measured = true;
        }
    }
    // The scroll range follows at once, not after the view's own deferred update.
    if (measured)
        updateGeometries();
}

void GridTableView::remeasureRow(int record)
{
    if (record < 0 || !m_model || record >= m_model->rowCount())
        return;
    if (m_rowsFitText) {
        m_measured.resize(size_t(m_model->rowCount()), false);
        m_measured[size_t(record)] = true;
    }
    resizeRowToContents(record);
    updateGeometries();
}

void GridTableView::showRecord(int record)
{
    if (record < 0 || !m_model || record >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(record, 0);
    remeasureRow(record);
    // Rows measured on the way may push the record down; a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        const int before = rowViewportPosition(record);
        scrollTo(index, QAbstractItemView::EnsureVisible);
        measureShownRows();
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
    if (!m_model)
        return;
    QHeaderView *header = horizontalHeader();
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

void GridTableView::updateFooterText()
{
    if (!m_footer || !m_model)
        return;
    const GridRecordSet &records = m_model->records();
    if (records.recordCount() == 0) {
        m_footer->clear();
        return;
    }
    qint64 sum = 0;
    for (int r = 0; r < records.recordCount(); ++r) {
        const QVariant &v = records.cell(r, m_footerColumn);
        if (v.isNull())
            continue;
        qint64 n = 0;
        if (m_footerValue) {
            n = m_footerValue(v);
        } else {
            bool ok = false;
            n = v.toLongLong(&ok);
            if (!ok)
                continue;
        }
        if (qAddOverflow(sum, n, &sum))
            sum = n > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    m_footer->setText(formatNumberPattern(m_footerPattern, sum));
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
}

void GridTreeView::setGridModel(GridModel *model)
{
    setModel(model);
    m_model = model;
}

void GridTreeView::setCustomDrawCell(GridItemDelegate::CustomDraw fn)
{
    m_delegate->setCustomDraw(std::move(fn));
}

void GridTreeView::setCellHeightHook(CellHeight fn)
{
    m_delegate->setCellHeightHook(std::move(fn));
}

QStyleOptionViewItem GridTreeView::cellOption(const QModelIndex &index) const
{
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    return m_delegate->cellOption(base, index);
}
