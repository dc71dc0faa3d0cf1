#include "ReportPrinter.h"

#include "JobProgress.h"

#include "Application.h"
#include "Errors.h"
#include "GridView.h"
#include "LocaleNumbers.h"
#include "Memory.h"
#include "SystemPrinter.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <numeric>

namespace {

// "Page n of m", in the locale's digits; m is an ellipsis while the pages are counted.
QString pageNumberText(int page, int count)
{
    //: %1 is the page shown or printed, %2 the number of pages
    return QCoreApplication::translate("ReportPrinter", "Page %1 of %2")
        .arg(localeNumber(page + 1), count < 0 ? QStringLiteral("\u2026") : localeNumber(count));
}

// A font of a size in points, held in pixels of the layout's resolution, so that the
// pages come out the same on paper, in a PDF and scaled down in the preview.
QFont printFont(const QString &family, int pointSize, int dpi, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(std::max(1, int(std::lround(pointSize * dpi / 72.0))));
    f.setBold(bold);
    return f;
}

// Adds the rows under a record, which is open, to the snapshot's runs: rows of the last
// level as one run, without a look at each; a row that has rows below is a run of its own,
// or lengthens the run before it, with the rows under it after it where isOpen says so.
template <typename IsOpen>
void addRowsBelow(const GridRecordSet &set, int record, int level, int levels, const IsOpen &isOpen,
                  std::vector<ReportRun> &runs, size_t blockRuns)
{
    const GridRecordSet *below = set.findDetail(record);
    const int count = below ? below->recordCount() : 0;
    if (count == 0)
        return;
    if (level + 1 >= levels) {
        runs.push_back({below, 0, count, level});
        return;
    }
    for (int r = 0; r < count; ++r) {
        ReportRun *last = runs.size() > blockRuns ? &runs.back() : nullptr;
        if (last && last->records == below && last->first + last->count == r)
            ++last->count;
        else
            runs.push_back({below, r, 1, level});
        if (isOpen(*below, r))
            addRowsBelow(*below, r, level + 1, levels, isOpen, runs, blockRuns);
    }
}

} // namespace

QStringList ReportRow::cells() const
{
    QStringList out;
    if (!records)
        return out;
    for (int c = 0; c < records->columnCount(); ++c)
        out << GridModel::shownText(records->cell(record, c));
    return out;
}

OneLineBound::OneLineBound(const QFont &font)
    : m_metrics(font), m_ownGlyphs(QRawFont::fromFont(font)), m_glyphs(Limit)
{
    m_fontHeight = QFontMetrics(font).height();
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    m_kerning = std::max(1, (size + 9) / 10);
    // The height a line of the font's own glyphs is laid out in.
    QTextLayout line(QStringLiteral("x"), font);
    m_lineHeight = layOutWrapped(line, 1e6, Qt::LeftToRight);
    m_usable = glyph(u'x').advance >= 0;
    // Counts are written in the locale's digits and minus sign, without group separators.
    const QLocale locale;
    const QString zero = locale.zeroDigit();
    m_numbers = m_usable && zero.size() == 1;
    m_minus = locale.negativeSign();
    QString numerals = m_minus;
    for (int d = 0; m_numbers && d < 10; ++d)
        numerals += QChar(char16_t(zero[0].unicode() + d));
    for (QChar c : std::as_const(numerals)) {
        const Glyph g = glyph(c.unicode());
        m_numbers = m_numbers && g.advance >= 0;
        m_widestNumeral = std::max(m_widestNumeral, g.advance + m_kerning);
        m_numeralReach = std::max(m_numeralReach, g.reach);
    }
}

OneLineBound::~OneLineBound() = default;

bool OneLineBound::fits(const QVariant &value, int width) const
{
    if (!m_usable)
        return false;
    if (value.typeId() == QMetaType::QString)
        return fits(*static_cast<const QString *>(value.constData()), width);
    if (value.typeId() == QMetaType::LongLong && m_numbers) {
        // As many digits as the value has, after the minus sign.
        const qint64 v = value.toLongLong();
        qint64 length = (v < 0 ? m_minus.size() : 0) + 1;
        for (quint64 rest = v < 0 ? 0 - quint64(v) : quint64(v); rest >= 10; rest /= 10)
            ++length;
        return length * m_widestNumeral + m_numeralReach <= width;
    }
    return false;
}

