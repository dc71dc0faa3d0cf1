// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout on screens of several sizes and scales: the wizard's buttons and the
// total line always in view, every control in its designed place at the designed size, the
// grids and the report growing with a larger window.
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace {

// The room a window manager's title bar takes from the screen above the window.
constexpr int TitleBar = 30;

QScreen *screenNamed(const QString &name)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen->name() == name)
            return screen;
    }
    qFatal("no screen named %s", qPrintable(name));
}

QRect inWindow(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The part of a widget that its window shows: its rectangle, cut by every widget it lies in.
QRect shownPart(const QWidget *widget)
{
    QRect part = inWindow(widget);
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        part &= inWindow(parent);
    return part;
}

// The window on a screen, shown as the program shows it, then fitted below a title bar as a
// window manager fits it.
class WindowOnScreen
{
public:
    explicit WindowOnScreen(const QString &screenName, const QByteArray &xml = readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE)))
        : file(xml), form(file.path())
    {
        QScreen *screen = screenNamed(screenName);
        form.setScreen(screen);
        form.move(screen->availableGeometry().topLeft() + QPoint(72, 84));
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("window not exposed");
        const int room = screen->availableGeometry().height() - TitleBar;
        if (form.height() > room)
            form.resize(form.width(), room);
        QCoreApplication::processEvents();
    }

    // The named control wholly in the window and not cut by anything it lies in.
    bool inView(const char *name) const
    {
        const QWidget *widget = form.child<QWidget>(name);
        return widget->isVisible() && shownPart(widget) == inWindow(widget) && form.rect().contains(inWindow(widget));
    }
    // The rectangle of a control in the coordinates of the page it is on.
    QRect onPage(const char *name) const
    {
        const QWidget *widget = form.child<QWidget>(name);
        QWidget *page = form.child<QTabWidget>("vekPageControl1")->currentWidget();
        return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
    }
    void finish()
    {
        auto *pages = form.child<QTabWidget>("vekPageControl1");
        for (int guard = 0; guard < 100 && pages->currentIndex() == 0; ++guard)
            form.child<QAbstractButton>("btnNext")->click();
        QCoreApplication::processEvents();
    }

    CatalogueFile file;
    MessageRecorder boxes;
    TestForm form;
};

} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buttonsInReach_data();
    void buttonsInReach();
    void designedPlaces_data();
    void designedPlaces();
    void growsWithTheWindow();
};

void TestWindowLayout::buttonsInReach_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("size"); // a size the user gives the window; none keeps the program's
    QTest::newRow("1024x600") << "small" << 1.0 << QSize();
    QTest::newRow("1366x768 at 125 %") << "laptop" << 1.25 << QSize();
    QTest::newRow("1920x1080 at 200 %") << "wide" << 2.0 << QSize();
    QTest::newRow("made narrow and low") << "desktop" << 1.0 << QSize(420, 330);
}

void TestWindowLayout::buttonsInReach()
{
    QFETCH(QString, screen);
    QFETCH(qreal, scale);
    QFETCH(QSize, size);
    WindowOnScreen w(screen);
    QCOMPARE(w.form.devicePixelRatio(), scale);
    QVERIFY(w.boxes.boxes.isEmpty());
    if (size.isValid()) {
        w.form.resize(size);
        QCoreApplication::processEvents();
    }
    QVERIFY(w.form.screen()->availableGeometry().contains(w.form.geometry()));
    // Only the page's content scrolls, and it does here: the window is lower than designed.
    QVERIFY(w.form.height() < 617);
    QVERIFY(w.form.child<QScrollArea>("ScrollBoxPage1")->verticalScrollBar()->isVisible());
    for (const char *name : {"btnPrev", "btnNext", "lblPatientTypeTotal"})
        QVERIFY2(w.inView(name), name);
    // The first count box is in view too, with the focus.
    QVERIFY(w.inView("edtNewPatients"));

    w.finish();
    for (const char *name : {"btnReportGridBack", "btnExpand", "mxTPButton1"})
        QVERIFY2(w.inView(name), name);
}

