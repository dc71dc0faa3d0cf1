// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ImageList.h"
#include "controls/ImageManager.h"
#include "controls/Vekctrls.h"
#include "imagedata.h"
#include "testsupport.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Rights per access code for the stubbed lookup, emptied before each test.
QHash<int, TvekUARights> granted;

// Installed as UAGetRights. An unknown code gives an empty set, which means no rights at all.
TvekUARights grantedFor(int code)
{
    return granted.value(code);
}

// Each index gives a different opaque colour, so a pixel tells which image it came from. Index 0
// gives (10, 200, 90) and index 3 gives (130, 110, 90).
QRgb listColour(int i)
{
    return qRgb(40 * i + 10, 200 - 30 * i, 90);
}

// Red is fixed at 250, while listColour reaches at most 130 for the four images used, so the two
// lists can't be confused.
QRgb disabledListColour(int i)
{
    return qRgb(250, 20 * i + 5, 200);
}

QImage solid(QSize size, QRgb colour)
{
    // The same format that argb() converts to. The colours used are opaque, so premultiplying does
    // not change them.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A list of `count` images of one colour each.
std::unique_ptr<ImageList> solidList(QSize size, QRgb (*colour)(int), int count = 4)
{
    auto list = std::make_unique<ImageList>(size);
    for (int i = 0; i < count; ++i)
        list->add(solid(size, colour(i)));
    return list;
}

// QImage's comparison treats images of different formats as unequal, so both sides are brought to
// one format first.
QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A rectangle of the glyph that must hold one colour.
struct Patch {
    // In glyph pixels. If patches overlap, the last one in the list decides, because
    // matchesPatches does not stop at the first hit.
    QRect rect;
    QRgb colour;
};

// Every pixel inside a patch has its colour; every other pixel is fully transparent.
bool matchesPatches(const QImage &glyph, const QList<Patch> &patches)
{
    const QImage g = argb(glyph);
    for (int y = 0; y < g.height(); ++y) {
        for (int x = 0; x < g.width(); ++x) {
            // Zero is a fully transparent pixel in the premultiplied format, the expected value
            // wherever no patch applies.
            QRgb expected = 0;
            for (const Patch &p : patches)
                if (p.rect.contains(x, y))
                    expected = p.colour;
            if (g.pixel(x, y) != expected) {
                qWarning("pixel %d,%d is %08x, expected %08x", x, y, g.pixel(x, y), expected);
                return false;
            }
        }
    }
    return true;
}

// The part of the glyph at rect equals image (cut to rect's size).
bool regionEquals(const QImage &glyph, QRect rect, const QImage &image)
{
    // QImage::copy fills areas outside the source with transparent pixels, so a glyph smaller than
    // rect fails against an opaque image. A 5 x 4 picture compared with a 5 x 2 region counts only
    // with its top two rows.
    return argb(glyph.copy(rect)) == argb(image.copy(QRect(QPoint(0, 0), rect.size())));
}

// Whether every opaque pixel of image appears, in place, somewhere in picture.
bool containsOpaquePixels(const QImage &picture, const QImage &image)
{
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage m = image.convertToFormat(QImage::Format_ARGB32);
    // Tries every offset at which image fits completely. An image larger than the picture has
    // none, and the result is false.
    for (int top = 0; top + m.height() <= p.height(); ++top) {
        for (int left = 0; left + m.width() <= p.width(); ++left) {
            // Pixels that are not fully opaque are skipped, since the background shows through
            // them. The flag in both loop conditions ends an offset at its first mismatch.
            bool all = true;
            for (int y = 0; y < m.height() && all; ++y)
                for (int x = 0; x < m.width() && all; ++x)
                    if (qAlpha(m.pixel(x, y)) == 255 && p.pixel(left + x, top + y) != m.pixel(x, y))
                        all = false;
            if (all)
                return true;
        }
    }
    return false;
}

// An image manager over a data file of named BMP pictures:
// "Arrow" 3 x 2, "Stop" 5 x 4, "arrow" 2 x 2 (a later entry differing only in case).
class ManagerFixture
{
public:
    ManagerFixture()
    {
        // The third record tests duplicate names. Lookups ignore letter case, and the 3 x 2 sizes
        // expected for "Arrow" in the tests hold only if the first entry wins.
        write(imageRecord("Arrow", bmpFile({24, 3, 2})) + imageRecord("Stop", bmpFile({24, 5, 4}))
              + imageRecord("arrow", bmpFile({24, 2, 2})));
    }

    // Replaces the data file and loads it again.
    void write(const QByteArray &bytes)
    {
        // The path is the same on every call, so SetDataFile has to read the file again even
        // though its name has not changed.
        const QString path = dir.filePath(QStringLiteral("images.dat"));
        writeFile(path, bytes);
        manager->SetDataFile(path);
    }

    // The lookup result is dereferenced unchecked, so name must exist in the data file.
    QImage picture(const QString &name) const { return manager->FindImage(name)->Bitmap; }

    QTemporaryDir dir;
    // Initialised before the constructor body, which already needs it for write(). Being declared
    // after dir, it is destroyed before the directory is removed. The pointer lets a test destroy
    // the manager while a button still refers to it.
    std::unique_ptr<TImageManager> manager = std::make_unique<TImageManager>();
};

} // namespace

