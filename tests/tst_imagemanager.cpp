#include "Errors.h"
#include "ImageManager.h"
#include "imagedata.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

Q_DECLARE_METATYPE(QList<QSize>)
Q_DECLARE_METATYPE(BmpSpec)

namespace {

// Loads through DataFile and returns the error message, or an empty text when none.
QString assignDataFile(TImageManager &manager, const QString &dataFile)
{
    try {
        manager.SetDataFile(dataFile);
    } catch (const AppException &e) {
        return e.message();
    }
    return {};
}

QStringList names(const TImageManager &manager)
{
    QStringList out;
    for (int i = 0; i < manager.imageCount(); ++i)
        out << manager.imageAt(i).Name;
    return out;
}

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
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    rlimit m_saved{};
};

const QString ReadError = QStringLiteral("Stream read error");
const QString InvalidBitmap = QStringLiteral("Bitmap image is not valid");

} // namespace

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
    void loadedFallback_data();
    void loadedFallback();
    void replaysStoredBadFiles_data();
    void replaysStoredBadFiles();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestImageManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestImageManager::readsRecords_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QString>("error");

    const QByteArray pic = bmpFile({24, 2, 1});
    const QByteArray pic2 = bmpFile({8, 3, 2});
    const QByteArray one = imageRecord("a", pic);

    QTest::newRow("empty file") << QByteArray() << QStringList() << QList<QSize>() << QString();
    QTest::newRow("records in file order")
        << imageRecord("b", pic2) + imageRecord("a", pic) << QStringList{"b", "a"}
        << QList<QSize>{{3, 2}, {2, 1}} << QString();
    QTest::newRow("empty name") << imageRecord("", pic) << QStringList{""} << QList<QSize>{{2, 1}}
                                << QString();
    QTest::newRow("empty picture") << imageRecord("e", "") << QStringList{"e"}
                                   << QList<QSize>{{0, 0}} << QString();
    QTest::newRow("name bytes as Latin-1")
        << imageRecord("\xC4rzte\xFF", pic) << QStringList{QString::fromLatin1("\xC4rzte\xFF")}
        << QList<QSize>{{2, 1}} << QString();

    QTest::newRow("cut in a length field") << one + QByteArray("\x02\x00", 2) << QStringList{"a"}
                                           << QList<QSize>{{2, 1}} << ReadError;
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
    QTest::newRow("name length past the end") << le32(0x7FFFFFFF) + "abc" << QStringList()
                                              << QList<QSize>() << ReadError;
    QTest::newRow("picture length past the end")
        << one + le32(1) + "b" + le32(0x7FFFFFF0) + pic << QStringList{"a"} << QList<QSize>{{2, 1}}
        << ReadError;

    QTest::newRow("picture not BMP") << one + imageRecord("b", "GIF89a\x01\x00\x01\x00")
                                     << QStringList{"a"} << QList<QSize>{{2, 1}} << InvalidBitmap;
    QTest::newRow("picture of one byte") << one + imageRecord("b", "B") << QStringList{"a"}
                                         << QList<QSize>{{2, 1}} << InvalidBitmap;
    QTest::newRow("BMP headers cut short") << imageRecord("b", pic.left(20)) << QStringList()
                                           << QList<QSize>() << InvalidBitmap;

    // Each of these is a sound picture but for the one field that announces too much.
    QByteArray fileSizeTooBig = pic;
    qToLittleEndian<qint32>(qint32(pic.size() + 1), fileSizeTooBig.data() + 2);
    QTest::newRow("BMP file size past the block") << imageRecord("b", fileSizeTooBig)
                                                  << QStringList() << QList<QSize>() << InvalidBitmap;
    QByteArray offsetTooBig = pic;
    qToLittleEndian<qint32>(qint32(pic.size() + 1), offsetTooBig.data() + 10);
    QTest::newRow("BMP pixel offset past the block") << imageRecord("b", offsetTooBig)
                                                     << QStringList() << QList<QSize>() << InvalidBitmap;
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
    QTest::newRow("top-down RLE BMP taller than the cap")
        << imageRecord("b", bmpHeaders(1, -16385, 8, 1, 2, 2) + endOfBitmap) << QStringList()
        << QList<QSize>() << InvalidBitmap;
    QTest::newRow("RLE BMP at the side cap") << imageRecord("b", bmpHeaders(16384, 1, 8, 1, 2, 2) + endOfBitmap)
                                             << QStringList{"b"} << QList<QSize>{{16384, 1}} << QString();
    QTest::newRow("RLE BMP with more pixels than the cap")
        << imageRecord("b", bmpHeaders(4097, 4097, 8, 1, 2, 2) + endOfBitmap) << QStringList()
        << QList<QSize>() << InvalidBitmap;
}

