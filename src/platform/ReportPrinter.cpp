#include "ReportPrinter.h"

#include "Application.h"
#include "Errors.h"
#include "GridView.h"
#include "LocaleNumbers.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextLayout>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr size_t NotWrapped = std::numeric_limits<size_t>::max();

// "Page n of m", in the locale's digits.
QString pageNumberText(int page, int count)
{
    //: %1 is the page shown or printed, %2 the number of pages
    return QCoreApplication::translate("ReportPrinter", "Page %1 of %2").arg(localeNumber(page + 1), localeNumber(count));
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

// Lays text out in lines of the width, breaking inside a word only where a word is wider
// than a line; returns the height of the lines.
qreal layOutWrapped(QTextLayout &layout, qreal width, Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    // A text layout does not mirror its alignment by itself.
    option.setAlignment(direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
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

void walk(const GridReportLink &link, const QModelIndex &parent, int level, std::vector<ReportRow> &rows)
{
    const GridTreeView &grid = *link.component();
    const GridModel &model = *grid.gridModel();
    const int count = model.rowCount(parent);
    if (count == 0)
        return;
    const GridRecordSet *set = model.recordSetOf(model.index(0, 0, parent));
    // Rows of the last level have no rows under them: no need to ask the grid.
    const bool hasLevelBelow = level + 1 < model.levelCount();
    for (int r = 0; r < count; ++r) {
        ReportRow row;
        row.records = set;
        row.record = r;
        row.level = level;
        if (link.emphasised || hasLevelBelow) {
            const QModelIndex index = model.index(r, 0, parent);
            row.emphasised = link.emphasised && link.emphasised(index);
            rows.push_back(row);
            if (hasLevelBelow && grid.isExpanded(index))
                walk(link, index, level + 1, rows);
        } else {
            rows.push_back(row);
        }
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

ReportPages::ReportPages(const ReportSnapshot &report, const QPageLayout &layout, int resolution)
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

    // Top-level rows are measured once each; the rows below have one height.
    m_wrappedIndex.assign(report.rows.size(), NotWrapped);
    for (size_t i = 0; i < report.rows.size(); ++i) {
        const ReportRow &row = report.rows[i];
        if (!wraps(row))
            continue;
        const QFont &font = row.emphasised ? m_totalFont : m_rowFont;
        const QStringList cells = row.cells();
        qreal height = QFontMetrics(font).height();
        for (int c = 0; c < cells.size() && c + 1 < int(m_left.size()); ++c) {
            const Cell area = cellArea(row, c);
            if (cells[c].isEmpty() || area.right <= area.left)
                continue;
            QTextLayout text(cells[c], font);
            height = std::max(height, layOutWrapped(text, area.right - area.left));
        }
        m_wrappedIndex[i] = m_topRowHeight.size();
        m_topRowHeight.push_back(int(std::ceil(height)) + 2 * m_padding);
    }

    // A page break never cuts a row, and keeps a top-level row with its first detail row.
    m_firstRow.push_back(0);
    const int bottom = m_area.top() + m_area.height();
    int y = m_area.top() + m_titleHeight;
    bool pageEmpty = true;
    for (size_t i = 0; i < report.rows.size(); ++i) {
        const int h = rowHeight(i);
        int needed = h;
        if (report.rows[i].level == 0 && i + 1 < report.rows.size() && report.rows[i + 1].level > 0)
            needed += rowHeight(i + 1);
        if (y + needed > bottom && !pageEmpty) {
            m_firstRow.push_back(i);
            y = m_area.top();
        }
        y += h;
        pageEmpty = false;
    }
}

int ReportPages::rowHeight(size_t row) const
{
    if (m_wrappedIndex[row] != NotWrapped)
        return m_topRowHeight[m_wrappedIndex[row]];
    const QFont &font = m_report.rows[row].emphasised ? m_totalFont : m_rowFont;
    return QFontMetrics(font).height() + 2 * m_padding;
}

ReportPages::Cell ReportPages::cellArea(const ReportRow &row, int column) const
{
    const int left = column == 0 ? m_area.left() + row.level * m_indent : m_left[size_t(column)];
    return {left + m_padding, m_left[size_t(column) + 1] - m_padding};
}

void ReportPages::paintPage(QPainter &p, int page) const
{
    if (page < 0 || page >= pageCount())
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

    const size_t first = m_firstRow[size_t(page)];
    const size_t end = page + 1 < pageCount() ? m_firstRow[size_t(page) + 1] : m_report.rows.size();
    const int right = m_area.left() + m_area.width();
    for (size_t i = first; i < end; ++i) {
        const ReportRow &row = m_report.rows[i];
        const QFont &font = row.emphasised ? m_totalFont : m_rowFont;
        const int h = rowHeight(i);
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
    p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, pageNumberText(page, pageCount()));
    p.restore();
}

void renderReport(QPagedPaintDevice &device, const ReportSnapshot &report)
{
    const int dpi = device.logicalDpiX();
    const ReportPages pages(report, device.pageLayout(), dpi);
    QPainter p;
    if (!p.begin(&device))
        throw AppException(QCoreApplication::translate("ReportPrinter", "The report cannot be printed on this device"));
    // The device's origin is the printable area's corner; the pages are laid out on the paper.
    const QPoint origin = device.pageLayout().paintRectPixels(dpi).topLeft();
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            throw AppException(QCoreApplication::translate("ReportPrinter", "The report cannot be printed on this device"));
        p.save();
        p.translate(-origin);
        pages.paintPage(p, page);
        p.restore();
    }
    p.end();
}

void writeReportPdf(const QString &fileName, const QPageLayout &layout, const ReportSnapshot &report)
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(layout);
    writer.setResolution(300);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Quorvex Document Calculator"));
    try {
        renderReport(writer, report);
    } catch (const AppException &) {
        throw AppException(QCoreApplication::translate("ReportPrinter", "Cannot write the PDF file \"%1\".").arg(fileName));
    }
}

GridReportLink::GridReportLink(QObject *parent)
    : QObject(parent),
      pageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch)
{
}

ReportSnapshot GridReportLink::build() const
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
    walk(*this, QModelIndex(), 0, report.rows);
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
    }

