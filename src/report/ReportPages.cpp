// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportPages.h"

#include "report/ReportBuilder.h"
#include "core/LocaleNumbers.h"
#include "widgets/GridModel.h"
#include "widgets/TextWrap.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <numeric>

namespace {

// A font of a size in points, held in pixels of the layout's resolution, so that the
// pages come out the same on paper, in a PDF and scaled down in the preview.
QFont printFont(const QString &family, int pointSize, int dpi, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(std::max(1, int(std::lround(pointSize * dpi / 72.0))));
    f.setBold(bold);
    return f;
}

} // namespace

QString pageNumberText(int page, int count)
{
    //: %1 is the page shown or printed, %2 the number of pages
    return QCoreApplication::translate("ReportPrinter", "Page %1 of %2")
        .arg(localeNumber(page + 1), count < 0 ? QStringLiteral("\u2026") : localeNumber(count));
}

ReportPages::ReportPages(const ReportSnapshot &report, const QPageLayout &layout, int resolution, Counting counting)
    : ReportPages(report, nullptr, layout, resolution, counting)
{
}

ReportPages::ReportPages(ReportBuilder &builder, const QPageLayout &layout, int resolution, Counting counting)
    : ReportPages(builder.snapshot(), &builder, layout, resolution, counting)
{
}

ReportPages::ReportPages(const ReportSnapshot &report, ReportBuilder *builder, const QPageLayout &layout, int resolution,
                         Counting counting)
    : m_report(report), m_builder(builder), m_layout(layout), m_dpi(std::max(resolution, 1))
{
    // A report printed after another gets its rows ready only now.
    if (m_builder)
        m_builder->prepare();
    m_area = layout.paintRectPixels(m_dpi);
    m_indent = m_dpi / 4;
    m_padding = m_dpi / 24;
    m_rowFont = printFont(QStringLiteral("Arial"), RowFontPoints, m_dpi);
    m_totalFont = printFont(QStringLiteral("Arial"), 11, m_dpi, true);
    m_titleFont = printFont(QStringLiteral("Times New Roman"), 14, m_dpi, true);
    m_footerFont = printFont(QStringLiteral("Arial"), 8, m_dpi);
    m_struckFont = m_rowFont;
    m_struckFont.setStrikeOut(true);
    m_flaggedFont = m_rowFont;
    m_flaggedFont.setItalic(true);
    const int titleLine = QFontMetrics(m_titleFont).height();
    m_titleHeight = report.title().isEmpty() ? 0 : titleLine + titleLine / 2;

    // Columns keep the grid's proportions, stretched or shrunk to the printable width.
    std::vector<int> widths = report.columnWidths();
    if (widths.empty())
        widths.push_back(1);
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    m_left.assign(widths.size() + 1, m_area.left());
    for (size_t i = 0; i < widths.size(); ++i)
        m_left[i + 1] = m_left[i] + int(m_area.width() * (widths[i] / total));
    m_left.back() = m_area.left() + m_area.width();

    m_standardHeight = QFontMetrics(m_rowFont).height() + 2 * m_padding;
    m_rowFit = std::make_unique<OneLineBound>(m_rowFont);
    m_totalFit = std::make_unique<OneLineBound>(m_totalFont);

    m_pageStart.push_back({});
    m_y = m_area.top() + m_titleHeight;
    addTakenRows();
    if (counting == Counting::AtOnce) {
        m_topHeight.reserve(blockCount());
        countPages();
    }
}

size_t ReportPages::blockCount() const
{
    return m_builder ? m_builder->blockCount() : m_report.blocks().size();
}

bool ReportPages::countPages(QDeadlineTimer deadline)
{
    while (!counted() && !deadline.hasExpired())
        countStep();
    return counted();
}

bool ReportPages::countThrough(int page)
{
    while (!counted() && page + 1 >= pageCount())
        countStep();
    return pageKnown(page);
}

