// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Errors.h"
#include "controls/ImageManager.h"
#include "imagedata.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

// Checks how an image manager loads a file of named BMP pictures, finds entries by name and tells
// its handlers about a change. The tests write data files into a fresh temporary folder, assign
// them through DataFile, then compare names, sizes, error kinds and handler calls. Two different
// failures are kept apart: a fault inside the file drops the earlier entries and keeps those read
// before the fault, while a file that can't be opened leaves the earlier entries alone. The tests
// that lower a process limit put it back before they compare results.
Q_DECLARE_METATYPE(QList<QSize>)
Q_DECLARE_METATYPE(BmpSpec)

namespace {

// Loads through DataFile and returns the error's kind, or Other when there is none.
ErrorKind assignDataFile(TImageManager &manager, const QString &dataFile)
{
    // Only AppException is turned into a result; another exception type passes through and fails
    // the test.
    try {
        manager.SetDataFile(dataFile);
    } catch (const AppException &e) {
        return e.kind();
    }
    return ErrorKind::Other;
}

// Entry names in index order. Tests that fetch a column called "names" have to write ::names,
// because the local variable hides this function.
QStringList names(const TImageManager &manager)
{
    QStringList out;
    for (int i = 0; i < manager.imageCount(); ++i)
        out << manager.imageAt(i).Name;
    return out;
}

// Picture sizes in index order, parallel to names(). An entry with an empty picture shows up as 0
// x 0.
QList<QSize> sizes(const TImageManager &manager)
{
    QList<QSize> out;
    for (int i = 0; i < manager.imageCount(); ++i)
        out << manager.imageAt(i).Bitmap.size();
    return out;
}

// Lowers the open-file limit so that the next open fails, for as long as it lives.
class OpenFileLimit
{
public:
    OpenFileLimit()
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        // dup takes the lowest free descriptor, so its number is where the next open would land.
        // With 0 to 6 in use it gives 7, and a limit of 7 allows descriptors 0 to 6 only. This
        // needs descriptor 0 to be open.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit lowered = m_saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        lowered.rlim_cur = rlim_t(lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    rlimit m_saved{};
};

// Shares its value with what assignDataFile returns when nothing was thrown, so the error columns
// can hold "no error" as an ordinary ErrorKind.
constexpr ErrorKind NoError = ErrorKind::Other;
constexpr ErrorKind ReadError = ErrorKind::StreamRead;
constexpr ErrorKind InvalidBitmap = ErrorKind::InvalidImage;

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data", and calls
// init() before every row, so no row sees files left by another.
class TestImageManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void readsRecords_data();
    void readsRecords();
    void decodesBmpVariants_data();
    void decodesBmpVariants();
    void findImage_data();
    void findImage();
    void findImageWithoutEntries();
    void changeHandlersAddAndRemove();
    void sameDataFileLoadsAgain();
    void missingFileKeepsEntries_data();
    void missingFileKeepsEntries();
    void openFailureKeepsEntries();
    void outOfMemoryIsToldAsSuch();
    void loadedFallback_data();
    void loadedFallback();
    void replaysStoredBadFiles_data();
    void replaysStoredBadFiles();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Replaced by init(), which deletes the previous folder with its files; the last one goes with
    // the test object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestImageManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Rows are built from records of four parts: name length, name bytes, picture length, picture
// bytes, both lengths being 32-bit little-endian. The expected names and sizes are what must be
// held after the load, also when it ends in an error.
void TestImageManager::readsRecords_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<ErrorKind>("error");

    const QByteArray pic = bmpFile({24, 2, 1});
    const QByteArray pic2 = bmpFile({8, 3, 2});
    const QByteArray one = imageRecord("a", pic);

