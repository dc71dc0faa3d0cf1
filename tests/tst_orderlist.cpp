// SPDX-License-Identifier: GPL-3.0-or-later
// The order list: documents merged by name across patient types, each type's parts rounded
// to add up to its monthly total, and counts that cannot be split shown, not dropped.
#include "core/Catalogue.h"
#include "core/Errors.h"
#include "core/OrderList.h"

#include <QTest>

namespace {

// "name=quantity" per line; under each line "  type/section: source = quantity" per part.
// The texts are the source texts: with no catalogue loaded, one patient reads "1 new
// patients" (the program's catalogues give the singular).
QStringList dump(const OrderList &list)
{
    QStringList out;
    for (const OrderList::Line &line : list.lines()) {
        out << list.name(line).toString() + u'=' + line.quantity.toString();
        for (qsizetype p = line.firstPart; p < line.firstPart + line.partCount; ++p) {
            const OrderList::Part &part = list.parts()[size_t(p)];
            out << QStringLiteral("  %1 = %2%3").arg(list.partText(part)).arg(part.quantity).arg(part.struckOut() ? " struck" : "");
        }
    }
    return out;
}

// The sum of each patient type's parts, by type.
std::vector<qint64> typeSums(const OrderList &list)
{
    // One zero per type name, so a type whose parts count nothing still has an entry to compare,
    // and the index is the part's patientType.
    std::vector<qint64> sums(list.patientTypeNames().size());
    // Goes over the parts and not the lines, because a merged line can mix the quantities of
    // several types.
    for (const OrderList::Part &part : list.parts())
        sums[size_t(part.patientType)] += part.quantity;
    return sums;
}

QString reportTotal(const Catalogue &catalogue)
{
    struct : SummaryReader
    {
        void patientType(const QVariant &, qint64) override {}
        void section(DocumentSection, int) override {}
        void document(QVariant, QVariant) override {}
    } ignore;
    return catalogue.readSummary(ignore);
}

} // namespace

class TestOrderList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void mergesByNameInFirstOrder();
    void longTypeEndsInSteps_data();
    void longTypeEndsInSteps();
    void namesComeBackWhole();
    void periodsAddUpPerType_data();
    void periodsAddUpPerType();
    void struckOutCountShownAsNothing();
    void typeThatCannotBeSplitKeepsItsTotal_data();
    void typeThatCannotBeSplitKeepsItsTotal();
    void typeWithoutTotalFailsAsTheReport();
};

void TestOrderList::mergesByNameInFirstOrder()
{
    Catalogue c;
    c.loadFromData(R"(<PatientTypes>
      <PatientType Name="Home Care" DocumentCount="50">
        <OneTimeDocuments PatientCount="8" Period="Month">
          <Document Name="Visit record" Pages="5"/>
        </OneTimeDocuments>
        <RecurringDocuments PatientCount="10">
          <Document Name="Care plan" Pages="1"/>
          <Document Name="ÄRZTEBRIEF &#x10400;" Pages="0"/>
        </RecurringDocuments>
      </PatientType>
      <PatientType Name="Cardiac" DocumentCount="68">
        <OneTimeDocuments PatientCount="12" Period="Month">
          <Document Name="Consent" Pages="3"/>
          <Document Name=" visit RECORD " Pages="2"/>
        </OneTimeDocuments>
        <RecurringDocuments PatientCount="4">
          <Document Name="care plan" Pages="1"/>
          <Document Name="ärztebrief &#x10428;" Pages="1"/>
        </RecurringDocuments>
      </PatientType>
      <PatientType Name="Hidden" DocumentCount="2">
        <OneTimeDocuments Display="False" PatientCount="9" Period="Month">
          <Document Name="Consent" Pages="2"/>
        </OneTimeDocuments>
      </PatientType>
    </PatientTypes>)");
    const OrderList list = OrderList::build(c);
    QCOMPARE(dump(list), QStringList({
                             "Visit record=64",
                             "  Home Care: 8 new patients × 5 = 40",
                             "  Cardiac: 12 new patients × 2 = 24",
                             "Care plan=14",
                             "  Home Care: 10 existing patients × 1 = 10",
                             "  Cardiac: 4 existing patients × 1 = 4",
                             "ÄRZTEBRIEF \U00010400=4",
                             "  Home Care: 10 existing patients × 0 = 0",
                             "  Cardiac: 4 existing patients × 1 = 4",
                             "Consent=38",
                             "  Cardiac: 12 new patients × 3 = 36",
                             "  Hidden: 1 new patients × 2 = 2",
                         }));
    QCOMPARE(list.total().toString(), QStringLiteral("120"));
    QCOMPARE(list.total().toString(), reportTotal(c));
    QVERIFY(list.unsplitTypes().empty());

    // Built a patient type at a time, as between a window's events: the same list, a step
    // per type, and nothing handed over before it is whole.
    OrderList::Steps steps(c);
    int taken = 1;
    while (!steps.step(QDeadlineTimer(0))) {
        QVERIFY(taken < 10);
        ++taken;
    }
    QCOMPARE(taken, 3);
    QVERIFY(steps.step(QDeadlineTimer(0)));
    const OrderList stepped = steps.take();
    QCOMPARE(dump(stepped), dump(list));
    QCOMPARE(stepped.total().toString(), QStringLiteral("120"));
}

