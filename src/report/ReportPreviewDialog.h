// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportBook.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class PageZoomView;
class QTimer;
class SystemPrinter;

// The preview window: one page at a time, painted when shown, at a zoom (the whole page,
// the page's width, or a zoom the user chooses), with commands to print, set up the page
// and save as PDF. It opens once the first page is counted; the others are counted while
// the window waits for the user, or at once when the user asks for a page further on (a
// number typed in the page box, the wheel past a page's end), and the page number reads
// "of …" until the last is counted. Where the whole page would show the rows' text too
// small to read, it opens at the page's width.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    // The reports, printed one after the other, must outlive the window.
    ReportPreviewDialog(ReportParts reports, SystemPrinter &printer, QWidget *parent);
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
    // Stops counting until countOn() (while a printout is made from the same report): the
    // page drawn meanwhile does not start it again.
    void pauseCounting();
    const ReportBook &pages() const { return *m_pages; }
    SystemPrinter &printer() const { return m_printer; }

Q_SIGNALS:
    void saveAsPdfRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void paginate();
    // Lays the pages out again on the printer's paper, showing the same page number.
    void relayout();
    void print();
    void pageSetup();
    void showPageNumber();

    const ReportParts m_reports;
    SystemPrinter &m_printer;
    std::unique_ptr<ReportBook> m_pages;
    int m_page = 0;
    PageZoomView *m_view = nullptr;
    QLineEdit *m_pageBox = nullptr;
    QLabel *m_pageLabel = nullptr; // "of m"
    QLabel *m_zoomLabel = nullptr;
    bool m_fitChosen = false;
    QTimer *m_counting = nullptr; // counts the next pages while the window is idle
    bool m_countingPaused = false;
};