    // No bytes at all is a complete load of zero entries, not a read error, so the handler is
    // still called.
    QTest::newRow("empty file") << QByteArray() << QStringList() << QList<QSize>() << NoError;
    QTest::newRow("records in file order")
        << imageRecord("b", pic2) + imageRecord("a", pic) << QStringList{"b", "a"}
        << QList<QSize>{{3, 2}, {2, 1}} << NoError;
    QTest::newRow("empty name") << imageRecord("", pic) << QStringList{""} << QList<QSize>{{2, 1}}
                                << NoError;
    // A picture length of 0 gives an entry with a null image; it isn't handed on as a broken BMP.
    QTest::newRow("empty picture") << imageRecord("e", "") << QStringList{"e"}
                                   << QList<QSize>{{0, 0}} << NoError;
    // Read as UTF-8, the byte C4 followed by "r" would be malformed and the name would be damaged.
    QTest::newRow("name bytes as Latin-1")
        << imageRecord("\xC4rzte\xFF", pic) << QStringList{QString::fromLatin1("\xC4rzte\xFF")}
        << QList<QSize>{{2, 1}} << NoError;

    // Two of the four length bytes are there. The explicit size is needed because the literal
    // contains a zero byte. Here and in the next rows "a" was read in full before the fault and
    // must stay.
    QTest::newRow("cut in a length field") << one + QByteArray("\x02\x00", 2) << QStringList{"a"}
                                           << QList<QSize>{{2, 1}} << ReadError;
    // The length promises 5 name bytes and 2 follow.
    QTest::newRow("cut in the name") << one + le32(5) + "ab" << QStringList{"a"}
                                     << QList<QSize>{{2, 1}} << ReadError;
    QTest::newRow("cut before the picture length") << one + le32(1) + "b" << QStringList{"a"}
                                                   << QList<QSize>{{2, 1}} << ReadError;
    QTest::newRow("cut in the picture")
        << one + le32(1) + "b" + le32(qint32(pic.size())) + pic.left(10) << QStringList{"a"}
        << QList<QSize>{{2, 1}} << ReadError;
    QTest::newRow("negative name length") << one + le32(-1) + pic << QStringList{"a"}
                                          << QList<QSize>{{2, 1}} << ReadError;
    QTest::newRow("negative picture length") << one + le32(1) + "b" + le32(-5) + pic
                                             << QStringList{"a"} << QList<QSize>{{2, 1}} << ReadError;
    // A length of 2,147,483,647 with 3 bytes behind it must end as a read error, not as an attempt
    // to reserve that much memory.
    QTest::newRow("name length past the end") << le32(0x7FFFFFFF) + "abc" << QStringList()
                                              << QList<QSize>() << ReadError;
    QTest::newRow("picture length past the end")
        << one + le32(1) + "b" + le32(0x7FFFFFF0) + pic << QStringList{"a"} << QList<QSize>{{2, 1}}
        << ReadError;

    QTest::newRow("picture not BMP") << one + imageRecord("b", "GIF89a\x01\x00\x01\x00")
                                     << QStringList{"a"} << QList<QSize>{{2, 1}} << InvalidBitmap;
    QTest::newRow("picture of one byte") << one + imageRecord("b", "B") << QStringList{"a"}
                                         << QList<QSize>{{2, 1}} << InvalidBitmap;
    // The BMP file header takes 14 bytes, so 20 bytes end 6 bytes into the header after it. The
    // record's own length is right, which makes this an invalid picture and not a read error.
    QTest::newRow("BMP headers cut short") << imageRecord("b", pic.left(20)) << QStringList()
                                           << QList<QSize>() << InvalidBitmap;

