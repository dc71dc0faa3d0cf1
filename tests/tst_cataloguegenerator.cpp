// The benchmarks' catalogue generator: the same bytes for the same shape, and catalogues
// that the window loads with the shape asked for.
#include "CatalogueGenerator.h"
#include "GridView.h"
#include "testsupport.h"

#include <QLineEdit>

#include <algorithm>

class TestCatalogueGenerator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameShapeSameBytes();
    void windowShowsTheShape_data();
    void windowShowsTheShape();
    void namesAreLongNonAsciiAndEscaped();
};

void TestCatalogueGenerator::sameShapeSameBytes()
{
    const CatalogueShape shape{20, 15, 4, 99};
    const QByteArray bytes = generateCatalogue(shape);
    QCOMPARE(generateCatalogue(shape), bytes);
    QVERIFY(generateCatalogue({20, 15, 4, 100}) != bytes);
}

void TestCatalogueGenerator::windowShowsTheShape_data()
{
    QTest::addColumn<int>("types");
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("recurringEvery");

    QTest::newRow("recurring on every other type") << 5 << 7 << 2;
    QTest::newRow("no recurring sections") << 3 << 12 << 0;
    QTest::newRow("empty sections") << 4 << 0 << 1;
}

void TestCatalogueGenerator::windowShowsTheShape()
{
    QFETCH(int, types);
    QFETCH(int, documents);
    QFETCH(int, recurringEvery);

    CatalogueFile file(generateCatalogue({types, documents, recurringEvery, 5}));
    MessageRecorder boxes;
    TestForm form(file.path());
    form.show();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(form.child<GridTableView>("tvPatientTypes")->recordCount(), types);

    // Walk every type as the wizard would; type i has recurring documents when i is a
    // multiple of recurringEvery.
    for (int i = 0; i < types; ++i) {
        form.ShowPatientType(i);
        QCOMPARE(form.patientTypeIndex(), i);
        QCOMPARE(form.child<GridTableView>("tvOneTimeDocuments")->recordCount(), documents);
        const bool recurring = recurringEvery > 0 && i % recurringEvery == 0;
        QCOMPARE(!form.child<QWidget>("pnlRecurring")->isHidden(), recurring);
        if (recurring)
            QCOMPARE(form.child<GridTableView>("tvRecurringDocuments")->recordCount(), documents);
    }
    // Every type carries the monthly total the report reads: the total row, then the types.
    form.BuildSummaryReport();
    QCOMPARE(form.child<GridTreeView>("cxGrid4")->gridModel()->rowCount(), types + 1);
    QVERIFY(boxes.boxes.isEmpty());
}

void TestCatalogueGenerator::namesAreLongNonAsciiAndEscaped()
{
    XmlDocument doc;
    doc.loadFromData(generateCatalogue({40, 20, 3, 1}));
    int longNames = 0, nonAscii = 0, markup = 0, names = 0;
    const XmlNode types = doc.documentNode().childByName("PatientTypes");
    for (XmlNode type = types.firstChild(); !type.isNull(); type = type.nextSibling()) {
        for (XmlNode section = type.firstChild(); !section.isNull(); section = section.nextSibling()) {
            for (XmlNode d = section.firstChild(); !d.isNull(); d = d.nextSibling()) {
                const QString name = d.attributeText("Name");
                ++names;
                longNames += name.size() > 100;
                nonAscii += std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0x7F; });
                markup += name.contains(u'&') || name.contains(u'<') || name.contains(u'"');
            }
        }
    }
    QCOMPARE(names, 40 * 20 + 14 * 20);
    QVERIFY(longNames > 0);
    QVERIFY(nonAscii > names / 2);
    QVERIFY(markup > 0);
}

QVCALC_TEST_MAIN(TestCatalogueGenerator)
#include "tst_cataloguegenerator.moc"
