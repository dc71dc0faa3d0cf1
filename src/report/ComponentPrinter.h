// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/GridReportLink.h"
#include "report/ReportBuilder.h"
#include "report/ReportPreviewDialog.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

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

    // Rebuilds the link's report from its grid and shows it in a modal preview window,
    // followed by the following report where there is one; returns when the window is
    // closed.
    void preview(GridReportLink *link, QWidget *parent);
    // Makes a report printed after each link's, from the same preview, in the same printout
    // and PDF; its rows are asked for only once the pages before it are counted.
    void setFollowingReport(std::function<std::unique_ptr<ReportBuilder>()> make) { m_following = std::move(make); }
    // What a preview of the link prints: the builders of its report and the one following,
    // and the same as the parts of a printout.
    std::vector<std::unique_ptr<ReportBuilder>> printout(const GridReportLink &link) const;
    static ReportParts partsOf(const std::vector<std::unique_ptr<ReportBuilder>> &reports);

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
    std::function<std::unique_ptr<ReportBuilder>()> m_following;
    // The reports previewed, while the window is open.
    std::vector<std::unique_ptr<ReportBuilder>> m_reports;
};
