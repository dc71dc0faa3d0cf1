// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue apart from the window: reading a patient type for its page, writing the
// page back, the monthly calculation, and the rows of the summary report.
#include "core/Catalogue.h"
#include "core/Errors.h"
#include "core/XmlDocument.h"
#include "testsupport.h"

#include <limits>

namespace {

// A catalogue of one patient type, from the inside of its element.
QByteArray oneType(const QByteArray &inside, const QByteArray &attributes = "Name=\"Cardiac\"")
{
    // Both arguments are pasted in as markup, so a caller escapes nothing and can leave an
    // attribute out altogether. The default name is what patientTypesByPosition expects back after
    // its second load.
    return "<PatientTypes><PatientType " + attributes + ">" + inside + "</PatientType></PatientTypes>";
}

XmlNode typeElement(const Catalogue &catalogue, int i)
{
    // The index has to count as the catalogue's own does. patientTypesByPosition writes type 499
    // through the catalogue and finds it here at 499, although a comment stands before the first
    // type.
    return catalogue.document().documentNode().childByName("PatientTypes").child(i);
}

// The rows the summary hands out, one line each.
struct Rows : SummaryReader
{
    // Rows pile up in the order of the calls and are not cleared between two readings, so a test
    // can also check that several failed readings together handed out nothing.
    QStringList lines;
    void patientType(const QVariant &name, qint64 documents) override
    {
        // A null name is a type without the attribute. It is spelled out so that it cannot be
        // mistaken for an empty name.
        lines << QStringLiteral("type %1 %2").arg(name.isNull() ? QStringLiteral("(none)") : name.toString()).arg(documents);
    }
    void section(DocumentSection section, int documents) override
    {
        // The depth of the leading blanks shows the level: none for a type, one for a section, two
        // for a document.
        lines << (section == DocumentSection::OneTime ? QStringLiteral(" new %1") : QStringLiteral(" existing %1")).arg(documents);
    }
    void document(QVariant name, QVariant pages) override
    {
        // Null pages mean the attribute is absent and read "(none)"; an empty attribute leaves
        // nothing after the blank, as in "  f ". Both texts go into one arg call, so a percent
        // sign in a name is not taken for a placeholder.
        lines << QStringLiteral("  %1 %2").arg(name.toString(), pages.isNull() ? QStringLiteral("(none)") : pages.toString());
    }
};

template<typename Fn>
ErrorKind kindOf(Fn &&fn)
{
    // Only AppException is turned into a kind. Another exception passes through and fails the test
    // by itself.
    try {
        fn();
    } catch (const AppException &e) {
        return e.kind();
    }
    // Reached when nothing was thrown. The value matches no kind the tests expect, so a missing
    // exception shows up as a failed comparison.
    return ErrorKind(-1);
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot that shares its name. Every test builds
// its own Catalogue, so none depends on what an earlier one loaded or wrote.
class TestCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readRules_data();
    void readRules();
    void absentOneTimeSectionIsCreated();
    void writeBack_data();
    void writeBack();
    void monthlyDocuments_data();
    void monthlyDocuments();
    void summary_data();
    void summary();
    void summaryFailures_data();
    void summaryFailures();
    void patientTypesByPosition();
    void withoutCatalogue();
    void noPatientTypesIsRefused_data();
    void noPatientTypesIsRefused();
};

void TestCatalogue::readRules_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("newPatients");
    // The period travels through the table as an int and is compared as one; the order of the
    // columns is the order of the values in each row below.
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("recurring");
    QTest::addColumn<QString>("existingPatients");