bool OneLineBound::fits(const QString &text, int width) const
{
    qint64 sum = 0;
    int reach = 0;
    for (QChar c : text) {
        const Glyph g = glyph(c.unicode());
        if (g.advance < 0)
            return false;
        sum += g.advance + m_kerning;
        if (sum > width)
            return false;
        reach = std::max(reach, g.reach);
    }
    return sum + reach <= width;
}

namespace {

// Whether the bound holds for c: a character of the ranges below, of a left-to-right or
// neutral direction, and not a mark, control or format character.
bool boundHolds(char16_t c)
{
    const bool inRange = (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c < 0x300 && c != 0xad) // Latin
                         || (c >= 0x370 && c < 0x530)                                      // Greek, Cyrillic
                         || (c >= 0x2010 && c < 0x2028) || (c >= 0x2030 && c < 0x205f) // punctuation
                         || (c >= 0x20a0 && c < OneLineBound::Limit);                      // currency signs
    if (!inRange)
        return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    switch (QChar::direction(c)) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
        return true;
    default:
        return false;
    }
}

} // namespace

OneLineBound::Glyph OneLineBound::glyph(char16_t c) const
{
    if (c >= Limit)
        return {Unsafe, 0};
    Glyph &g = m_glyphs[c];
    if (g.advance == Unknown) {
        if (boundHolds(c) && m_ownGlyphs.supportsCharacter(QChar(c))) {
            g.advance = int(std::ceil(m_metrics.horizontalAdvance(QChar(c))));
            g.reach = int(std::ceil(std::max(0.0, -m_metrics.rightBearing(QChar(c)))));
        } else {
            g.advance = Unsafe;
        }
    }
    return g;
}

ReportPages::ReportPages(const ReportSnapshot &report, const QPageLayout &layout, int resolution, Counting counting)
    : m_report(report), m_layout(layout), m_dpi(std::max(resolution, 1))
{
    m_area = layout.paintRectPixels(m_dpi);
    m_indent = m_dpi / 4;
    m_padding = m_dpi / 24;
    m_rowFont = printFont(QStringLiteral("Arial"), 9, m_dpi);
    m_totalFont = printFont(QStringLiteral("Arial"), 11, m_dpi, true);
    m_titleFont = printFont(QStringLiteral("Times New Roman"), 14, m_dpi, true);
    m_footerFont = printFont(QStringLiteral("Arial"), 8, m_dpi);
    const int titleLine = QFontMetrics(m_titleFont).height();
    m_titleHeight = report.title.isEmpty() ? 0 : titleLine + titleLine / 2;

    // Columns keep the grid's proportions, stretched or shrunk to the printable width.
    std::vector<int> widths = report.columnWidths;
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
    if (counting == Counting::AtOnce) {
        m_topHeight.reserve(report.blockCount());
        countPages();
    }
}

bool ReportPages::countPages(QDeadlineTimer deadline)
{
    while (!counted() && !deadline.hasExpired())
        countBlock();
    return counted();
}

bool ReportPages::countThrough(int page)
{
    while (!counted() && page + 1 >= pageCount())
        countBlock();
    return pageKnown(page);
}

// Each block's top-level row is measured once; the rows below have the standard height.
// A page break never cuts a row, and keeps a top-level row with its first detail row. The
// rows below a top-level row share one height, so the rows that fit on a page are counted,
// not stepped through.
void ReportPages::countBlock()
{
    const size_t b = m_nextBlock;
    m_report.need(b + 1);
    m_topHeight.push_back(measureTopRow(b, false));
    ++m_nextBlock;
    const int top = m_area.top();
    const int bottom = m_area.top() + m_area.height();
    const int standard = m_standardHeight;
    const qint64 perPage = std::max(1, (bottom - top) / standard);
    const std::vector<ReportBlock> &blocks = m_report.blocks;
    const qint64 below = blocks[b].rowsBelow;
    const int h = m_topHeight[b];
    const qint64 needed = h + (below > 0 ? standard : 0);
    if (m_y + needed > bottom && !m_pageEmpty) {
        m_pageStart.push_back({b, 0, b == 0 ? 0 : blocks[b - 1].runsEnd, 0});
        m_y = top;
    }
    m_y += h;
    m_pageEmpty = false;
    qint64 placed = 0; // rows below placed so far
    size_t run = b == 0 ? 0 : blocks[b - 1].runsEnd;
    qint64 runStart = 0; // rows below before that run
    while (placed < below) {
        const qint64 fit = std::min(below - placed, m_y <= bottom ? (bottom - m_y) / standard : 0);
        placed += fit;
        m_y += fit * standard;
        if (placed == below)
            break;
        // A new page: its first row goes on it whatever its height.
        while (runStart + m_report.runs[run].count <= placed)
            runStart += m_report.runs[run++].count;
        m_pageStart.push_back({b, placed + 1, run, placed - runStart});
        const qint64 take = std::min(below - placed, perPage);
        placed += take;
        m_y = top + take * standard;
    }
}

