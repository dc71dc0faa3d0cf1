// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/OneLineBound.h"
#include "report/ReportSnapshot.h"

#include <QDeadlineTimer>
#include <QFont>
#include <QPageLayout>

#include <memory>
#include <vector>

class QPainter;
class ReportBuilder;

// The report laid out on pages of one page layout: where each page starts. Rows wrap their
// texts in their columns as the screen does; top-level rows are measured once each, and a
// row below is laid out only when its text plainly does not fit on one line. A page break
// never cuts a row, and never parts a top-level row from its first detail row; a page that
// goes on with the rows of a top-level row repeats that row, marked as continued. The texts
// of a page are read when it is painted.
//
// Pages are counted at once, or on demand: a few rows at a time as far as asked, also
// within a top-level row of many rows, so that a window can show the first pages of a long
// report before the last are counted.
class ReportPages
{
public:
    enum class Counting { AtOnce, OnDemand };
    // The size of the rows' text on paper.
    static constexpr int RowFontPoints = 9;

    // The pages of a report whose blocks are all taken.
    ReportPages(const ReportSnapshot &report, const QPageLayout &layout, int resolution,
                Counting counting = Counting::AtOnce);
    // The pages of the report a builder makes, its blocks taken as the pages are counted.
    ReportPages(ReportBuilder &builder, const QPageLayout &layout, int resolution,
                Counting counting = Counting::AtOnce);
    ~ReportPages();

    // The pages counted so far: every page once counted().
    int pageCount() const { return int(m_pageStart.size()); }
    bool counted() const { return m_nextBlock == blockCount() && !m_inBlock; }
    // The top-level rows (blocks) whose rows are all counted so far, of blockCount().
    size_t countedBlocks() const { return m_nextBlock - (m_inBlock ? 1 : 0); }
    // The report's blocks, taken or not.
    size_t blockCount() const;
    // The rows placed on the pages so far, of every level, and the rows known to print: those
    // of the blocks taken, and one for each block not taken yet. Both move within a block of
    // many rows, as its rows are placed.
    qint64 countedRows() const { return m_countedRows; }
    qint64 rowCount() const { return m_rowsTaken + qint64(blockCount() - m_blocksTaken); }
    // Whether every row of the page is known: the page exists, and it is the last or the
    // next page's first row is counted.
    bool pageKnown(int page) const
    {
        return page >= 0 && (page + 1 < pageCount() || (page < pageCount() && counted()));
    }
    // Counts on, a few rows at a time, until the deadline passes or every page is counted;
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
    // The same, numbered as page `page + firstNumber` of `numberOf` (an ellipsis when
    // negative), for pages printed after others.
    void paintPage(QPainter &painter, int page, int firstNumber, int numberOf) const;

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
    ReportPages(const ReportSnapshot &report, ReportBuilder *builder, const QPageLayout &layout, int resolution,
                Counting counting);
    // Places the next rows on the pages.
    void countStep();
    // Adds the rows of the blocks taken since last asked to the rows known.
    void addTakenRows();
    int measureTopRow(size_t block, bool exact) const;
    // The height of a row: its cells' texts wrapped in their columns, a row below the top
    // level at least the standard height. A cell whose text plainly fits its width on one
    // line is not laid out (unless exact).
    int measureRow(const ReportRow &row, bool exact) const;
    // The height of row i of a run.
    int rowHeight(const ReportRun &run, qint64 i) const;
    ReportRow topRow(size_t block, bool continued = false) const;
    Cell cellArea(const ReportRow &row, int column) const;
    // The font of a row's cells, as the row is marked.
    const QFont &rowFont(const ReportRow &row) const;
    const QFont &lookFont(ReportTable::Look look) const;

    const ReportSnapshot &m_report;
    ReportBuilder *m_builder; // takes the report's blocks as they are counted; null when all are taken
    QPageLayout m_layout;
    int m_dpi;
    QRect m_area;          // the printable area, in paper coordinates
    std::vector<int> m_left; // column edges within the printable area
    int m_indent, m_padding, m_titleHeight;
    int m_standardHeight;  // of every row below the top level
    QFont m_rowFont, m_totalFont, m_titleFont, m_footerFont, m_struckFont, m_flaggedFont;
    std::vector<Position> m_pageStart; // the first row of each page
    std::vector<int> m_topHeight;      // measured height of each counted block's top-level row
    std::unique_ptr<OneLineBound> m_rowFit, m_totalFit; // of the row font and the total's
    mutable qint64 m_laidOutCells = 0;
    // Where counting goes on: the next block, how far down its page the rows placed so far
    // end, and whether that page holds anything yet; within a block whose rows below are
    // being placed, the next of them, whether one is on the page, and the height of the
    // block's continued heading (-1 until measured).
    size_t m_nextBlock = 0;
    qint64 m_countedRows = 0;
    size_t m_blocksTaken = 0; // of the report's blocks, whose rows are in m_rowsTaken
    qint64 m_rowsTaken = 0;
    qint64 m_y = 0;
    bool m_pageEmpty = true;
    bool m_inBlock = false;
    Position m_below;
    bool m_pageHasRow = false;
    int m_continued = -1;
};


// "Page n of m", in the locale's digits; m is an ellipsis while the pages are counted
// (count < 0).
QString pageNumberText(int page, int count);
