// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/GridReportLink.h"
#include "report/ReportPreviewDialog.h"
#include "report/ReportSnapshot.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;
class SystemPrinter;

// Shows report links in a modal print preview that can print, set up the page and save
// the same pages as PDF.
class ComponentPrinter : public QObject
{
    Q_OBJECT
public:
    explicit ComponentPrinter(QObject *parent = nullptr);

    void setCurrentLink(GridReportLink *link) { m_current = link; }
    GridReportLink *currentLink() const { return m_current; }

    // Rebuilds the link's report from its grid and shows it in a modal preview window;
    // returns when the window is closed.
    void preview(GridReportLink *link, QWidget *parent);

    // The preview window while it is open, for its owner's commands.
    ReportPreviewDialog *previewDialog() const { return m_dialog; }
    // Saves the previewed report as PDF; shows an error box when the file cannot be written.
    void saveAsPdf(const QString &fileName);

    // The name offered for the file when printing to a file or saving as PDF: the month's
    // "Documents 2026-12.pdf", in the folder the user chose last.
    static QString suggestedFileName();

private:
    QPointer<GridReportLink> m_current;
    QPointer<ReportPreviewDialog> m_dialog;
    SystemPrinter *m_printer = nullptr;
    // The previewed report while the preview is open. None before: an empty snapshot
    // would read the date, and with it the time zone, as the window is built.
    std::optional<ReportSnapshot> m_report;
};