    // Each of these is a sound picture but for the one field that announces too much.
    QByteArray fileSizeTooBig = pic;
    // Offset 2 of a BMP holds the file size and offset 10 the start of the pixels. Both are set
    // just one past the block, the smallest value that has to be refused.
    qToLittleEndian<qint32>(qint32(pic.size() + 1), fileSizeTooBig.data() + 2);
    QTest::newRow("BMP file size past the block") << imageRecord("b", fileSizeTooBig)
                                                  << QStringList() << QList<QSize>() << InvalidBitmap;
    QByteArray offsetTooBig = pic;
    qToLittleEndian<qint32>(qint32(pic.size() + 1), offsetTooBig.data() + 10);
    QTest::newRow("BMP pixel offset past the block") << imageRecord("b", offsetTooBig)
                                                     << QStringList() << QList<QSize>() << InvalidBitmap;
    // A row of 5 pixels at 24 bits is 15 bytes, padded to 16, so three rows need 48 and 44 remain.
    // The file size field is set to the shorter length so that the size check passes and the
    // missing pixels are what gets noticed.
    QByteArray cutPixels = bmpFile({24, 5, 3}).chopped(4);
    qToLittleEndian<qint32>(qint32(cutPixels.size()), cutPixels.data() + 2);
    QTest::newRow("BMP pixel data cut short") << imageRecord("b", cutPixels) << QStringList()
                                              << QList<QSize>() << InvalidBitmap;

    // 4,150 bytes whose header claims 5790 x 5790 pixels of 32 bits.
    const QByteArray huge = bmpHeaders(5790, 5790, 32, 0, 4096) + QByteArray(4096, '\0');
    QTest::newRow("BMP claiming 5790 x 5790") << one + imageRecord("b", huge) << QStringList{"a"}
                                              << QList<QSize>{{2, 1}} << InvalidBitmap;
    // Run-length data may end the picture at once, so only the size cap stops these.
    const QByteArray endOfBitmap("\0\1", 2);
    QTest::newRow("RLE BMP wider than the cap")
        << imageRecord("b", bmpHeaders(16385, 1, 8, 1, 2, 2) + endOfBitmap) << QStringList()
        << QList<QSize>() << InvalidBitmap;
    // A negative height means rows stored top-down, so the cap has to be applied to the height
    // without its sign.
    QTest::newRow("top-down RLE BMP taller than the cap")
        << imageRecord("b", bmpHeaders(1, -16385, 8, 1, 2, 2) + endOfBitmap) << QStringList()
        << QList<QSize>() << InvalidBitmap;
    // The cap itself is allowed: 16384 loads and 16385 doesn't. Pixels that the run-length data
    // never sets don't make the picture invalid.
    QTest::newRow("RLE BMP at the side cap") << imageRecord("b", bmpHeaders(16384, 1, 8, 1, 2, 2) + endOfBitmap)
                                             << QStringList{"b"} << QList<QSize>{{16384, 1}} << NoError;
    // Both sides are far below 16384, but 4097 * 4097 = 16,785,409 pixels is too many. The next
    // row's 16384 * 1024 = 16,777,216 is still accepted for one picture.
    QTest::newRow("RLE BMP with more pixels than the cap")
        << imageRecord("b", bmpHeaders(4097, 4097, 8, 1, 2, 2) + endOfBitmap) << QStringList()
        << QList<QSize>() << InvalidBitmap;
    // Each within the cap of one picture; together past the cap of a data file.
    const QByteArray wide = imageRecord("w", bmpHeaders(16384, 1024, 8, 1, 2, 2) + endOfBitmap);
    // Two pictures add up to 33,554,432 pixels and load; the third is refused because of the sum,
    // with a kind of its own, and the first two stay.
    QTest::newRow("RLE BMPs past the cap of the whole file")
        << wide + wide + wide << QStringList{"w", "w"} << QList<QSize>{{16384, 1024}, {16384, 1024}}
        << ErrorKind::FileTooLarge;
}