// addColumn and QFETCH need a metatype for the column type. The macro specialises a template of
// Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Patch>)

class TestVekSpeedButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newButton();
    void glyphStoredOnlyWithoutSource_data();
    void glyphStoredOnlyWithoutSource();
    void imageListGlyph_data();
    void imageListGlyph();
    void nothingBuiltWithoutIndexOrList();
    void framesShownByEnabledState_data();
    void framesShownByEnabledState();
    void listChangesRebuildThroughCurrentLinksOnly();
    void destroyedSourcesAreDropped();
    void writingGlyphDetachesSources();
    void imageManagerGlyph_data();
    void imageManagerGlyph();
    void imageNameChangeOfCaseRebuilds_data();
    void imageNameChangeOfCaseRebuilds();
    void managerReloadDoesNotRebuild();
    void enabledChangesRebuildAndObeyAccess();
    void hostingContract();
    void mouseEnterAndLeaveAfterHoverHandling();
    void mainWindowButtons();
};

void TestVekSpeedButton::init()
{
    granted.clear();
    // The hook is process-wide. Setting it here together with the empty table gives each test and
    // data row the same starting point.
    UAGetRights = grantedFor;
}

void TestVekSpeedButton::cleanup()
{
    UAGetRights = nullptr;
}

void TestVekSpeedButton::newButton()
{
    TvekSpeedButton b;
    // -1 stands for no image; 0 would already select the first one.
    QCOMPARE(b.imageIndex(), -1);
    QCOMPARE(b.imageIndexDisabled(), -1);
    QVERIFY(!b.imageList());
    QVERIFY(!b.imageListDisabled());
    QVERIFY(!b.imageManager());
    QVERIFY(b.imageName().isEmpty());
    QVERIFY(b.imageNameDisabled().isEmpty());
    QVERIFY(b.glyph().isNull());
    QCOMPARE(b.numGlyphs(), 1);
    QVERIFY(b.transparent());
    QCOMPARE(b.accessCode(), 0);
    QCOMPARE(b.accessRights(), AllUARights);
    QCOMPARE(b.uaDef()->owner(), &b);
    QVERIFY(!b.isWindowedControl());

    // Written to a stored form even at their initial values.
    for (const char *name : {"AccessCode", "AccessRights", "Glyph", "ImageIndex", "ImageIndexDisabled",
                             "ImageList", "ImageListDisabled", "ImageManager", "ImageName",
                             "ImageNameDisabled", "NumGlyphs"})
        QVERIFY2(isStoredProperty(&b, name), name);

    // The properties a form reader sets by name.
    auto list = solidList({16, 16}, listColour);
    QVERIFY(b.setProperty("ImageIndex", 1));
    // The variant must hold exactly an ImageList pointer. Index 1 was written before, so this
    // write completes the source and builds the glyph, one frame wide because there is no disabled
    // index.
    QVERIFY(b.setProperty("ImageList", QVariant::fromValue(list.get())));
    QCOMPARE(b.imageList(), list.get());
    QCOMPARE(b.glyph().size(), QSize(16, 16));
    // uaNone does not survive the write; only uaExecute is read back.
    QVERIFY(b.setProperty("AccessRights", QVariant::fromValue(TvekUARights{uaNone, uaExecute})));
    QCOMPARE(b.accessRights(), TvekUARights{uaExecute});
}

// A glyph that can be rebuilt from ImageList or ImageManager need not be stored. The disabled list
// cannot build one alone, so with just that list the glyph is still stored.
void TestVekSpeedButton::glyphStoredOnlyWithoutSource_data()
{
    QTest::addColumn<bool>("list");
    QTest::addColumn<bool>("disabledList");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("stored");
    QTest::newRow("no source") << false << false << false << true;
    QTest::newRow("image list") << true << false << false << false;
    QTest::newRow("disabled list only") << false << true << false << true;
    QTest::newRow("image manager") << false << false << true << false;
    QTest::newRow("list and manager") << true << true << true << false;
}

void TestVekSpeedButton::glyphStoredOnlyWithoutSource()
{
    QFETCH(bool, list);
    QFETCH(bool, disabledList);
    QFETCH(bool, manager);
    QFETCH(bool, stored);
    // Declared before the button, so the list and the manager outlive it.
    auto images = solidList({16, 16}, listColour);
    TImageManager imageManager;
    TvekSpeedButton b;
    if (list)
        b.setImageList(images.get());
    if (disabledList)
        b.setImageListDisabled(images.get());
    if (manager)
        b.setImageManager(&imageManager);
    QCOMPARE(isStoredProperty(&b, "Glyph"), stored);
    // The link itself is stored in every row, including those where it is null.
    QVERIFY(isStoredProperty(&b, "ImageList"));
}

