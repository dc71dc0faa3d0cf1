// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportPreviewDialog.h"

#include "report/PageZoomView.h"
#include "report/PrintQueue.h"
#include "report/ReportRender.h"
#include "report/SystemPrinter.h"
#include "widgets/ErrorReporter.h"
#include "core/LocaleNumbers.h"
#include "widgets/JobProgress.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <limits>

ReportPreviewDialog::ReportPreviewDialog(ReportParts reports, SystemPrinter &printer, QWidget *parent)
    : QDialog(parent), m_reports(std::move(reports)), m_printer(printer)
{
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(QCoreApplication::translate("ReportPrinter", "Print Preview"));
    m_counting = new QTimer(this);
    m_counting->setSingleShot(true);
    connect(m_counting, &QTimer::timeout, this, [this] {
        // A slice short enough that the window keeps answering at once. After an error
        // (memory running out) its box is shown and counting stops.
        constexpr int Slice = 10; // ms
        ErrorReporter::guarded([this] {
            if (m_pages->countPages(QDeadlineTimer(Slice))) {
                showPageNumber();
                m_view->viewport()->update();
            } else {
                m_counting->start();
            }
        });
    });
    paginate();

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("previewToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto command = [&](const char *name, const QString &text, const QKeySequence &key, auto fn) {
        QAction *action = toolbar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, [this, fn] { ErrorReporter::guarded([&] { fn(); }); });
        return action;
    };
    command("actionPrint", QCoreApplication::translate("ReportPrinter", "Print", "the command that prints the report"), QKeySequence::Print, [this] { print(); });
    command("actionPageSetup", QCoreApplication::translate("ReportPrinter", "Page set-up"), QKeySequence(), [this] { pageSetup(); });
    command("actionSaveAsPdf", QCoreApplication::translate("ReportPrinter", "Save as PDF"), QKeySequence::Save, [this] { Q_EMIT saveAsPdfRequested(); })
        ->setToolTip(QCoreApplication::translate("ReportPrinter", "Save the report as a PDF file"));
    toolbar->addSeparator();
    command("actionFirstPage", QCoreApplication::translate("ReportPrinter", "First", "the first page"), QKeySequence(), [this] { setCurrentPage(0); });
    command("actionPreviousPage", QCoreApplication::translate("ReportPrinter", "Previous", "the page before"), QKeySequence(), [this] { setCurrentPage(m_page - 1); });
    // "Page [n] of m": the user types a page's number and Return goes there.
    //: Before the box that holds the number of the page shown.
    auto *pageCaption = new QLabel(QCoreApplication::translate("ReportPrinter", "Page", "before the page number box"), toolbar);
    pageCaption->setContentsMargins(8, 0, 4, 0);
    toolbar->addWidget(pageCaption);
    m_pageBox = new QLineEdit(toolbar);
    m_pageBox->setObjectName(QStringLiteral("previewPageBox"));
    m_pageBox->setAccessibleName(QCoreApplication::translate("ReportPrinter", "Page number"));
    m_pageBox->setAlignment(Qt::AlignRight);
    m_pageBox->setValidator(new QIntValidator(1, std::numeric_limits<int>::max(), m_pageBox));
    m_pageBox->setMaximumWidth(m_pageBox->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    pageCaption->setBuddy(m_pageBox);
    toolbar->addWidget(m_pageBox);
    connect(m_pageBox, &QLineEdit::returnPressed, this, [this] {
        ErrorReporter::guarded([this] {
            bool ok = false;
            const int number = QLocale().toInt(m_pageBox->text(), &ok);
            setCurrentPage(ok ? number - 1 : m_page);
            m_view->setFocus();
        });
    });
    m_pageLabel = new QLabel(toolbar);
    m_pageLabel->setObjectName(QStringLiteral("previewPageNumber"));
    m_pageLabel->setContentsMargins(4, 0, 8, 0);
    toolbar->addWidget(m_pageLabel);
    command("actionNextPage", QCoreApplication::translate("ReportPrinter", "Next", "the page after"), QKeySequence(), [this] { setCurrentPage(m_page + 1); });
    command("actionLastPage", QCoreApplication::translate("ReportPrinter", "Last", "the last page"), QKeySequence(), [this] { showLastPage(); });
    toolbar->addSeparator();

    m_view = new PageZoomView(this);
    //: The tool bar's button that zooms out: a minus sign.
    QAction *zoomOut = command("actionZoomOut", QCoreApplication::translate("ReportPrinter", "\u2212"), QKeySequence::ZoomOut,
                               [this] { m_view->zoomOut(); });
    m_zoomLabel = new QLabel(toolbar);
    m_zoomLabel->setObjectName(QStringLiteral("previewZoom"));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000 %")) + 8);
    toolbar->addWidget(m_zoomLabel);
    //: The tool bar's button that zooms in: a plus sign.
    QAction *zoomIn = command("actionZoomIn", QCoreApplication::translate("ReportPrinter", "+"), QKeySequence::ZoomIn,
                              [this] { m_view->zoomIn(); });
    // Ctrl with = zooms in too, where plus needs Shift.
    zoomIn->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    for (auto [action, name] : {std::pair{zoomOut, QCoreApplication::translate("ReportPrinter", "Zoom out (Ctrl+minus)")},
                                std::pair{zoomIn, QCoreApplication::translate("ReportPrinter", "Zoom in (Ctrl+plus)")}}) {
        action->setToolTip(name);
        if (QWidget *button = toolbar->widgetForAction(action))
            button->setAccessibleName(name);
    }
    command("actionFitPage", QCoreApplication::translate("ReportPrinter", "Fit Page"), QKeySequence(),
            [this] { m_view->setFit(PageZoomView::Fit::Page); });
    command("actionFitWidth", QCoreApplication::translate("ReportPrinter", "Fit Width"), QKeySequence(),
            [this] { m_view->setFit(PageZoomView::Fit::Width); });
    toolbar->addSeparator();
    command("actionClose", QCoreApplication::translate("ReportPrinter", "Close"), QKeySequence(), [this] { reject(); });

    m_view->setObjectName(QStringLiteral("previewPage"));
    m_view->setAccessibleName(QCoreApplication::translate("ReportPrinter", "Report page"));
    m_view->setPagePainter([this](QPainter &p) {
        const ReportBook &pages = *m_pages;
        const qreal toPoints = 72.0 / pages.resolution();
        p.scale(toPoints, toPoints);
        pages.paintPage(p, m_page);
        // The first page is in view: the others are counted while the user reads it, unless
        // a printout is being made from the same report.
        if (!pages.counted() && !m_countingPaused)
            countOn();
    });
    m_view->setPageTurner([this](int step) {
        const int from = m_page;
        setCurrentPage(m_page + step);
        return m_page != from;
    });
    connect(m_view, &PageZoomView::zoomChanged, this, [this](qreal percent) {
        //: The zoom of the print preview; %1 is a whole number of per cent.
        m_zoomLabel->setText(QCoreApplication::translate("ReportPrinter", "%1 %").arg(localeNumber(qRound(percent))));
    });
    m_view->setPaperSize(m_pages->pageLayout().fullRectPoints().size());
    m_zoomLabel->setText(QCoreApplication::translate("ReportPrinter", "%1 %").arg(localeNumber(qRound(m_view->zoom()))));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_view, 1);
    m_view->setFocus();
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
    if (!m_pages->countThrough(page))
        page = pageCount() - 1; // past the last page
    m_page = page;
    showPageNumber();
    m_view->viewport()->update();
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