void TestImageManager::readsRecords()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, names);
    QFETCH(QList<QSize>, sizes);
    QFETCH(ErrorKind, error);

    // Entries of an earlier load must all be gone, whatever happens to this one.
    writeFile(path("old.dat"), imageRecord("old", bmpFile({})));
    writeFile(path("data.dat"), data);
    TImageManager manager;
    manager.SetDataFile(path("old.dat"));
    QCOMPARE(::names(manager), QStringList{"old"});

    QList<QObject *> senders;
    // Added after the first load, so the list holds calls of the second one only. Comparing the
    // whole list checks the number of calls as well as the sender.
    manager.addChangeHandler([&senders](TImageManager *sender) { senders << sender; });
    QCOMPARE(assignDataFile(manager, path("data.dat")), error);
    QCOMPARE(::names(manager), names);
    QCOMPARE(::sizes(manager), sizes);
    // A load that broke off may have changed the entries, yet no handler hears of it; the
    // exception is the only notice.
    if (error == NoError)
        QCOMPARE(senders, QList<QObject *>{&manager});
    else
        QVERIFY(senders.isEmpty());
}

void TestImageManager::decodesBmpVariants_data()
{
    QTest::addColumn<BmpSpec>("format");
    // 11 pixels wide: every row needs padding and 1- and 4-bit rows cross byte boundaries.
    for (int bits : {1, 4, 8, 24, 32}) {
        // A row of 11 pixels takes 2 bytes at 1 bit, 6 at 4 bits, 11 at 8 bits and 33 at 24 bits,
        // padded to 4, 8, 12 and 36. At 32 bits it is 44, a multiple of 4 already.
        QTest::addRow("%d bits, bottom-up", bits) << BmpSpec{bits, 11, 3, false};
        QTest::addRow("%d bits, top-down", bits) << BmpSpec{bits, 11, 3, true};
    }
    QTest::newRow("8 bits, run-length coded") << BmpSpec{8, 11, 3, false, false, true};
    QTest::newRow("24 bits, OS/2 core header") << BmpSpec{24, 11, 3, false, true};
    QTest::newRow("4 bits, OS/2 core header") << BmpSpec{4, 11, 3, false, true};
}

void TestImageManager::decodesBmpVariants()
{
    QFETCH(BmpSpec, format);
    writeFile(path("pic.dat"), imageRecord("pic", bmpFile(format)));
    TImageManager manager;
    QCOMPARE(assignDataFile(manager, path("pic.dat")), NoError);
    QCOMPARE(manager.imageCount(), 1);
    const QImage &bitmap = manager.imageAt(0).Bitmap;
    QCOMPARE(bitmap.size(), QSize(format.width, format.height));
    // Row 0 is the top row of the decoded image whichever way the file stores its rows, so a
    // picture left upside down fails here.
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
            QCOMPARE(bitmap.pixel(x, y), bmpExpectedColour(format.bitCount, x, y));
}

// Indexes refer to the file written by findImage(): Arrow 0, ARROW 1, the empty name 2, the
// Latin-1 name 3, x 4.
void TestImageManager::findImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index"); // -1 for none

    QTest::newRow("exact") << "Arrow" << 0;
    QTest::newRow("lower case finds the first") << "arrow" << 0;
    // Entry 1 matches letter for letter, but the search stops at the first match without regard to
    // case, which is entry 0.
    QTest::newRow("upper case finds the first") << "ARROW" << 0;
    QTest::newRow("empty name") << "" << 2;
    QTest::newRow("Latin-1 name") << QString::fromLatin1("\xE9t\xE9") << 3;
    QTest::newRow("ASCII folded next to Latin-1") << QString::fromLatin1("\xE9T\xE9") << 3;
    // Only A to Z are folded: E9 and C9 are the two cases of one letter and still differ. A
    // Unicode-aware comparison would return 3 here.
    QTest::newRow("Latin-1 letters not folded") << QString::fromLatin1("\xC9T\xC9") << -1;
    QTest::newRow("prefix") << "Arro" << -1;
    QTest::newRow("trailing blank") << "Arrow " << -1;
}