// Each row gives the indexes, the size of the second list and the resulting glyph. A disabled
// index of 0 or more always adds a second frame of the enabled list's size, so the glyph grows
// from 16 x 16 to 32 x 16.
void TestVekSpeedButton::imageListGlyph_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("disabledIndex");
    QTest::addColumn<QSize>("disabledListSize"); // invalid: no ImageListDisabled
    QTest::addColumn<QSize>("glyphSize");
    QTest::addColumn<QList<Patch>>("patches");

    // A default QSize is invalid, which the test reads as having no second list.
    const QSize none;
    const QRect left(0, 0, 16, 16);
    const QRect right(16, 0, 16, 16);
    QTest::newRow("enabled and disabled image") << 0 << 1 << none << QSize(32, 16)
        << QList<Patch>{{left, listColour(0)}, {right, listColour(1)}};
    // A disabled index of -1 adds no second frame, so the glyph stays 16 pixels wide.
    QTest::newRow("no disabled image") << 2 << -1 << none << QSize(16, 16)
        << QList<Patch>{{left, listColour(2)}};
    QTest::newRow("disabled image from a second list") << 0 << 1 << QSize(16, 16) << QSize(32, 16)
        << QList<Patch>{{left, listColour(0)}, {right, disabledListColour(1)}};
    // The 24 x 24 image is cut to the frame of 16 x 16; the frame size comes from ImageList alone.
    QTest::newRow("second list of larger images") << 3 << 2 << QSize(24, 24) << QSize(32, 16)
        << QList<Patch>{{left, listColour(3)}, {right, disabledListColour(2)}};
    // The 8 x 6 image is drawn unscaled in the top left corner of the second frame, covering x 16
    // to 23 and y 0 to 5. The rest of that frame stays transparent.
    QTest::newRow("second list of smaller images") << 1 << 0 << QSize(8, 6) << QSize(32, 16)
        << QList<Patch>{{left, listColour(1)}, {QRect(16, 0, 8, 6), disabledListColour(0)}};
    QTest::newRow("second list, no disabled image") << 1 << -1 << QSize(8, 6) << QSize(16, 16)
        << QList<Patch>{{left, listColour(1)}};
    // The list has the indexes 0 to 3. Index 4 still counts as set, so the glyph is built with its
    // full width and the left frame stays empty.
    QTest::newRow("enabled index out of range") << 4 << 1 << none << QSize(32, 16)
        << QList<Patch>{{right, listColour(1)}};
    // The same holds for the second frame: it is reserved but nothing is drawn into it.
    QTest::newRow("disabled index out of range") << 0 << 1000 << none << QSize(32, 16)
        << QList<Patch>{{left, listColour(0)}};
}

void TestVekSpeedButton::imageListGlyph()
{
    QFETCH(int, index);
    QFETCH(int, disabledIndex);
    QFETCH(QSize, disabledListSize);
    QFETCH(QSize, glyphSize);
    QFETCH(QList<Patch>, patches);

    auto list = solidList({16, 16}, listColour);
    std::unique_ptr<ImageList> disabledList;
    if (disabledListSize.isValid())
        disabledList = solidList(disabledListSize, disabledListColour);

    // The order of the writes does not matter; try both.
    for (bool listFirst : {true, false}) {
        // A new button for each order, so the second pass cannot profit from a glyph built in the
        // first.
        TvekSpeedButton b;
        if (listFirst) {
            b.setImageList(list.get());
            b.setImageListDisabled(disabledList.get());
        }
        b.setImageIndex(index);
        b.setImageIndexDisabled(disabledIndex);
        if (!listFirst) {
            // Null in the rows without a second list, which leaves both frames to ImageList.
            b.setImageListDisabled(disabledList.get());
            b.setImageList(list.get());
        }
        QCOMPARE(b.glyph().size(), glyphSize);
        QVERIFY(matchesPatches(b.glyph(), patches));
    }
}

void TestVekSpeedButton::nothingBuiltWithoutIndexOrList()
{
    auto list = solidList({16, 16}, listColour);
    auto disabledList = solidList({16, 16}, disabledListColour);
    const QImage own = solid({7, 5}, qRgb(1, 2, 3));
    TvekSpeedButton b;
    // Written while no source is assigned, so it has nothing to detach and serves as the marker
    // for "nothing was built".
    b.setGlyph(own);

    // A list while ImageIndex is -1 leaves the glyph.
    b.setImageList(list.get());
    b.setImageIndexDisabled(1);
    QCOMPARE(b.glyph(), own);
    // The list reports its change to the button, but without an image index the button must not
    // rebuild.
    list->add(solid({16, 16}, qRgb(9, 9, 9)));
    QCOMPARE(b.glyph(), own);

    // The disabled list alone builds nothing.
    b.setImageList(nullptr);
    b.setImageListDisabled(disabledList.get());
    // The index is now valid, but ImageList is missing, and the disabled list does not replace it.
    b.setImageIndex(0);
    QCOMPARE(b.glyph(), own);

    b.setImageList(list.get());
    // The disabled index 1 written earlier was kept, so the first complete build already has both
    // frames.
    QVERIFY(matchesPatches(b.glyph(), {{{0, 0, 16, 16}, listColour(0)}, {{16, 0, 16, 16}, disabledListColour(1)}}));
    const QImage built = b.glyph();

    // Going back to no index, or to no list, keeps the last picture.
    b.setImageIndex(-1);
    QCOMPARE(b.glyph(), built);
    // Any negative index means none, not only -1.
    b.setImageIndex(-7);
    b.setImageList(nullptr);
    QCOMPARE(b.glyph(), built);
}

