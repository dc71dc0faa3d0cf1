#pragma once

#include <QDate>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFontMetricsF>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QRawFont>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class GridRecordSet;
class GridTreeView;
class JobProgress;
class QLabel;
class QPagedPaintDevice;
class QPainter;
class QTimer;
class QModelIndex;
class SystemPrinter;
class QWidget;

// One printed row: where its record is in the grid's data, and its level in the tree. The
// texts are read when the row is printed, so that a long report keeps no second copy.
struct ReportRow
{
    const GridRecordSet *records = nullptr;
    int record = 0;
    int level = 0;
    bool emphasised = false; // the report's total row

    QStringList cells() const;
};

// Rows below the top level that follow each other in print: records first..first+count-1
// of one record set, none of them open, so that each is one printed row of one height.
struct ReportRun
{
    const GridRecordSet *records = nullptr;
    int first = 0;
    int count = 0;
    int level = 0;
};

// A top-level row and the rows printed under it: the runs from the previous block's
// runsEnd up to its own.
struct ReportBlock
{
    int record = 0;
    bool emphasised = false;
    size_t runsEnd = 0;
    qint64 rowsBelow = 0;
};

// What a report link prints: the title and the rows that are open in its grid, in the
// order the grid shows them, held as one block per top-level row. The grid's data must
// outlive the snapshot.
//
// A snapshot taken as needed holds the blocks taken so far, and takes the next ones from
// its grid when they are first asked for (need), so that a long report is not walked to
// show its first page; the grid must stay as it is until every block is taken.
struct ReportSnapshot
{
    QString title;
    const GridRecordSet *topRecords = nullptr;
    mutable std::vector<ReportBlock> blocks;
    mutable std::vector<ReportRun> runs;
    std::vector<int> columnWidths; // the grid's column widths, shared out over the page width
    QDate printDate = QDate::currentDate();
    qreal footerDistance = 0.2; // from the paper's lower edge to the footer's, in inches
    Qt::LayoutDirection direction = Qt::LeftToRight; // the grid's: right to left mirrors the page

    // The blocks there are, taken or not.
    size_t blockCount() const { return m_take ? m_blockCount : blocks.size(); }
    // Takes blocks until `count` of them, or all there are, are held.
    void need(size_t count) const;
    // The rows printed, of every level; takes every block.
    qint64 rowCount() const;

private:
    friend class GridReportLink;
    std::function<void(const ReportSnapshot &)> m_take; // takes the next block from the grid
    mutable size_t m_blockCount = 0;
};

// Tells that a cell's text fits a width on one line of a font without laying the text out,
// so that the cell is one line high. The bound is the sum of the advances of the text's
// characters, each widened by a tenth of the font's size for kerning (the widest pair
// kerned apart in our fonts takes a twentieth), and the reach of the glyph that reaches
// furthest right of its advance, which counts when it ends the line. It holds for
// characters that the font draws itself (a fallback font has other glyphs and another line
// height), that run left to right and that shaping does not join to their neighbours:
// Latin, Greek and Cyrillic letters, digits, punctuation and spaces. Any other text
// (combining marks, right-to-left or CJK scripts, controls, characters the font lacks) is
// laid out.
class OneLineBound
{
public:
    explicit OneLineBound(const QFont &font);
    ~OneLineBound();

    // The height of one line of the font (QFontMetrics), and that of a line of its own glyphs
    // laid out.
    qreal fontHeight() const { return m_fontHeight; }
    qreal lineHeight() const { return m_lineHeight; }

    // True when the shown text of a grid cell's value surely fits width on one line: a text,
    // or a count in the locale's digits. False says nothing.
    bool fits(const QVariant &value, int width) const;

    // Characters looked at for the bound; all others are laid out.
    static constexpr char16_t Limit = 0x20c0;

private:
    static constexpr int Unknown = -2, Unsafe = -1;
    struct Glyph
    {
        int advance = Unknown; // in whole pixels, rounded up; Unsafe where the bound does not hold
        int reach = 0;         // how far the glyph reaches right of its advance
    };
    bool fits(const QString &text, int width) const;
    // c's metrics, looked up when c is first met.
    Glyph glyph(char16_t c) const;

    QFontMetricsF m_metrics;
    QRawFont m_ownGlyphs; // the font itself, without the fonts that stand in for it
    mutable std::vector<Glyph> m_glyphs; // per character below Limit
    qreal m_fontHeight = 0;
    qreal m_lineHeight = 0;
    int m_kerning = 1;
    bool m_usable = false;
    bool m_numbers = false;
    QString m_minus;
    int m_widestNumeral = 0;
    int m_numeralReach = 0;
};

// The report laid out on pages of one page layout: where each page starts. Top-level rows
// wrap their texts in their columns as the screen does, and are measured once each; the
// rows below have one line and one height, so that the pages are counted per block without
// a step per row. A page break never cuts a row, and never parts a top-level row from its
// first detail row. The texts of a page are read when it is painted.
//
// Pages are counted at once, or on demand: block by block as far as asked, so that a
// window can show the first pages of a long report before the last are counted.
class ReportPages
{
public:
    enum class Counting { AtOnce, OnDemand };

    ReportPages(const ReportSnapshot &report, const QPageLayout &layout, int resolution,
                Counting counting = Counting::AtOnce);
    ~ReportPages();