void TestImageManager::readsRecords()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, names);
    QFETCH(QList<QSize>, sizes);
    QFETCH(QString, error);

    // Entries of an earlier load must all be gone, whatever happens to this one.
    writeFile(path("old.dat"), imageRecord("old", bmpFile({})));
    writeFile(path("data.dat"), data);
    TImageManager manager;
    manager.SetDataFile(path("old.dat"));
    QCOMPARE(::names(manager), QStringList{"old"});

    QList<QObject *> senders;
    manager.addChangeHandler([&senders](TImageManager *sender) { senders << sender; });
    QCOMPARE(assignDataFile(manager, path("data.dat")), error);
    QCOMPARE(::names(manager), names);
    QCOMPARE(::sizes(manager), sizes);
    if (error.isEmpty())
        QCOMPARE(senders, QList<QObject *>{&manager});
    else
        QVERIFY(senders.isEmpty());
}

void TestImageManager::decodesBmpVariants_data()
{
    QTest::addColumn<BmpSpec>("format");
    // 11 pixels wide: every row needs padding and 1- and 4-bit rows cross byte boundaries.
    for (int bits : {1, 4, 8, 24, 32}) {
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
    QCOMPARE(assignDataFile(manager, path("pic.dat")), QString());
    QCOMPARE(manager.imageCount(), 1);
    const QImage &bitmap = manager.imageAt(0).Bitmap;
    QCOMPARE(bitmap.size(), QSize(format.width, format.height));
    for (int y = 0; y < format.height; ++y)
        for (int x = 0; x < format.width; ++x)
            QCOMPARE(bitmap.pixel(x, y), bmpExpectedColour(format.bitCount, x, y));
}

void TestImageManager::findImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index"); // -1 for none

    QTest::newRow("exact") << "Arrow" << 0;
    QTest::newRow("lower case finds the first") << "arrow" << 0;
    QTest::newRow("upper case finds the first") << "ARROW" << 0;
    QTest::newRow("empty name") << "" << 2;
    QTest::newRow("Latin-1 name") << QString::fromLatin1("\xE9t\xE9") << 3;
    QTest::newRow("ASCII folded next to Latin-1") << QString::fromLatin1("\xE9T\xE9") << 3;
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
    QCOMPARE(found, index < 0 ? nullptr : &manager.imageAt(index));
}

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
    manager.removeChangeHandler(first);
    manager.removeChangeHandler(12345);
    manager.SetDataFile(path("a.dat"));
    QCOMPARE(calls, QStringList{"second"});
}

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
    {
        OpenFileLimit noMoreFiles;
        error = assignDataFile(manager, "b.dat");
    }
    QDir::setCurrent(cwd);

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
    const QByteArray noFile;
    QTest::newRow("entries held: no second load") << first << second << QStringList{"first"} << 1;
    QTest::newRow("nothing held: loads") << noFile << second << QStringList{"second"} << 1;
    QTest::newRow("nothing held, no file") << noFile << noFile << QStringList() << 0;
    QTest::newRow("empty file held: loads again") << QByteArray("") << second
                                                  << QStringList{"second"} << 2;
}

void TestImageManager::loadedFallback()
{
    QFETCH(QByteArray, atAssignment);
    QFETCH(QByteArray, atLoaded);
    QFETCH(QStringList, names);
    QFETCH(int, calls);

    const auto place = [this](const QByteArray &content) {
        QFile::remove(path("a.dat"));
        if (!content.isNull())
            writeFile(path("a.dat"), content);
    };

    QObject form;
    auto *manager = new TImageManager(&form);
    int called = 0;
    manager->addChangeHandler([&called](TImageManager *) { ++called; });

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
    QTest::addColumn<QString>("error");
    // Named after the error each file must raise, or "loads-" for none.
    const QDir dir(QStringLiteral(QVCALC_TEST_DATA "/images"));
    const QStringList files = dir.entryList({"*.dat"}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        const QString error = name.startsWith("read-error") ? ReadError
            : name.startsWith("invalid-bitmap")             ? InvalidBitmap
            : name.startsWith("loads-")                     ? QString("")
                                                            : QString();
        QVERIFY2(!error.isNull(), qPrintable(name));
        QTest::newRow(qPrintable(name)) << dir.filePath(name) << error;
    }
}

void TestImageManager::replaysStoredBadFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    // A copy, so that a load that wrote to its file could not spoil the stored one.
    const QByteArray bytes = readFile(file);
    writeFile(path("images.dat"), bytes);
    TImageManager manager;
    int changes = 0;
    manager.addChangeHandler([&changes](TImageManager *) { ++changes; });
    QCOMPARE(assignDataFile(manager, path("images.dat")), error);
    QCOMPARE(changes, error.isEmpty() ? 1 : 0);
    QCOMPARE(readFile(path("images.dat")), bytes);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"images.dat"});
}

QVCALC_TEST_MAIN(TestImageManager)
#include "tst_imagemanager.moc"