// The glyph is 32 x 16 in each row. The frame width is 32 divided by the number of frames, so two
// frames give 16, and a count of 0 is treated as 1.
void TestVekSpeedButton::framesShownByEnabledState_data()
{
    QTest::addColumn<int>("numGlyphs");
    QTest::addColumn<QSize>("frameSize");
    QTest::newRow("one frame") << 1 << QSize(32, 16);
    QTest::newRow("two frames") << 2 << QSize(16, 16);
    QTest::newRow("below the range counts as one") << 0 << QSize(32, 16);
}

void TestVekSpeedButton::framesShownByEnabledState()
{
    QFETCH(int, numGlyphs);
    QFETCH(QSize, frameSize);
    auto list = solidList({16, 16}, listColour);
    QWidget window;
    auto *b = new TvekSpeedButton(&window);
    b->setNumGlyphs(numGlyphs);
    b->setImageIndex(0);
    b->setImageIndexDisabled(1);
    b->setImageList(list.get());
    // Larger than the widest icon of 32 x 16, so that the whole frame shows up in the grabbed
    // picture.
    b->resize(80, 30);
    window.show();

    QCOMPARE(b->iconSize(), frameSize);
    const QImage normal = b->icon().pixmap(frameSize, QIcon::Normal).toImage();
    QCOMPARE(normal.size(), frameSize);
    // The icon's normal pixmap must be the first frame of the glyph, pixel for pixel.
    QVERIFY(regionEquals(b->glyph(), QRect(QPoint(0, 0), frameSize), normal));

    const QImage enabledLook = b->grab().toImage();
    b->setEnabled(false);
    const QImage disabledLook = b->grab().toImage();
    const QImage frame1 = solid({16, 16}, listColour(0));
    const QImage frame2 = solid({16, 16}, listColour(1));
    // With two frames each state shows its own frame as it is; with one frame the whole
    // glyph shows while enabled and the style greys it out while disabled.
    const bool twoFrames = frameSize.width() == 16;
    QVERIFY(containsOpaquePixels(enabledLook, frame1));
    // The second colour shows on an enabled button only if the whole glyph counts as one frame.
    QCOMPARE(containsOpaquePixels(enabledLook, frame2), !twoFrames);
    // Holds in each row: with two frames the second one is shown instead, and with one frame the
    // colours are greyed.
    QVERIFY(!containsOpaquePixels(disabledLook, frame1));
    QCOMPARE(containsOpaquePixels(disabledLook, frame2), twoFrames);
}

void TestVekSpeedButton::listChangesRebuildThroughCurrentLinksOnly()
{
    auto first = solidList({16, 16}, listColour);
    auto second = solidList({16, 16}, disabledListColour);
    auto disabledList = solidList({16, 16}, listColour);
    ManagerFixture images;
    const QRect left(0, 0, 16, 16);
    const QRect right(16, 0, 16, 16);

    auto b = std::make_unique<TvekSpeedButton>();
    b->setImageIndex(0);
    b->setImageIndexDisabled(1);
    b->setImageList(first.get());
    // Replacing an image in the assigned list must rebuild the glyph at once, with no write to the
    // button.
    first->replace(0, solid({16, 16}, qRgb(255, 0, 0)));
    QVERIFY(matchesPatches(b->glyph(), {{left, qRgb(255, 0, 0)}, {right, listColour(1)}}));

    // Moves the source of the right frame to the second list. The change to its image 1 then turns
    // that frame blue, while the left frame keeps the red from the first list.
    b->setImageListDisabled(disabledList.get());
    disabledList->replace(1, solid({16, 16}, qRgb(0, 0, 255)));
    QVERIFY(matchesPatches(b->glyph(), {{left, qRgb(255, 0, 0)}, {right, qRgb(0, 0, 255)}}));

    // A picture from the manager while the lists stay assigned shows which links still act.
    b->setImageList(second.get());
    // first and disabledList are now both unlinked, and only second still feeds the button.
    b->setImageListDisabled(nullptr);
    b->setImageManager(images.manager.get());
    b->setImageName(QStringLiteral("Stop"));
    const QImage fromManager = b->glyph();
    // The manager's picture is one frame of 5 x 4, since no disabled name is set. Its size differs
    // from the list glyphs, so an unwanted rebuild would be noticed.
    QCOMPARE(fromManager.size(), QSize(5, 4));
    // Changes to the two unlinked lists must not reach the button and replace the manager's
    // picture.
    first->replace(0, solid({16, 16}, qRgb(0, 255, 0)));
    disabledList->clear();
    QCOMPARE(b->glyph(), fromManager);

    // The linked list still acts: two frames of 10 x 12 make 20 x 12.
    second->setImageSize({10, 12});
    QCOMPARE(b->glyph().size(), QSize(20, 12));

    // A destroyed button leaves nothing behind in the lists.
    b.reset();
    // A link left over from the destroyed button would make these changes call into freed memory.
    second->add(solid({10, 12}, qRgb(1, 1, 1)));
    first->clear();
}

