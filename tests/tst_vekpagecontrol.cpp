// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Vekctrls.h"
#include "testsupport.h"
#include "ui_vekpageform.h"

#include <QHash>
#include <QLineEdit>
#include <QTabBar>

namespace {

// Rights the tests hand out, by access code. A test changes an entry to let the same code answer
// differently later; the control learns of it only when it asks again.
QHash<int, TvekUARights> granted;

// Installed as UAGetRights for the length of each test. A code that has no entry gets a
// default-constructed TvekUARights, and value() adds nothing to the table by asking.
TvekUARights grantedFor(int code)
{
    return granted.value(code);
}

// Where a page lies in the control's coordinates.
QRect pageArea(const QWidget *page, const QWidget *control)
{
    // mapTo() needs the control to be an ancestor of the page, which holds once the page has been
    // added as a tab.
    return QRect(page->mapTo(control, QPoint(0, 0)), page->size());
}

// Whether the control shows nothing but its background (its pages here are empty).
bool showsOnlyBackground(QWidget *control)
{
    const QImage image = control->grab().toImage();
    // The centre pixel stands for the background, so this works only while the page there is
    // empty. One pixel of a frame or a tab in another colour makes the answer false. Sizes come
    // from the image, not the widget, as a grab may be scaled.
    const QRgb background = image.pixel(image.width() / 2, image.height() / 2);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                return false;
    return true;
}

// A page control and a plain tab widget set up alike, shown at the same size.
struct PagePair {
    TvekPageControl control;
    QTabWidget plain;
    QWidget *pages[2];
    QWidget *plainPages[2];

    PagePair(QTabWidget::TabPosition position, bool noTabBorder, bool designing)
    {
        // Both settings are made before tabs are added and the widget is shown, so the first
        // layout already sees them.
        control.setNoTabBorder(noTabBorder);
        if (designing)
            setDesigning(&control, true);
        // The cast gives both list elements one type, without which the loop's initializer list
        // would not compile.
        for (QTabWidget *w : {static_cast<QTabWidget *>(&control), &plain}) {
            w->setTabPosition(position);
            // Picks the array by address. The tab widgets own the pages put in it, so the pair
            // deletes none itself.
            QWidget **out = w == &plain ? plainPages : pages;
            out[0] = new QWidget;
            out[1] = new QWidget;
            w->addTab(out[0], QStringLiteral("TabSheet1"));
            w->addTab(out[1], QStringLiteral("TabSheet2"));
            w->resize(320, 200);
            w->show();
        }
        // Delivers the pending layout and show events; geometry read before this could be out of
        // date.
        QCoreApplication::processEvents();
    }
};

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each row
// starts with an empty rights table and the hook in place. A slot ending in _data fills the rows
// for the slot of the same name.
class TestVekPageControl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void pagesCoverTheControl_data();
    void pagesCoverTheControl();
    void pagesStayWhenLaidOutAgain_data() { pagesCoverTheControl_data(); }
    void pagesStayWhenLaidOutAgain();
    void platformLayout_data();
    void platformLayout();
    void noTabBorderChangeTakesEffectAtNextLayout();
    void keyboardDoesNotChangePagesWithoutTabs();
    void firstVisiblePageAfterLoading_data();
    void firstVisiblePageAfterLoading();
    void enabledGuard();
    void visibleGuard();
    void refreshNotice();
    void storedProperties();
    void promotedInDesignerForm();
};

void TestVekPageControl::init()
{
    granted.clear();
    UAGetRights = grantedFor;
}

void TestVekPageControl::cleanup()
{
    // The hook is global, so it is taken out again rather than left pointing here between tests.
    UAGetRights = nullptr;
}

void TestVekPageControl::pagesCoverTheControl_data()
{
    QTest::addColumn<QTabWidget::TabPosition>("position");
    QTest::newRow("tabs on top") << QTabWidget::North;
    QTest::newRow("tabs at the bottom") << QTabWidget::South;
    QTest::newRow("tabs on the left") << QTabWidget::West;
    QTest::newRow("tabs on the right") << QTabWidget::East;
}