    // One one-time section and no recurring one, which is why the rows built with it expect false
    // and an empty count at the end.
    const auto oneTime = [](const QByteArray &attributes) {
        return oneType("<OneTimeDocuments " + attributes + "><D Name=\"a\" Pages=\"3\"/></OneTimeDocuments>");
    };
    // Hiding touches the count alone: the 9 in the file gives way to 1, while the period is still
    // read as Week.
    QTest::newRow("Display False hides, count becomes 1")
        << oneTime("Display=\"False\" PatientCount=\"9\" Period=\"Week\"") << false << "1" << int(Period::Week) << false << "";
    // The word is matched whatever its case, and an absent Period reads as None.
    QTest::newRow("Display false") << oneTime("Display=\"false\" PatientCount=\"9\"") << false << "1" << int(Period::None) << false << "";
    // There is no PatientCount here at all, so the 1 has to be created rather than replaced.
    QTest::newRow("Display FALSE") << oneTime("Display=\"FALSE\"") << false << "1" << int(Period::None) << false << "";
    // Only the word False hides the count. Other ways of saying no leave it shown, with the 9 from
    // the file.
    QTest::newRow("Display No shows") << oneTime("Display=\"No\" PatientCount=\"9\"") << true << "9" << int(Period::None) << false << "";
    QTest::newRow("Display 0 shows") << oneTime("Display=\"0\" PatientCount=\"9\"") << true << "9" << int(Period::None) << false << "";
    // The value is compared untrimmed, so one trailing blank is enough to make it a different
    // word.
    QTest::newRow("Display False with a blank shows")
        << oneTime("Display=\"False \" PatientCount=\"9\"") << true << "9" << int(Period::None) << false << "";
    QTest::newRow("count absent") << oneTime("Period=\"Day\"") << true << "" << int(Period::Day) << false << "";
    // Reading neither parses nor trims the count: the page gets the text as the file has it,
    // letters and blanks included.
    QTest::newRow("count kept as text") << oneTime("PatientCount=\" abc \" Period=\"Month\"") << true << " abc " << int(Period::Month)
                                        << false << "";
    // Unlike Display, Period is matched by exact case; "month" is not an error but counts as no
    // period.
    QTest::newRow("period in lower case is none") << oneTime("Period=\"month\"") << true << "" << int(Period::None) << false << "";
    QTest::newRow("recurring section")
        << oneType("<OneTimeDocuments PatientCount=\"2\"/><RecurringDocuments PatientCount=\"12\"><D/></RecurringDocuments>")
        << true << "2" << int(Period::None) << true << "12";
    // The presence of the section makes the type recurring, not a count or a document inside it.
    QTest::newRow("recurring section without a count")
        << oneType("<OneTimeDocuments/><RecurringDocuments/>") << true << "" << int(Period::None) << true << "";
}

void TestCatalogue::readRules()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, shown);
    QFETCH(QString, newPatients);
    QFETCH(int, period);
    QFETCH(bool, recurring);
    QFETCH(QString, existingPatients);

    Catalogue catalogue;
    catalogue.loadFromData(xml);
    // This call must come before the look at the tree below, because reading a page can itself
    // change the document in memory.
    const PatientTypePage page = catalogue.readPatientType(0);
    QCOMPARE(page.newPatientsShown, shown);
    QCOMPARE(page.newPatients, newPatients);
    QCOMPARE(int(page.period), period);
    QCOMPARE(page.hasRecurring, recurring);
    QCOMPARE(page.existingPatients, existingPatients);
    // A hidden count is set to one patient in memory as well.
    const XmlNode oneTime = typeElement(catalogue, 0).findChild("OneTimeDocuments");
    // For a shown count the tree is not checked here, only the page.
    if (!shown)
        QCOMPARE(oneTime.attributeText("PatientCount"), QStringLiteral("1"));
}

void TestCatalogue::absentOneTimeSectionIsCreated()
{
    Catalogue catalogue;
    // The file has no one-time section, and its second recurring document has no Pages.
    catalogue.loadFromData(oneType(R"(<RecurringDocuments PatientCount="6"><D Name="Log" Pages="4"/><D Name="Visit"/></RecurringDocuments>)"));
    const PatientTypePage page = catalogue.readPatientType(0);
    QVERIFY(page.oneTime.isEmpty());
    QCOMPARE(page.recurring.size(), 2);
    // Name and pages are variants so that an absent attribute can be null. A present one stays
    // text: "4" is not turned into a number.
    QCOMPARE(page.recurring[0].name, QVariant(QStringLiteral("Log")));
    QCOMPARE(page.recurring[0].pages, QVariant(QStringLiteral("4")));
    QVERIFY(page.recurring[1].pages.isNull());
    const XmlNode oneTime = typeElement(catalogue, 0).findChild("OneTimeDocuments");
    // Nothing but readPatientType can have added the section, since the loaded text has none. It
    // is added empty, so the page lists no one-time documents.
    QVERIFY(!oneTime.isNull());
    QCOMPARE(oneTime.childCount(), 0);
}

