// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QSizeF>

#include <functional>

// Shows one page of paper at a zoom: the whole page, the page's width, or a zoom the user
// chose. A page taller or wider than the view scrolls; the wheel scrolls within the page
// and, past its end, asks for the next (or the previous) page; Ctrl with the wheel zooms.
class PageZoomView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Fit { Page, Width, None };

    explicit PageZoomView(QWidget *parent = nullptr);

    // The paper's size in points.
    void setPaperSize(const QSizeF &points);
    QSizeF paperSize() const { return m_paper; }
    // Paints the page: the painter's origin at the paper's top-left corner, one unit a point.
    void setPagePainter(std::function<void(QPainter &)> paint) { m_paint = std::move(paint); }
    // Turns to the page after (+1) or before (-1); false when there is none.
    void setPageTurner(std::function<bool(int step)> turn) { m_turn = std::move(turn); }

    // The zoom in per cent of the paper's own size on this screen.
    qreal zoom() const;
    // A zoom from 10 to 800 per cent.
    void setZoom(qreal percent);
    void zoomIn();
    void zoomOut();
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    // The zoom at which the whole page is in view.
    qreal pageFitZoom() const;

    // After a new page is shown: its top, or its bottom when paging backwards.
    void showTop();
    void showBottom();
    // Where the page is drawn, in the viewport's coordinates.
    QRectF pageRect() const;

Q_SIGNALS:
    void zoomChanged(qreal percent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // View pixels per point.
    qreal scale() const;
    qreal pixelsPerPoint100() const;
    void setScale(qreal scale, Fit fit);
    void updateScrollBars();

    QSizeF m_paper{612, 792};
    qreal m_scale = 1; // while m_fit is None
    Fit m_fit = Fit::Page;
    int m_wheelRest = 0; // wheel angle not yet turned into a step
    std::function<void(QPainter &)> m_paint;
    std::function<bool(int)> m_turn;
};
