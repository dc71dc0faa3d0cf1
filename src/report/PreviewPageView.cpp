// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PreviewPageView.h"

#include "report/ReportPreviewDialog.h"
#include "report/ReportPages.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPalette>

// Centres the dialog's current page in the widget and paints it through ReportPages, taking both
// the pages and the page number from the dialog on each paint. When a page has been painted while
// the total is still unknown, it tells the dialog to go on counting.
PreviewPageView::PreviewPageView(ReportPreviewDialog *dialog)
    : QWidget(dialog), m_dialog(dialog)
{
    setObjectName(QStringLiteral("previewPage"));
    setAccessibleName(QCoreApplication::translate("ReportPrinter", "Report page"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(palette);
}

QRectF PreviewPageView::pageRect() const
{
    const QSizeF paper = m_dialog->pages().pageLayout().fullRectPoints().size();
    const QRectF room = QRectF(rect()).adjusted(12, 12, -12, -12);
    const qreal scale = std::min(room.width() / paper.width(), room.height() / paper.height());
    // A widget smaller than its margins has negative room; the floor keeps the page's size
    // positive.
    const QSizeF size = paper * std::max(scale, 0.01);
    return QRectF(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void PreviewPageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF page = pageRect();
    p.fillRect(page, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(page.adjusted(-1, -1, 0, 0));
    const ReportPages &pages = m_dialog->pages();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(page.topLeft());
    // paintPage() draws in pixels of the pages' resolution: a page 2550 pixels wide shown 510 wide
    // is scaled by 0.2.
    const qreal scale = page.width() / pages.pageLayout().fullRectPixels(pages.resolution()).width();
    p.scale(scale, scale);
    pages.paintPage(p, m_dialog->currentPage());
    p.end();
    // The first page is in view: the others are counted while the user reads it.
    if (!pages.counted())
        m_dialog->countOn();
}