ReportPages::~ReportPages() = default;

ReportRow ReportPages::topRow(size_t block) const
{
    const ReportBlock &b = m_report.blocks[block];
    return {m_report.topRecords, b.record, 0, b.emphasised};
}

int ReportPages::measureTopRow(size_t block, bool exact) const
{
    const ReportBlock &b = m_report.blocks[block];
    const GridRecordSet *records = m_report.topRecords;
    const QFont &font = b.emphasised ? m_totalFont : m_rowFont;
    const OneLineBound &fit = b.emphasised ? *m_totalFit : *m_rowFit;
    qreal height = fit.fontHeight();
    const int columns = records ? std::min(records->columnCount(), int(m_left.size()) - 1) : 0;
    for (int c = 0; c < columns; ++c) {
        const Cell area = cellArea({records, b.record, 0, b.emphasised}, c);
        const int width = area.right - area.left;
        if (width <= 0)
            continue;
        const QVariant &value = records->cell(b.record, c);
        if (value.isNull())
            continue;
        if (!exact && fit.fits(value, width)) {
            height = std::max(height, fit.lineHeight());
            continue;
        }
        const QString text = GridModel::shownText(value);
        if (text.isEmpty())
            continue;
        ++m_laidOutCells;
        QTextLayout layout(text, font);
        height = std::max(height, layOutWrapped(layout, width, Qt::LeftToRight));
    }
    return int(std::ceil(height)) + 2 * m_padding;
}

ReportPages::Cell ReportPages::cellArea(const ReportRow &row, int column) const
{
    const int left = column == 0 ? m_area.left() + row.level * m_indent : m_left[size_t(column)];
    return {left + m_padding, m_left[size_t(column) + 1] - m_padding};
}

