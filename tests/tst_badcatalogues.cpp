// Catalogues that are broken, hostile or huge, replayed through the main window as a user
// meets them: each gives a clear error (or loads as the format allows), the window keeps
// working, and the file is never written. The small files live in data/catalogues; the
// huge ones are made here in a temporary folder.
#include "GridView.h"
#include "testsupport.h"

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
    QString error;     // a part of the load error; empty when it loads
    QStringList names = {}; // the patient types listed once it has loaded
};

const QList<StoredCase> &storedCases()
{
    static const QList<StoredCase> cases{
        {"empty.xml", "No document element found at line 1"},
        {"blank.xml", "No document element found"},
        {"truncated.xml", "at line 5:\n<Document Name=\"Intake\" Pa"},
        {"truncated-in-declaration.xml", "at line 1:\n<?xml version=\"1.0\" enc"},
        {"not-xml-text.xml", "No document element found at line"},
        {"not-xml-binary.xml", "No document element found at line 1"},
        {"not-xml-json.xml", "No document element found at line 1:\n{\"PatientTypes\""},
        // Entities, internal or external, are never expanded or fetched: their references
        // stay as written.
        {"entity-expansion.xml", "", {"&i;"}},
        {"external-entity.xml", "", {"&passwd;"}},
        {"invalid-utf8.xml", "not valid UTF-8 at line 3:\n<PatientType Name=\"Gr"},
        {"invalid-utf8-overlong.xml", "not valid UTF-8 at line 2"},
        {"utf16le-without-bom.xml", "", {QString::fromUtf8("Größe – €")}},
        {"utf16be-without-bom.xml", "", {QString::fromUtf8("Größe – €")}},
        {"utf16le-without-bom-leading-blank.xml", "", {QString::fromUtf8("Größe – €")}},
        {"other-root.xml", "Only one top level element is allowed"},
        {"two-roots.xml", "at line 2:\n<PatientTypes/>"},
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
    QTest::addColumn<QString>("error");     // a part of the load error; empty when it loads
    QTest::addColumn<QStringList>("names"); // the patient types listed once it has loaded

    for (const StoredCase &c : storedCases()) {
        QFile f(CatalogueDir + u'/' + QLatin1String(c.file));
        QVERIFY2(f.open(QIODevice::ReadOnly), c.file);
        QTest::newRow(c.file) << f.readAll() << c.error << c.names;
    }

    QTest::newRow("100,000 levels deep") << deeplyNested(100'000) << "" << QStringList{"Deep"};
    // Far past the depth at which a recursive walk or node removal runs out of stack.
    QTest::newRow("1,000,000 levels deep") << deeplyNested(1'000'000) << "" << QStringList{"Deep"};
    QTest::newRow("100,000 levels deep, cut short")
        << deeplyNested(100'000).left(400'000) << "Start-end tags mismatch" << QStringList();
    constexpr qsizetype Huge = 50'000'000;
    QTest::newRow("50 MB attribute")
        << hugeValue(R"(<T Name="Big"><OneTimeDocuments Period="Month"><D Name="d" Pages="2" Note="@"/></OneTimeDocuments></T>)", Huge, 'x')
        << "" << QStringList{"Big"};
    QTest::newRow("50 MB page count")
        << hugeValue(R"(<T Name="Big"><OneTimeDocuments Period="Month"><D Name="d" Pages="@"/></OneTimeDocuments></T>)", Huge, '9')
        << "" << QStringList{"Big"};
    QTest::newRow("50 MB patient count")
        << hugeValue(R"(<T Name="Big"><OneTimeDocuments PatientCount="@" Period="Month"/></T>)", Huge, '7')
        << "" << QStringList{"Big"};
    QTest::newRow("50 MB document name")
        << hugeValue(R"(<T Name="Big"><OneTimeDocuments Period="Month"><D Name="@" Pages="2"/></OneTimeDocuments></T>)", Huge, 'x')
        << "" << QStringList{"Big"};
    // A name of absurd length is cut for display; laying it out whole would take minutes.
    QTest::newRow("50 MB patient-type name")
        << hugeValue(R"(<T Name="@"><OneTimeDocuments Period="Month"><D Name="d" Pages="2"/></OneTimeDocuments></T>)", Huge, 'x')
        << "" << QStringList{QString(4095, u'x') + QChar(0x2026)};
}

void TestBadCatalogues::replay()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QStringList, names);
    const QString path = m_dir->filePath(QStringLiteral("Documents.xml"));
    writeFile(path, bytes);

    MessageRecorder boxes;
    {
        TestForm form(path);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *list = form.child<GridTableView>("tvPatientTypes");
        if (error.isEmpty()) {
            QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.boxes.value(0).text));
        } else {
            QCOMPARE(boxes.errors().size(), 1);
            QVERIFY2(boxes.errors().first().contains(error), qPrintable(boxes.errors().first().left(300)));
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

QVCALC_TEST_MAIN(TestBadCatalogues)
#include "tst_badcatalogues.moc"
