// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PageZoomView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Draws one page at a scale that is either stored or worked out from the room in the view, and
// keeps the scroll bars in step with it. A zoom or fit that is set goes through setScale(), which
// changes the mode and scale, then the scroll ranges, then the scroll position. pageRect() turns
// scale and scroll position into the place where paintEvent() puts the page. The wheel handler
// gathers small turns in m_wheelRest and spends them on zoom steps or on turning pages through a
// callback.
constexpr int Margin = 12; // grey room around the page
constexpr qreal MinZoom = 10, MaxZoom = 800;
// The zooms that Zoom In and Zoom Out step through, in per cent.
constexpr std::array<qreal, 13> Steps{10, 25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400, 800};
constexpr int Notch = 120; // one step of a mouse wheel

} // namespace

PageZoomView::PageZoomView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    viewport()->setPalette(palette);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PageZoomView::setPaperSize(const QSizeF &points)
{
    // An empty size would make the fits divide by zero.
    if (points.isEmpty() || points == m_paper)
        return;
    m_paper = points;
    updateScrollBars();
    viewport()->update();
    Q_EMIT zoomChanged(zoom());
}

qreal PageZoomView::pixelsPerPoint100() const
{
    // A point is 1/72 inch: at 96 dots per inch, 100 per cent is 1.33 pixels per point.
    return logicalDpiX() / 72.0;
}

qreal PageZoomView::pageFitZoom() const
{
    const QSize room = maximumViewportSize() - QSize(2 * Margin, 2 * Margin);
    const qreal s = std::min(room.width() / m_paper.width(), room.height() / m_paper.height());
    // The room is negative in a view smaller than both margins; the floor keeps the scale
    // positive, since setScale() divides by it.
    return std::max(s, 0.01) / pixelsPerPoint100() * 100;
}

qreal PageZoomView::scale() const
{
    const QSize room = maximumViewportSize() - QSize(2 * Margin, 2 * Margin);
    switch (m_fit) {
    case Fit::Page:
        return pageFitZoom() / 100 * pixelsPerPoint100();
    case Fit::Width: {
        // With paper of 612 by 792 points and room of 612 by 476 pixels, s is 1 and the page is
        // too tall, so a scroll bar of 16 pixels brings s down to 596 / 612 = 0.97.
        qreal s = room.width() / m_paper.width();
        // A page taller than the view brings a scroll bar, which takes from the width.
        if (s * m_paper.height() > room.height())
            s = (room.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar())) / m_paper.width();
        return std::max(s, 0.01);
    }
    case Fit::None:
        break;
    }
    return m_scale;
}

qreal PageZoomView::zoom() const
{
    return scale() / pixelsPerPoint100() * 100;
}

void PageZoomView::setScale(qreal newScale, Fit fit)
{
    // The point in the middle of the view stays there.
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    // The old scale has to be read before m_fit and m_scale change, as scale() depends on both.
    const qreal old = scale();
    const qreal cy = (v->value() + viewport()->height() / 2.0) / old;
    const qreal cx = (h->value() + viewport()->width() / 2.0) / old;
    m_fit = fit;
    m_scale = newScale;
    // The ranges come first, because setValue() clamps to them.
    updateScrollBars();
    const qreal s = scale();
    v->setValue(int(std::lround(cy * s - viewport()->height() / 2.0)));
    h->setValue(int(std::lround(cx * s - viewport()->width() / 2.0)));
    viewport()->update();
    Q_EMIT zoomChanged(zoom());
}

void PageZoomView::setZoom(qreal percent)
{
    percent = std::clamp(percent, MinZoom, MaxZoom);
    setScale(percent / 100 * pixelsPerPoint100(), Fit::None);
}

void PageZoomView::zoomIn()
{
    const qreal now = zoom();
    // The half per cent keeps a zoom that is nearly on a step from counting as below it: from 99.7
    // the next step is 125, not 100.
    const auto next = std::find_if(Steps.begin(), Steps.end(), [now](qreal step) { return step > now + 0.5; });
    setZoom(next == Steps.end() ? MaxZoom : *next);
}

