// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/GridReportBuilder.h"
#include "report/ReportSnapshot.h"
#include "widgets/GridTreeView.h"

#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QModelIndex;

// Prints a report grid: its page settings and title, and the rows it takes from the grid.
class GridReportLink : public QObject
{
    Q_OBJECT
public:
    explicit GridReportLink(QObject *parent = nullptr);

    void setComponent(GridTreeView *grid) { m_grid = grid; }
    GridTreeView *component() const { return m_grid; }

    // The paper the report is laid out on: at first the one the clinic has (reportPageLayout).
    QPageLayout pageLayout;
    QString reportTitle;
    // Distance of the page footer from the paper's edge, in inches.
    qreal footerDistance = 0.2;
    // Top-level rows printed in a larger, bold type.
    std::function<bool(const QModelIndex &)> emphasised;

    // The report rebuilt from the grid as it stands, only the rows that are open: taken at
    // once, or by a builder that takes them as they are needed.
    ReportSnapshot build() const;
    std::unique_ptr<GridReportBuilder> builder() const;

private:
    QPointer<GridTreeView> m_grid;
};