void TestVekSpeedButton::destroyedSourcesAreDropped()
{
    auto list = solidList({16, 16}, listColour);
    auto disabledList = solidList({16, 16}, disabledListColour);
    ManagerFixture images;
    const QRect left(0, 0, 16, 16);
    const QRect right(16, 0, 16, 16);
    TvekSpeedButton b;
    b.setImageIndex(0);
    b.setImageIndexDisabled(1);
    b.setImageList(list.get());
    b.setImageListDisabled(disabledList.get());
    QVERIFY(matchesPatches(b.glyph(), {{left, listColour(0)}, {right, disabledListColour(1)}}));

    // Losing the disabled list is a write of none: the disabled image comes from ImageList.
    disabledList.reset();
    QVERIFY(!b.imageListDisabled());
    QVERIFY(matchesPatches(b.glyph(), {{left, listColour(0)}, {right, listColour(1)}}));

    const QImage last = b.glyph();
    // Without ImageList nothing can be rebuilt, so the last picture stays.
    list.reset();
    QVERIFY(!b.imageList());
    QCOMPARE(b.glyph(), last);
    // Changing the index or the enabled state normally rebuilds from the list. Here neither may
    // touch the picture or use the destroyed list.
    b.setImageIndex(2);
    b.setEnabled(false);
    QCOMPARE(b.glyph(), last);
    // With no source left, the picture has to be stored again, or it would be lost.
    QVERIFY(isStoredProperty(&b, "Glyph"));

    b.setImageManager(images.manager.get());
    b.setImageName(QStringLiteral("Arrow"));
    const QImage fromManager = b.glyph();
    QCOMPARE(fromManager.size(), QSize(3, 2));
    // The button keeps its own picture, and the name written next has no manager to be looked up
    // in.
    images.manager.reset();
    QVERIFY(!b.imageManager());
    QCOMPARE(b.glyph(), fromManager);
    b.setImageName(QStringLiteral("Stop"));
    QCOMPARE(b.glyph(), fromManager);

    // One list in both roles is dropped from both.
    auto both = solidList({16, 16}, listColour);
    b.setImageList(both.get());
    b.setImageListDisabled(both.get());
    // The indexes are 2, from the write made after the first list was lost, and 1 from the start.
    QVERIFY(matchesPatches(b.glyph(), {{left, listColour(2)}, {right, listColour(1)}}));
    const QImage fromBoth = b.glyph();
    // The one destruction has to clear both links. Handling it for just one role would leave the
    // other pointing at a destroyed list.
    both.reset();
    QVERIFY(!b.imageList());
    QVERIFY(!b.imageListDisabled());
    QCOMPARE(b.glyph(), fromBoth);
}

void TestVekSpeedButton::writingGlyphDetachesSources()
{
    auto list = solidList({16, 16}, listColour);
    auto disabledList = solidList({16, 16}, disabledListColour);
    ManagerFixture images;
    TvekSpeedButton b;
    // Stays in force when the own glyph is written later, where it halves the icon width.
    b.setNumGlyphs(2);
    b.setImageIndex(0);
    b.setImageIndexDisabled(1);
    b.setImageList(list.get());
    b.setImageListDisabled(disabledList.get());
    b.setImageManager(images.manager.get());
    b.setImageName(QStringLiteral("Arrow"));
    QVERIFY(!isStoredProperty(&b, "Glyph"));

    const QImage own = solid({12, 6}, qRgb(7, 8, 9));
    // Goes through the property, as a form reader does. Writing a glyph drops the lists and the
    // manager, since any of them could otherwise overwrite it at the next rebuild.
    QVERIFY(b.setProperty("Glyph", own));
    QVERIFY(!b.imageList());
    QVERIFY(!b.imageListDisabled());
    QVERIFY(!b.imageManager());
    QCOMPARE(b.glyph(), own);
    QCOMPARE(b.property("Glyph").value<QImage>(), own);
    QVERIFY(isStoredProperty(&b, "Glyph"));
    // Only the links are dropped; indexes and names keep their values.
    QCOMPARE(b.imageIndex(), 0);
    QCOMPARE(b.imageName(), QStringLiteral("Arrow"));
    // The 12 x 6 glyph is split into two frames of 6 x 6.
    QCOMPARE(b.iconSize(), QSize(6, 6));

    // The lists no longer reach the button.
    list->replace(0, solid({16, 16}, qRgb(0, 0, 0)));
    disabledList->clear();
    // A change of the enabled state would rebuild from a list that was still linked.
    b.setEnabled(false);
    QCOMPARE(b.glyph(), own);

    // A null image is a valid write and clears the icon too.
    b.setGlyph(QImage());
    QVERIFY(b.glyph().isNull());
    QVERIFY(b.icon().isNull());
}

