#pragma once

#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QStringList>

#include <functional>
#include <vector>

class GridTreeView;
class QPagedPaintDevice;
class QPrinter;
class QModelIndex;
class QWidget;

// One printed row: its level in the grid's tree and the texts of its cells.
struct ReportRow
{
    int level = 0;
    QStringList cells;
    bool emphasised = false; // the report's total row
};

// What a report link prints: the title and the rows that are open in its grid, in the
// order the grid shows them.
struct ReportSnapshot
{
    QString title;
    std::vector<ReportRow> rows;
    std::vector<int> columnWidths; // the grid's column widths, shared out over the page width
    Qt::LayoutDirection direction = Qt::LeftToRight; // the grid's: right to left mirrors the page
};

// Paints a report onto any paged device (printer, preview, PDF) with the device's page
// layout: the title centred on the first page only, then the rows, indented by level and
// fitted to the printable width; a page break never cuts a row.
void renderReport(QPagedPaintDevice &device, const ReportSnapshot &report);

// Writes the report to a PDF file with the given page layout; throws when the file cannot
// be written.
void writeReportPdf(const QString &fileName, const QPageLayout &layout, const ReportSnapshot &report);

// Prints a report grid: its page settings and title, and the rows it takes from the grid.
class GridReportLink : public QObject
{
    Q_OBJECT
public:
    explicit GridReportLink(QObject *parent = nullptr);

    void setComponent(GridTreeView *grid) { m_grid = grid; }
    GridTreeView *component() const { return m_grid; }

    QPageLayout pageLayout;
    QString reportTitle;
    // Distances of the page header and footer from the paper's edge, in inches.
    qreal headerDistance = 0.2;
    qreal footerDistance = 0.2;
    // Rows printed in a larger, bold type.
    std::function<bool(const QModelIndex &)> emphasised;

    // The report rebuilt from the grid as it stands: only rows that are open are taken.
    ReportSnapshot build() const;

private:
    QPointer<GridTreeView> m_grid;
};

// Shows report links in a modal print preview that can print, set up the page and save
// the same pages as PDF.
class ComponentPrinter : public QObject
{
    Q_OBJECT
public:
    explicit ComponentPrinter(QObject *parent = nullptr);

    void setCurrentLink(GridReportLink *link) { m_current = link; }
    GridReportLink *currentLink() const { return m_current; }

    // Rebuilds the link's report from its grid and shows it in a modal preview window;
    // returns when the window is closed.
    void preview(GridReportLink *link, QWidget *parent);

    // The preview window while it is open, for its owner's commands.
    QPrintPreviewDialog *previewDialog() const { return m_dialog; }
    // Saves the previewed report as PDF; shows an error box when the file cannot be written.
    void saveAsPdf(const QString &fileName);

private:
    QPointer<GridReportLink> m_current;
    QPointer<QPrintPreviewDialog> m_dialog;
    QPrinter *m_printer = nullptr;
    ReportSnapshot m_report;
};
