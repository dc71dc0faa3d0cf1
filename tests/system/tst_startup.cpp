// SPDX-License-Identifier: GPL-3.0-or-later
// What starting the window costs beyond what it draws: the program loads no font that its
// first page does not draw, and none of Qt's image plugins, for the banner and the glyphs were
// decoded when the program was built (and are the pixels Qt's readers give for the artwork).
// The program's icon is read size by size as sizes are asked for, and still gives every size.
#include "app/DecodedImages.h"
#include "widgets/ImageList.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void onlyTheFontsDrawnAreLoaded();
    void noImagePluginIsLoaded();
    void bannerAndGlyphsAreTheArtwork();
    void iconGivesEverySize_data();
    void iconGivesEverySize();

private:
    QStringList m_mapped; // the files the started program has mapped once its page is drawn
};

namespace {

bool isFontFile(const QString &file)
{
    static const QRegularExpression font(QStringLiteral("\\.(ttf|ttc|otf|pfb|pfa|pcf(\\.gz)?)$"), QRegularExpression::CaseInsensitiveOption);
    return font.match(file).hasMatch();
}

} // namespace

// Starts the program on the sample catalogue as a process of its own, so that nothing this
// test does loads a font or a plugin into it, and reads what it has mapped once its first
// page is drawn: when its fonts stop changing after the window is shown.
void TestStartup::initTestCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("QvCalc"));
    QVERIFY(QFile::copy(QStringLiteral(QVCALC_PROGRAM), program));
    QVERIFY(QFile::copy(QStringLiteral(QVCALC_SAMPLE_CATALOGUE), dir.filePath(QStringLiteral("Documents.xml"))));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qvcalc.debug=true"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}"));
    process.setProcessEnvironment(env);
    process.start(program, {});
    QVERIFY(process.waitForStarted(30000));
    QByteArray err;
    QDeadlineTimer shown(60000);
    while (!err.contains("qvcalc: window shown") && process.state() == QProcess::Running && !shown.hasExpired()) {
        process.waitForReadyRead(100);
        err += process.readAllStandardError();
    }
    QVERIFY2(err.contains("qvcalc: window shown"), err.constData());
    QStringList fonts;
    QDeadlineTimer settled(30000);
    for (int unchanged = 0; unchanged < 5 && !settled.hasExpired(); QTest::qWait(100)) {
        m_mapped = mappedFiles(process.processId());
        const QStringList now = m_mapped.filter(QRegularExpression(QStringLiteral("\\.(ttf|ttc|otf|pfb|pfa|pcf)")));
        unchanged = !now.isEmpty() && now == fonts ? unchanged + 1 : 0;
        fonts = now;
    }
    process.kill();
    process.waitForFinished(30000);
    QVERIFY2(!fonts.isEmpty(), "the program mapped no font file");
}

// The window loads the fonts of the families its first page draws and no other: building it
// lays out text in the application's default font before the window's own fonts apply (an
// empty line edit does), and the page draws none of that.
void TestStartup::onlyTheFontsDrawnAreLoaded()
{
    ShownWindow window(readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE)));
    QTRY_VERIFY(window.form.isVisible());
    QStringList drawn;
    for (const QWidget *w : window.form.findChildren<QWidget *>()) {
        const QString family = QFontInfo(w->font()).family();
        if (w->isVisible() && !drawn.contains(family))
            drawn << family;
    }
    QStringList loaded;
    for (const QString &file : std::as_const(m_mapped)) {
        if (!isFontFile(file))
            continue;
        const QRawFont font(file, 12);
        QVERIFY2(font.isValid(), qPrintable(file));
        QVERIFY2(drawn.contains(font.familyName()),
                 qPrintable(file + QStringLiteral(" (") + font.familyName() + QStringLiteral(") was loaded; the page draws ") + drawn.join(u", ")));
        loaded << file;
    }
    QVERIFY(!loaded.isEmpty());
}

// The banner and the glyphs were decoded when the program was built.
void TestStartup::noImagePluginIsLoaded()
{
    QStringList plugins;
    for (const QString &file : std::as_const(m_mapped)) {
        if (file.section(u'/', -2, -2) == QLatin1String("imageformats"))
            plugins << file;
    }
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(u' ')));
    // The window shows them, and the program's icon gives its sizes, without a plugin.
    ShownWindow window(readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE)));
    QCOMPARE(window.form.child<QLabel>("Image1")->pixmap().size(), QSize(734, 74));
    QCOMPARE(window.form.windowIcon().pixmap(32).size(), QSize(32, 32));
}

void TestStartup::bannerAndGlyphsAreTheArtwork()
{
    ShownWindow window(readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE)));
    const QImage banner = window.form.child<QLabel>("Image1")->pixmap().toImage();
    QCOMPARE(banner, QImage(QStringLiteral(QVCALC_ARTWORK "/banner.jpg")));

    const QImage strip(QStringLiteral(QVCALC_ARTWORK "/glyphs.png"));
    QVERIFY(!strip.isNull());
    ImageList *glyphs = window.form.imageList();
    QCOMPARE(glyphs->count(), 6);
    for (int i = 0; i < 6; ++i) {
        const QImage glyph = glyphs->image(i);
        QCOMPARE(glyph, strip.copy(16 * i, 0, 16, 16).convertToFormat(glyph.format()));
    }
    // A name the program was not built with gives no picture.
    QVERIFY(decodedImage(u"banner.jpg").isNull());
}

void TestStartup::iconGivesEverySize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("drawing"); // the drawing it comes from
    QTest::addColumn<int>("shown");   // the size given
    QTest::newRow("a drawing's size") << 48 << 48 << 48;
    QTest::newRow("between two drawings") << 40 << 48 << 40;
    QTest::newRow("above the largest") << 300 << 256 << 256;
    QTest::newRow("below the smallest") << 10 << 16 << 10;
}

void TestStartup::iconGivesEverySize()
{
    QFETCH(int, size);
    QFETCH(int, drawing);
    QFETCH(int, shown);
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(icon.actualSize(QSize(size, size)), QSize(shown, shown));
    const QImage given = icon.pixmap(QSize(size, size), 1.0).toImage();
    QPixmap expected(QStringLiteral(":/icons/qvcalc-%1.png").arg(drawing));
    if (shown != drawing)
        expected = expected.scaled(shown, shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(given.size(), QSize(shown, shown));
    QCOMPARE(given.convertToFormat(QImage::Format_ARGB32), expected.toImage().convertToFormat(QImage::Format_ARGB32));
}

QVCALC_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