void TestVekPageControl::pagesCoverTheControl()
{
    QFETCH(QTabWidget::TabPosition, position);
    PagePair p(position, true, false);
    TvekPageControl &pc = p.control;

    QCOMPARE(pageArea(p.pages[0], &pc), pc.rect());
    QVERIFY(!pc.tabBar()->isVisible());
    QVERIFY(showsOnlyBackground(&pc));

    pc.setCurrentWidget(p.pages[1]);
    QVERIFY(p.pages[1]->isVisible());
    QCOMPARE(pageArea(p.pages[1], &pc), pc.rect());

    pc.resize(260, 330);
    QCoreApplication::processEvents();
    // Compared with the literal size, not with rect(), so a resize that did not happen would fail
    // too.
    QCOMPARE(pageArea(p.pages[1], &pc), QRect(0, 0, 260, 330));

    // Moving the tabs lays the pages out again; they still cover everything.
    pc.setTabPosition(position == QTabWidget::North ? QTabWidget::West : QTabWidget::North);
    QCoreApplication::processEvents();
    QCOMPARE(pageArea(p.pages[1], &pc), pc.rect());
    QVERIFY(!pc.tabBar()->isVisible());
}

// Laying the tab widget out again (as a page's contents change) leaves the pages where
// they are: a page moved and moved back is drawn again whole.
void TestVekPageControl::pagesStayWhenLaidOutAgain()
{
    QFETCH(QTabWidget::TabPosition, position);
    PagePair p(position, true, false);
    TvekPageControl &pc = p.control;
    // Counts moves and resizes of the watched widget. Returning false lets each event go on to it,
    // so watching does not alter the layout. Declared after the pair, it is destroyed first.
    struct Placements : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Move || event->type() == QEvent::Resize;
            return false;
        }
    } placements;
    // The page's parent is the stack inside the tab widget. Watching it catches a move that is
    // undone at once, which comparing geometry at the end would miss.
    QWidget *stack = p.pages[0]->parentWidget();
    stack->installEventFilter(&placements);

    for (int i = 0; i < 2; ++i) {
        // Posted events belong to the queue, hence new. The second round shows that a repeated
        // layout is as still as the first.
        QCoreApplication::postEvent(&pc, new QEvent(QEvent::LayoutRequest));
        QCoreApplication::processEvents();
    }
    QCOMPARE(placements.count, 0);
    QCOMPARE(pageArea(p.pages[0], &pc), pc.rect());
    QVERIFY(showsOnlyBackground(&pc));
}

void TestVekPageControl::platformLayout_data()
{
    QTest::addColumn<QTabWidget::TabPosition>("position");
    QTest::addColumn<bool>("noTabBorder");
    QTest::addColumn<bool>("designing");
    const std::pair<const char *, QTabWidget::TabPosition> positions[] = {
        {"top", QTabWidget::North}, {"bottom", QTabWidget::South},
        {"left", QTabWidget::West}, {"right", QTabWidget::East}};
    // Two rows for each position. In the designing rows NoTabBorder is on, yet the layout expected
    // is still the plain widget's.
    for (const auto &[name, position] : positions) {
        QTest::addRow("NoTabBorder off, tabs %s", name) << position << false << false;
        QTest::addRow("designing, tabs %s", name) << position << true << true;
    }
}

void TestVekPageControl::platformLayout()
{
    QFETCH(QTabWidget::TabPosition, position);
    QFETCH(bool, noTabBorder);
    QFETCH(bool, designing);
    PagePair p(position, noTabBorder, designing);

    // The plain widget supplies the expected numbers, so the test does not depend on the style's
    // frame and tab sizes.
    QCOMPARE(pageArea(p.pages[0], &p.control), pageArea(p.plainPages[0], &p.plain));
    QVERIFY(pageArea(p.pages[0], &p.control) != p.control.rect());
    QVERIFY(p.control.tabBar()->isVisible());
    QCOMPARE(p.control.tabBar()->geometry(), p.plain.tabBar()->geometry());
    QVERIFY(!showsOnlyBackground(&p.control));
}

void TestVekPageControl::noTabBorderChangeTakesEffectAtNextLayout()
{
    PagePair p(QTabWidget::North, false, false);
    TvekPageControl &pc = p.control;
    const QRect framed = pageArea(p.pages[0], &pc);

    pc.setNoTabBorder(true);
    // One pixel wider is enough to bring about a new layout. Going back to 320 below restores the
    // size at which framed was taken, so the two rectangles can be compared.
    pc.resize(321, 200);
    QCoreApplication::processEvents();
    QCOMPARE(pageArea(p.pages[0], &pc), pc.rect());
    QVERIFY(!pc.tabBar()->isVisible());

    pc.setNoTabBorder(false);
    pc.resize(320, 200);
    QCoreApplication::processEvents();
    QVERIFY(pc.tabBar()->isVisible());
    QCOMPARE(pageArea(p.pages[0], &pc), framed);
    QVERIFY(!showsOnlyBackground(&pc));
}