// The glyph is as wide as both pictures together but only as high as the enabled one. Invalid
// sizes mark rows where no glyph is expected.
void TestVekSpeedButton::imageManagerGlyph_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("disabledName");
    QTest::addColumn<QSize>("glyphSize");
    QTest::addColumn<QString>("leftPicture");
    QTest::addColumn<QString>("rightPicture");

    QTest::newRow("no disabled name") << "Arrow" << "" << QSize(3, 2) << "Arrow" << "";
    // A disabled name that is not found counts as none, so no space is reserved for it. This
    // differs from an image list index that is out of range.
    QTest::newRow("disabled name not found") << "Arrow" << "Missing" << QSize(3, 2) << "Arrow" << "";
    // Widths add up to 3 + 5 = 8. The height stays at Arrow's 2, so Stop loses its lower two rows.
    QTest::newRow("both found, disabled taller") << "Arrow" << "Stop" << QSize(8, 2) << "Arrow" << "Stop";
    // Here Arrow is 2 high in a glyph of 4, which leaves two transparent rows below it.
    QTest::newRow("both found, disabled lower") << "Stop" << "Arrow" << QSize(8, 4) << "Stop" << "Arrow";
    // "ARROW" must find the 3 x 2 entry; the later 2 x 2 one would make the glyph 7 wide.
    QTest::newRow("names in other letter case") << "sTOP" << "ARROW" << QSize(8, 4) << "Stop" << "Arrow";
    // Without the enabled picture there is no glyph at all, even though the disabled one exists.
    QTest::newRow("name not found") << "Missing" << "Arrow" << QSize() << "" << "";
    QTest::newRow("no name") << "" << "Arrow" << QSize() << "" << "";
}

void TestVekSpeedButton::imageManagerGlyph()
{
    QFETCH(QString, name);
    QFETCH(QString, disabledName);
    QFETCH(QSize, glyphSize);
    QFETCH(QString, leftPicture);
    QFETCH(QString, rightPicture);
    ManagerFixture images;
    auto list = solidList({16, 16}, listColour);

    TvekSpeedButton b;
    b.setImageIndex(0);
    b.setImageIndexDisabled(1);
    // Gives the button a list glyph first, to show that the manager's result replaces it, even
    // when that result is empty.
    b.setImageList(list.get());
    QCOMPARE(b.glyph().size(), QSize(32, 16));
    b.setImageName(name);
    b.setImageNameDisabled(disabledName);
    // Names alone do nothing while no manager is assigned.
    QCOMPARE(b.glyph().size(), QSize(32, 16));

    // Assigning the manager looks up the names written before and rebuilds immediately.
    b.setImageManager(images.manager.get());
    const QImage g = b.glyph();
    if (!glyphSize.isValid()) {
        QVERIFY(g.isNull());
        QVERIFY(b.icon().isNull());
        return;
    }
    QCOMPARE(g.size(), glyphSize);
    const QImage e = images.picture(leftPicture);
    QVERIFY(regionEquals(g, QRect(0, 0, e.width(), g.height()), e));
    if (rightPicture.isEmpty())
        return;
    const QImage d = images.picture(rightPicture);
    // The part of the second picture that fits. For Arrow and Stop it starts at x 3 and is 5 wide
    // and 2 high, the smaller of the two heights.
    const QRect drawn(e.width(), 0, d.width(), qMin(d.height(), g.height()));
    QVERIFY(regionEquals(g, drawn, d));
    // Below a lower disabled picture nothing is drawn.
    for (int y = drawn.bottom() + 1; y < g.height(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            QCOMPARE(qAlpha(g.pixel(x, y)), 0);
}

// Each row writes first the value the property already has, then the same name in capitals.
void TestVekSpeedButton::imageNameChangeOfCaseRebuilds_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("otherCase");
    QTest::newRow("ImageName") << QByteArray("ImageName") << "Stop" << "STOP";
    QTest::newRow("ImageNameDisabled") << QByteArray("ImageNameDisabled") << "Arrow" << "ARROW";
}

void TestVekSpeedButton::imageNameChangeOfCaseRebuilds()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, value);
    QFETCH(QString, otherCase);
    ManagerFixture images;
    auto list = solidList({16, 16}, listColour);
    TvekSpeedButton b;
    b.setImageManager(images.manager.get());
    b.setImageName(QStringLiteral("Stop"));
    b.setImageNameDisabled(QStringLiteral("Arrow"));
    const QImage fromManager = b.glyph();
    QCOMPARE(fromManager.size(), QSize(8, 4));

    // A picture from a list, the manager still assigned, shows when the manager rebuilds.
    b.setImageIndex(0);
    // The list was assigned last, so its picture is shown now. No disabled index is set, hence a
    // single frame of 16 x 16.
    b.setImageList(list.get());
    const QImage fromList = b.glyph();
    QCOMPARE(fromList.size(), QSize(16, 16));

    // Writing an equal value must not rebuild, so the list's picture stays.
    QVERIFY(b.setProperty(property.constData(), value));
    QCOMPARE(b.glyph(), fromList);
    // The comparison with the old value respects letter case, so this counts as a change. The
    // lookup ignores case, finds the same pictures and brings back the manager's glyph.
    QVERIFY(b.setProperty(property.constData(), otherCase));
    QCOMPARE(b.property(property.constData()).toString(), otherCase);
    QCOMPARE(b.glyph(), fromManager);
}