void TestWindowLayout::designedPlaces_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("lblPatientType") << QByteArray("lblPatientType") << QRect(8, 16, 718, 24);
    QTest::newRow("edtNewPatients") << QByteArray("edtNewPatients") << QRect(64, 51, 30, 19);
    QTest::newRow("lblNewPatients") << QByteArray("lblNewPatients") << QRect(97, 53, 375, 13);
    QTest::newRow("lblTypicalDocuments") << QByteArray("lblTypicalDocuments") << QRect(16, 73, 327, 33);
    QTest::newRow("cxLabel5") << QByteArray("cxLabel5") << QRect(226, 103, 140, 11);
    QTest::newRow("cxGrid1") << QByteArray("cxGrid1") << QRect(16, 121, 332, 141);
    QTest::newRow("edtExistingPatients") << QByteArray("edtExistingPatients") << QRect(16 + 58, 268, 30, 19);
    QTest::newRow("cxGrid2") << QByteArray("cxGrid2") << QRect(16, 268 + 66, 332, 152);
    QTest::newRow("cxGrid3") << QByteArray("cxGrid3") << QRect(476, 54, 250, 432);
    QTest::newRow("lblPatientTypeTotal") << QByteArray("lblPatientTypeTotal") << QRect(16, 486, 710, 24);
    QTest::newRow("btnPrev") << QByteArray("btnPrev") << QRect(561, 512, 76, 25);
    QTest::newRow("btnNext") << QByteArray("btnNext") << QRect(649, 512, 76, 25);
}

void TestWindowLayout::designedPlaces()
{
    QFETCH(QByteArray, name);
    QFETCH(QRect, place);
    WindowOnScreen w(QStringLiteral("desktop"));
    QCOMPARE(w.form.size(), QSize(734, 617));
    QVERIFY(!w.form.child<QScrollArea>("ScrollBoxPage1")->verticalScrollBar()->isVisible());
    QCOMPARE(w.onPage(name.constData()), place);
}

void TestWindowLayout::growsWithTheWindow()
{
    WindowOnScreen w(QStringLiteral("desktop"));
    const int dx = 300, dy = 200;
    w.form.resize(734 + dx, 617 + dy);
    QCoreApplication::processEvents();
    // The two document grids share the width and the height with the patient-type list.
    QCOMPARE(w.onPage("cxGrid1"), QRect(16, 121, 332 + dx / 2, 141 + dy / 2));
    QCOMPARE(w.onPage("cxGrid2"), QRect(16, 268 + 66 + dy / 2, 332 + dx / 2, 152 + dy / 2));
    QCOMPARE(w.onPage("cxGrid3"), QRect(476 + dx / 2, 54, 250 + dx / 2, 432 + dy));
    QCOMPARE(w.onPage("lblPatientTypeTotal"), QRect(16, 486 + dy, 710 + dx, 24));
    QCOMPARE(w.onPage("btnNext"), QRect(649 + dx, 512 + dy, 76, 25));
    QCOMPARE(w.onPage("btnPrev"), QRect(561 + dx, 512 + dy, 76, 25));
    // The grids' names take the room.
    QCOMPARE(w.form.child<GridTableView>("tvOneTimeDocuments")->columnWidth(0), 227 + dx / 2);
    QCOMPARE(w.form.child<GridTableView>("tvRecurringDocuments")->columnWidth(0), 228 + dx / 2);
    QCOMPARE(w.form.child<GridTableView>("tvPatientTypes")->columnWidth(0), 157 + dx / 2);

    w.finish();
    QCOMPARE(w.onPage("mxContainer3"), QRect(21, 11, 684 + dx, 30));
    QCOMPARE(w.onPage("cxGrid4").topLeft(), QPoint(21, 41));
    auto *report = w.form.child<GridTreeView>("cxGrid4");
    QCOMPARE(report->width(), 684 + dx);
    QCOMPARE(report->columnWidth(0), 342 + dx);

    // Back at the designed size, everything is back in its place.
    w.form.resize(734, 617);
    QCoreApplication::processEvents();
    QCOMPARE(report->width(), 684);
    QCOMPARE(report->columnWidth(0), 342);
    w.form.child<QAbstractButton>("btnReportGridBack")->click();
    QCOMPARE(w.onPage("cxGrid3"), QRect(476, 54, 250, 432));
    QCOMPARE(w.onPage("btnNext"), QRect(649, 512, 76, 25));
    QCOMPARE(w.form.child<GridTableView>("tvOneTimeDocuments")->columnWidth(0), 227);
}

QVCALC_TEST_MAIN_ON_SCREEN(TestWindowLayout, "four.json")
#include "tst_windowlayout.moc"