void TestImageManager::findImage()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    writeFile(path("names.dat"), imageRecord("Arrow", bmpFile({})) + imageRecord("ARROW", bmpFile({}))
                                     + imageRecord("", bmpFile({})) + imageRecord("\xE9t\xE9", bmpFile({}))
                                     + imageRecord("x", bmpFile({})));
    TImageManager manager;
    manager.SetDataFile(path("names.dat"));
    QCOMPARE(manager.imageCount(), 5);
    const TImageInfo *found = manager.FindImage(name);
    // Compares addresses, not contents, so FindImage has to return the manager's own entry and not
    // a copy or an equal entry at another index.
    QCOMPARE(found, index < 0 ? nullptr : &manager.imageAt(index));
}

// Looks in a manager that never loaded and in one that loaded an empty file. An empty name must
// not match when there is no entry to carry it.
void TestImageManager::findImageWithoutEntries()
{
    TImageManager manager;
    QCOMPARE(manager.FindImage(u""), nullptr);
    writeFile(path("empty.dat"), {});
    manager.SetDataFile(path("empty.dat"));
    QCOMPARE(manager.FindImage(u""), nullptr);
    QCOMPARE(manager.FindImage(u"a"), nullptr);
}

void TestImageManager::changeHandlersAddAndRemove()
{
    writeFile(path("a.dat"), imageRecord("a", bmpFile({})));
    TImageManager manager;
    QStringList calls;
    // A failed QCOMPARE in a handler leaves just the handler, so its name is then missing from the
    // calls compared later. That list also shows that handlers run in the order they were added.
    const int first = manager.addChangeHandler([&](TImageManager *sender) {
        QCOMPARE(sender, &manager);
        calls << "first";
    });
    manager.addChangeHandler({}); // a handler without a function is skipped
    manager.addChangeHandler([&](TImageManager *sender) {
        QCOMPARE(sender, &manager);
        // Called after the load is complete.
        QCOMPARE(sender->imageCount(), 1);
        calls << "second";
    });

    manager.SetDataFile(path("a.dat"));
    QCOMPARE(calls, (QStringList{"first", "second"}));

    calls.clear();
    manager.removeChangeHandler(first);
    // Removing a handler twice, or by a number that was not handed out, must do nothing and leave
    // the second handler in place.
    manager.removeChangeHandler(first);
    manager.removeChangeHandler(12345);
    manager.SetDataFile(path("a.dat"));
    QCOMPARE(calls, QStringList{"second"});
}

// Assigning an unchanged path is no shortcut: the file is read again, the entries are replaced and
// the handlers are called a second time.
void TestImageManager::sameDataFileLoadsAgain()
{
    writeFile(path("a.dat"), imageRecord("one", bmpFile({})));
    TImageManager manager;
    int calls = 0;
    manager.addChangeHandler([&calls](TImageManager *) { ++calls; });
    manager.SetDataFile(path("a.dat"));
    QCOMPARE(names(manager), QStringList{"one"});

    writeFile(path("a.dat"), imageRecord("two", bmpFile({})) + imageRecord("three", bmpFile({})));
    manager.SetDataFile(path("a.dat"));
    QCOMPARE(names(manager), (QStringList{"two", "three"}));
    QCOMPARE(calls, 2);
}

void TestImageManager::missingFileKeepsEntries_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("no such file") << "missing.dat";
    QTest::newRow("a folder") << "folder.dat";
}

// A missing file and a folder are not errors. The new path is stored, nothing is thrown, and
// entries and handlers are left alone. An exception from the second SetDataFile would fail the
// test, as nothing catches it.
void TestImageManager::missingFileKeepsEntries()
{
    QFETCH(QString, missing);
    QVERIFY(QDir(m_dir->path()).mkdir("folder.dat"));
    writeFile(path("a.dat"), imageRecord("one", bmpFile({})));
    TImageManager manager;
    manager.SetDataFile(path("a.dat"));
    int calls = 0;
    manager.addChangeHandler([&calls](TImageManager *) { ++calls; });

    manager.SetDataFile(path(missing));
    QCOMPARE(manager.DataFile(), path(missing));
    QCOMPARE(names(manager), QStringList{"one"});
    QCOMPARE(calls, 0);
}

