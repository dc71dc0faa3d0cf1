// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ComponentPrinter.h"

#include "report/ReportRender.h"
#include "report/SystemPrinter.h"
#include "core/Memory.h"
#include "widgets/ErrorReporter.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

ComponentPrinter::ComponentPrinter(QObject *parent)
    : QObject(parent)
{
}

QString ComponentPrinter::suggestedFileName(const GridReportLink *link)
{
    const QString title = link && !link->reportTitle.isEmpty() ? link->reportTitle : QCoreApplication::translate("ReportPrinter", "Report", "file name when the report has no title");
    return title + QStringLiteral(".pdf");
}

void ComponentPrinter::preview(GridReportLink *link, QWidget *parent)
{
    if (!link)
        return;
    // The snapshot refers to the grid, which may change once the window is closed.
    const auto done = qScopeGuard([this] {
        m_dialog = nullptr;
        m_printer = nullptr;
        m_report = ReportSnapshot();
    });
    m_report = link->build(GridReportLink::Taking::AsNeeded);

    // Large enough to read a page, with the whole tool bar in view.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize size = available.size() * 0.8;
    // The report's blocks and the pages' layout (a height per top-level row, and a few runs
    // of rows below it), and the window's image of the page shown, twice over while it is
    // painted.
    const qint64 perBlock = sizeof(ReportBlock) + sizeof(int) + 4 * sizeof(ReportRun);
    const qint64 needed = qint64(m_report.blockCount()) * perBlock + qint64(size.width()) * size.height() * 4 * 2;
    ensureMemoryFor(needed, QCoreApplication::translate("ReportPrinter", "Opening the print preview", "the job that ran out of memory"));

    // Printing to a file offers the same name as Save as PDF.
    SystemPrinter printer(link->pageLayout, QFileInfo(suggestedFileName(link)).completeBaseName());
    ReportPreviewDialog dialog(m_report, printer, parent);
    connect(&dialog, &ReportPreviewDialog::saveAsPdfRequested, this, [this, link, &dialog] {
        const QString name = QFileDialog::getSaveFileName(&dialog, QCoreApplication::translate("ReportPrinter", "Save as PDF"),
                                                          suggestedFileName(link),
                                                          QCoreApplication::translate("ReportPrinter", "PDF files (*.pdf)"));
        if (!name.isEmpty())
            saveAsPdf(name);
    });

    if (screen) {
        dialog.resize(size);
        dialog.move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    }

    m_printer = &printer;
    m_dialog = &dialog;
    dialog.exec();
}

void ComponentPrinter::saveAsPdf(const QString &fileName)
{
    const QPageLayout layout = m_printer ? m_printer->pageLayout()
                               : m_current ? m_current->pageLayout
                                           : QPageLayout();
    ErrorReporter::guarded([&] { writeReportPdf(fileName, layout, m_report); });
}