void TestOrderList::longTypeEndsInSteps_data()
{
    QTest::addColumn<int>("names");
    QTest::newRow("every document its own name") << 0;
    QTest::newRow("three names coming back") << 3;
}

void TestOrderList::longTypeEndsInSteps()
{
    // One type of more documents than the end of a build places at a time: built with each
    // step's time up at once, the type is read in one step and its parts are placed in their
    // lines over several, giving the list built at once.
    QFETCH(int, names);
    constexpr int Documents = 40000;
    QByteArray documents;
    qint64 total = 0;
    for (int i = 0; i < Documents; ++i) {
        const int pages = i % 97 + 1;
        total += pages;
        documents += "<Document Name=\"Form " + QByteArray::number(names ? i % names : i) + "\" Pages=\""
                     + QByteArray::number(pages) + "\"/>";
    }
    Catalogue c;
    c.loadFromData("<PatientTypes><PatientType Name=\"Ward\" DocumentCount=\"" + QByteArray::number(total)
                   + "\"><RecurringDocuments PatientCount=\"1\">" + documents + "</RecurringDocuments></PatientType></PatientTypes>");
    const OrderList list = OrderList::build(c);
    QCOMPARE(qsizetype(list.parts().size()), Documents);
    QCOMPARE(qsizetype(list.lines().size()), names ? names : Documents);
    QCOMPARE(list.total().toString(), QString::number(total));
    QVERIFY(list.unsplitTypes().empty());

    OrderList::Steps steps(c);
    int taken = 1;
    while (!steps.step(QDeadlineTimer(0))) {
        QVERIFY(taken < 100);
        ++taken;
    }
    QVERIFY2(taken > 1, "the parts were placed in one step");
    QCOMPARE(dump(steps.take()), dump(list));
}