// Here the file exists but can't be opened, which unlike a missing file throws FileAccess. The
// entries stay in both cases.
void TestImageManager::openFailureKeepsEntries()
{
    writeFile(path("a.dat"), imageRecord("one", bmpFile({})));
    writeFile(path("b.dat"), imageRecord("two", bmpFile({})));
    TImageManager manager;
    manager.SetDataFile(path("a.dat"));
    int calls = 0;
    manager.addChangeHandler([&calls](TImageManager *) { ++calls; });

    // A relative name: the message carries the full path.
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QString error;
    ErrorKind kind = NoError;
    {
        // The inner block ends the limit as soon as the load is over, since the code after it may
        // need to open files itself.
        OpenFileLimit noMoreFiles;
        try {
            manager.SetDataFile(QStringLiteral("b.dat"));
        } catch (const AppException &e) {
            error = e.message();
            kind = e.kind();
        }
    }
    // Comes before the comparisons because a failing one returns at once and would leave the
    // process in the temporary folder.
    QDir::setCurrent(cwd);

    QCOMPARE(kind, ErrorKind::FileAccess);
    // The platform's own text, which names the full path.
    QCOMPARE(error, QStringLiteral("Cannot open file \"%1\". %2")
                        .arg(QFileInfo(path("b.dat")).absoluteFilePath(),
                             QString::fromLocal8Bit(std::strerror(EMFILE))));
    QCOMPARE(names(manager), QStringList{"one"});
    QCOMPARE(calls, 0);
}

void TestImageManager::loadedFallback_data()
{
    // The file's content when DataFile is assigned and when the owner finishes loading;
    // a null array means no file, an empty one an empty file.
    QTest::addColumn<QByteArray>("atAssignment");
    QTest::addColumn<QByteArray>("atLoaded");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("calls");

    const QByteArray first = imageRecord("first", bmpFile({}));
    const QByteArray second = imageRecord("second", bmpFile({}));
    // A default QByteArray is null, while QByteArray("") below is empty but not null.
    // loadedFallback() tells the two apart with isNull().
    const QByteArray noFile;
    QTest::newRow("entries held: no second load") << first << second << QStringList{"first"} << 1;
    QTest::newRow("nothing held: loads") << noFile << second << QStringList{"second"} << 1;
    QTest::newRow("nothing held, no file") << noFile << noFile << QStringList() << 0;
    // The first load succeeds with zero entries and calls the handler. As nothing is held when
    // loading finishes, the file is read again, which makes two calls.
    QTest::newRow("empty file held: loads again") << QByteArray("") << second
                                                  << QStringList{"second"} << 2;
}

void TestImageManager::loadedFallback()
{
    QFETCH(QByteArray, atAssignment);
    QFETCH(QByteArray, atLoaded);
    QFETCH(QStringList, names);
    QFETCH(int, calls);

    // Removes the old file first, so null content really leaves no file behind.
    const auto place = [this](const QByteArray &content) {
        QFile::remove(path("a.dat"));
        if (!content.isNull())
            writeFile(path("a.dat"), content);
    };

    QObject form;
    // Owned by the form, which deletes it at the end of the test.
    auto *manager = new TImageManager(&form);
    int called = 0;
    manager->addChangeHandler([&called](TImageManager *) { ++called; });

    // The order matters: assignment has to fall between beginLoading and finishLoading, and the
    // file is exchanged in between so that the entry name shows which of the two loads supplied
    // it.
    beginLoading(&form);
    place(atAssignment);
    // The form builder sets stored properties by name.
    QVERIFY(manager->setProperty("DataFile", path("a.dat")));
    place(atLoaded);
    finishLoading(&form);

    QVERIFY(!manager->isLoading());
    QCOMPARE(::names(*manager), names);
    QCOMPARE(called, calls);
}

