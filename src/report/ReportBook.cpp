// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportBook.h"

#include "report/ReportBuilder.h"

#include <numeric>

// Joins the reports into one run of pages by keeping a ReportPages for each report opened so far,
// in the order of m_parts. Counting works on the last one opened; once that is counted, openNext()
// adds the next. Page numbers from callers run over the whole book and are turned into a report's
// own by subtracting the pages before it. The parts hold only pointers, so the reports and
// builders must outlive the book.
ReportBook::ReportBook(ReportParts parts, const QPageLayout &layout, int resolution, ReportPages::Counting counting)
    : m_parts(std::move(parts)), m_layout(layout), m_dpi(std::max(resolution, 1))
{
    // A printout of nothing is one empty page, as a report of no rows is.
    if (m_parts.empty())
        m_parts.push_back(ReportPart(m_nothing));
    openNext();
    if (counting == ReportPages::Counting::AtOnce)
        countPages();
}

ReportBook::~ReportBook() = default;

void ReportBook::openNext()
{
    // The number of opened reports is the index of the next part, so a part must be left. For a
    // builder, the ReportPages constructor finishes any preparing still to do.
    const ReportPart &part = m_parts[m_pages.size()];
    m_pages.push_back(part.builder ? std::make_unique<ReportPages>(*part.builder, m_layout, m_dpi, ReportPages::Counting::OnDemand)
                                   : std::make_unique<ReportPages>(*part.report, m_layout, m_dpi, ReportPages::Counting::OnDemand));
}

int ReportBook::pageCount() const
{
    return std::accumulate(m_pages.begin(), m_pages.end(), 0, [](int n, const auto &pages) { return n + pages->pageCount(); });
}

bool ReportBook::counted() const
{
    // Looking at the last report is enough, since the next is opened only after the one before it
    // is counted.
    return m_pages.size() == m_parts.size() && m_pages.back()->counted();
}

bool ReportBook::pageKnown(int page) const
{
    if (page < 0)
        return false;
    for (const auto &pages : m_pages) {
        if (page < pages->pageCount())
            return pages->pageKnown(page);
        // With reports of 3 and 2 pages, page 4 becomes page 1 of the second.
        page -= pages->pageCount();
    }
    return false;
}

bool ReportBook::countPages(QDeadlineTimer deadline)
{
    while (!counted() && !deadline.hasExpired()) {
        if (m_pages.back()->counted()) {
            // A report printed after another gets its rows ready in slices too.
            ReportBuilder *next = m_parts[m_pages.size()].builder;
            // Preparing here keeps to the deadline; openNext() alone would prepare all the rows in
            // one go. When the time runs out first, the report stays unopened and a later call
            // goes on.
            if (!next || next->prepare(deadline))
                openNext();
        } else
            m_pages.back()->countPages(deadline);
    }
    return counted();
}

bool ReportBook::countThrough(int page)
{
    if (page < 0)
        return false;
    while (!counted() && !pageKnown(page)) {
        ReportPages &last = *m_pages.back();
        if (last.counted())
            openNext();
        else
            last.countThrough(page - (pageCount() - last.pageCount()));
    }
    return pageKnown(page);
}

qint64 ReportBook::countedBlocks() const
{
    return std::accumulate(m_pages.begin(), m_pages.end(), qint64(0),
                           [](qint64 n, const auto &pages) { return n + qint64(pages->countedBlocks()); });
}

qint64 ReportBook::blockCount() const
{
    return std::accumulate(m_pages.begin(), m_pages.end(), qint64(0),
                           [](qint64 n, const auto &pages) { return n + qint64(pages->blockCount()); });
}

qint64 ReportBook::countedRows() const
{
    return std::accumulate(m_pages.begin(), m_pages.end(), qint64(0),
                           [](qint64 n, const auto &pages) { return n + pages->countedRows(); });
}

qint64 ReportBook::rowCount() const
{
    return std::accumulate(m_pages.begin(), m_pages.end(), qint64(0),
                           [](qint64 n, const auto &pages) { return n + pages->rowCount(); });
}

QString ReportBook::title() const
{
    const ReportPart &first = m_parts.front();
    return first.builder ? first.builder->snapshot().title() : first.report->title();
}

void ReportBook::paintPage(QPainter &painter, int page) const
{
    if (!pageKnown(page))
        return;
    // Until every page is counted the total is unknown, and -1 makes the footer show an ellipsis
    // for it.
    const int numberOf = counted() ? pageCount() : -1;
    int first = 0;
    for (const auto &pages : m_pages) {
        if (page - first < pages->pageCount()) {
            // After a report of 3 pages, page 4 is painted as page 1 of the second, and the offset
            // 3 makes its footer say 5.
            pages->paintPage(painter, page - first, first, numberOf);
            return;
        }
        first += pages->pageCount();
    }
}