void TestOrderList::namesComeBackWhole()
{
    // Names of many kinds of characters, long enough that they are held over many pieces,
    // one longer than a piece; names that come back in other case and blanks merge with
    // their first, wherever it is held.
    QStringList names;
    const QString mixed = QStringLiteral("äЖ診\U00010400 x");
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("Form %1 ").arg(i) + mixed.repeated(4000 + 1500 * i);
    names << QStringLiteral("Long ") + QString(OrderList::NameChunkSize / 2, u'ß');
    // A leading U+FEFF that the catalogue keeps (its reader drops one), and a name after
    // the long one.
    names << QStringLiteral("\uFEFF\uFEFFMarked") << QStringLiteral("After");
    const QStringList comeBack{names[3].toUpper(), u"  "_qs + names[30] + u'\t', names[29], names[32]};
    // The first document has no name; an empty name merges with it.
    QByteArray documents = "<D Pages=\"1\"/>";
    for (const QString &name : names + comeBack + QStringList{QString()})
        documents += "<D Name=\"" + name.toUtf8() + "\" Pages=\"1\"/>";
    const int count = int(1 + names.size() + comeBack.size() + 1);
    Catalogue c;
    c.loadFromData("<PatientTypes><T Name=\"Ward\" DocumentCount=\"" + QByteArray::number(count)
                   + "\"><RecurringDocuments PatientCount=\"1\">" + documents + "</RecurringDocuments></T></PatientTypes>");

    // The names as the catalogue gives them.
    struct : SummaryReader
    {
        void patientType(const QVariant &, qint64) override {}
        void section(DocumentSection, int) override {}
        void document(QVariant name, QVariant) override { names << name; }
        QVariantList names;
    } read;
    c.readSummary(read);
    QCOMPARE(read.names.size(), count);
    QCOMPARE(read.names[32].toString(), QStringLiteral("\uFEFFMarked"));

    const OrderList list = OrderList::build(c);
    QCOMPARE(list.lines().size(), size_t(1 + names.size()));
    QVERIFY(!list.name(list.lines()[0]).isValid());
    QCOMPARE(list.lines()[0].partCount, 2);
    for (qsizetype i = 1; i <= names.size(); ++i) {
        const OrderList::Line &line = list.lines()[size_t(i)];
        const QVariant name = list.name(line);
        QCOMPARE(name.typeId(), QMetaType::QString);
        QVERIFY2(name.toString() == read.names[i].toString(), qPrintable(QStringLiteral("name %1 differs").arg(i)));
        const bool merged = i == 4 || i == 30 || i == 31 || i == 33;
        QCOMPARE(line.partCount, merged ? 2 : 1);
        QCOMPARE(line.quantity.toString(), merged ? u"2"_qs : u"1"_qs);
    }
    QCOMPARE(list.total().toString(), QString::number(count));
}

void TestOrderList::periodsAddUpPerType_data()
{
    QTest::addColumn<QByteArray>("period");
    QTest::addColumn<QByteArray>("newPatients");
    // Kept as bytes because the values are spliced into the XML as they are.
    QTest::addColumn<QByteArrayList>("pages");
    QTest::addColumn<qint64>("monthly");
    // The expected quantities, one for each entry of pages and in the same order.
    QTest::addColumn<QList<qint64>>("parts");

    // 52/12 = 4 4/12 each: the one extra goes to the first of equal fractions.
    QTest::newRow("week, equal fractions") << QByteArray("Week") << QByteArray("1") << QByteArrayList{"1", "1", "1"} << qint64(13)
                                           << QList<qint64>{5, 4, 4};
    // 30 5/12 and 60 10/12 make 91 1/4: the larger fraction gets the extra one.
    QTest::newRow("day, larger fraction first") << QByteArray("Day") << QByteArray("1") << QByteArrayList{"1", "2"} << qint64(91)
                                                << QList<qint64>{30, 61};
    // Three times 60 10/12 make 182 1/2, rounded up: every part gets one more.
    QTest::newRow("day, half rounds up") << QByteArray("Day") << QByteArray("2") << QByteArrayList{"1", "1", "1"} << qint64(183)
                                         << QList<qint64>{61, 61, 61};
    // 30 5/12 and -30 5/12: rounded down to 30 and -31, the larger fraction (7/12) up.
    QTest::newRow("day, negative count") << QByteArray("Day") << QByteArray("1") << QByteArrayList{"1", "-1"} << qint64(0)
                                         << QList<qint64>{30, -30};
    // 3 × 52/12 is exactly 13 and twice that is 26, so no fraction is left over to hand out.
    QTest::newRow("week, whole") << QByteArray("Week") << QByteArray("3") << QByteArrayList{"1", "2"} << qint64(39)
                                 << QList<qint64>{13, 26};
    QTest::newRow("month") << QByteArray("Month") << QByteArray("7") << QByteArrayList{"1", "2"} << qint64(21)
                           << QList<qint64>{7, 14};
}

