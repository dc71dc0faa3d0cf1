// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogues that are broken, hostile or huge, replayed through the main window as a user
// meets them: each gives a clear error (or loads as the format allows), the window keeps
// working, and the file is never written. The small files live in data/catalogues; the
// huge ones are made here in a temporary folder.
#include "widgets/GridTableView.h"
#include "core/XmlDocument.h"
#include "testsupport.h"

#include <sys/stat.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString CatalogueDir = QStringLiteral(QVCALC_TEST_DATA "/catalogues");

// <PatientTypes> holding one type whose first document holds `depth` nested elements.
QByteArray deeplyNested(int depth)
{
    QByteArray xml = "<PatientTypes><PatientType Name=\"Deep\"><OneTimeDocuments PatientCount=\"1\" "
                     "Period=\"Month\"><Document Name=\"Intake\" Pages=\"2\">";
    xml.reserve(xml.size() + qsizetype(depth) * 7 + 200);
    for (int i = 0; i < depth; ++i)
        xml += "<n>";
    for (int i = 0; i < depth; ++i)
        xml += "</n>";
    return xml + "</Document></OneTimeDocuments></PatientType></PatientTypes>";
}

// One patient type, with the value "@" of one attribute replaced by `size` bytes of `fill`.
QByteArray hugeValue(QByteArray xml, qsizetype size, char fill)
{
    return "<PatientTypes>" + xml.replace("@", QByteArray(size, fill)) + "</PatientTypes>";
}

struct StoredCase {
    const char *file;
    ErrorKind kind;    // of the load error; Other when it loads
    int line;          // of the load error; -1 when the error is not about a place in the text
    QStringList names = {}; // the patient types listed once it has loaded
};

constexpr auto Loads = ErrorKind::Other;
constexpr auto Malformed = ErrorKind::NotWellFormed;
constexpr auto BadBytes = ErrorKind::BadEncoding;

const QList<StoredCase> &storedCases()
{
    static const QList<StoredCase> cases{
        {"empty.xml", Malformed, 1},
        {"blank.xml", Malformed, 3},
        {"truncated.xml", Malformed, 5},
        {"truncated-in-declaration.xml", Malformed, 1},
        {"not-xml-text.xml", Malformed, 1},
        {"not-xml-binary.xml", BadBytes, 1},
        {"not-xml-json.xml", Malformed, 1},
        // Entities, internal or external, are never expanded or fetched, and a document
        // that needs them is not loaded with its references as text.
        {"entity-expansion.xml", ErrorKind::Unsupported, 3},
        {"external-entity.xml", ErrorKind::Unsupported, 3},
        {"invalid-utf8.xml", BadBytes, 3},
        {"invalid-utf8-overlong.xml", BadBytes, 2},
        {"invalid-in-declared-encoding.xml", BadBytes, 5},
        {"utf16le-without-bom.xml", Loads, -1, {QString::fromUtf8("Größe – €")}},
        {"utf16be-without-bom.xml", Loads, -1, {QString::fromUtf8("Größe – €")}},
        {"utf16le-without-bom-leading-blank.xml", Loads, -1, {QString::fromUtf8("Größe – €")}},
        {"utf16le-lone-surrogate.xml", BadBytes, 3},
        {"long-declaration-latin1.xml", Loads, -1, {QString::fromUtf8("Größe")}},
        {"other-root.xml", ErrorKind::NotACatalogue, -1},
        {"two-roots.xml", Malformed, 2},
        {"duplicate-attribute.xml", Malformed, 5},
        {"lt-in-attribute.xml", Malformed, 3},
        {"text-after-root.xml", Malformed, 7},
        {"nul-reference-in-name.xml", Malformed, 3},
        {"nul-reference-in-pages.xml", Malformed, 5},
        {"surrogate-reference.xml", Malformed, 3},
        {"cr-line-ends.xml", Malformed, 5},
        // A byte-order mark or the zero bytes of a wide form, and a declaration that names
        // another encoding: the file contradicts itself.
        {"bom-utf8-declares-utf16.xml", BadBytes, 1},
        {"bom-utf16le-declares-utf8.xml", BadBytes, 1},
        {"bom-utf16be-declares-latin1.xml", BadBytes, 1},
        {"utf16be-without-bom-declares-utf8.xml", BadBytes, 1},
        {"bom-utf8-declares-utf8.xml", Loads, -1, {QString::fromUtf8("Größe – €")}},
        {"bom-utf16le-declaration-without-encoding.xml", Loads, -1, {QString::fromUtf8("Größe – €")}},
        // Only the first mark is one: a second is a character before the declaration, which
        // then is no declaration at all.
        {"bom-utf8-twice-declares-utf16.xml", Malformed, 1},
        {"not-xml-zeros.xml", Malformed, 1},
        {"no-patient-types.xml", ErrorKind::NoPatientTypes, -1},
    };
    return cases;
}

} // namespace