private:
    ReportPreviewDialog *m_dialog;
};

} // namespace

ReportPreviewDialog::ReportPreviewDialog(const ReportSnapshot &report, QPrinter &printer, QWidget *parent)
    : QDialog(parent), m_report(report), m_printer(printer)
{
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(QCoreApplication::translate("ReportPrinter", "Print Preview"));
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
    command("actionLastPage", QCoreApplication::translate("ReportPrinter", "Last", "the last page"), QKeySequence(), [this] { setCurrentPage(pageCount() - 1); });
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
    m_page = std::clamp(page, 0, pageCount() - 1);
    m_pageLabel->setText(pageNumberText(m_page, pageCount()));
    m_view->update();
}

void ReportPreviewDialog::paginate()
{
    m_pages = std::make_unique<ReportPages>(m_report, m_printer.pageLayout(), m_printer.resolution());
}

void ReportPreviewDialog::print()
{
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    renderReport(m_printer, m_report);
}

void ReportPreviewDialog::pageSetup()
{
    QPageSetupDialog dialog(&m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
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
        setCurrentPage(pageCount() - 1);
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
    m_report = link->build();

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(link->pageLayout);
    // Printing to a file offers the same name as Save as PDF.
    printer.setDocName(QFileInfo(suggestedFileName(link)).completeBaseName());
    ReportPreviewDialog dialog(m_report, printer, parent);
    connect(&dialog, &ReportPreviewDialog::saveAsPdfRequested, this, [this, link, &dialog] {
        const QString name = QFileDialog::getSaveFileName(&dialog, QCoreApplication::translate("ReportPrinter", "Save as PDF"),
                                                          suggestedFileName(link),
                                                          QCoreApplication::translate("ReportPrinter", "PDF files (*.pdf)"));
        if (!name.isEmpty())
            saveAsPdf(name);
    });

    // Large enough to read a page, with the whole tool bar in view.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QSize size = available.size() * 0.8;
        dialog.resize(size);
        dialog.move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    }

    m_printer = &printer;
    m_dialog = &dialog;
    dialog.exec();
    m_dialog = nullptr;
    m_printer = nullptr;
    m_report = ReportSnapshot(); // the rows refer to the grid, which may change from now on
}

void ComponentPrinter::saveAsPdf(const QString &fileName)
{
    const QPageLayout layout = m_printer ? m_printer->pageLayout()
                               : m_current ? m_current->pageLayout
                                           : QPageLayout();
    Application::guarded([&] { writeReportPdf(fileName, layout, m_report); });
}