void TestVekPageControl::keyboardDoesNotChangePagesWithoutTabs()
{
    PagePair p(QTabWidget::North, true, false);
    auto *edit = new QLineEdit(p.pages[0]);
    edit->show();

    // The key goes to the edit on the page and reaches the page control only by being passed up
    // through the parents; Ctrl+PageDown is sent to the control directly.
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(&p.control, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(p.control.currentIndex(), 0);

    p.control.setNoTabBorder(false);
    // The same key now turns the page, which shows that the setting held it back before and not a
    // key that never arrived.
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(p.control.currentIndex(), 1);
}

void TestVekPageControl::firstVisiblePageAfterLoading_data()
{
    // Per page: E enabled, D disabled, H enabled with its tab hidden.
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("controlDisabled");
    QTest::addColumn<bool>("designing");
    QTest::addColumn<int>("expected");
    QTest::newRow("stored on the second page") << "EEE" << 1 << false << false << 0;
    QTest::newRow("first page disabled") << "DEE" << 0 << false << false << 1;
    QTest::newRow("first tab hidden") << "HEE" << 2 << false << false << 1;
    // Page 0 is disabled and page 1 has its tab hidden, so page 2 is the first that qualifies.
    QTest::newRow("disabled, then hidden") << "DHE" << 0 << false << false << 2;
    // With no page to choose, the stored index 1 stays, although its tab is hidden.
    QTest::newRow("no page qualifies") << "DHD" << 1 << false << false << 1;
    // Disabling the whole control does not disqualify its pages: from stored page 2 it still goes
    // to page 0.
    QTest::newRow("control itself disabled") << "EEE" << 2 << true << false << 0;
    QTest::newRow("design mode keeps the stored page") << "EEE" << 1 << false << true << 1;
}

void TestVekPageControl::firstVisiblePageAfterLoading()
{
    QFETCH(QString, pages);
    QFETCH(int, stored);
    QFETCH(bool, controlDisabled);
    QFETCH(bool, designing);
    QFETCH(int, expected);

    QWidget form;
    if (designing)
        setDesigning(&form, true);
    // Design mode and loading are set on the form before the control is created, and the control
    // reports both as soon as it has the form as parent.
    beginLoading(&form);
    auto *pc = new TvekPageControl(&form);
    QVERIFY(pc->isLoading());
    QCOMPARE(pc->isDesigning(), designing);
    for (int i = 0; i < pages.size(); ++i) {
        pc->addTab(new QWidget, QStringLiteral("Page%1").arg(i));
        pc->setTabEnabled(i, pages[i] != QLatin1Char('D'));
        pc->setTabVisible(i, pages[i] != QLatin1Char('H'));
    }
    pc->setEnabled(!controlDisabled);
    // Set after the loop, since the index needs its tab to exist, and disabling or hiding tabs can
    // itself move the current page.
    pc->setCurrentIndex(stored);
    QCOMPARE(pc->currentIndex(), stored);

    // The choice of page happens here; until now the stored index was kept, even on a page that
    // does not qualify.
    finishLoading(&form);
    QVERIFY(!pc->isLoading());
    QCOMPARE(pc->currentIndex(), expected);
}

void TestVekPageControl::enabledGuard()
{
    QWidget form;
    auto *pc = new TvekPageControl(&form);
    form.show();
    // The entry must be there before setAccessCode(), which applies the rights at once. Visible
    // without execute or edit leaves the control shown but disabled.
    granted[3] = {uaVisible};
    pc->setAccessCode(3);
    QVERIFY(!pc->isEnabled());

    pc->setEnabled(true);
    QVERIFY(!pc->isEnabled());
    // Qt sets this attribute on a widget disabled in its own right, so the state is not merely
    // inherited from the form.
    QVERIFY(pc->testAttribute(Qt::WA_ForceDisabled));

    granted[3] = {uaVisible, uaExecute};
    pc->setAccessCode(-1);
    QVERIFY(pc->isEnabled());
    // Once the right is there, disabling and enabling work as on an ordinary widget.
    pc->setEnabled(false);
    pc->setEnabled(true);
    QVERIFY(pc->isEnabled());
}

void TestVekPageControl::visibleGuard()
{
    QWidget form;
    auto *pc = new TvekPageControl(&form);
    form.show();
    QVERIFY(pc->isVisible());
    // The reverse of the case above: edit without visible hides the control but leaves it enabled,
    // so the two guards act separately.
    granted[3] = {uaEdit};
    pc->setAccessCode(3);
    QVERIFY(pc->isHidden());
    QVERIFY(pc->isEnabled());

    pc->show();
    // isHidden() is true only for a widget hidden itself, whatever its parent's state, so it shows
    // that show() was refused.
    QVERIFY(pc->isHidden());

    granted[3] = {uaEdit, uaVisible};
    pc->setAccessCode(-1);
    QVERIFY(pc->isVisible());
    pc->hide();
    pc->show();
    QVERIFY(pc->isVisible());

    // A top-level control that visibility denies does not open either.
    TvekPageControl window;
    granted[4] = {uaNVisible};
    window.setAccessCode(4);
    window.show();
    QVERIFY(!window.isVisible());
}

void TestVekPageControl::refreshNotice()
{
    TvekPageControl pc;
    granted[5] = {uaVisible, uaEdit};
    pc.setAccessCode(5);
    QVERIFY(pc.isEnabled());
    // Changing the table tells the control nothing; it keeps the rights it has until a refresh
    // notice comes.
    granted[5] = {uaVisible};

    TvekUANotifyEvent grantedNotice(UAN_GRANTED, &pc);
    QCoreApplication::sendEvent(&pc, &grantedNotice);
    TvekUANotifyEvent unknown(99);
    QCoreApplication::sendEvent(&pc, &unknown);
    // Has the notice's type number but is not a TvekUANotifyEvent, so the handler must cope with
    // an event that carries no notice code.
    QEvent bare{QEvent::Type(WM_UANOTIFY)};
    QCoreApplication::sendEvent(&pc, &bare);
    QVERIFY(pc.isEnabled());

    // Still enabled on the next line because the notice is only queued. sendPostedEvents() then
    // delivers this one type to this one receiver.
    QCoreApplication::postEvent(&pc, new TvekUANotifyEvent(UAN_REFRESH));
    QVERIFY(pc.isEnabled());
    QCoreApplication::sendPostedEvents(&pc, WM_UANOTIFY);
    QVERIFY(!pc.isEnabled());
    QCOMPARE(pc.accessCode(), 5);
}

void TestVekPageControl::storedProperties()
{
    TvekPageControl pc;
    QCOMPARE(pc.accessCode(), 0);
    QCOMPARE(pc.accessRights(), AllUARights);
    QVERIFY(!pc.noTabBorder());
    // Written to a stored form even at their initial values.
    for (const char *name : {"AccessCode", "AccessRights", "NoTabBorder"})
        QVERIFY2(isStoredProperty(&pc, name), name);

    // setProperty() returns true only for a declared property whose value could be converted, so a
    // misspelt or undeclared name fails here.
    QVERIFY(pc.setProperty("AccessCode", 12));
    QVERIFY(pc.setProperty("AccessRights", QVariant::fromValue(TvekUARights{uaNone, uaEdit})));
    QVERIFY(pc.setProperty("NoTabBorder", true));
    QCOMPARE(pc.uaDef()->code(), 12);
    // uaNone was given along with uaEdit, yet the set equals uaEdit alone. Reading through uaDef()
    // shows that the properties and that object hold the same values.
    QCOMPARE(pc.uaDef()->accessRights(), TvekUARights{uaEdit});
    QVERIFY(pc.noTabBorder());
    QCOMPARE(pc.uaDef()->owner(), &pc);
}

void TestVekPageControl::promotedInDesignerForm()
{
    QWidget form;
    Ui::VekPageForm ui;
    // Must come before setupUi(), so that the control is created under a loading form and keeps
    // the form's stored page, TabSheet2, until finishLoading() moves it to TabSheet1.
    beginLoading(&form);
    ui.setupUi(&form);
    QCOMPARE(ui.vekPageControl1->currentWidget(), ui.TabSheet2);
    finishLoading(&form);

    TvekPageControl *pc = ui.vekPageControl1;
    QVERIFY(pc->noTabBorder());
    QCOMPARE(pc->accessCode(), 0);
    QCOMPARE(pc->accessRights(), AllUARights);
    QCOMPARE(pc->currentWidget(), ui.TabSheet1);

    form.show();
    // The page's geometry is settled only after the form is shown and its layout events have run.
    QCoreApplication::processEvents();
    QCOMPARE(pageArea(ui.TabSheet1, pc), pc->rect());
    QVERIFY(ui.edtNewPatients->isVisible());

    pc->setCurrentWidget(ui.TabSheet2);
    QVERIFY(ui.TabSheet2->isVisible());
    QVERIFY(!ui.edtNewPatients->isVisible());
    QCOMPARE(pageArea(ui.TabSheet2, pc), pc->rect());
    pc->setCurrentIndex(0);
    QVERIFY(ui.TabSheet1->isVisible());
}

QVCALC_TEST_MAIN(TestVekPageControl)
#include "tst_vekpagecontrol.moc"