void TestVekSpeedButton::managerReloadDoesNotRebuild()
{
    ManagerFixture images;
    TvekSpeedButton b;
    b.setImageName(QStringLiteral("Arrow"));
    b.setImageManager(images.manager.get());
    const QImage before = b.glyph();
    QCOMPARE(before.size(), QSize(3, 2));

    // The new file holds just a larger Arrow. The manager has it at once, but the button keeps the
    // picture it built before.
    images.write(imageRecord("Arrow", bmpFile({24, 6, 6})));
    QCOMPARE(images.manager->FindImage(u"Arrow")->Bitmap.size(), QSize(6, 6));
    QCOMPARE(b.glyph(), before);
    // Any real change of a name rebuilds from the manager's current data. "Nothing" is not found,
    // so the result is the new Arrow alone, 6 x 6.
    b.setImageNameDisabled(QStringLiteral("Nothing"));
    QCOMPARE(b.glyph().size(), QSize(6, 6));
}

void TestVekSpeedButton::enabledChangesRebuildAndObeyAccess()
{
    ManagerFixture images;
    auto list = solidList({16, 16}, listColour);
    QWidget form;
    auto *b = new TvekSpeedButton(&form);
    b->setImageIndex(0);
    b->setImageIndexDisabled(1);
    b->setImageList(list.get());
    const QImage fromList = b->glyph();
    // The manager's picture replaces the list's until the next rebuild from the list.
    b->setImageManager(images.manager.get());
    // The write of the name rebuilds from the manager, although the list is still assigned.
    b->setImageName(QStringLiteral("Arrow"));
    QCOMPARE(b->glyph().size(), QSize(3, 2));

    // A change of the enabled state rebuilds from the list, and this wins over the manager's
    // picture. The next write of a name switches back again, so the last trigger decides what is
    // shown.
    b->setEnabled(false);
    QCOMPARE(b->glyph(), fromList);
    b->setImageName(QStringLiteral("Stop"));
    QCOMPARE(b->glyph().size(), QSize(5, 4));
    b->setEnabled(true);
    QCOMPARE(b->glyph(), fromList);

    // Access denied: enabling is refused and the button disables itself again.
    granted[3] = {uaVisible};
    b->setAccessCode(3);
    QVERIFY(!b->isEnabled());
    // The refused attempt must leave the button disabled by itself and the glyph equal to the
    // list's picture.
    b->setEnabled(true);
    QVERIFY(!b->isEnabled());
    QVERIFY(b->testAttribute(Qt::WA_ForceDisabled));
    QCOMPARE(b->glyph(), fromList);

    granted[3] = {uaVisible, uaExecute};
    // Releases the button: it becomes enabled without a call to setEnabled.
    b->setAccessCode(-1);
    QVERIFY(b->isEnabled());
}

void TestVekSpeedButton::hostingContract()
{
    QWidget form;
    // A plain widget between the form and the button, so the button's parent is not the form
    // itself.
    auto *frame = new QWidget(&form);
    auto *b = new TvekSpeedButton(frame);
    form.show();

    // Grants editing but not visibility, so the button hides when the code is assigned, and show()
    // is refused.
    granted[5] = {uaEdit};
    b->setAccessRights({uaVisible});
    b->setAccessCode(5);
    QVERIFY(b->isHidden());
    b->show();
    QVERIFY(b->isHidden());

    granted[5] = {uaEdit, uaVisible};
    TvekUANotifyEvent refresh(UAN_REFRESH);
    // Sent directly, so it is handled before the call returns and may live on the stack. The
    // button looks up its rights again, shows itself and keeps its code.
    QCoreApplication::sendEvent(b, &refresh);
    QVERIFY(b->isVisible());
    QCOMPARE(b->accessCode(), 5);

    // Without a window of its own the button finds no form through its parent's owner.
    QWidget *found = nullptr;
    QVERIFY(!b->uaDef()->FindOwnerForm(found));
    // A failed search must leave the output pointer null.
    QVERIFY(!found);
}