class TestBadCatalogues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void replay_data();
    void replay();
    void everyStoredFileIsReplayed();
    void notARegularFileOrTooLarge_data();
    void notARegularFileOrTooLarge();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBadCatalogues::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestBadCatalogues::replay_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("names");

    for (const StoredCase &c : storedCases()) {
        QFile f(CatalogueDir + u'/' + QLatin1String(c.file));
        QVERIFY2(f.open(QIODevice::ReadOnly), c.file);
        QTest::newRow(c.file) << f.readAll() << c.kind << c.line << c.names;
    }

    QTest::newRow("100,000 levels deep") << deeplyNested(100'000) << Loads << -1 << QStringList{"Deep"};
    // Far past the depth at which a recursive walk or node removal runs out of stack.
    QTest::newRow("1,000,000 levels deep") << deeplyNested(1'000'000) << Loads << -1 << QStringList{"Deep"};
    QTest::newRow("100,000 levels deep, cut short")
        << deeplyNested(100'000).left(400'000) << Malformed << 1 << QStringList();
    constexpr qsizetype Huge = 50'000'000;
    QTest::newRow("50 MB attribute")
        << hugeValue(R"(<T Name="Big"><OneTimeDocuments Period="Month"><D Name="d" Pages="2" Note="@"/></OneTimeDocuments></T>)", Huge, 'x')
        << Loads << -1 << QStringList{"Big"};
    QTest::newRow("50 MB page count")
        << hugeValue(R"(<T Name="Big"><OneTimeDocuments Period="Month"><D Name="d" Pages="@"/></OneTimeDocuments></T>)", Huge, '9')
        << Loads << -1 << QStringList{"Big"};
    QTest::newRow("50 MB patient count")
        << hugeValue(R"(<T Name="Big"><OneTimeDocuments PatientCount="@" Period="Month"/></T>)", Huge, '7')
        << Loads << -1 << QStringList{"Big"};
    QTest::newRow("50 MB document name")
        << hugeValue(R"(<T Name="Big"><OneTimeDocuments Period="Month"><D Name="@" Pages="2"/></OneTimeDocuments></T>)", Huge, 'x')
        << Loads << -1 << QStringList{"Big"};
    // A name of absurd length is cut for display; laying it out whole would take minutes.
    // Nothing but markup takes many times the file's size once loaded: refused by its count
    // of elements before a tree is built, whatever memory the machine has.
    {
        QByteArray markup = "<PatientTypes><T Name=\"Dense\"><OneTimeDocuments>";
        markup += QByteArray("<a/>").repeated(1'500'000);
        QTest::newRow("6 MB of empty elements") << markup + "</OneTimeDocuments></T></PatientTypes>" << ErrorKind::FileTooLarge << -1 << QStringList();
    }
    QTest::newRow("50 MB patient-type name")
        << hugeValue(R"(<T Name="@"><OneTimeDocuments Period="Month"><D Name="d" Pages="2"/></OneTimeDocuments></T>)", Huge, 'x')
        << Loads << -1 << QStringList{QString(4095, u'x') + QChar(0x2026)};
}

void TestBadCatalogues::replay()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ErrorKind, kind);
    QFETCH(int, line);
    QFETCH(QStringList, names);
    const QString path = m_dir->filePath(QStringLiteral("Documents.xml"));
    writeFile(path, bytes);

    MessageRecorder boxes;
    {
        TestForm form(path);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *list = form.child<GridTableView>("tvPatientTypes");
        if (kind == Loads) {
            QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.boxes.value(0).text));
        } else {
            QCOMPARE(boxes.errorKinds(), QList<ErrorKind>{kind});
            const QString error = boxes.errors().first();
            if (line > 0)
                QVERIFY2(error.contains(QStringLiteral(" at line %1:\n").arg(line)), qPrintable(error.left(300)));
        }
        QStringList listed;
        for (int i = 0; i < list->recordCount(); ++i)
            listed << GridModel::displayText(list->value(i, 0));
        QVERIFY2(listed == names, qPrintable(listed.join(u'|').left(200))); // not QCOMPARE: a 50 MB name

        // The window goes on working: Next steps through the types to the report, or, with
        // no catalogue, fails with one more error box.
        boxes.clear();
        auto *pages = form.child<QTabWidget>("vekPageControl1");
        auto *report = form.child<QWidget>("TabSheet2");
        for (int i = 0; i <= names.size() && pages->currentWidget() != report; ++i) {
            for (const char *edit : {"edtNewPatients", "edtExistingPatients"}) {
                if (form.child<QLineEdit>(edit)->text().isEmpty())
                    form.child<QLineEdit>(edit)->setText(QStringLiteral("1"));
            }
            if (!form.child<QRadioButton>("chkDay")->isChecked() && !form.child<QRadioButton>("chkWeek")->isChecked())
                form.child<QRadioButton>("chkMonth")->setChecked(true);
            QTest::mouseClick(form.child<QAbstractButton>("btnNext"), Qt::LeftButton);
        }
        if (names.isEmpty()) {
            QCOMPARE(boxes.errors().size(), 1);
            QCOMPARE(pages->currentWidget(), form.child<QWidget>("TabSheet1"));
        } else {
            QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.boxes.value(0).text));
            QCOMPARE(pages->currentWidget(), report);
        }
    }
    QVERIFY(readFile(path) == bytes);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Documents.xml"});
}