void TestCatalogue::writeBack_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("period");
    // One entry for each one-time document, in document order. A null entry stands for a count
    // left empty.
    QTest::addColumn<QVariantList>("pages");
    // What the type holds afterwards: its attributes, then each section's attributes and
    // each document's Pages ("-" when absent).
    QTest::addColumn<QString>("after");

    // The third document starts without Pages, so the rows can tell creating the attribute from
    // changing it. The 4 patients and Week are there to be overwritten by 7 and the row's period.
    const QByteArray three = R"(<OneTimeDocuments PatientCount="4" Period="Week"><D Pages="3"/><D Pages="2"/><D/></OneTimeDocuments>)";
    const QByteArray recurring = R"(<RecurringDocuments PatientCount="1"><D Pages="8"/></RecurringDocuments>)";
    QTest::newRow("third count typed, others kept")
        << oneType(three) << int(Period::Month) << QVariantList{qint64(3), qint64(2), qint64(5)}
        << "DocumentCount=40 | PatientCount=7 Period=Month | 3 2 5";
    // A null entry takes the attribute away instead of writing an empty one, and adds none where
    // there was none.
    QTest::newRow("count cleared removes Pages, absent stays absent")
        << oneType(three) << int(Period::Week) << QVariantList{QVariant(), qint64(2), QVariant()}
        << "DocumentCount=40 | PatientCount=7 Period=Week | - 2 -";
    // None is no value to store: Week stays, although the patient count beside it is still
    // written.
    QTest::newRow("no period chosen keeps the type's")
        << oneType(three) << int(Period::None) << QVariantList{qint64(3), qint64(2), QVariant()}
        << "DocumentCount=40 | PatientCount=7 Period=Week | 3 2 -";
    // Entries are matched from the front. With one entry for three documents, the first becomes 9
    // and the others keep 2 and nothing.
    QTest::newRow("fewer rows than documents keep theirs")
        << oneType(three) << int(Period::Day) << QVariantList{qint64(9)} << "DocumentCount=40 | PatientCount=7 Period=Day | 9 2 -";
    // The new section has no documents, hence the empty part between two separators. The recurring
    // section gets its count but no Period, though Month was chosen.
    QTest::newRow("absent one-time section is created")
        << oneType(recurring) << int(Period::Month) << QVariantList{}
        << "DocumentCount=40 | PatientCount=7 Period=Month |  | PatientCount=11 | 1";
    QTest::newRow("recurring section written")
        << oneType(three + recurring) << int(Period::Month) << QVariantList{qint64(3), qint64(2), QVariant()}
        << "DocumentCount=40 | PatientCount=7 Period=Month | 3 2 - | PatientCount=11 | 1";
}

void TestCatalogue::writeBack()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, period);
    QFETCH(QVariantList, pages);
    QFETCH(QString, after);

    Catalogue catalogue;
    catalogue.loadFromData(xml);
    PatientTypeEntries entries;
    entries.monthlyTotal = 40;
    entries.newPatients = QStringLiteral("7");
    entries.period = Period(period);
    entries.oneTimePages = pages;
    // Set in every row, also where the type has no recurring section. The expected texts of those
    // rows end after the one-time counts, so writing must not create that section.
    entries.existingPatients = QStringLiteral("11");
    entries.recurringPages = {qint64(1)};
    catalogue.writePatientType(0, entries);

    const XmlNode type = typeElement(catalogue, 0);
    QStringList parts{QStringLiteral("DocumentCount=") + type.attributeText("DocumentCount")};
    // The sections are visited in this fixed order, not in the order of the document, so the text
    // says nothing about where a created section was placed.
    for (const char *name : {"OneTimeDocuments", "RecurringDocuments"}) {
        const XmlNode section = type.findChild(name);
        if (section.isNull())
            continue;
        QStringList attributes;
        for (const char *attribute : {"PatientCount", "Period"}) {
            // An absent attribute is left out of the text, so a Period wrongly written to a
            // recurring section would show.
            if (section.hasAttribute(attribute))
                attributes << QString::fromLatin1(attribute) + u'=' + section.attributeText(attribute);
        }
        QStringList counts;
        for (XmlNode d = section.firstChild(); !d.isNull(); d = d.nextSibling())
            counts << (d.hasAttribute("Pages") ? d.attributeText("Pages") : QStringLiteral("-"));
        parts << attributes.join(u' ') << counts.join(u' ');
    }
    // Trimming affects only the ends of the whole text; an empty part in the middle remains
    // visible.
    QCOMPARE(parts.join(QStringLiteral(" | ")).trimmed(), after);
}

