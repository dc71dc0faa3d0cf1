// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/GridReportLink.h"

#include "report/PageLayouts.h"

// Makes a new GridReportBuilder from the current settings on each call; build() drains it at once,
// builder() hands it to the caller.
GridReportLink::GridReportLink(QObject *parent)
    : QObject(parent), pageLayout(reportPageLayout())
{
}

ReportSnapshot GridReportLink::build() const
{
    return builder()->takeAll();
}

std::unique_ptr<GridReportBuilder> GridReportLink::builder() const
{
    return std::make_unique<GridReportBuilder>(m_grid, reportTitle, footerDistance, emphasised);
}