// Each block's top-level row is measured once. A row below is one line high unless its
// text plainly does not fit, and is laid out only then. A page break never cuts a row,
// keeps a top-level row with its first row below, and a page that goes on with a
// top-level row's rows repeats that row, marked as continued.
//
// A step places the next block's top-level row, or some of the rows below it: at most
// StepRows of them, and none past the first row of a new page, so that a block of many
// rows is counted only as far as its pages are asked for.
void ReportPages::countStep()
{
    constexpr int StepRows = 256;
    const int top = m_area.top();
    const int bottom = m_area.top() + m_area.height();
    if (!m_inBlock) {
        const size_t b = m_nextBlock;
        if (m_builder) {
            m_builder->takeThrough(b + 1);
            addTakenRows();
        }
        // Room for every block's height once their count is known, as for the blocks.
        if (m_topHeight.size() == m_topHeight.capacity())
            m_topHeight.reserve(blockCount());
        m_topHeight.push_back(measureTopRow(b, false));
        ++m_nextBlock;
        ++m_countedRows;
        const std::vector<ReportBlock> &blocks = m_report.blocks();
        const ReportBlock &block = blocks[b];
        const size_t firstRun = b == 0 ? 0 : blocks[b - 1].runsEnd;
        const int h = m_topHeight[b];
        const int firstBelow = block.rowsBelow > 0 ? rowHeight(m_report.runs()[firstRun], 0) : 0;
        if (m_y + h + firstBelow > bottom && !m_pageEmpty) {
            m_pageStart.push_back({b, 0, firstRun, 0});
            m_y = top;
        }
        m_y += h;
        m_pageEmpty = false;
        m_below = {b, 0, firstRun, 0};
        m_pageHasRow = false;
        m_continued = -1;
        m_inBlock = block.rowsBelow > 0;
        return;
    }
    const size_t b = m_below.block;
    const std::vector<ReportRun> &runs = m_report.runs();
    const size_t runsEnd = m_report.blocks()[b].runsEnd;
    for (int placed = 0; placed < StepRows && m_below.run < runsEnd;) {
        const ReportRun &run = runs[m_below.run];
        if (m_below.inRun >= run.count) {
            ++m_below.run;
            m_below.inRun = 0;
            continue;
        }
        const int rh = rowHeight(run, m_below.inRun);
        const bool newPage = m_pageHasRow && m_y + rh > bottom;
        if (newPage) {
            if (m_continued < 0)
                m_continued = measureRow(topRow(b, true), false);
            m_pageStart.push_back({b, m_below.row + 1, m_below.run, m_below.inRun});
            m_y = top + m_continued;
        }
        m_y += rh;
        m_pageHasRow = true;
        ++m_below.inRun;
        ++m_below.row;
        ++placed;
        ++m_countedRows;
        if (newPage)
            break;
    }
    while (m_below.run < runsEnd && m_below.inRun >= runs[m_below.run].count) {
        ++m_below.run;
        m_below.inRun = 0;
    }
    m_inBlock = m_below.run < runsEnd;
}

void ReportPages::addTakenRows()
{
    const std::vector<ReportBlock> &blocks = m_report.blocks();
    for (; m_blocksTaken < blocks.size(); ++m_blocksTaken)
        m_rowsTaken += 1 + blocks[m_blocksTaken].rowsBelow;
}

ReportPages::~ReportPages() = default;

ReportRow ReportPages::topRow(size_t block, bool continued) const
{
    const ReportBlock &b = m_report.blocks()[block];
    ReportRow row{m_report.topTable(), b.record, 0, b.emphasised};
    row.continued = continued;
    return row;
}

int ReportPages::measureTopRow(size_t block, bool exact) const
{
    return measureRow(topRow(block), exact);
}

int ReportPages::rowHeight(const ReportRun &run, qint64 i) const
{
    return measureRow({run.table, int(run.first + i), run.level, false}, false);
}

int ReportPages::measureRow(const ReportRow &row, bool exact) const
{
    const ReportTable *table = row.table;
    const QFont &font = rowFont(row);
    const OneLineBound &fit = row.emphasised ? *m_totalFit : *m_rowFit;
    // Italics are a little wider: their texts are laid out.
    const bool fitted = !exact && row.look() != ReportTable::Look::Flagged;
    qreal height = fit.fontHeight();
    bool laidOut = false;
    const int columns = table ? std::min(table->columnCount(), int(m_left.size()) - 1) : 0;
    for (int c = 0; c < columns; ++c) {
        const Cell area = cellArea(row, c);
        const int width = area.right - area.left;
        if (width <= 0)
            continue;
        if (row.continued && c > 0)
            break;
        const QVariant continuedName = row.continued ? QVariant(row.cells().value(0)) : QVariant();
        const QVariant value = row.continued ? continuedName : table->cell(row.record, c);
        if (value.isNull())
            continue;
        if (fitted && fit.fits(value, width)) {
            height = std::max(height, fit.lineHeight());
            continue;
        }
        const QString text = GridModel::shownText(value);
        if (text.isEmpty())
            continue;
        ++m_laidOutCells;
        laidOut = true;
        QTextLayout layout(text, font);
        height = std::max(height, layOutWrapped(layout, width, Qt::LeftToRight));
    }
    const int measured = int(std::ceil(height)) + 2 * m_padding;
    // A row below of one line has the standard height.
    if (row.level > 0)
        return laidOut ? std::max(measured, m_standardHeight) : m_standardHeight;
    return measured;
}

const QFont &ReportPages::rowFont(const ReportRow &row) const
{
    return row.emphasised ? m_totalFont : lookFont(row.look());
}

const QFont &ReportPages::lookFont(ReportTable::Look look) const
{
    switch (look) {
    case ReportTable::Look::StruckOut:
        return m_struckFont;
    case ReportTable::Look::Flagged:
        return m_flaggedFont;
    case ReportTable::Look::Plain:
        break;
    }
    return m_rowFont;
}

