// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportPages.h"

#include <QDeadlineTimer>
#include <QPageLayout>

#include <memory>
#include <vector>

class QPainter;
class ReportBuilder;

// One report of a printout: a snapshot with every block taken, or a builder that takes
// them as the pages are counted.
struct ReportPart
{
    ReportPart(const ReportSnapshot &whole) : report(&whole) {}
    ReportPart(ReportBuilder &taken) : builder(&taken) {}

    const ReportSnapshot *report = nullptr;
    ReportBuilder *builder = nullptr;
};
using ReportParts = std::vector<ReportPart>;

// Reports printed one after the other, each from a new page with its own title, the pages
// numbered on from the first report's first page to the last report's last ("Page n of m"
// over them all). A report's pages are counted once the pages of the report before it are
// all counted, and its rows made ready only then. Counted at once or on demand, as
// ReportPages are.
class ReportBook
{
public:
    ReportBook(ReportParts parts, const QPageLayout &layout, int resolution,
               ReportPages::Counting counting = ReportPages::Counting::AtOnce);
    ~ReportBook();

    // The pages counted so far: every page once counted().
    int pageCount() const;
    bool counted() const;
    // Whether every row of the page is known.
    bool pageKnown(int page) const;
    // Counts on until the deadline passes or every page is counted; returns counted().
    bool countPages(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // Counts on until the page is known or every page is counted; returns pageKnown(page).
    bool countThrough(int page);
    // The blocks counted so far, and those there are in the reports whose pages are being
    // counted or are counted (a report further on is not counted in yet).
    qint64 countedBlocks() const;
    qint64 blockCount() const;
    // The same in rows of every level (ReportPages::countedRows, rowCount).
    qint64 countedRows() const;
    qint64 rowCount() const;

    QPageLayout pageLayout() const { return m_layout; }
    int resolution() const { return m_dpi; }
    // The first report's title.
    QString title() const;

    // Paints a known page as ReportPages does, numbered among all the pages.
    void paintPage(QPainter &painter, int page) const;

private:
    // Starts counting the next report's pages.
    void openNext();

    ReportParts m_parts;
    ReportSnapshot m_nothing; // the report of a printout of no reports
    QPageLayout m_layout;
    int m_dpi;
    std::vector<std::unique_ptr<ReportPages>> m_pages; // of the reports opened so far
};