void TestOrderList::periodsAddUpPerType()
{
    QFETCH(QByteArray, period);
    QFETCH(QByteArray, newPatients);
    QFETCH(QByteArrayList, pages);
    QFETCH(qint64, monthly);
    QFETCH(QList<qint64>, parts);

    // The type under test between two others, one also by the week, with recurring documents.
    QByteArray documents;
    for (qsizetype i = 0; i < pages.size(); ++i)
        documents += "<D Name=\"Document " + QByteArray::number(i) + "\" Pages=\"" + pages[i] + "\"/>";
    Catalogue c;
    c.loadFromData("<PatientTypes>"
                   "<T Name=\"Before\" DocumentCount=\"15\"><OneTimeDocuments PatientCount=\"1\" Period=\"Week\">"
                   "<D Name=\"Form A\" Pages=\"1\"/><D Name=\"Form B\" Pages=\"1\"/><D Name=\"Form C\" Pages=\"1\"/>"
                   "</OneTimeDocuments><RecurringDocuments PatientCount=\"2\"><D Name=\"Form D\" Pages=\"1\"/></RecurringDocuments></T>"
                   "<T Name=\"Tested\" DocumentCount=\""
                   + QByteArray::number(monthly) + "\"><OneTimeDocuments PatientCount=\"" + newPatients + "\" Period=\"" + period
                   + "\">" + documents
                   + "</OneTimeDocuments></T>"
                     "<T Name=\"After\" DocumentCount=\"4\"><OneTimeDocuments PatientCount=\"4\" Period=\"Month\">"
                     "<D Name=\"Form A\" Pages=\"1\"/></OneTimeDocuments></T>"
                     "</PatientTypes>");
    QCOMPARE(monthlyDocuments(newPatients.toLongLong(), [&] {
                 qint64 sum = 0;
                 for (const QByteArray &p : pages)
                     sum += p.toLongLong();
                 return sum;
             }(), period == "Day" ? Period::Day : period == "Week" ? Period::Week : Period::Month, 0, 0),
             monthly);

    const OrderList list = OrderList::build(c);
    QVERIFY(list.unsplitTypes().empty());
    QList<qint64> tested;
    for (const OrderList::Part &part : list.parts()) {
        if (part.patientType == 1)
            tested << part.quantity;
    }
    QCOMPARE(tested, parts);
    // Every type adds up to its monthly total, and the list to the report's.
    QCOMPARE(typeSums(list), (std::vector<qint64>{15, monthly, 4}));
    QCOMPARE(list.total().toString(), reportTotal(c));
    // "Before": 4 4/12 three times plus 2; the first of the equal fractions gets the extra one.
    QCOMPARE(list.name(list.lines()[0]).toString(), QStringLiteral("Form A"));
    QCOMPARE(list.lines()[0].quantity.toString(), QStringLiteral("9"));
    QCOMPARE(list.partText(list.parts()[0]), QStringLiteral("Before: 1 new patients a week × 1"));
}

// The page count 99999999999 does not fit in 32 bits. Its part counts as 0 but still shows the
// text from the catalogue, and DocumentCount is 2 × 3 = 6 from "Consent" alone, so the type still
// splits.
void TestOrderList::struckOutCountShownAsNothing()
{
    Catalogue c;
    c.loadFromData(R"(<PatientTypes><T Name="Cardiac" DocumentCount="6">
      <OneTimeDocuments PatientCount="2" Period="Month">
        <D Name="Consent" Pages="3"/><D Name="Scan" Pages="99999999999"/>
      </OneTimeDocuments></T></PatientTypes>)");
    const OrderList list = OrderList::build(c);
    QCOMPARE(dump(list), QStringList({
                             "Consent=6",
                             "  Cardiac: 2 new patients × 3 = 6",
                             "Scan=0",
                             "  Cardiac: 2 new patients × 99999999999 = 0 struck",
                         }));
    // The flag belongs to the line, so one struck-out part does not mark the type's other
    // documents.
    QVERIFY(!list.lines()[0].hasStruckOut);
    QVERIFY(list.lines()[1].hasStruckOut);
    QCOMPARE(list.total().toString(), QStringLiteral("6"));
}

