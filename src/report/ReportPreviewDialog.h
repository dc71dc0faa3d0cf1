// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportPages.h"
#include "report/ReportSnapshot.h"

#include <QDialog>

#include <memory>

class QLabel;
class QTimer;
class SystemPrinter;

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