void TestBadCatalogues::everyStoredFileIsReplayed()
{
    QStringList listed;
    for (const StoredCase &c : storedCases())
        listed << QString::fromLatin1(c.file);
    listed.sort();
    QStringList stored = QDir(CatalogueDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    stored.removeOne(QStringLiteral("README.md"));
    QCOMPARE(stored, listed);
}

enum class Special { Folder, Fifo, LinkToZero, LinkToRandom, Sparse, OneByteOver, Zeros };

// The bytes this process has read from files so far.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

void TestBadCatalogues::notARegularFileOrTooLarge_data()
{
    QTest::addColumn<Special>("special");
    QTest::addColumn<ErrorKind>("kind");
    QTest::newRow("folder") << Special::Folder << ErrorKind::FileAccess;
    // Opened for reading as a plain file would be, it would wait for a writer for ever.
    QTest::newRow("pipe without a writer") << Special::Fifo << ErrorKind::FileAccess;
    QTest::newRow("link to /dev/zero") << Special::LinkToZero << ErrorKind::FileAccess;
    QTest::newRow("link to /dev/urandom") << Special::LinkToRandom << ErrorKind::FileAccess;
    QTest::newRow("2.5 GB sparse file") << Special::Sparse << ErrorKind::FileTooLarge;
    QTest::newRow("one byte over the limit") << Special::OneByteOver << ErrorKind::FileTooLarge;
    // Its first byte cannot start a document: the rest is not read.
    QTest::newRow("1 GiB of zeros") << Special::Zeros << ErrorKind::NotWellFormed;
}

// Each is refused before more than its first bytes are read, with the file's name; the
// window goes on.
void TestBadCatalogues::notARegularFileOrTooLarge()
{
    QFETCH(Special, special);
    QFETCH(ErrorKind, kind);
    const QString path = m_dir->filePath(QStringLiteral("Documents.xml"));
    const QByteArray native = QFile::encodeName(path);
    switch (special) {
    case Special::Folder:
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Documents.xml")));
        break;
    case Special::Fifo:
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        break;
    case Special::LinkToZero:
    case Special::LinkToRandom:
        QVERIFY(QFile::link(special == Special::LinkToZero ? QStringLiteral("/dev/zero") : QStringLiteral("/dev/urandom"), path));
        break;
    case Special::Sparse:
    case Special::OneByteOver:
    case Special::Zeros: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(special == Special::Sparse ? 2'500'000'000LL
                         : special == Special::Zeros ? XmlDocument::MaxFileSize
                                                     : XmlDocument::MaxFileSize + 1));
        break;
    }
    }

    MessageRecorder boxes;
    TestForm form(path);
    const qint64 readBefore = bytesRead();
    QVERIFY(readBefore >= 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(bytesRead() - readBefore < 1024 * 1024, qPrintable(QString::number(bytesRead() - readBefore)));
    QCOMPARE(boxes.errorKinds(), QList<ErrorKind>{kind});
    QVERIFY2(boxes.errors().first().contains(QStringLiteral("\"%1\"").arg(path)), qPrintable(boxes.errors().first()));
    QCOMPARE(form.child<GridTableView>("tvPatientTypes")->recordCount(), 0);

    boxes.clear();
    form.child<QLineEdit>("edtNewPatients")->setText(QStringLiteral("1"));
    form.child<QLineEdit>("edtExistingPatients")->setText(QStringLiteral("1"));
    QTest::mouseClick(form.child<QAbstractButton>("btnNext"), Qt::LeftButton);
    QCOMPARE(boxes.errorKinds(), QList<ErrorKind>{ErrorKind::NoActiveDocument});
}

QVCALC_TEST_MAIN(TestBadCatalogues)
#include "tst_badcatalogues.moc"
