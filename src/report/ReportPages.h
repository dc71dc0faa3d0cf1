// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportSnapshot.h"
#include "report/OneLineBound.h"

#include <QDeadlineTimer>
#include <QFont>
#include <QPageLayout>

#include <memory>
#include <vector>

class QPainter;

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


// "Page n of m", in the locale's digits; m is an ellipsis while the pages are counted
// (count < 0).
QString pageNumberText(int page, int count);