void TestCatalogue::monthlyDocuments_data()
{
    QTest::addColumn<qint64>("newPatients");
    QTest::addColumn<qint64>("oneTimePages");
    QTest::addColumn<int>("period");
    QTest::addColumn<qint64>("existingPatients");
    QTest::addColumn<qint64>("recurringPages");
    QTest::addColumn<qint64>("total");

    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    constexpr qint64 Min = std::numeric_limits<qint64>::min();
    const int month = int(Period::Month), week = int(Period::Week), day = int(Period::Day), none = int(Period::None);
    QTest::newRow("4 x 5 + 10 x 2") << qint64(4) << qint64(5) << month << qint64(10) << qint64(2) << qint64(40);
    // 2 x 3 x 52 / 12 is exactly 26, and the existing patients add 1 x 1.
    QTest::newRow("week: 52/12 weeks a month") << qint64(2) << qint64(3) << week << qint64(1) << qint64(1) << qint64(27);
    // 2 x 3 x 365 / 12 is 182.5; with 1 added the sum is 183.5, which rounds to 184.
    QTest::newRow("day: 365/12 days, half rounds up") << qint64(2) << qint64(3) << day << qint64(1) << qint64(1) << qint64(184);
    QTest::newRow("week: 60.67 rounds to 61") << qint64(2) << qint64(7) << week << qint64(0) << qint64(0) << qint64(61);
    // Without a period the 5 x 5 is dropped and only 3 x 2 remains.
    QTest::newRow("no period: no new patients") << qint64(5) << qint64(5) << none << qint64(3) << qint64(2) << qint64(6);
    QTest::newRow("negative pages") << qint64(1) << qint64(-2) << month << qint64(0) << qint64(0) << qint64(-2);
    // -6 x 365 / 12 is -182.5. Rounding halves upwards would give -182, so the sign matters.
    QTest::newRow("negative half rounds away from zero") << qint64(-6) << qint64(1) << day << qint64(0) << qint64(0) << qint64(-183);
    // -5 x 52 / 12 is about -21.67; cutting off the fraction would give -21.
    QTest::newRow("negative rounds to the nearest") << qint64(-5) << qint64(1) << week << qint64(0) << qint64(0) << qint64(-22);
    // 182.5 - 183: rounded once, not term by term.
    QTest::newRow("a half across the sign of the terms") << qint64(6) << qint64(1) << day << qint64(-1) << qint64(183) << qint64(-1);
    // The product is 2^62 - 2^32 + 1. It fits in 64 bits but has more digits than a double can
    // hold, so the calculation has to stay in integers to give the final 1.
    QTest::newRow("largest 32-bit counts squared") << qint64(2147483647) << qint64(2147483647) << month << qint64(0) << qint64(0)
                                                   << qint64(4611686014132420609LL);
    // The product is already about 1.8 x 10^19 before the factor for days, above the largest
    // 64-bit value of about 9.2 x 10^18. The result stops at the limit.
    QTest::newRow("beyond 64 bits up") << qint64(2147483647) << qint64(4294967294LL * 2) << day << qint64(0) << qint64(0) << Max;
    QTest::newRow("beyond 64 bits down") << qint64(-2147483648LL) << qint64(4294967294LL * 2) << month << qint64(0) << qint64(0) << Min;
    // 2^32 x 2^32 is 2^64, which would wrap round to 0 in 64-bit arithmetic and look like a valid
    // total.
    QTest::newRow("existing term beyond 64 bits")
        << qint64(0) << qint64(0) << month << qint64(4294967296LL) << qint64(4294967296LL) << Max;
    // 2^63 - 2^62: a term beyond the range, brought back by the other.
    QTest::newRow("a term beyond 64 bits brought back")
        << qint64(4294967296LL) << qint64(2147483648LL) << month << qint64(-2147483648LL) << qint64(2147483648LL)
        << qint64(4611686018427387904LL);
}