void ReportPages::paintPage(QPainter &p, int page) const
{
    if (!pageKnown(page))
        return;
    p.save();
    // Right to left, every row is laid out as left to right and then mirrored.
    p.setLayoutDirection(m_report.direction);
    const auto visual = [&](const QRect &r) {
        return m_report.direction == Qt::RightToLeft ? QRect(2 * m_area.left() + m_area.width() - r.left() - r.width(), r.top(), r.width(), r.height())
                                                     : r;
    };
    int y = m_area.top();
    if (page == 0 && !m_report.title.isEmpty()) {
        p.setFont(m_titleFont);
        p.setPen(Qt::black);
        const int h = p.fontMetrics().height();
        p.drawText(QRect(m_area.left(), y, m_area.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, m_report.title);
        y += m_titleHeight;
    }

    const int right = m_area.left() + m_area.width();
    const auto paintRow = [&](const ReportRow &row, int h) {
        const QFont &font = row.emphasised ? m_totalFont : m_rowFont;
        p.setFont(font);
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        const QRect rule = visual(QRect(QPoint(m_area.left() + row.level * m_indent, y + h - 1), QPoint(right - 1, y + h - 1)));
        p.drawLine(rule.left(), rule.top(), rule.right(), rule.top());
        p.setPen(Qt::black);
        const QStringList cells = row.cells();
        for (int c = 0; c < cells.size() && c + 1 < int(m_left.size()); ++c) {
            const Cell area = cellArea(row, c);
            if (area.right <= area.left || cells[c].isEmpty())
                continue;
            const int width = area.right - area.left;
            if (wraps(row)) {
                QTextLayout text(cells[c], font, p.device());
                const qreal height = layOutWrapped(text, width, m_report.direction);
                text.draw(&p, QPointF(visual(QRect(area.left, y, width, h)).left(), y + (h - height) / 2));
            } else {
                const QString shown = p.fontMetrics().elidedText(cells[c], Qt::ElideRight, width);
                p.drawText(visual(QRect(area.left, y, width, h)), Qt::AlignLeft | Qt::AlignVCenter, shown);
            }
        }
        y += h;
    };

    // The rows from this page's first up to the next page's first.
    const Position from = m_pageStart[size_t(page)];
    const Position to = page + 1 < pageCount() ? m_pageStart[size_t(page) + 1]
                                               : Position{m_report.blocks.size(), 0, m_report.runs.size(), 0};
    for (size_t b = from.block; b < m_report.blocks.size() && b <= to.block; ++b) {
        const bool first = b == from.block;
        if ((!first || from.row == 0) && !(b == to.block && to.row == 0))
            paintRow(topRow(b), m_topHeight[b]);
        // The rows below, run by run, up to the next page's first.
        for (size_t r = first ? from.run : m_report.blocks[b - 1].runsEnd; r < m_report.blocks[b].runsEnd; ++r) {
            const ReportRun &run = m_report.runs[r];
            const qint64 begin = first && r == from.run ? from.inRun : 0;
            const qint64 end = b == to.block && r == to.run ? (to.row == 0 ? 0 : to.inRun) : run.count;
            for (qint64 i = begin; i < end; ++i)
                paintRow({run.records, int(run.first + i), run.level, false}, m_standardHeight);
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
    const int footerBottom = paper.height() - int(std::lround(m_report.footerDistance * m_dpi));
    const QRect footer(m_area.left(), footerBottom - fh, m_area.width(), fh);
    p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, QLocale().toString(m_report.printDate, QLocale::ShortFormat));
    p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, pageNumberText(page, counted() ? pageCount() : -1));
    p.restore();
}

void renderReport(QPagedPaintDevice &device, const ReportSnapshot &report, JobProgress *job,
                  const std::function<void()> &abort)
{
    const int dpi = device.logicalDpiX();
    ReportPages pages(report, device.pageLayout(), dpi, job ? ReportPages::Counting::OnDemand : ReportPages::Counting::AtOnce);
    if (job) {
        //: How far a printout has got while its pages are laid out: %1 rows of the report's %2.
        job->setUnits(QCoreApplication::translate("ReportPrinter", "Laying out: %1 of %2 rows"), qint64(report.blockCount()));
        // Short slices, so that the window answers between them.
        while (!pages.countPages(QDeadlineTimer(10)))
            job->step(qint64(pages.countedBlocks()));
    }
    // A device that writes a file keeps a record of each page until the end.
    constexpr qint64 PageRecordSize = 1024;
    ensureMemoryFor(pages.pageCount() * PageRecordSize,
                    QCoreApplication::translate("ReportPrinter", "Printing the report", "the job that ran out of memory"));
    QPainter p;
    if (!p.begin(&device))
        throw AppException(QCoreApplication::translate("ReportPrinter", "The report cannot be printed on this device"));
    // The device's origin is the printable area's corner; the pages are laid out on the paper.
    const QPoint origin = device.pageLayout().paintRectPixels(dpi).topLeft();
    if (job) {
        //: How far a printout has got: %1 pages of %2 painted.
        job->setUnits(QCoreApplication::translate("ReportPrinter", "%1 of %2 pages"), pages.pageCount());
    }
    try {
        for (int page = 0; page < pages.pageCount(); ++page) {
            if (job)
                job->step(page);
            if (page > 0 && !device.newPage())
                throw AppException(QCoreApplication::translate("ReportPrinter", "The report cannot be printed on this device"));
            p.save();
            p.translate(-origin);
            pages.paintPage(p, page);
            p.restore();
        }
    } catch (...) {
        // The job is taken back while the device is open, before the painter ends it.
        if (abort && isCanceledError(std::current_exception()))
            abort();
        throw;
    }
    p.end();
}

void writeReportPdf(const QString &fileName, const QPageLayout &layout, const ReportSnapshot &report, JobProgress *job,
                    int resolution)
{
    const auto cannotWrite = [&fileName] {
        return AppException(QCoreApplication::translate("ReportPrinter", "Cannot write the PDF file \"%1\".").arg(fileName));
    };
    // Written beside the file and put in its place only when whole, so that a failure
    // halfway leaves no broken file and keeps a file of that name as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite();
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(layout);
        writer.setResolution(resolution);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Quorvex Document Calculator"));
        try {
            renderReport(writer, report, job);
        } catch (const AppException &error) {
            if (error.kind() == ErrorKind::OutOfMemory || error.kind() == ErrorKind::Canceled) {
                file.cancelWriting();
                throw;
            }
            throw cannotWrite();
        }
    }
    if (!file.commit())
        throw cannotWrite();
}

