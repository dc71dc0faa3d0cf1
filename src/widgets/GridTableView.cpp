// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GridTableView.h"

#include "widgets/NumberPattern.h"
#include "widgets/TextWrap.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScrollBar>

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
    // A view that was never shown lays out its headers and scroll bars once, when it is
    // first shown, not at each step of its set-up; the footer's room is kept meanwhile, so
    // that the rows are never laid out without it.
    if (!m_shown && !isVisible()) {
        m_geometriesPending = true;
        keepFooterRoom();
        return;
    }
    m_geometriesPending = false;
    if (!m_footer) {
        QTableView::updateGeometries();
        return;
    }
    // The table lays out its headers with no room below the rows, and the footer's room is
    // given back after it. While it does, the viewport keeps at most the height it has, so
    // that it is not made taller only to shrink again at once: each such resize lays the
    // view out anew. The room is given back below, and the viewport resized once, to its
    // real new size.
    const int h = ::standardRowHeight(fontMetrics());
    QWidget *port = viewport();
    const bool roomKept = viewportMargins().bottom() == h && port->maximumHeight() == QWIDGETSIZE_MAX;
    if (roomKept)
        port->setMaximumHeight(port->height());
    QTableView::updateGeometries();
    if (roomKept)
        port->setMaximumHeight(QWIDGETSIZE_MAX);
    keepFooterRoom();
}

void GridTableView::keepFooterRoom()
{
    if (!m_footer)
        return;
    const int h = ::standardRowHeight(fontMetrics());
    const QMargins m = viewportMargins();
    if (m.bottom() != h)
        setViewportMargins(m.left(), m.top(), m.right(), h);
    placeFooter();
}

void GridTableView::showEvent(QShowEvent *event)
{
    m_shown = true;
    QTableView::showEvent(event);
    if (m_geometriesPending)
        updateGeometries();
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