void TestOrderList::typeThatCannotBeSplitKeepsItsTotal_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("counted");
    // The parts make 2 × 3 = 6 against a stored 7, so the sum is known but disagrees.
    QTest::newRow("stored total differs") << QByteArray(R"(<T Name="Odd" DocumentCount="7"><OneTimeDocuments PatientCount="2"
        Period="Month"><D Name="Consent" Pages="3"/></OneTimeDocuments></T>)")
                                          << true;
    // 2147483647 squared still fits in 64 bits, but times 365/12 it does not. The two parts would
    // cancel to 0, yet neither can be held on its own, so there is no sum to report.
    QTest::newRow("part beyond 64 bits") << QByteArray(R"(<T Name="Odd" DocumentCount="7"><OneTimeDocuments PatientCount="2147483647"
        Period="Day"><D Name="Consent" Pages="2147483647"/><D Name="Scan" Pages="-2147483647"/></OneTimeDocuments></T>)")
                                         << false;
}

// "Fine" splits as usual beside the odd type, which shows that one bad type does not spoil the
// rest of the list.
void TestOrderList::typeThatCannotBeSplitKeepsItsTotal()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, counted);
    Catalogue c;
    c.loadFromData("<PatientTypes><T Name=\"Fine\" DocumentCount=\"4\"><OneTimeDocuments PatientCount=\"4\" Period=\"Month\">"
                   "<D Name=\"Consent\" Pages=\"1\"/></OneTimeDocuments></T>"
                   + type + "</PatientTypes>");
    const OrderList list = OrderList::build(c);
    QCOMPARE(list.unsplitTypes().size(), size_t(1));
    const OrderList::UnsplitType &odd = list.unsplitTypes()[0];
    QCOMPARE(odd.patientType, 1);
    QCOMPARE(odd.monthlyDocuments, qint64(7));
    // The optional is empty when the parts could not be summed, so it is read below only in the
    // counted case.
    QCOMPARE(odd.documentsTotal.has_value(), counted);
    if (counted)
        QCOMPARE(*odd.documentsTotal, qint64(6));
    // Its parts are listed, counting nothing; its total is counted once, on its own.
    QCOMPARE(typeSums(list), (std::vector<qint64>{4, 0}));
    // Both types have a "Consent" document, so this merged line holds 4 from "Fine" and 0 from
    // "Odd".
    QCOMPARE(list.lines()[0].quantity.toString(), QStringLiteral("4"));
    // 4 from the split type plus the stored 7 of the unsplit one.
    QCOMPARE(list.total().toString(), QStringLiteral("11"));
    QCOMPARE(list.total().toString(), reportTotal(c));
}

// A missing DocumentCount is an error and is not taken as 0: build() throws and gives no partial
// list.
void TestOrderList::typeWithoutTotalFailsAsTheReport()
{
    Catalogue c;
    c.loadFromData(R"(<PatientTypes><T Name="Cardiac"><OneTimeDocuments/></T></PatientTypes>)");
    try {
        OrderList::build(c);
        // Reached only if build() returns. QFAIL records the failure and leaves the function, so
        // the handler below does not hide it.
        QFAIL("built an order list without the type's monthly total");
    } catch (const AppException &e) {
        QCOMPARE(e.kind(), ErrorKind::MissingAttribute);
    }
}

// Starts a QCoreApplication without the GUI, so these tests need no display, unlike those that
// show the window.
QTEST_GUILESS_MAIN(TestOrderList)
#include "tst_orderlist.moc"
