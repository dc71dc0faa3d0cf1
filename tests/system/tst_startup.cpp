// SPDX-License-Identifier: GPL-3.0-or-later
// What starting the window costs beyond what it draws: it loads no font that its first
// page does not draw; none of Qt's image plugins, for the banner and the glyphs were decoded
// when the program was built (and are the pixels Qt's readers give for the artwork); and not
// Qt's print support. The program's icon is read size by size as sizes are asked for, and
// still gives every size.
#include "app/DecodedImages.h"
#include "widgets/ImageList.h"
#include "testsupport.h"

#include <QIcon>
#include <QLabel>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <optional>

class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlyTheFontsDrawnAreLoaded();
    void noImagePluginIsLoaded();
    void bannerAndGlyphsAreTheArtwork();
    void iconGivesEverySize_data();
    void iconGivesEverySize();
};

namespace {

// The image plugins mapped into this process, by file name.
QStringList loadedImagePlugins()
{
    QStringList plugins;
    for (const QString &file : mappedFiles()) {
        if (file.section(u'/', -2, -2) == QLatin1String("imageformats"))
            plugins << file.section(u'/', -1);
    }
    return plugins;
}

// The families Qt looks up a font for while it lives, read from Qt's font matching log. Qt
// looks a family up once, when a font of it is first used, and keeps what it found.
class LookedUpFontFamilies
{
public:
    LookedUpFontFamilies()
    {
        s_families.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
        s_previous = qInstallMessageHandler(record);
    }
    ~LookedUpFontFamilies()
    {
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    QStringList families() const { return s_families; }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (qstrcmp(context.category, "qt.text.font.match") != 0) {
            s_previous(type, context, text);
            return;
        }
        static const QRegularExpression family(QStringLiteral("family: (.+?) \\["));
        for (auto m = family.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (!s_families.contains(name))
                s_families << name;
        }
    }
    static inline QStringList s_families;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

// Runs first, before anything in this process has used a font. Building the window lays out
// text in the application's default font before the window's own fonts apply (an empty
// line edit does); the page draws none of it.
void TestStartup::onlyTheFontsDrawnAreLoaded()
{
    std::optional<LookedUpFontFamilies> log(std::in_place);
    ShownWindow window(readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE)));
    QTRY_VERIFY(window.form.isVisible());
    window.form.grab();
    const QStringList lookedUp = log->families();
    log.reset();
    QVERIFY2(!lookedUp.isEmpty(), "Qt's font matching log gave nothing");
    QStringList drawn;
    for (const QWidget *w : window.form.findChildren<QWidget *>()) {
        if (w->isVisible() && !drawn.contains(w->font().family()))
            drawn << w->font().family();
    }
    for (const QString &family : lookedUp)
        QVERIFY2(drawn.contains(family), qPrintable(family + QStringLiteral(" was looked up; the page draws ") + drawn.join(u", ")));
}

// Runs before anything in this process has read an image.
void TestStartup::noImagePluginIsLoaded()
{
    QVERIFY(loadedImagePlugins().isEmpty());
    ShownWindow window(readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE)));
    QTRY_VERIFY(window.form.isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(window.form.child<QLabel>("Image1")->pixmap().size(), QSize(734, 74));
    QCOMPARE(window.form.windowIcon().pixmap(32).size(), QSize(32, 32));
    const QStringList loaded = loadedImagePlugins();
    QVERIFY2(loaded.isEmpty(), qPrintable(loaded.join(u' ')));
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
