// SPDX-License-Identifier: GPL-3.0-or-later
// A page of paper shown at a zoom: whole, by its width, or zoomed by keys and the wheel; the
// wheel scrolls within the page and turns to the next one past its end.
#include "report/PageZoomView.h"
#include "testsupport.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr QSizeF Letter(612, 792);

struct Book
{
    int page = 0;
    int pages = 3;
};

// A view of a Letter page in a window of the given size, turning through a book of pages.
class View
{
public:
    explicit View(QSize size, Book *book = nullptr)
    {
        view.setPaperSize(Letter);
        if (book) {
            view.setPageTurner([book](int step) {
                const int to = book->page + step;
                if (to < 0 || to >= book->pages)
                    return false;
                book->page = to;
                return true;
            });
        }
        view.resize(size);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("view not exposed");
    }

    void wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF at = view.viewport()->rect().center();
        QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &event);
    }
    QScrollBar *bar() const { return view.verticalScrollBar(); }

    PageZoomView view;
};

} // namespace

class TestPageZoomView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fits_data();
    void fits();
    void zoomSteps();
    void wheelZoomsWithControl();
    void wheelScrollsThenTurns();
    void pagePaintedAtTheZoom();
};

void TestPageZoomView::fits_data()
{
    QTest::addColumn<int>("fit");
    QTest::addColumn<QSize>("size");
    QTest::newRow("whole page, tall window") << int(PageZoomView::Fit::Page) << QSize(400, 900);
    QTest::newRow("whole page, wide window") << int(PageZoomView::Fit::Page) << QSize(1200, 500);
    QTest::newRow("width, wide window") << int(PageZoomView::Fit::Width) << QSize(1200, 500);
    QTest::newRow("width, narrow window") << int(PageZoomView::Fit::Width) << QSize(300, 900);
}

void TestPageZoomView::fits()
{
    QFETCH(int, fit);
    QFETCH(QSize, size);
    View v(size);
    v.view.setFit(PageZoomView::Fit(fit));
    QCoreApplication::processEvents();
    const QRectF page = v.view.pageRect();
    const QRect room = v.view.viewport()->rect();
    // The paper keeps its shape.
    QVERIFY(qAbs(page.width() / page.height() - Letter.width() / Letter.height()) < 0.01);
    if (PageZoomView::Fit(fit) == PageZoomView::Fit::Page) {
        QVERIFY(QRectF(room).contains(page));
        // ... and takes the room in one direction, but for the grey margin.
        QVERIFY(page.width() > room.width() - 30 || page.height() > room.height() - 30);
        QCOMPARE(v.bar()->maximum(), 0);
    } else {
        QVERIFY(page.left() >= 0 && page.right() <= room.width());
        QVERIFY(page.width() > room.width() - 30);
        // A page taller than the window scrolls down, never sideways.
        QCOMPARE(v.bar()->maximum() > 0, page.height() > room.height());
        QVERIFY(!v.view.horizontalScrollBar()->isVisible());
    }
    // Zoom in per cent of the paper's size on this screen: points at 96 dots per inch.
    QVERIFY(qAbs(v.view.zoom() - page.width() / (Letter.width() * v.view.logicalDpiX() / 72.0) * 100) < 0.5);
}

void TestPageZoomView::zoomSteps()
{
    View v(QSize(600, 500));
    v.view.setZoom(100);
    QCOMPARE(v.view.fit(), PageZoomView::Fit::None);
    QCOMPARE(v.view.zoom(), 100.0);
    v.view.zoomIn();
    QCOMPARE(v.view.zoom(), 125.0);
    v.view.zoomOut();
    v.view.zoomOut();
    QCOMPARE(v.view.zoom(), 75.0);
    // The ends hold.
    v.view.setZoom(5000);
    QCOMPARE(v.view.zoom(), 800.0);
    v.view.zoomIn();
    QCOMPARE(v.view.zoom(), 800.0);
    v.view.setZoom(1);
    v.view.zoomOut();
    QCOMPARE(v.view.zoom(), 10.0);
    // From a fitted zoom, the next step up.
    v.view.setFit(PageZoomView::Fit::Page);
    const qreal fitted = v.view.zoom();
    v.view.zoomIn();
    QVERIFY(v.view.zoom() > fitted);
    QCOMPARE(v.view.fit(), PageZoomView::Fit::None);
}

void TestPageZoomView::wheelZoomsWithControl()
{
    View v(QSize(600, 500));
    v.view.setZoom(100);
    v.wheel(120, Qt::ControlModifier);
    QCOMPARE(v.view.zoom(), 125.0);
    // Half notches add up.
    v.wheel(-60, Qt::ControlModifier);
    QCOMPARE(v.view.zoom(), 125.0);
    v.wheel(-60, Qt::ControlModifier);
    QCOMPARE(v.view.zoom(), 100.0);
}

void TestPageZoomView::wheelScrollsThenTurns()
{
    Book book;
    View v(QSize(600, 400), &book);
    v.view.setFit(PageZoomView::Fit::Width);
    QVERIFY(v.bar()->maximum() > 0);
    // Down within the page first.
    v.wheel(-120);
    QCOMPARE(book.page, 0);
    QVERIFY(v.bar()->value() > 0);
    // At its end, a notch turns to the next page, at its top.
    v.bar()->setValue(v.bar()->maximum());
    v.wheel(-120);
    QCOMPARE(book.page, 1);
    QCOMPARE(v.bar()->value(), 0);
    // Up at the top turns back, to the previous page's end.
    v.wheel(120);
    QCOMPARE(book.page, 0);
    QCOMPARE(v.bar()->value(), v.bar()->maximum());
    // No page before the first: nothing turns.
    v.bar()->setValue(0);
    v.wheel(120);
    QCOMPARE(book.page, 0);
    // A whole page in view: each notch turns a page, as far as the last.
    v.view.setFit(PageZoomView::Fit::Page);
    for (int i = 0; i < 4; ++i)
        v.wheel(-120);
    QCOMPARE(book.page, 2);
}

void TestPageZoomView::pagePaintedAtTheZoom()
{
    View v(QSize(600, 500));
    // The painter draws a point-sized mark in the paper's lower-right corner.
    v.view.setPagePainter([](QPainter &p) { p.fillRect(QRectF(Letter.width() - 72, Letter.height() - 72, 72, 72), Qt::red); });
    for (const qreal zoom : {50.0, 100.0}) {
        v.view.setZoom(zoom);
        v.bar()->setValue(v.bar()->maximum());
        v.view.horizontalScrollBar()->setValue(v.view.horizontalScrollBar()->maximum());
        const QImage shot = v.view.viewport()->grab().toImage();
        const QRectF page = v.view.pageRect();
        const qreal inch = v.view.logicalDpiX() * zoom / 100;
        const QPointF mark = page.bottomRight() - QPointF(inch / 2, inch / 2);
        QCOMPARE(QColor(shot.pixel(mark.toPoint())), QColor(Qt::red));
        const QPointF outside = page.bottomRight() - QPointF(inch * 1.5, inch / 2);
        QCOMPARE(QColor(shot.pixel(outside.toPoint())), QColor(Qt::white));
    }
}

QVCALC_TEST_MAIN(TestPageZoomView)
#include "tst_pagezoomview.moc"
