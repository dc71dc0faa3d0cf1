// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen smaller than its design size (1024 by 600): it stays inside the
// screen and its page scrolls, so that every control, Next included, can be reached.
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

class TestSmallScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowStaysOnTheScreen();
    void everyControlCanBeReached();
};

namespace {

QByteArray sample()
{
    return readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE));
}

// Whether the widget lies wholly inside what page 1's scroll area shows.
bool shown(QScrollArea *area, QWidget *widget)
{
    const QRect r(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    return area->viewport()->rect().contains(r);
}

} // namespace

void TestSmallScreen::windowStaysOnTheScreen()
{
    ShownWindow window(sample());
    const QRect available = window.form.screen()->availableGeometry();
    QCOMPARE(available.height(), 600);
    QVERIFY(available.contains(window.form.frameGeometry()));
    QVERIFY(window.form.height() < 617);
    // The page keeps its design size and scrolls inside the smaller window, downwards
    // only: the window is widened by the scroll bar, since the screen has room for it.
    QCoreApplication::processEvents();
    QCOMPARE(window.form.child<QWidget>("mxContainer1")->size(), QSize(734, 543));
    auto *area = window.form.child<QScrollArea>("ScrollBoxPage1");
    QVERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
}

void TestSmallScreen::everyControlCanBeReached()
{
    ShownWindow window(sample());
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    auto *area = window.form.child<QScrollArea>("ScrollBoxPage1");
    auto *next = window.form.child<QAbstractButton>("btnNext");
    QVERIFY(!shown(area, next));
    // Tabbing to Next scrolls it into view; Return then moves on and the count is shown again.
    for (int i = 0; i < 10 && QApplication::focusWidget() != next; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
    QVERIFY(shown(area, next));
    QTest::keyClick(next, Qt::Key_Return);
    QCOMPARE(window.form.patientTypeIndex(), 1);
    auto *count = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(count);
    QVERIFY(shown(area, count));
}

QVCALC_TEST_MAIN_ON_SCREEN(TestSmallScreen, "small.json")
#include "tst_smallscreen.moc"