void TestCatalogue::monthlyDocuments()
{
    QFETCH(qint64, newPatients);
    QFETCH(qint64, oneTimePages);
    QFETCH(int, period);
    QFETCH(qint64, existingPatients);
    QFETCH(qint64, recurringPages);
    QFETCH(qint64, total);
    // The leading colons are needed: inside the class the plain name means this test slot, which
    // hides the function under test. The limits apply to the sum, not to each term. Were 2^63
    // first cut to 2^63 - 1, the last row would come out one too low.
    QCOMPARE(::monthlyDocuments(newPatients, oneTimePages, Period(period), existingPatients, recurringPages), total);
}

void TestCatalogue::summary_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("rows");
    // The grand total is text because it can be larger than any 64-bit integer, as two rows below
    // show.
    QTest::addColumn<QString>("total");

    // The comment and the blanks between the documents are not counted, so the section has 2. The
    // 120 is the stored count, not a sum of the pages, and "007" keeps its zeros.
    QTest::newRow("one type, both sections")
        << oneType(R"(<OneTimeDocuments><D Name="Intake" Pages="3"/> <!-- a note --> <D Name="Leaflet"/></OneTimeDocuments>
                      <RecurringDocuments><D Name="Log" Pages="007"/></RecurringDocuments>)",
                   R"(Name="Cardiac" DocumentCount="120")")
        << QStringList{"type Cardiac 120", " new 2", "  Intake 3", "  Leaflet (none)", " existing 1", "  Log 007"} << "120";
    // Blanks around the stored count are accepted. A section that is absent gives no row at all.
    QTest::newRow("recurring only, no name, spaced count")
        << oneType(R"(<RecurringDocuments><D Name="Log" Pages="4"/></RecurringDocuments>)", R"(DocumentCount=" 35 ")")
        << QStringList{"type (none) 35", " existing 1", "  Log 4"} << "35";
    // Short counts are shared between the documents that have them: each still reads as its own.
    QTest::newRow("counts repeated, long, empty and absent")
        << oneType(R"(<OneTimeDocuments><D Name="a" Pages="3"/><D Name="b" Pages="03"/><D Name="c" Pages="3"/>
                      <D Name="d" Pages="1234567"/><D Name="e" Pages="12345678"/><D Name="f" Pages=""/><D Name="g"/>
                      <D Name="h" Pages="1"/><D Name="i" Pages="1234567"/></OneTimeDocuments>)",
                   R"(Name="Mixed" DocumentCount="1")")
        << QStringList{"type Mixed 1", " new 9", "  a 3", "  b 03", "  c 3", "  d 1234567", "  e 12345678", "  f ", "  g (none)",
                       "  h 1", "  i 1234567"}
        << "1";
    // A section that is present but empty still gives its row, with 0, and "-0" reads as plain 0.
    QTest::newRow("empty one-time section")
        << oneType("<OneTimeDocuments/>", R"(Name="Walk-in" DocumentCount="-0")") << QStringList{"type Walk-in 0", " new 0"} << "0";
    // A leading plus sign is accepted. Twice 9223372036854775807 is 18446744073709551614, and the
    // -3 brings it to the expected total, so the sum must neither wrap nor stop at a limit.
    QTest::newRow("grand total beyond 64 bits")
        << QByteArray(R"(<PatientTypes><T Name="A" DocumentCount="9223372036854775807"/><T Name="B" DocumentCount="+9223372036854775807"/>
                         <T Name="C" DocumentCount="-3"/></PatientTypes>)")
        << QStringList{"type A 9223372036854775807", "type B 9223372036854775807", "type C -3"} << "18446744073709551611";
    // The two smallest values add up to -2^64, and the 1 is then added exactly.
    QTest::newRow("grand total below 64 bits")
        << QByteArray(R"(<PatientTypes><T DocumentCount="-9223372036854775808"/><T DocumentCount="-9223372036854775808"/>
                         <T DocumentCount="1"/></PatientTypes>)")
        << QStringList{"type (none) -9223372036854775808", "type (none) -9223372036854775808", "type (none) 1"}
        << "-18446744073709551615";
}

