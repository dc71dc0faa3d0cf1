// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QWidget>

class ReportPreviewDialog;

// Shows the current page of the preview, scaled to fit, painted when shown.
class PreviewPageView : public QWidget
{
public:
    explicit PreviewPageView(ReportPreviewDialog *dialog);

    // Where the page is drawn within the view.
    QRectF pageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReportPreviewDialog *m_dialog;
};