void PageZoomView::zoomOut()
{
    const qreal now = zoom();
    const auto next = std::find_if(Steps.rbegin(), Steps.rend(), [now](qreal step) { return step < now - 0.5; });
    setZoom(next == Steps.rend() ? MinZoom : *next);
}

void PageZoomView::setFit(Fit fit)
{
    // Passing the present scale means that going to Fit::None keeps the zoom the fit had reached.
    setScale(scale(), fit);
}

void PageZoomView::showTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    // A bar already at its end does not move and so asks for no repaint, yet the page may be a new
    // one.
    viewport()->update();
}

void PageZoomView::showBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

QRectF PageZoomView::pageRect() const
{
    const qreal s = scale();
    const QSizeF size = m_paper * s;
    const QSize view = viewport()->size();
    // A page that fits with its margins is centred; otherwise the scroll bar moves it. A page 816
    // pixels wide in a view of 800 has a range of 0 to 40, so its left edge goes from 12 to -28
    // and its right edge ends at 788, a margin short of the view's edge.
    const qreal x = size.width() + 2 * Margin <= view.width() ? (view.width() - size.width()) / 2
                                                              : Margin - horizontalScrollBar()->value();
    const qreal y = size.height() + 2 * Margin <= view.height() ? (view.height() - size.height()) / 2
                                                                : Margin - verticalScrollBar()->value();
    return QRectF(QPointF(x, y), size);
}

void PageZoomView::updateScrollBars()
{
    const QSizeF size = m_paper * scale();
    const QSize view = viewport()->size();
    const int w = int(std::ceil(size.width())) + 2 * Margin;
    const int h = int(std::ceil(size.height())) + 2 * Margin;
    horizontalScrollBar()->setRange(0, std::max(0, w - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, h - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

void PageZoomView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const qreal before = zoom();
    updateScrollBars();
    if (m_fit != Fit::None && zoom() != before)
        Q_EMIT zoomChanged(zoom());
}

void PageZoomView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void PageZoomView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QRectF page = pageRect();
    p.fillRect(page, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(page.adjusted(-1, -1, 0, 0));
    if (!m_paint)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(page);
    p.translate(page.topLeft());
    const qreal s = scale();
    p.scale(s, s);
    m_paint(p);
}

void PageZoomView::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        // Fine wheels send parts of a notch: three turns of 40 make one step, and one of 300 makes
        // two and leaves 60.
        m_wheelRest += delta;
        for (; m_wheelRest >= Notch; m_wheelRest -= Notch)
            zoomIn();
        for (; m_wheelRest <= -Notch; m_wheelRest += Notch)
            zoomOut();
        event->accept();
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    // A page that does not scroll is at both ends at once, so a notch either way asks for another
    // page. A purely sideways turn has delta 0 and goes to the base class.
    const bool atEnd = delta < 0 ? bar->value() >= bar->maximum() : delta > 0 && bar->value() <= bar->minimum();
    if (!atEnd) {
        m_wheelRest = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Past the end of the page, a whole notch turns to the next one.
    m_wheelRest += delta;
    event->accept();
    if (std::abs(m_wheelRest) < Notch)
        return;
    const int step = m_wheelRest < 0 ? 1 : -1;
    // The rest is dropped even when there is no page to turn to, and several notches in one event
    // turn one page.
    m_wheelRest = 0;
    if (m_turn && m_turn(step)) {
        if (step > 0)
            showTop();
        else
            showBottom();
    }
}

void PageZoomView::keyPressEvent(QKeyEvent *event)
{
    // Paging keys turn pages, in the window that holds the view; so do the arrows to the
    // sides while the page is not wider than the view.
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        event->ignore();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (horizontalScrollBar()->maximum() == 0) {
            event->ignore();
            return;
        }
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}