void TestCatalogue::summary()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    Catalogue catalogue;
    catalogue.loadFromData(xml);
    Rows reader;
    // The call fills the reader as it goes and returns the total, so the rows can only be compared
    // after it.
    QCOMPARE(catalogue.readSummary(reader), total);
    QCOMPARE(reader.lines, rows);
}

void TestCatalogue::summaryFailures_data()
{
    // A null array means that the attribute is left out, an empty one that it is there without a
    // value. The two fail with different kinds.
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("absent") << QByteArray() << ErrorKind::MissingAttribute
                            << "The patient type \"Cardiac\" has no monthly document count.";
    QTest::newRow("not whole") << QByteArray("12.5") << ErrorKind::BadNumber
                               << "The monthly document count \"12.5\" of the patient type \"Cardiac\" is not a whole number.";
    QTest::newRow("hexadecimal") << QByteArray("$10") << ErrorKind::BadNumber
                                 << "The monthly document count \"$10\" of the patient type \"Cardiac\" is not a whole number.";
    // One more than the largest 64-bit value. A single count out of range is refused, whereas the
    // grand total may go beyond it.
    QTest::newRow("beyond 64 bits") << QByteArray("9223372036854775808") << ErrorKind::BadNumber
                                    << "The monthly document count \"9223372036854775808\" of the patient type \"Cardiac\" is not a whole number.";
    QTest::newRow("empty") << QByteArray("") << ErrorKind::BadNumber
                           << "The monthly document count \"\" of the patient type \"Cardiac\" is not a whole number.";
}

void TestCatalogue::summaryFailures()
{
    QFETCH(QByteArray, count);
    QFETCH(ErrorKind, kind);
    QFETCH(QString, message);
    Catalogue catalogue;
    // The test is for null, not for empty: an empty count must still write DocumentCount="" into
    // the file.
    const QByteArray attributes = count.isNull() ? QByteArray() : " DocumentCount=\"" + count + "\"";
    // The failing type stands between two good ones, so the rows show both that reading got as far
    // as the first and that it never reached the last.
    catalogue.loadFromData("<PatientTypes><T Name=\"First\" DocumentCount=\"5\"/><T Name=\"Cardiac\"" + attributes
                           + "/><T Name=\"Last\" DocumentCount=\"1\"/></PatientTypes>");
    Rows reader;
    try {
        catalogue.readSummary(reader);
        // Reached only if nothing was thrown; without it a reading that succeeds would skip the
        // checks below.
        QFAIL("the summary was read");
    } catch (const AppException &e) {
        QCOMPARE(e.kind(), kind);
        QCOMPARE(e.message(), message);
    }
    // The rows before the failing type have been handed out.
    QCOMPARE(reader.lines, QStringList{"type First 5"});
}