void ReportPreviewDialog::countOn()
{
    m_countingPaused = false;
    if (!m_pages->counted() && !m_counting->isActive())
        m_counting->start(0);
}

void ReportPreviewDialog::showPageNumber()
{
    m_pageBox->setText(localeNumber(m_page + 1));
    //: After the box with the page shown: %1 is the number of pages, or "…" while they are counted.
    m_pageLabel->setText(QCoreApplication::translate("ReportPrinter", "of %1", "pages")
                             .arg(m_pages->counted() ? localeNumber(pageCount()) : QStringLiteral("\u2026")));
}

void ReportPreviewDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (std::exchange(m_fitChosen, true))
        return;
    // Where the whole page would print its rows' text smaller than can be read, the
    // preview opens at the page's width.
    constexpr qreal SmallestReadable = 8; // pixels
    const qreal pixels = ReportPages::RowFontPoints * m_view->pageFitZoom() / 100 * m_view->logicalDpiY() / 72.0;
    m_view->setFit(pixels < SmallestReadable ? PageZoomView::Fit::Width : PageZoomView::Fit::Page);
    m_view->showTop();
}

void ReportPreviewDialog::paginate()
{
    m_counting->stop();
    m_pages = std::make_unique<ReportBook>(m_reports, m_printer.pageLayout(), m_printer.resolution(),
                                           ReportPages::Counting::OnDemand);
    m_pages->countThrough(0);
}