    // The pages counted so far: every page once counted().
    int pageCount() const { return int(m_pageStart.size()); }
    bool counted() const { return m_nextBlock == m_report.blockCount(); }
    // The top-level rows (blocks) counted so far, of the report's blockCount().
    size_t countedBlocks() const { return m_nextBlock; }
    // Whether every row of the page is known: the page exists, and it is the last or the
    // next page's first row is counted.
    bool pageKnown(int page) const
    {
        return page >= 0 && (page + 1 < pageCount() || (page < pageCount() && counted()));
    }
    // Counts on, block by block, until the deadline passes or every page is counted;
    // returns counted().
    bool countPages(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // Counts on until the page is known or every page is counted; returns pageKnown(page).
    bool countThrough(int page);

    QPageLayout pageLayout() const { return m_layout; }
    int resolution() const { return m_dpi; }

    // Paints a known page with the painter's origin at the paper's top-left corner, in
    // units of the resolution: title (first page only), rows, and the footer with the print
    // date and "Page n of m" (m an ellipsis while pages are still being counted).
    void paintPage(QPainter &painter, int page) const;

    // The height of a counted block's top-level row on the pages, and the same row measured
    // by laying out the text of every cell. A cell whose text plainly fits its width on one
    // line is not laid out: it is one line high.
    int topRowHeight(size_t block) const { return m_topHeight[block]; }
    int exactTopRowHeight(size_t block) const { return measureTopRow(block, true); }
    // How many cells were laid out to measure the top-level rows.
    qint64 laidOutCells() const { return m_laidOutCells; }

private:
    struct Cell
    {
        int left, right;
    };
    // A row of the report: its block, its place in it (0 the top-level row itself), and
    // for a row below, its run and its place in the run.
    struct Position
    {
        size_t block = 0;
        qint64 row = 0;
        size_t run = 0;
        qint64 inRun = 0;
    };
    // Measures the next block and places its rows on the pages.
    void countBlock();
    int measureTopRow(size_t block, bool exact) const;
    ReportRow topRow(size_t block) const;
    Cell cellArea(const ReportRow &row, int column) const;
    bool wraps(const ReportRow &row) const { return row.level == 0; }

    const ReportSnapshot &m_report;
    QPageLayout m_layout;
    int m_dpi;
    QRect m_area;          // the printable area, in paper coordinates
    std::vector<int> m_left; // column edges within the printable area
    int m_indent, m_padding, m_titleHeight;
    int m_standardHeight;  // of every row below the top level
    QFont m_rowFont, m_totalFont, m_titleFont, m_footerFont;
    std::vector<Position> m_pageStart; // the first row of each page
    std::vector<int> m_topHeight;      // measured height of each counted block's top-level row
    std::unique_ptr<OneLineBound> m_rowFit, m_totalFit; // of the row font and the total's
    mutable qint64 m_laidOutCells = 0;
    // Where counting goes on: the next block, how far down its page the last block ended,
    // and whether that page holds anything yet.
    size_t m_nextBlock = 0;
    qint64 m_y = 0;
    bool m_pageEmpty = true;
};

// Paints a report onto any paged device (printer, PDF) with the device's page layout. With
// a job, the pages are counted and painted in slices, the job told how far they got; a
// cancelled job calls abort (while the device is still open) and ends with its Canceled
// error.
void renderReport(QPagedPaintDevice &device, const ReportSnapshot &report, JobProgress *job = nullptr,
                  const std::function<void()> &abort = {});

// Writes the report to a PDF file with the given page layout and resolution; throws when
// the file cannot be written. The file is put in place only when whole: a failure or a
// cancelled job leaves an older file of that name as it was.
void writeReportPdf(const QString &fileName, const QPageLayout &layout, const ReportSnapshot &report,
                    JobProgress *job = nullptr, int resolution = 300);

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
    // Top-level rows printed in a larger, bold type.
    std::function<bool(const QModelIndex &)> emphasised;

    // The report rebuilt from the grid as it stands: only rows that are open are taken, at
    // once or as they are needed.
    enum class Taking { AtOnce, AsNeeded };
    ReportSnapshot build(Taking taking = Taking::AtOnce) const;

private:
    QPointer<GridTreeView> m_grid;
};

// The preview window: one page at a time, painted when shown, with commands to print, set
// up the page and save as PDF. It opens once the first page is counted; the others are
// counted while the window waits for the user, or at once when the user asks for a page
// further on, and the page number reads "Page n of …" until the last is counted.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    ReportPreviewDialog(const ReportSnapshot &report, SystemPrinter &printer, QWidget *parent);
    ~ReportPreviewDialog() override;

    int currentPage() const { return m_page; }
    // The pages counted so far; every page once pages().counted().
    int pageCount() const;
    // Shows the page, counting pages up to it first; a page past the last shows the last.
    void setCurrentPage(int page);
    // Shows the last page, counting every page first.
    void showLastPage();
    // Counts pages for a while and returns, going on later until every page is counted.
    // The window starts it once its first page is drawn.
    void countOn();
    // Stops counting until countOn() (while a printout is made from the same report).
    void pauseCounting();
    const ReportPages &pages() const { return *m_pages; }
    SystemPrinter &printer() const { return m_printer; }

Q_SIGNALS:
    void saveAsPdfRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paginate();
    void print();
    void pageSetup();
    void showPageNumber();

    const ReportSnapshot &m_report;
    SystemPrinter &m_printer;
    std::unique_ptr<ReportPages> m_pages;
    int m_page = 0;
    QWidget *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
    QTimer *m_counting = nullptr; // counts the next pages while the window is idle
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
    ReportPreviewDialog *previewDialog() const { return m_dialog; }
    // Saves the previewed report as PDF; shows an error box when the file cannot be written.
    void saveAsPdf(const QString &fileName);

    // The name offered for the file when printing to a file or saving as PDF.
    static QString suggestedFileName(const GridReportLink *link);

private:
    QPointer<GridReportLink> m_current;
    QPointer<ReportPreviewDialog> m_dialog;
    SystemPrinter *m_printer = nullptr;
    ReportSnapshot m_report;
};
