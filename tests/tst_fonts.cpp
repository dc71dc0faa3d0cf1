// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for fonts that are not installed: asked for by name, and given to widgets as
// their fonts are set.
#include "app/Fonts.h"
#include "testsupport.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWindow>

namespace {

// An installed family that every test machine has (fonts-dejavu-core).
const QString Installed = QStringLiteral("DejaVu Sans");
const QString Missing = QStringLiteral("No Such Family 7f3a");
const QString MissingToo = QStringLiteral("No Such Family 7f3b");

QFont fontOf(const QString &family, int pointSize, bool bold)
{
    QFont f(family);
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void standInByName_data();
    void standInByName();
    void widgetsGetStandInsWhileTheGuardLives();
    void defaultFontComesBackAfterBuilding();
};

void TestFonts::initTestCase()
{
    QVERIFY2(QFontDatabase::families().contains(Installed), "the DejaVu fonts are not installed");
    QFont::insertSubstitutions(Missing, {MissingToo, Installed});
}

void TestFonts::standInByName_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("expected");
    QTest::newRow("installed") << Installed << Installed;
    QTest::newRow("missing, first installed substitute") << Missing << Installed;
    QTest::newRow("missing, no substitute installed") << MissingToo << MissingToo;
}

void TestFonts::standInByName()
{
    QFETCH(QString, family);
    QFETCH(QString, expected);
    QCOMPARE(installedFamily(family), expected);
}

void TestFonts::widgetsGetStandInsWhileTheGuardLives()
{
    QWidget window;
    QLineEdit *edit = nullptr;
    QLabel *own = nullptr;
    {
        const InstalledFontFamilies guard;
        window.setFont(fontOf(Missing, 8, false));
        // Created after the window's font: inherits the stand-in from its first layout on.
        edit = new QLineEdit(&window);
        own = new QLabel(&window);
        own->setFont(fontOf(Missing, 14, true));
    }
    QCOMPARE(window.font().family(), Installed);
    QCOMPARE(window.font().pointSize(), 8);
    QCOMPARE(edit->font().family(), Installed);
    QCOMPARE(own->font().family(), Installed);
    QCOMPARE(own->font().pointSize(), 14);
    QVERIFY(own->font().bold());

    // Without the guard a font keeps the family it names.
    own->setFont(fontOf(Missing, 10, false));
    QCOMPARE(own->font().family(), Missing);
}

// The default font is the window's while the window is built; the desktop's default and its
// fonts for kinds of widgets (here a menu's) are the same before and after.
void TestFonts::defaultFontComesBackAfterBuilding()
{
    QApplication::setFont(fontOf(Installed, 17, false), "QMenu");
    const QFont before = QGuiApplication::font();
    {
        const DefaultFontWhileBuilding guard(fontOf(Installed, 7, true));
        QCOMPARE(QGuiApplication::font().pointSize(), 7);
        QVERIFY(QGuiApplication::font().bold());
        QCOMPARE(QApplication::font("QMenu").pointSize(), 17);
    }
    QCOMPARE(QGuiApplication::font(), before);
    QLineEdit edit;
    QCOMPARE(edit.font(), before);
    QMenu menu;
    menu.ensurePolished();
    QCOMPARE(menu.font().pointSize(), 17);

    // Qt keeps a default font that was set; the desktop's is taken anew when the desktop's
    // look changes, as Qt does for a default it was never given.
    QGuiApplication::setFont(fontOf(Installed, 23, false));
    QWindow window;
    QEvent themeChange(QEvent::ThemeChange);
    QCoreApplication::sendEvent(&window, &themeChange);
    QCOMPARE(QGuiApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

QVCALC_TEST_MAIN(TestFonts)
#include "tst_fonts.moc"