void TestCatalogue::patientTypesByPosition()
{
    QByteArray xml = "<PatientTypes>\n  <!-- the types -->\n";
    // The element names run through T0, T1 and T2, so a type is recognised by its place and not by
    // its name. Each patient count equals the type's index, which lets a wrong position show
    // itself.
    for (int i = 0; i < 500; ++i)
        xml += "  <T" + QByteArray::number(i % 3) + " Name=\"type " + QByteArray::number(i) + "\"><OneTimeDocuments PatientCount=\""
               + QByteArray::number(i) + "\"/></T" + QByteArray::number(i % 3) + ">\n";
    xml += "</PatientTypes>";
    Catalogue catalogue;
    catalogue.loadFromData(xml);
    QCOMPARE(catalogue.patientTypeCount(), 500);
    // The first two, one in the middle and the last, where a position off by one would be noticed.
    for (int i : {0, 1, 250, 499}) {
        QCOMPARE(catalogue.patientTypeName(i), QVariant(QStringLiteral("type %1").arg(i)));
        QCOMPARE(catalogue.readPatientType(i).newPatients, QString::number(i));
    }
    // The page of one type changes nothing of the others' places.
    PatientTypeEntries entries;
    entries.monthlyTotal = 8;
    // Only the monthly total was filled in; the other entries keep their defaults.
    catalogue.writePatientType(499, entries);
    QCOMPARE(typeElement(catalogue, 499).attributeText("DocumentCount"), QStringLiteral("8"));
    // 500 is the first position past the end. Both ends of the range are refused with the same
    // kind, for reading as for writing.
    QCOMPARE(kindOf([&] { catalogue.readPatientType(500); }), ErrorKind::IndexOutOfRange);
    QCOMPARE(kindOf([&] { catalogue.writePatientType(-1, entries); }), ErrorKind::IndexOutOfRange);

    // A second load replaces the types.
    catalogue.loadFromData(oneType("<OneTimeDocuments/>"));
    QCOMPARE(catalogue.patientTypeCount(), 1);
    QCOMPARE(catalogue.patientTypeName(0), QVariant(QStringLiteral("Cardiac")));
}

void TestCatalogue::withoutCatalogue()
{
    Catalogue catalogue;
    // A new catalogue is inactive until a load succeeds. Counting its types is allowed and gives
    // 0, while reading a page or the summary throws.
    QVERIFY(!catalogue.isActive());
    QCOMPARE(catalogue.patientTypeCount(), 0);
    Rows reader;
    QVERIFY_THROWS_EXCEPTION(AppException, catalogue.readPatientType(0));
    QVERIFY_THROWS_EXCEPTION(AppException, catalogue.readSummary(reader));

    // A document of another root loads, but holds no patient types: every step fails.
    QVERIFY_THROWS_EXCEPTION(AppException, catalogue.loadFromData("<Patients><T Name=\"a\"/></Patients>"));
    // The load threw because of the root element, and nothing of the document remains to be
    // counted.
    QCOMPARE(catalogue.patientTypeCount(), 0);
    QVERIFY_THROWS_EXCEPTION(AppException, catalogue.writePatientType(0, {}));
    QVERIFY_THROWS_EXCEPTION(AppException, catalogue.readSummary(reader));
    // The same reader served both failed summaries, so neither handed out a row before it threw.
    QVERIFY(reader.lines.isEmpty());
}

void TestCatalogue::noPatientTypesIsRefused_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("empty element") << QByteArray("<?xml version=\"1.0\"?>\n<PatientTypes/>");
    // Markup inside a comment or an instruction is not an element: both hold a T here, and neither
    // counts as a patient type.
    QTest::newRow("comments, text and instructions only")
        << QByteArray("<PatientTypes>\n  <!-- <T Name=\"a\"/> -->\n  text <?pi <T/>?>\n</PatientTypes>");
}

// The load says so, and the catalogue is left as without a file: every later step fails
// for want of a document.
void TestCatalogue::noPatientTypesIsRefused()
{
    QFETCH(QByteArray, xml);
    Catalogue catalogue;
    try {
        // The second argument only names the source for the message; the bytes still come from the
        // first.
        catalogue.loadFromData(xml, QStringLiteral("Documents.xml"));
        QFAIL("a catalogue without patient types was loaded");
    } catch (const AppException &e) {
        QCOMPARE(e.kind(), ErrorKind::NoPatientTypes);
        QCOMPARE(e.message(), QStringLiteral("Cannot load the XML document \"Documents.xml\".\nThe catalogue holds no patient types"));
    }
    // The failed load must not leave the parsed document behind as an active one without types.
    QVERIFY(!catalogue.isActive());
    QCOMPARE(catalogue.patientTypeCount(), 0);
    Rows reader;
    try {
        catalogue.readSummary(reader);
        QFAIL("the summary was read");
    } catch (const AppException &e) {
        // The kind differs from that of the load: the summary reports that there is no document,
        // not that its types are missing.
        QCOMPARE(e.kind(), ErrorKind::NoActiveDocument);
    }
}

// The macro supplies main and runs the tests under the program's own Application. The moc output
// is included after it because the Q_OBJECT class is defined in a source file and not in a header.
QVCALC_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
