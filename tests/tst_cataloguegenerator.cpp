// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' catalogue generator: the same bytes for the same shape, and catalogues
// that load with the shape asked for.
#include "core/Catalogue.h"
#include "CatalogueGenerator.h"
#include "core/Memory.h"
#include "core/XmlDocument.h"
#include "testsupport.h"

#include <algorithm>

// Checks generateCatalogue() by loading its output back: Catalogue confirms the counts, while
// XmlDocument exposes the names and the memory estimate. A shape is four numbers: the types, the
// documents in a section, how often a type has recurring documents, and a last one that varies the
// bytes. Each test generates its own catalogue, so the tests share no state and can run in any
// order. The _data functions supply the rows that Qt Test feeds to the test of the same name.
class TestCatalogueGenerator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameShapeSameBytes();
    void catalogueHasTheShape_data();
    void catalogueHasTheShape();
    void namesAreLongNonAsciiAndEscaped();
    void memoryWellUnderTheLoadersBound_data();
    void memoryWellUnderTheLoadersBound();
};

void TestCatalogueGenerator::sameShapeSameBytes()
{
    const CatalogueShape shape{20, 15, 4, 99};
    const QByteArray bytes = generateCatalogue(shape);
    QCOMPARE(generateCatalogue(shape), bytes);
    // Just the last number differs, 100 against 99, so it alone must change the bytes.
    QVERIFY(generateCatalogue({20, 15, 4, 100}) != bytes);
}

void TestCatalogueGenerator::catalogueHasTheShape_data()
{
    QTest::addColumn<int>("types");
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("recurringEvery");

    // Types 0, 2 and 4 of the five get the recurring section; 1 and 3 do not.
    QTest::newRow("recurring on every other type") << 5 << 7 << 2;
    QTest::newRow("no recurring sections") << 3 << 12 << 0;
    // With 1 every type has a recurring section, here without documents, so hasRecurring must be
    // true while the list is empty.
    QTest::newRow("empty sections") << 4 << 0 << 1;
}

void TestCatalogueGenerator::catalogueHasTheShape()
{
    QFETCH(int, types);
    QFETCH(int, documents);
    QFETCH(int, recurringEvery);

    Catalogue catalogue;
    catalogue.loadFromData(generateCatalogue({types, documents, recurringEvery, 5}));
    QCOMPARE(catalogue.patientTypeCount(), types);
    // Type i has recurring documents when i is a multiple of recurringEvery.
    for (int i = 0; i < types; ++i) {
        const PatientTypePage page = catalogue.readPatientType(i);
        QCOMPARE(page.oneTime.size(), documents);
        // The check for zero comes first because i % 0 is undefined.
        const bool recurring = recurringEvery > 0 && i % recurringEvery == 0;
        QCOMPARE(page.hasRecurring, recurring);
        QCOMPARE(page.recurring.size(), recurring ? documents : 0);
        QVERIFY(!catalogue.patientTypeName(i).toString().isEmpty());
    }
    // Every type carries the monthly total the report reads.
    struct Count : SummaryReader
    {
        int types = 0;
        void patientType(const QVariant &, qint64) override { ++types; }
        void section(DocumentSection, int) override {}
        void document(QVariant, QVariant) override {}
    } count;
    // readSummary() reports through the callbacks; the reader counts the types and ignores the
    // rest.
    catalogue.readSummary(count);
    QCOMPARE(count.types, types);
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
                // The parser has turned entities back into characters by now, so finding one of
                // these shows that the file held it escaped and the loader undid that.
                markup += name.contains(u'&') || name.contains(u'<') || name.contains(u'"');
            }
        }
    }
    // 40 types × 20 one-time documents, plus 14 types (0, 3, … 39) × 20 recurring ones: 800 + 280
    // = 1080. Any other node at this depth would be counted too and fail the comparison.
    QCOMPARE(names, 40 * 20 + 14 * 20);
    QVERIFY(longNames > 0);
    QVERIFY(nonAscii > names / 2);
    QVERIFY(markup > 0);
}

void TestCatalogueGenerator::memoryWellUnderTheLoadersBound_data()
{
    QTest::addColumn<int>("types");
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("recurringEvery");
    // The benchmarks' catalogues, scaled down: the bytes per element stay the same.
    QTest::newRow("100 documents a type, as the 1,000,000-document catalogue") << 100 << 100 << 0;
    QTest::newRow("one document a type, as the 100,000-type catalogue") << 2000 << 1 << 0;
    QTest::newRow("recurring documents on every third type") << 200 << 100 << 3;
}

// The loader refuses a document that would take more than a fixed multiple of its file's
// size; catalogues as people write them take well under half of that.
void TestCatalogueGenerator::memoryWellUnderTheLoadersBound()
{
    QFETCH(int, types);
    QFETCH(int, documents);
    QFETCH(int, recurringEvery);
    const QByteArray bytes = generateCatalogue({types, documents, recurringEvery, 7});
    XmlDocument doc;
    doc.loadFromData(bytes);
    const double perByte = double(doc.memoryEstimate()) / double(bytes.size());
    // Twice the estimate must still fit the bound; on failure the message gives the memory taken
    // per file byte.
    QVERIFY2(perByte * 2 <= MemoryCost::MaxPerFileByte, qPrintable(QString::number(perByte)));
}

QVCALC_TEST_MAIN(TestCatalogueGenerator)
#include "tst_cataloguegenerator.moc"