GridReportLink::GridReportLink(QObject *parent)
    : QObject(parent),
      pageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch)
{
}

void ReportSnapshot::need(size_t count) const
{
    while (m_take && blocks.size() < std::min(count, m_blockCount))
        m_take(*this);
}

qint64 ReportSnapshot::rowCount() const
{
    need(blockCount());
    qint64 rows = qint64(blocks.size());
    for (const ReportBlock &b : blocks)
        rows += b.rowsBelow;
    return rows;
}

ReportSnapshot GridReportLink::build(Taking taking) const
{
    ReportSnapshot report;
    report.title = reportTitle;
    report.footerDistance = footerDistance;
    if (!m_grid || !m_grid->gridModel())
        return report;
    const GridModel &model = *m_grid->gridModel();
    for (int c = 0; c < model.columnCount(); ++c)
        report.columnWidths.push_back(m_grid->columnWidth(c));
    report.direction = m_grid->layoutDirection();
    report.topRecords = &model.records();
    report.m_blockCount = size_t(model.rowCount());
    // One block per top-level row, with the runs of the rows open under it. When the grid
    // has every row open, no row's state is looked up.
    const int levels = model.levelCount();
    const bool allOpen = levels > 1 && m_grid->allExpanded();
    report.m_take = [grid = m_grid, emphasised = emphasised, levels, allOpen](const ReportSnapshot &report) {
        if (!grid || !grid->gridModel()) { // the grid is gone: no more rows
            report.m_blockCount = report.blocks.size();
            return;
        }
        const GridModel &model = *grid->gridModel();
        const int r = int(report.blocks.size());
        const QModelIndex index = model.index(r, 0);
        ReportBlock block;
        block.record = r;
        block.emphasised = emphasised && emphasised(index);
        std::vector<ReportRun> &runs = report.runs;
        const size_t first = runs.size();
        if (allOpen) {
            addRowsBelow(model.records(), r, 1, levels, [](const GridRecordSet &, int) { return true; }, runs, first);
        } else if (levels > 1 && grid->isExpanded(index)) {
            const auto isOpen = [&](const GridRecordSet &set, int record) {
                return grid->isExpanded(model.indexOf(set, record, 0));
            };
            addRowsBelow(model.records(), r, 1, levels, isOpen, runs, first);
        }
        block.runsEnd = runs.size();
        for (size_t i = first; i < block.runsEnd; ++i)
            block.rowsBelow += runs[i].count;
        report.blocks.push_back(block);
    };
    if (taking == Taking::AtOnce) {
        report.blocks.reserve(report.m_blockCount);
        report.need(report.m_blockCount);
        report.m_take = nullptr;
    }
    return report;
}

namespace {

// Shows the current page of the preview, scaled to fit, painted when shown.
class PageView : public QWidget
{
public:
    PageView(ReportPreviewDialog *dialog)
        : QWidget(dialog), m_dialog(dialog)
    {
        setObjectName(QStringLiteral("previewPage"));
        setAccessibleName(QCoreApplication::translate("ReportPrinter", "Report page"));
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        setPalette(palette);
    }

