// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ComponentPrinter.h"

#include "core/FileLocations.h"

#include "report/GridReportTable.h"
#include "report/ReportRender.h"
#include "report/SystemPrinter.h"
#include "core/Memory.h"
#include "widgets/ErrorReporter.h"
#include "widgets/JobProgress.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

ComponentPrinter::ComponentPrinter(QObject *parent)
    : QObject(parent)
{
}

QString ComponentPrinter::suggestedFileName()
{
    return FileLocations::documentsFile(QStringLiteral("pdf"));
}

void ComponentPrinter::preview(GridReportLink *link, QWidget *parent)
{
    if (!link)
        return;
    // The snapshot refers to the grid, which may change once the window is closed.
    const auto done = qScopeGuard([this] {
        m_dialog = nullptr;
        m_printer = nullptr;
        m_reports.clear();
    });
    m_reports = printout(*link);

    // Large enough to read a page, with the whole tool bar in view.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize size = available.size() * 0.8;
    // The report's blocks and the pages' layout (a height per top-level row, and a few runs
    // of rows below it, each of a table of its own), and the window's image of the page
    // shown, twice over while it is painted.
    constexpr qint64 HeapBlock = 16; // what the heap adds to each table it holds
    const qint64 perBlock = sizeof(ReportBlock) + sizeof(int) + 4 * (sizeof(ReportRun) + sizeof(GridReportTable) + sizeof(void *) + HeapBlock);
    const qint64 needed = qint64(m_reports.front()->blockCount()) * perBlock + qint64(size.width()) * size.height() * 4 * 2;
    ensureMemoryFor(needed, QCoreApplication::translate("ReportPrinter", "Opening the print preview", "the job that ran out of memory"));

    // Printing to a file offers the same name as Save as PDF.
    SystemPrinter printer(link->pageLayout, QFileInfo(suggestedFileName()).completeBaseName());
    ReportPreviewDialog dialog(partsOf(m_reports), printer, parent);
    connect(&dialog, &ReportPreviewDialog::saveAsPdfRequested, this, [this, &dialog] {
        const QString name = QFileDialog::getSaveFileName(&dialog, QCoreApplication::translate("ReportPrinter", "Save as PDF"),
                                                          suggestedFileName(),
                                                          QCoreApplication::translate("ReportPrinter", "PDF files (*.pdf)"));
        if (name.isEmpty())
            return;
        FileLocations::rememberFolder(name);
        saveAsPdf(name);
    });

    if (screen) {
        // Wider on a small screen, as far as the screen goes, so that the whole tool bar is
        // in view. The window manager frames the dialog as it framed the window below it:
        // the frame is kept on the screen too.
        const QWidget *below = parent ? parent->window() : nullptr;
        const QSize frame = below && below->isVisible() ? below->frameGeometry().size() - below->size() : QSize(0, 0);
        const int widest = std::max(size.width(), available.width() - frame.width());
        const QSize fitted(std::clamp(dialog.sizeHint().width(), size.width(), widest), size.height());
        dialog.resize(fitted);
        dialog.move(available.center() - QPoint((fitted.width() + frame.width()) / 2, (fitted.height() + frame.height()) / 2));
    }

    m_printer = &printer;
    m_dialog = &dialog;
    dialog.exec();
}

std::vector<std::unique_ptr<ReportBuilder>> ComponentPrinter::printout(const GridReportLink &link) const
{
    std::vector<std::unique_ptr<ReportBuilder>> reports;
    reports.push_back(link.builder());
    if (m_following) {
        if (std::unique_ptr<ReportBuilder> following = m_following())
            reports.push_back(std::move(following));
    }
    return reports;
}

ReportParts ComponentPrinter::partsOf(const std::vector<std::unique_ptr<ReportBuilder>> &reports)
{
    ReportParts parts;
    for (const std::unique_ptr<ReportBuilder> &report : reports)
        parts.push_back(*report);
    return parts;
}

void ComponentPrinter::saveAsPdf(const QString &fileName)
{
    const QPageLayout layout = m_printer ? m_printer->pageLayout()
                               : m_current ? m_current->pageLayout
                                           : QPageLayout();
    // The pages the preview shows, broken where the printer breaks them.
    const int resolution = m_printer ? m_printer->resolution() : 300;
    ErrorReporter::guarded([&] {
        if (m_dialog)
            m_dialog->pauseCounting();
        const auto countOn = qScopeGuard([this] {
            if (m_dialog)
                m_dialog->countOn();
        });
        JobProgress job(m_dialog ? static_cast<QWidget *>(m_dialog) : ErrorReporter::mainWindow(),
                        QCoreApplication::translate("ReportPrinter", "Saving the report as PDF", "the job in its progress dialog"), QString(), 0);
        try {
            writeReportPdf(fileName, layout, partsOf(m_reports), &job, resolution);
        } catch (const AppException &error) {
            if (error.kind() != ErrorKind::Canceled)
                throw;
        }
    });
}