ReportPages::Cell ReportPages::cellArea(const ReportRow &row, int column) const
{
    const int left = column == 0 ? m_area.left() + row.level * m_indent : m_left[size_t(column)];
    return {left + m_padding, m_left[size_t(column) + 1] - m_padding};
}

void ReportPages::paintPage(QPainter &p, int page) const
{
    paintPage(p, page, 0, counted() ? pageCount() : -1);
}

void ReportPages::paintPage(QPainter &p, int page, int firstNumber, int numberOf) const
{
    if (!pageKnown(page))
        return;
    p.save();
    // Right to left, every row is laid out as left to right and then mirrored.
    const Qt::LayoutDirection direction = m_report.direction();
    p.setLayoutDirection(direction);
    const auto visual = [&](const QRect &r) {
        return direction == Qt::RightToLeft ? QRect(2 * m_area.left() + m_area.width() - r.left() - r.width(), r.top(), r.width(), r.height())
                                                     : r;
    };
    int y = m_area.top();
    if (page == 0 && !m_report.title().isEmpty()) {
        p.setFont(m_titleFont);
        p.setPen(Qt::black);
        const int h = p.fontMetrics().height();
        p.drawText(QRect(m_area.left(), y, m_area.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, m_report.title());
        y += m_titleHeight;
    }

    const int right = m_area.left() + m_area.width();
    const auto paintRow = [&](const ReportRow &row, int h) {
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        const QRect rule = visual(QRect(QPoint(m_area.left() + row.level * m_indent, y + h - 1), QPoint(right - 1, y + h - 1)));
        p.drawLine(rule.left(), rule.top(), rule.right(), rule.top());
        const QStringList cells = row.cells();
        for (int c = 0; c < cells.size() && c + 1 < int(m_left.size()); ++c) {
            const Cell area = cellArea(row, c);
            if (area.right <= area.left || cells[c].isEmpty())
                continue;
            // Struck-out and flagged cells in red, as their view shows them: a row's own
            // mark, or a cell's (a count struck out beside a plain name).
            const ReportTable::Look look = row.emphasised || !row.table ? ReportTable::Look::Plain : row.table->cellLook(row.record, c);
            const QFont &font = row.emphasised ? m_totalFont : lookFont(look);
            p.setFont(font);
            p.setPen(look == ReportTable::Look::Plain ? QColor(Qt::black) : QColor(0xCC, 0x00, 0x00));
            const int width = area.right - area.left;
            if (row.level == 0 || p.fontMetrics().horizontalAdvance(cells[c]) > width) {
                QTextLayout text(cells[c], font, p.device());
                const qreal height = layOutWrapped(text, width, direction);
                text.draw(&p, QPointF(visual(QRect(area.left, y, width, h)).left(), y + (h - height) / 2));
            } else {
                p.drawText(visual(QRect(area.left, y, width, h)), Qt::AlignLeft | Qt::AlignVCenter, cells[c]);
            }
        }
        y += h;
    };

    // The rows from this page's first up to the next page's first.
    const Position from = m_pageStart[size_t(page)];
    const Position to = page + 1 < pageCount() ? m_pageStart[size_t(page) + 1]
                                               : Position{m_report.blocks().size(), 0, m_report.runs().size(), 0};
    for (size_t b = from.block; b < m_report.blocks().size() && b <= to.block; ++b) {
        const bool first = b == from.block;
        if ((!first || from.row == 0) && !(b == to.block && to.row == 0))
            paintRow(topRow(b), m_topHeight[b]);
        else if (first && from.row > 0)
            paintRow(topRow(b, true), measureRow(topRow(b, true), false));
        // The rows below, run by run, up to the next page's first.
        for (size_t r = first ? from.run : m_report.blocks()[b - 1].runsEnd; r < m_report.blocks()[b].runsEnd; ++r) {
            const ReportRun &run = m_report.runs()[r];
            const qint64 begin = first && r == from.run ? from.inRun : 0;
            const qint64 end = b == to.block && r == to.run ? (to.row == 0 ? 0 : to.inRun) : run.count;
            for (qint64 i = begin; i < end; ++i)
                paintRow({run.table, int(run.first + i), run.level, false}, rowHeight(run, i));
            if (b == to.block && r == to.run)
                break;
        }
    }

    // The footer: the print date on the left, the page number on the right, its lower edge
    // at the footer distance from the paper's edge.
    p.setFont(m_footerFont);
    p.setPen(Qt::black);
    const int fh = p.fontMetrics().height();
    const QRect paper = m_layout.fullRectPixels(m_dpi);
    const int footerBottom = paper.height() - int(std::lround(m_report.footerDistance() * m_dpi));
    const QRect footer(m_area.left(), footerBottom - fh, m_area.width(), fh);
    p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, QLocale().toString(m_report.printDate(), QLocale::ShortFormat));
    p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, pageNumberText(page + firstNumber, numberOf));
    p.restore();
}
