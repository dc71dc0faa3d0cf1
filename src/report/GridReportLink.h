// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportSnapshot.h"
#include "widgets/GridTreeView.h"

#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QString>

#include <functional>

class QModelIndex;

// Prints a report grid: its page settings and title, and the rows it takes from the grid.
class GridReportLink : public QObject
{
    Q_OBJECT
public:
    explicit GridReportLink(QObject *parent = nullptr);

    void setComponent(GridTreeView *grid) { m_grid = grid; }
    GridTreeView *component() const { return m_grid; }

    QPageLayout pageLayout;
    QString reportTitle;
    // Distances of the page header and footer from the paper's edge, in inches.
    qreal headerDistance = 0.2;
    qreal footerDistance = 0.2;
    // Top-level rows printed in a larger, bold type.
    std::function<bool(const QModelIndex &)> emphasised;

    // The report rebuilt from the grid as it stands: only rows that are open are taken, at
    // once or as they are needed.
    enum class Taking { AtOnce, AsNeeded };
    ReportSnapshot build(Taking taking = Taking::AtOnce) const;

private:
    QPointer<GridTreeView> m_grid;
};
