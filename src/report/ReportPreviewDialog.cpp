// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportPreviewDialog.h"

#include "report/PreviewPageView.h"
#include "report/ReportRender.h"
#include "report/SystemPrinter.h"
#include "widgets/ErrorReporter.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// Shows a report one page at a time while its pages are still being counted. paginate() makes the
// page layout and counts the first page, and setCurrentPage() counts as far as the page asked for.
// The toolbar commands and the keys both lead to these same methods. Between events, the
// m_counting timer counts the rest in short slices once countOn() has started it. All of this
// works on the one m_pages object, which is replaced when the page set-up changes, so a reference
// from pages() holds only until then.
ReportPreviewDialog::ReportPreviewDialog(const ReportSnapshot &report, SystemPrinter &printer, QWidget *parent)
    : QDialog(parent), m_report(report), m_printer(printer)
{
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(QCoreApplication::translate("ReportPrinter", "Print Preview"));
    m_counting = new QTimer(this);
    // Each slice starts the next one itself, so an exception thrown while counting leaves the
    // timer stopped.
    m_counting->setSingleShot(true);
    connect(m_counting, &QTimer::timeout, this, [this] {
        // A slice short enough that the window keeps answering at once. After an error
        // (memory running out) its box is shown and counting stops.
        constexpr int Slice = 10; // ms
        ErrorReporter::guarded([this] {
            if (m_pages->countPages(QDeadlineTimer(Slice))) {
                // The total is known only now: the label's ellipsis gives way to it, and the view
                // is redrawn because the page's footer shows it too.
                showPageNumber();
                m_view->update();
            } else {
                m_counting->start();
            }
        });
    });
    // Needs m_counting, which paginate() stops, and must come before setCurrentPage() below, which
    // reads m_pages.
    paginate();

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("previewToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto command = [&](const char *name, const QString &text, const QKeySequence &key, auto fn) {
        QAction *action = toolbar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            action->setShortcut(key);
        // fn is captured by value because it runs long after command() has returned.
        connect(action, &QAction::triggered, this, [this, fn] { ErrorReporter::guarded([&] { fn(); }); });
        return action;
    };
    command("actionPrint", QCoreApplication::translate("ReportPrinter", "Print", "the command that prints the report"), QKeySequence::Print, [this] { print(); });
    command("actionPageSetup", QCoreApplication::translate("ReportPrinter", "Page set-up"), QKeySequence(), [this] { pageSetup(); });
    command("actionSaveAsPdf", QCoreApplication::translate("ReportPrinter", "Save as PDF"), QKeySequence::Save, [this] { Q_EMIT saveAsPdfRequested(); })
        ->setToolTip(QCoreApplication::translate("ReportPrinter", "Save the report as a PDF file"));
    toolbar->addSeparator();
    command("actionFirstPage", QCoreApplication::translate("ReportPrinter", "First", "the first page"), QKeySequence(), [this] { setCurrentPage(0); });
    // On the first page this asks for page -1, which setCurrentPage() raises to 0.
    command("actionPreviousPage", QCoreApplication::translate("ReportPrinter", "Previous", "the page before"), QKeySequence(), [this] { setCurrentPage(m_page - 1); });
    m_pageLabel = new QLabel(toolbar);
    m_pageLabel->setObjectName(QStringLiteral("previewPageNumber"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    toolbar->addWidget(m_pageLabel);
    command("actionNextPage", QCoreApplication::translate("ReportPrinter", "Next", "the page after"), QKeySequence(), [this] { setCurrentPage(m_page + 1); });
    command("actionLastPage", QCoreApplication::translate("ReportPrinter", "Last", "the last page"), QKeySequence(), [this] { showLastPage(); });
    toolbar->addSeparator();
    command("actionClose", QCoreApplication::translate("ReportPrinter", "Close"), QKeySequence(), [this] { reject(); });

    m_view = new PreviewPageView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_view, 1);
    m_view->setFocus();
    // Comes last because it writes to m_pageLabel and updates m_view.
    setCurrentPage(0);
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

int ReportPreviewDialog::pageCount() const
{
    return m_pages->pageCount();
}

void ReportPreviewDialog::setCurrentPage(int page)
{
    page = std::max(page, 0);
    // False here means that every page is counted and this one is not among them, so pageCount()
    // is final: asking for page 9 of a 4-page report shows page 3, counted from 0.
    if (!m_pages->countThrough(page))
        page = pageCount() - 1; // past the last page
    m_page = page;
    showPageNumber();
    m_view->update();
}

void ReportPreviewDialog::showLastPage()
{
    if (!m_pages->counted()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor also when counting throws.
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        m_pages->countPages();
    }
    setCurrentPage(pageCount() - 1);
}

// Does nothing while a slice is already waiting, so it may be called repeatedly. The interval of 0
// set here is kept for the restarts in the timer's handler.
void ReportPreviewDialog::countOn()
{
    if (!m_pages->counted() && !m_counting->isActive())
        m_counting->start(0);
}

void ReportPreviewDialog::showPageNumber()
{
    m_pageLabel->setText(pageNumberText(m_page, m_pages->counted() ? pageCount() : -1));
}

void ReportPreviewDialog::paginate()
{
    // A slice still waiting was meant for the old pages; countOn() has to be called again for the
    // new ones.
    m_counting->stop();
    m_pages = std::make_unique<ReportPages>(m_report, m_printer.pageLayout(), m_printer.resolution(),
                                            ReportPages::Counting::OnDemand);
    m_pages->countThrough(0);
}

void ReportPreviewDialog::print()
{
    // Null when the user cancelled. The report is laid out anew for the chosen device, so m_pages
    // takes no part in printing.
    if (QPagedPaintDevice *device = m_printer.choose(this))
        renderReport(*device, m_report);
}

void ReportPreviewDialog::pageSetup()
{
    if (!m_printer.setUpPage(this))
        return;
    paginate();
    // The new layout may have fewer pages: from page 7, a report that now has 5 pages goes to page
    // 4, its last.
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
        showLastPage();
        return;
    default:
        // Passes on the other keys, so that Escape still closes the dialog.
        QDialog::keyPressEvent(event);
    }
}