void TestVekSpeedButton::mouseEnterAndLeaveAfterHoverHandling()
{
    QWidget window;
    window.resize(200, 100);
    auto *b = new TvekSpeedButton(&window);
    b->setText(QStringLiteral("Next"));
    b->setAutoRaise(true);
    b->setGeometry(10, 10, 80, 25);
    window.show();
    // A window that is not yet exposed receives no paint events, and the count below would stay at
    // zero.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The tool button's own hover handling asks for a repaint of the flat look; when the
    // events fire that request has been made, so delivering pending updates paints the button.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            // Only counts; returning false passes the event on to the button.
            return false;
        }
    } counter;
    b->installEventFilter(&counter);
    QList<std::pair<QString, int>> fired;
    // Delivers the update requests pending at the moment of the signal and records how many paints
    // that caused. A failed comparison leaves just this lambda, and then nothing is appended,
    // which the size check below notices.
    auto probe = [&](const QString &what, QObject *sender) {
        QCOMPARE(sender, b);
        const int before = counter.paints;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        fired.append({what, counter.paints - before});
    };
    connect(b, &TvekSpeedButton::OnMouseEnter, this, [&](QObject *s) { probe(QStringLiteral("enter"), s); });
    connect(b, &TvekSpeedButton::OnMouseLeave, this, [&](QObject *s) { probe(QStringLiteral("leave"), s); });
    // Works off the paints still due from showing the window, so they are not counted for the
    // first signal.
    QCoreApplication::processEvents();

    // The button lies at (10, 10), so its local point (5, 5) is (15, 15) in the window.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QCoreApplication::sendEvent(b, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(b, &leave);
    QCOMPARE(fired.size(), 2);
    QCOMPARE(fired[0].first, QStringLiteral("enter"));
    // More than zero means the repaint had been requested before the signal was emitted. Emitting
    // it ahead of the tool button's own handling would give zero.
    QVERIFY(fired[0].second > 0);
    QCOMPARE(fired[1].first, QStringLiteral("leave"));
    QVERIFY(fired[1].second > 0);

    // The pointer itself moving in and out.
    QSignalSpy entered(b, &TvekSpeedButton::OnMouseEnter);
    QSignalSpy left(b, &TvekSpeedButton::OnMouseLeave);
    // Starts outside the button, which covers x 10 to 89 and y 10 to 34, so that the next move to
    // (40, 20) is a real entry.
    QTest::mouseMove(&window, QPoint(150, 80));
    QTest::mouseMove(&window, QPoint(40, 20));
    // Pointer moves may arrive through the event loop, so the check retries instead of reading the
    // count once.
    QTRY_COMPARE(entered.size(), 1);
    QTest::mouseMove(&window, QPoint(150, 80));
    QTRY_COMPARE(left.size(), 1);
    QCOMPARE(left.first().first().value<QObject *>(), b);
}

void TestVekSpeedButton::mainWindowButtons()
{
    // Records message boxes during the whole test; the last check demands that none appeared.
    MessageRecorder boxes;
    TestForm form(QStringLiteral(QVCALC_SAMPLE_CATALOGUE));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ImageList *images = form.imageList();

    struct Expected {
        const char *name;
        int index;
        int disabledIndex;
        bool enabled;
    };
    // Next takes images 0 and 1 and starts enabled. Previous takes 2 and 3 and starts disabled, as
    // there is no earlier entry to go to.
    for (const Expected &e : {Expected{"btnNext", 0, 1, true}, Expected{"btnPrev", 2, 3, false}}) {
        auto *b = form.child<TvekSpeedButton>(e.name);
        // Loading must be over, since the values checked below are those of the finished form.
        QVERIFY2(!b->isLoading(), e.name);
        QCOMPARE(b->imageList(), images);
        QVERIFY(!b->imageListDisabled());
        QVERIFY(!b->imageManager());
        QCOMPARE(b->imageIndex(), e.index);
        QCOMPARE(b->imageIndexDisabled(), e.disabledIndex);
        QCOMPARE(b->numGlyphs(), 2);
        QVERIFY(b->autoRaise());
        QVERIFY(!b->transparent());
        QCOMPARE(b->accessCode(), 0);
        QCOMPARE(b->accessRights(), AllUARights);
        QCOMPARE(b->isEnabled(), e.enabled);
        // The glyph comes from the form's image list and is therefore not stored with the button.
        QVERIFY(!isStoredProperty(b, "Glyph"));

        QCOMPARE(b->glyph().size(), QSize(32, 16));
        // The left half must equal the image for the enabled state and the right half the one for
        // the disabled state.
        QVERIFY(regionEquals(b->glyph(), QRect(0, 0, 16, 16), images->image(e.index)));
        QVERIFY(regionEquals(b->glyph(), QRect(16, 0, 16, 16), images->image(e.disabledIndex)));
    }

    // What the window shows: Previous with its disabled frame until a step forward.
    auto *prev = form.child<TvekSpeedButton>("btnPrev");
    auto *next = form.child<TvekSpeedButton>("btnNext");
    const QImage prevDisabled = images->image(3);
    const QImage prevEnabled = images->image(2);
    // The glyph always holds both frames, so only the painted button tells which one is in use.
    QVERIFY(containsOpaquePixels(prev->grab().toImage(), prevDisabled));
    QVERIFY(!containsOpaquePixels(prev->grab().toImage(), prevEnabled));
    QVERIFY(containsOpaquePixels(next->grab().toImage(), images->image(0)));

    // One step forward enables Previous and switches it to its first frame.
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(prev->isEnabled());
    QVERIFY(containsOpaquePixels(prev->grab().toImage(), prevEnabled));
    // The step back returns to the start, and Previous must be disabled and show its second frame
    // again.
    QTest::mouseClick(prev, Qt::LeftButton);
    QVERIFY(!prev->isEnabled());
    QVERIFY(containsOpaquePixels(prev->grab().toImage(), prevDisabled));
    QVERIFY(boxes.boxes.isEmpty());
}

QVCALC_TEST_MAIN(TestVekSpeedButton)
#include "tst_vekspeedbutton.moc"