    // Where the page is drawn within the view.
    QRectF pageRect() const
    {
        const QSizeF paper = m_dialog->pages().pageLayout().fullRectPoints().size();
        const QRectF room = QRectF(rect()).adjusted(12, 12, -12, -12);
        const qreal scale = std::min(room.width() / paper.width(), room.height() / paper.height());
        const QSizeF size = paper * std::max(scale, 0.01);
        return QRectF(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRectF page = pageRect();
        p.fillRect(page, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(page.adjusted(-1, -1, 0, 0));
        const ReportPages &pages = m_dialog->pages();
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(page.topLeft());
        const qreal scale = page.width() / pages.pageLayout().fullRectPixels(pages.resolution()).width();
        p.scale(scale, scale);
        pages.paintPage(p, m_dialog->currentPage());
        p.end();
        // The first page is in view: the others are counted while the user reads it.
        if (!pages.counted())
            m_dialog->countOn();
    }

private:
    ReportPreviewDialog *m_dialog;
};

} // namespace

ReportPreviewDialog::ReportPreviewDialog(const ReportSnapshot &report, SystemPrinter &printer, QWidget *parent)
    : QDialog(parent), m_report(report), m_printer(printer)
{
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(QCoreApplication::translate("ReportPrinter", "Print Preview"));
    m_counting = new QTimer(this);
    m_counting->setSingleShot(true);
    connect(m_counting, &QTimer::timeout, this, [this] {
        // A slice short enough that the window keeps answering at once. After an error
        // (memory running out) its box is shown and counting stops.
        constexpr int Slice = 10; // ms
        Application::guarded([this] {
            if (m_pages->countPages(QDeadlineTimer(Slice))) {
                showPageNumber();
                m_view->update();
            } else {
                m_counting->start();
            }
        });
    });
    paginate();

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("previewToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto command = [&](const char *name, const QString &text, const QKeySequence &key, auto fn) {
        QAction *action = toolbar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, [this, fn] { Application::guarded([&] { fn(); }); });
        return action;
    };
    command("actionPrint", QCoreApplication::translate("ReportPrinter", "Print", "the command that prints the report"), QKeySequence::Print, [this] { print(); });
    command("actionPageSetup", QCoreApplication::translate("ReportPrinter", "Page set-up"), QKeySequence(), [this] { pageSetup(); });
    command("actionSaveAsPdf", QCoreApplication::translate("ReportPrinter", "Save as PDF"), QKeySequence::Save, [this] { Q_EMIT saveAsPdfRequested(); })
        ->setToolTip(QCoreApplication::translate("ReportPrinter", "Save the report as a PDF file"));
    toolbar->addSeparator();
    command("actionFirstPage", QCoreApplication::translate("ReportPrinter", "First", "the first page"), QKeySequence(), [this] { setCurrentPage(0); });
    command("actionPreviousPage", QCoreApplication::translate("ReportPrinter", "Previous", "the page before"), QKeySequence(), [this] { setCurrentPage(m_page - 1); });
    m_pageLabel = new QLabel(toolbar);
    m_pageLabel->setObjectName(QStringLiteral("previewPageNumber"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    toolbar->addWidget(m_pageLabel);
    command("actionNextPage", QCoreApplication::translate("ReportPrinter", "Next", "the page after"), QKeySequence(), [this] { setCurrentPage(m_page + 1); });
    command("actionLastPage", QCoreApplication::translate("ReportPrinter", "Last", "the last page"), QKeySequence(), [this] { showLastPage(); });
    toolbar->addSeparator();
    command("actionClose", QCoreApplication::translate("ReportPrinter", "Close"), QKeySequence(), [this] { reject(); });

    m_view = new PageView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_view, 1);
    m_view->setFocus();
    setCurrentPage(0);
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

int ReportPreviewDialog::pageCount() const
{
    return m_pages->pageCount();
}

void ReportPreviewDialog::setCurrentPage(int page)
{
    page = std::max(page, 0);
    if (!m_pages->countThrough(page))
        page = pageCount() - 1; // past the last page
    m_page = page;
    showPageNumber();
    m_view->update();
}

void ReportPreviewDialog::showLastPage()
{
    if (!m_pages->counted()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        m_pages->countPages();
    }
    setCurrentPage(pageCount() - 1);
}

void ReportPreviewDialog::countOn()
{
    if (!m_pages->counted() && !m_counting->isActive())
        m_counting->start(0);
}

void ReportPreviewDialog::pauseCounting()
{
    m_counting->stop();
}

void ReportPreviewDialog::showPageNumber()
{
    m_pageLabel->setText(pageNumberText(m_page, m_pages->counted() ? pageCount() : -1));
}

void ReportPreviewDialog::paginate()
{
    m_counting->stop();
    m_pages = std::make_unique<ReportPages>(m_report, m_printer.pageLayout(), m_printer.resolution(),
                                            ReportPages::Counting::OnDemand);
    m_pages->countThrough(0);
}

void ReportPreviewDialog::print()
{
    QPagedPaintDevice *device = m_printer.choose(this);
    if (!device)
        return;
    // The preview's own counting waits while the printout is made.
    pauseCounting();
    const auto countOnAfter = qScopeGuard([this] { countOn(); });
    JobProgress job(this, QCoreApplication::translate("ReportPrinter", "Printing the report", "the job in its progress dialog"), QString(), 0);
    try {
        // A file is written whole or not at all, as Save as PDF writes it; a printer takes
        // its job back when cancelled.
        const QString file = m_printer.outputFileName();
        if (!file.isEmpty())
            writeReportPdf(file, m_printer.pageLayout(), m_report, &job, m_printer.resolution());
        else
            renderReport(*device, m_report, &job, [this] { m_printer.abort(); });
    } catch (const AppException &error) {
        if (error.kind() != ErrorKind::Canceled)
            throw;
    }
}

void ReportPreviewDialog::pageSetup()
{
    if (!m_printer.setUpPage(this))
        return;
    paginate();
    setCurrentPage(m_page);
}

void ReportPreviewDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        setCurrentPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        setCurrentPage(m_page - 1);
        return;
    case Qt::Key_Home:
        setCurrentPage(0);
        return;
    case Qt::Key_End:
        showLastPage();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

ComponentPrinter::ComponentPrinter(QObject *parent)
    : QObject(parent)
{
}

QString ComponentPrinter::suggestedFileName(const GridReportLink *link)
{
    const QString title = link && !link->reportTitle.isEmpty() ? link->reportTitle : QCoreApplication::translate("ReportPrinter", "Report", "file name when the report has no title");
    return title + QStringLiteral(".pdf");
}

void ComponentPrinter::preview(GridReportLink *link, QWidget *parent)
{
    if (!link)
        return;
    // The snapshot refers to the grid, which may change once the window is closed.
    const auto done = qScopeGuard([this] {
        m_dialog = nullptr;
        m_printer = nullptr;
        m_report = ReportSnapshot();
    });
    m_report = link->build(GridReportLink::Taking::AsNeeded);

    // Large enough to read a page, with the whole tool bar in view.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize size = available.size() * 0.8;
    // The report's blocks and the pages' layout (a height per top-level row, and a few runs
    // of rows below it), and the window's image of the page shown, twice over while it is
    // painted.
    const qint64 perBlock = sizeof(ReportBlock) + sizeof(int) + 4 * sizeof(ReportRun);
    const qint64 needed = qint64(m_report.blockCount()) * perBlock + qint64(size.width()) * size.height() * 4 * 2;
    ensureMemoryFor(needed, QCoreApplication::translate("ReportPrinter", "Opening the print preview", "the job that ran out of memory"));

    // Printing to a file offers the same name as Save as PDF.
    const auto printer = SystemPrinter::create(link->pageLayout, QFileInfo(suggestedFileName(link)).completeBaseName());
    ReportPreviewDialog dialog(m_report, *printer, parent);
    connect(&dialog, &ReportPreviewDialog::saveAsPdfRequested, this, [this, link, &dialog] {
        const QString name = QFileDialog::getSaveFileName(&dialog, QCoreApplication::translate("ReportPrinter", "Save as PDF"),
                                                          suggestedFileName(link),
                                                          QCoreApplication::translate("ReportPrinter", "PDF files (*.pdf)"));
        if (!name.isEmpty())
            saveAsPdf(name);
    });

    if (screen) {
        dialog.resize(size);
        dialog.move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    }

    m_printer = printer.get();
    m_dialog = &dialog;
    dialog.exec();
}

void ComponentPrinter::saveAsPdf(const QString &fileName)
{
    const QPageLayout layout = m_printer ? m_printer->pageLayout()
                               : m_current ? m_current->pageLayout
                                           : QPageLayout();
    Application::guarded([&] {
        if (m_dialog)
            m_dialog->pauseCounting();
        const auto countOn = qScopeGuard([this] {
            if (m_dialog)
                m_dialog->countOn();
        });
        JobProgress job(m_dialog ? static_cast<QWidget *>(m_dialog) : Application::mainWindow(),
                        QCoreApplication::translate("ReportPrinter", "Saving the report as PDF", "the job in its progress dialog"), QString(), 0);
        try {
            writeReportPdf(fileName, layout, m_report, &job);
        } catch (const AppException &error) {
            if (error.kind() != ErrorKind::Canceled)
                throw;
        }
    });
}