void TestImageManager::replaysStoredBadFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<ErrorKind>("error");
    // Named after the error each file must raise, or "loads-" for none.
    const QDir dir(QStringLiteral(QVCALC_TEST_DATA "/images"));
    const QStringList files = dir.entryList({"*.dat"}, QDir::Files, QDir::Name);
    // Without this, a wrong folder would give no rows and the stored files would go untested
    // unnoticed.
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        // A name with an unknown prefix stops the test; otherwise the selection below would
        // quietly expect it to load.
        QVERIFY2(name.startsWith("read-error") || name.startsWith("invalid-bitmap") || name.startsWith("loads-"),
                 qPrintable(name));
        const ErrorKind error = name.startsWith("read-error") ? ReadError
            : name.startsWith("invalid-bitmap")               ? InvalidBitmap
                                                              : NoError;
        QTest::newRow(qPrintable(name)) << dir.filePath(name) << error;
    }
}

void TestImageManager::replaysStoredBadFiles()
{
    QFETCH(QString, file);
    QFETCH(ErrorKind, error);
    // A copy, so that a load that wrote to its file could not spoil the stored one.
    const QByteArray bytes = readFile(file);
    writeFile(path("images.dat"), bytes);
    TImageManager manager;
    int changes = 0;
    manager.addChangeHandler([&changes](TImageManager *) { ++changes; });
    QCOMPARE(assignDataFile(manager, path("images.dat")), error);
    QCOMPARE(changes, error == NoError ? 1 : 0);
    QCOMPARE(readFile(path("images.dat")), bytes);
    // The load may leave nothing beside the data file either, such as a lock or temporary file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"images.dat"});
}

// The bytes the process has mapped, from /proc.
qint64 mappedBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line reads like "VmSize:   12345 kB". Cutting off 7 characters and the blanks leaves
        // 12345, and times 1024 that is 12,641,280 bytes.
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

void TestImageManager::outOfMemoryIsToldAsSuch()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer maps far more than any address-space limit leaves");
#endif
    // 4096 x 4096 pixels from a few bytes: within every cap, but 64 MB decoded.
    writeFile(path("big.dat"), imageRecord("small", bmpFile({})) + imageRecord("big", bmpHeaders(4096, 4096, 8, 1, 2, 2) + QByteArray("\0\1", 2)));
    // Measured as late as possible, because the limit below is counted from what is mapped at this
    // moment.
    const qint64 mapped = mappedBytes();
    QVERIFY(mapped > 0);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit lowered = saved;
    // Leaves 80 MiB of headroom. The decoded picture alone takes 4096 * 4096 * 4 = 67,108,864
    // bytes and would fit, so the test relies on the load needing more than that at its peak. A
    // leaner loader would call for a smaller figure.
    lowered.rlim_cur = rlim_t(mapped + 80LL * 1024 * 1024);
    if (saved.rlim_cur != RLIM_INFINITY && saved.rlim_cur < lowered.rlim_cur)
        QSKIP("the address space is limited already");

    TImageManager manager;
    ErrorKind kind = NoError;
    QString message;
    QCOMPARE(setrlimit(RLIMIT_AS, &lowered), 0);
    try {
        manager.SetDataFile(path("big.dat"));
    } catch (const AppException &e) {
        kind = e.kind();
        message = e.message();
    }
    // Lifted before the comparisons, which allocate memory themselves and return early on failure.
    setrlimit(RLIMIT_AS, &saved);
    QCOMPARE(kind, ErrorKind::OutOfMemory);
    QVERIFY2(message.startsWith(QStringLiteral("Out of memory")), qPrintable(message));
    // The small record precedes the big one in the file, so running out of memory keeps finished
    // entries just as a broken record does.
    QCOMPARE(names(manager), QStringList{"small"});

    // With the memory back, the same file loads.
    manager.SetDataFile(path("big.dat"));
    QCOMPARE(sizes(manager), (QList<QSize>{{2, 1}, {4096, 4096}}));
}

QVCALC_TEST_MAIN(TestImageManager)
#include "tst_imagemanager.moc"
