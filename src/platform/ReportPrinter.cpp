#include "ReportPrinter.h"

#include "Application.h"
#include "Errors.h"
#include "GridView.h"

#include <QCoreApplication>
#include <QAction>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <numeric>

namespace {

QFont printFont(int pointSize, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

void walk(const GridReportLink &link, const QModelIndex &parent, int level, std::vector<ReportRow> &rows)
{
    const GridTreeView &grid = *link.component();
    const GridModel &model = *grid.gridModel();
    const int count = model.rowCount(parent);
    const GridRecordSet *set = nullptr;
    for (int r = 0; r < count; ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        if (!set)
            set = model.recordSetOf(index);
        ReportRow row;
        row.level = level;
        for (int c = 0; c < set->columnCount(); ++c)
            row.cells << GridModel::shownText(set->cell(r, c));
        row.emphasised = link.emphasised && link.emphasised(index);
        rows.push_back(std::move(row));
        if (grid.isExpanded(index))
            walk(link, index, level + 1, rows);
    }
}

} // namespace

void renderReport(QPagedPaintDevice &device, const ReportSnapshot &report)
{
    QPainter p;
    if (!p.begin(&device))
        throw AppException(QCoreApplication::translate("ReportPrinter", "The report cannot be printed on this device"));

    const QPageLayout layout = device.pageLayout();
    const QRect area(QPoint(0, 0), layout.paintRectPixels(device.logicalDpiX()).size());
    // Right to left, every row is laid out as left to right and then mirrored.
    p.setLayoutDirection(report.direction);
    const auto visual = [&](const QRect &r) {
        return report.direction == Qt::RightToLeft ? QRect(area.left() + area.right() - r.right(), r.top(), r.width(), r.height()) : r;
    };
    const int dpi = device.logicalDpiX();
    const int indent = dpi / 4;
    const int padding = dpi / 24;

    // Columns keep the grid's proportions, stretched or shrunk to the printable width.
    std::vector<int> widths = report.columnWidths;
    if (widths.empty())
        widths.push_back(1);
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    std::vector<int> left(widths.size() + 1, 0);
    for (size_t i = 0; i < widths.size(); ++i)
        left[i + 1] = left[i] + int(area.width() * (widths[i] / total));
    left.back() = area.width();

    const QFont rowFont = printFont(9);
    const QFont totalFont = printFont(11, true);
    int y = area.top();

    if (!report.title.isEmpty()) {
        QFont title(QStringLiteral("Times New Roman"));
        title.setPointSize(14);
        title.setBold(true);
        p.setFont(title);
        p.setPen(Qt::black);
        const int h = p.fontMetrics().height();
        p.drawText(QRect(area.left(), y, area.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, report.title);
        y += h + h / 2;
    }

    for (const ReportRow &row : report.rows) {
        const QFont &font = row.emphasised ? totalFont : rowFont;
        p.setFont(font);
        const int h = p.fontMetrics().height() + 2 * padding;
        if (y + h > area.bottom() && y > area.top()) {
            device.newPage();
            y = area.top();
        }
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        const QRect rule = visual(QRect(QPoint(area.left() + row.level * indent, y + h - 1), QPoint(area.right(), y + h - 1)));
        p.drawLine(rule.left(), rule.top(), rule.right(), rule.top());
        p.setPen(Qt::black);
        for (int c = 0; c < row.cells.size() && c < int(widths.size()); ++c) {
            const int x0 = (c == 0 ? row.level * indent : left[c]) + padding;
            const int x1 = left[c + 1] - padding;
            if (x1 <= x0 || row.cells[c].isEmpty())
                continue;
            const QString text = p.fontMetrics().elidedText(row.cells[c], Qt::ElideRight, x1 - x0);
            p.drawText(visual(QRect(x0, y, x1 - x0, h)), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        y += h;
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
    if (!m_grid || !m_grid->gridModel())
        return report;
    const GridModel &model = *m_grid->gridModel();
    for (int c = 0; c < model.columnCount(); ++c)
        report.columnWidths.push_back(m_grid->columnWidth(c));
    report.direction = m_grid->layoutDirection();
    walk(*this, QModelIndex(), 0, report.rows);
    return report;
}

ComponentPrinter::ComponentPrinter(QObject *parent)
    : QObject(parent)
{
}

void ComponentPrinter::preview(GridReportLink *link, QWidget *parent)
{
    if (!link)
        return;
    m_report = link->build();

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(link->pageLayout);
    printer.setDocName(link->reportTitle);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printPreview"));
    dialog.setWindowTitle(QCoreApplication::translate("ReportPrinter", "Print Preview"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *device) {
        Application::guarded([&] { renderReport(*device, m_report); });
    });

    if (auto *toolbar = dialog.findChild<QToolBar *>()) {
        toolbar->addSeparator();
        QAction *save = toolbar->addAction(QCoreApplication::translate("ReportPrinter", "Save as PDF"));
        save->setObjectName(QStringLiteral("actionSaveAsPdf"));
        save->setToolTip(QCoreApplication::translate("ReportPrinter", "Save the report as a PDF file"));
        connect(save, &QAction::triggered, this, [this, &dialog] {
            const QString name = QFileDialog::getSaveFileName(&dialog, QCoreApplication::translate("ReportPrinter", "Save as PDF"),
                                                              QCoreApplication::translate("ReportPrinter", "Document Calculator.pdf"),
                                                              QCoreApplication::translate("ReportPrinter", "PDF files (*.pdf)"));
            if (!name.isEmpty())
                saveAsPdf(name);
        });
    }

    m_printer = &printer;
    m_dialog = &dialog;
    dialog.exec();
    m_dialog = nullptr;
    m_printer = nullptr;
}

void ComponentPrinter::saveAsPdf(const QString &fileName)
{
    const QPageLayout layout = m_printer ? m_printer->pageLayout()
                               : m_current ? m_current->pageLayout
                                           : QPageLayout();
    Application::guarded([&] { writeReportPdf(fileName, layout, m_report); });
}