namespace {

AppException notPrinted(const QString &printer, const PrintQueueState &state)
{
    if (state.kind == PrintQueueState::Unreachable) {
        //: %1 is the printer's name, %2 why it cannot be reached
        return AppException(ErrorKind::Printing, QCoreApplication::translate("ReportPrinter", "The report was not printed: the printer \"%1\" cannot be reached: %2.").arg(printer, state.reason));
    }
    if (state.reason.isEmpty()) {
        return AppException(ErrorKind::Printing, QCoreApplication::translate("ReportPrinter", "The report was not printed: the printer \"%1\" does not accept jobs.").arg(printer));
    }
    //: %1 is the printer's name, %2 the reason its queue gives
    return AppException(ErrorKind::Printing, QCoreApplication::translate("ReportPrinter", "The report was not printed: the printer \"%1\" does not accept jobs: %2.").arg(printer, state.reason));
}

} // namespace

void ReportPreviewDialog::pauseCounting()
{
    m_countingPaused = true;
    m_counting->stop();
}

void ReportPreviewDialog::print()
{
    // A print server that does not answer lists no printer in the print dialog.
    if (const QString queue = m_printer.queueName(); !queue.isEmpty()) {
        const PrintQueueState state = printQueueState(queue);
        if (state.kind == PrintQueueState::Unreachable)
            throw notPrinted(queue, state);
    }
    if (!m_printer.choose(this))
        return;
    // The preview shows the paper chosen in the dialog before the report goes out on it.
    if (m_printer.pageLayout() != m_pages->pageLayout() || m_printer.resolution() != m_pages->resolution())
        relayout();
    // The preview's own counting waits while the printout is made.
    pauseCounting();
    const auto countOnAfter = qScopeGuard([this] { countOn(); });
    JobProgress job(this, QCoreApplication::translate("ReportPrinter", "Printing the report", "the job in its progress dialog"), QString(), 0);
    // A file is written whole or not at all, as Save as PDF writes it; a printout for the
    // print server is handed to it only once every page is painted.
    const QString file = m_printer.outputFileName();
    const PrintedPages chosen = m_printer.chosenPages();
    try {
        if (!file.isEmpty())
            writeReportPdf(file, m_printer.pageLayout(), m_reports, &job, m_printer.resolution(), chosen);
        else
            renderReport(*m_printer.startSpooling(), m_reports, &job, {}, chosen);
    } catch (...) {
        m_printer.discardSpooled();
        if (isCanceledError(std::current_exception()))
            return;
        throw;
    }
    if (!file.isEmpty())
        return;
    QString refused;
    try {
        refused = m_printer.submitSpooled(&job);
    } catch (...) {
        if (isCanceledError(std::current_exception()))
            return; // nothing printed: a job the server took meanwhile is cancelled there
        throw;
    }
    const QString queue = m_printer.queueName();
    if (queue.isEmpty())
        return;
    const PrintQueueState state = printQueueState(queue);
    if (!refused.isEmpty()) {
        if (state.kind == PrintQueueState::Unreachable || state.kind == PrintQueueState::Rejecting)
            throw notPrinted(queue, state);
        //: %1 is the printer's name, %2 the print server's answer
        throw AppException(ErrorKind::Printing, QCoreApplication::translate("ReportPrinter", "The report was not printed: the printer \"%1\" refused it: %2.").arg(queue, refused));
    }
    if (state.kind == PrintQueueState::Stopped) {
        const QString waits = QCoreApplication::translate("ReportPrinter", "The report waits in its queue and is printed when the printer is started again.");
        showMessage(state.reason.isEmpty()
                        ? QCoreApplication::translate("ReportPrinter", "The printer \"%1\" is stopped.").arg(queue) + u' ' + waits
                        //: %1 is the printer's name, %2 the reason it is stopped
                        : QCoreApplication::translate("ReportPrinter", "The printer \"%1\" is stopped: %2.").arg(queue, state.reason) + u' ' + waits);
    }
}

void ReportPreviewDialog::pageSetup()
{
    if (m_printer.setUpPage(this))
        relayout();
}

void ReportPreviewDialog::relayout()
{
    paginate();
    m_view->setPaperSize(m_pages->pageLayout().fullRectPoints().size());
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
