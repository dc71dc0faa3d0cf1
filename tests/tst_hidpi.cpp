// SPDX-License-Identifier: GPL-3.0-or-later
// The window at 200 %: the banner and the glyphs come from their 2x drawings, not from
// the 1x pictures blown up.
#include "widgets/ImageList.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QLabel>

// Opens the window at a device pixel ratio of 2 and compares its banner, glyph list and Next
// button, pixel for pixel, with the 2x artwork. main() sets the scale and the screen before it
// creates the application, then runs the test.
class TestHiDpi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bannerAndGlyphsAtTwiceTheResolution();
};

void TestHiDpi::bannerAndGlyphsAtTwiceTheResolution()
{
    // Confirms that the scale took effect, as everything below depends on it.
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    ShownWindow window(readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE)));

    const QPixmap banner = window.form.child<QLabel>("Image1")->pixmap();
    QCOMPARE(banner.devicePixelRatio(), 2.0);
    QCOMPARE(banner.size(), QSize(1468, 148));
    // 1468 by 148 pixels at ratio 2 take up 734 by 74 on screen.
    QCOMPARE(banner.deviceIndependentSize().toSize(), QSize(734, 74));
    QCOMPARE(banner.toImage(), QImage(QStringLiteral(QVCALC_ARTWORK "/banner@2x.jpg")));

    const QImage strip(QStringLiteral(QVCALC_ARTWORK "/glyphs@2x.png"));
    ImageList *glyphs = window.form.imageList();
    QCOMPARE(glyphs->count(), 6);
    for (int i = 0; i < 6; ++i) {
        const QImage glyph = glyphs->image(i);
        QCOMPARE(glyph.size(), QSize(32, 32));
        QCOMPARE(glyph.devicePixelRatio(), 2.0);
        // Glyphs lie side by side, so glyph 2 starts at pixel 64. Converting gives both images one
        // pixel format.
        QCOMPARE(glyph, strip.copy(32 * i, 0, 32, 32).convertToFormat(glyph.format()));
    }
    // The Next button draws the 2x glyph at 16 by 16 device-independent pixels.
    auto *next = window.form.child<QAbstractButton>("btnNext");
    QCOMPARE(next->iconSize(), QSize(16, 16));
    const QPixmap drawn = next->icon().pixmap(QSize(16, 16), 2.0);
    QCOMPARE(drawn.size(), QSize(32, 32));
    QCOMPARE(drawn.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             strip.copy(0, 0, 32, 32).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

int main(int argc, char **argv)
{
    // Qt reads this when the application object is created, so setting it later has no effect.
    qputenv("QT_SCALE_FACTOR", "2");
    useOffscreenScreen(QVCALC_TEST_DATA "/screens/desktop.json");
    Application app(argc, argv);
    TestHiDpi tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_hidpi.moc"
