// SPDX-License-Identifier: GPL-3.0-or-later
// The month's entries apart from the window: the file written and read back, every kind of
// damaged file refused, and entries put back onto a catalogue that has changed since.
#include "core/Catalogue.h"
#include "core/EntriesFile.h"
#include "core/Errors.h"
#include "core/XmlDocument.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Runs fn and returns the error it raised; fails the test when it raised none.
template<typename Fn>
AppException errorOf(Fn &&fn)
{
    // Only an AppException is caught. An exception of another type leaves the helper and ends the
    // test that called it.
    try {
        fn();
    } catch (const AppException &e) {
        return e;
    }
    // With nothing raised the caller still gets an error to look at. Its kind and its text match
    // none of those the tests expect, so the caller's next check fails and prints "(no error)".
    return AppException(ErrorKind::Other, QStringLiteral("(no error)"));
}

// Two patient types made to be hard to write down: the first has a recurring part and awkward
// document names, the second has no documents and a count that is no number. Nothing here may be
// changed or tidied on the way through the file.
MonthEntries sample()
{
    MonthEntries e;
    PatientTypeEntry a;
    a.name = QStringLiteral("Respiratory Patients");
    a.newPatients = QStringLiteral("12");
    a.period = Period::Week;
    // The texts are chosen for what a file format may lose: a name that looks like a formula,
    // pages that are null rather than zero, markup characters with a tab, a line break and
    // trailing spaces, pages whose leading zeros matter, and an empty name.
    a.oneTime = {{QStringLiteral("Intake"), QStringLiteral("3")},
                 {QStringLiteral("=SUM(A1:A9)"), QVariant()},
                 {QStringLiteral("Quote \" < & > ' tab\there\nnew line  "), QStringLiteral("007")},
                 {QString(), QStringLiteral("0")}};
    a.hasRecurring = true;
    // A recurring part with an empty patient count. A file whose count attribute is missing is
    // refused, so the writer has to put the attribute down even when it has no text.
    a.existingPatients = QString();
    // Two documents of one name with different pages: both must come back, in this order.
    a.recurring = {{QStringLiteral("Log"), QStringLiteral("1")}, {QStringLiteral("Log"), QStringLiteral("2")}};
    PatientTypeEntry b;
    b.name = QStringLiteral("  Soins à domicile — 家庭 😀 ");
    b.newPatients = QStringLiteral("abc");
    b.period = Period::None;
    e.patientTypes = {a, b};
    // An index into patientTypes, so the second type is the one shown; -1 stands for none.
    e.shownType = 1;
    return e;
}

// The catalogue that applyMatchesByName starts from. It has a document without pages, two
// recurring documents of the same name and, in its last type, no recurring part. Entries are
// written to it by position, so the order of types and documents here matters to that test.
const QByteArray Clinic = R"(<PatientTypes>
  <PatientType Name="Respiratory Patients" DocumentCount="0">
    <OneTimeDocuments PatientCount="4" Period="Month">
      <Document Name="Intake" Pages="3"/>
      <Document Name="Consent" Pages="2"/>
      <Document Name="Leaflet"/>
    </OneTimeDocuments>
    <RecurringDocuments PatientCount="10">
      <Document Name="Log" Pages="1"/>
      <Document Name="Log" Pages="1"/>
    </RecurringDocuments>
  </PatientType>
  <PatientType Name="Home Care Patients">
    <OneTimeDocuments Display="FALSE" Period="Week">
      <Document Name="Assessment" Pages="5"/>
    </OneTimeDocuments>
    <RecurringDocuments PatientCount="3">
      <Document Name="Visit record" Pages="2"/>
    </RecurringDocuments>
  </PatientType>
  <PatientType Name="Day Surgery Patients">
    <OneTimeDocuments PatientCount="7">
      <Document Name="Checklist" Pages="2"/>
    </OneTimeDocuments>
  </PatientType>
</PatientTypes>)";

// The text of one patient type's page, for comparing in one line.
QString pageText(const Catalogue &catalogue, int i)
{
    // Peeking creates no missing sections, so comparing a page leaves the catalogue as it was.
    const PatientTypePage page = catalogue.peekPatientType(i);
    // Documents come out as name=pages in catalogue order, with "-" for null pages, so that a
    // document without pages differs from one with zero.
    const auto docs = [](const QList<CatalogueDocument> &list) {
        QStringList out;
        for (const CatalogueDocument &d : list)
            out << d.name.toString() + u'=' + (d.pages.isNull() ? QStringLiteral("-") : d.pages.toString());
        return out.join(u',');
    };
    // Indexed by the value of Period, so the names must stand in the order of that enumeration.
    const char *periods[] = {"None", "Day", "Week", "Month"};
    QString text = page.newPatients + u' ' + QLatin1StringView(periods[int(page.period)]) + u' ' + docs(page.oneTime);
    // The bar appears only when the type has a recurring part, which keeps a missing part apart
    // from an empty one. A full line reads "9 Day Consent=6,Intake form=3,Leaflet=7 | 40 Log=8".
    if (page.hasRecurring)
        text += QStringLiteral(" | ") + page.existingPatients + u' ' + docs(page.recurring);
    return text;
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data supplies
// the rows for the test of the same name, which then runs once per row.
class TestEntriesFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void refused_data();
    void refused();
    void fileErrors();
    void collectReadsWithoutChanging();
    void applyMatchesByName();
    void applyComputesEveryMonthlyCount_data();
    void applyComputesEveryMonthlyCount();
};

void TestEntriesFile::roundTrip()
{
    const MonthEntries entries = sample();
    // In memory first, so that a fault in the XML shows up apart from one in the file handling.
    // The second argument is the name that error messages give the source.
    QCOMPARE(EntriesFile::fromXml(EntriesFile::toXml(entries), QStringLiteral("memory")), entries);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Entries 2026-12.qventries"));
    EntriesFile::write(path, entries);
    QCOMPARE(EntriesFile::read(path), entries);
    // Written again over itself, the file is whole and holds the new entries.
    MonthEntries next = entries;
    next.patientTypes[0].newPatients = QStringLiteral("13");
    next.shownType = -1;
    EntriesFile::write(path, next);
    QCOMPARE(EntriesFile::read(path), next);
    // Writing twice leaves one file in the folder, with no visible temporary or backup file next
    // to it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Entries 2026-12.qventries")});
}

// Each row pairs damaged bytes with a part of the message they must give. Most rows damage one
// thing in an otherwise well-formed file, so that the check meant is the one that answers.
void TestEntriesFile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray head = "<DocumentCalculatorEntries version=\"1\">";
    const QByteArray tail = "</DocumentCalculatorEntries>";
    const QByteArray type = "<PatientType name=\"A\"><NewPatients count=\"1\" period=\"Day\"><Document name=\"x\" pages=\"2\"/></NewPatients></PatientType>";
    QTest::newRow("empty") << QByteArray() << "No document element";
    QTest::newRow("not xml") << QByteArray("Name,Count\nIntake,3\n") << "not an entries file";
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first of them.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "not an entries file";
    // The opening tag takes 39 bytes, so 60 bytes end right after the type's name attribute,
    // inside a tag that is never closed.
    QTest::newRow("cut short") << (head + type).left(60) << "not an entries file";
    // Well-formed XML with another root element gets a different message from text that is no XML.
    QTest::newRow("a catalogue") << QByteArray("<PatientTypes><PatientType Name=\"A\"/></PatientTypes>") << "does not hold the entries";
    QTest::newRow("no version") << QByteArray("<DocumentCalculatorEntries>" + type + tail) << "does not hold the entries";
    QTest::newRow("version not a number") << QByteArray("<DocumentCalculatorEntries version=\"one\">" + tail) << "version is not a number";
    QTest::newRow("later version") << QByteArray("<DocumentCalculatorEntries version=\"2\">" + tail) << "later version";
    QTest::newRow("unknown element") << QByteArray(head + "<Patient name=\"A\"/>" + tail) << "something other than patient types";
    QTest::newRow("type without name") << QByteArray(head + "<PatientType><NewPatients count=\"1\"/></PatientType>" + tail) << "has no name";
    QTest::newRow("no new-patient section") << QByteArray(head + "<PatientType name=\"A\"/>" + tail) << "no new-patient section";
    QTest::newRow("section twice") << QByteArray(head + "<PatientType name=\"A\"><NewPatients count=\"1\"/><NewPatients count=\"2\"/></PatientType>" + tail) << "repeated section";
    QTest::newRow("unknown section") << QByteArray(head + "<PatientType name=\"A\"><NewPatients count=\"1\"/><Other/></PatientType>" + tail) << "unknown or repeated section";
    // A missing count is refused, while an empty one is an entry left blank and is read back, as
    // the round trip shows.
    QTest::newRow("count missing") << QByteArray(head + "<PatientType name=\"A\"><NewPatients/></PatientType>" + tail) << "patient count is missing";
    QTest::newRow("existing count missing") << QByteArray(head + "<PatientType name=\"A\"><NewPatients count=\"1\"/><ExistingPatients/></PatientType>" + tail) << "patient count is missing";
    // Period names are matched with their case: "month" is not "Month".
    QTest::newRow("bad period") << QByteArray(head + "<PatientType name=\"A\"><NewPatients count=\"1\" period=\"month\"/></PatientType>" + tail) << "period is none of";
    QTest::newRow("document without name") << QByteArray(head + "<PatientType name=\"A\"><NewPatients count=\"1\"><Document pages=\"1\"/></NewPatients></PatientType>" + tail) << "document has no name";
    QTest::newRow("document with children") << QByteArray(head + "<PatientType name=\"A\"><NewPatients count=\"1\"><Document name=\"x\"><Document name=\"y\"/></Document></NewPatients></PatientType>" + tail) << "other than documents";
    QTest::newRow("other element in a section") << QByteArray(head + "<PatientType name=\"A\"><NewPatients count=\"1\"><Page name=\"x\"/></NewPatients></PatientType>" + tail) << "other than documents";
    QTest::newRow("shown twice") << QByteArray(head + "<PatientType name=\"A\" shown=\"true\"><NewPatients count=\"1\"/></PatientType><PatientType name=\"B\" shown=\"true\"><NewPatients count=\"1\"/></PatientType>" + tail) << "shown more than once";
    QTest::newRow("shown unknown") << QByteArray(head + "<PatientType name=\"A\" shown=\"yes\"><NewPatients count=\"1\"/></PatientType>" + tail) << "in an unknown way";
    // The entity would expand to ten letters only, so the refusal does not depend on how much it
    // expands to.
    QTest::newRow("entity expansion") << QByteArray("<!DOCTYPE DocumentCalculatorEntries [<!ENTITY a \"aaaaaaaaaa\">]>" + head + "<PatientType name=\"&a;\"><NewPatients count=\"1\"/></PatientType>" + tail) << "not an entries file";
    // These two bytes cannot occur in UTF-8, the encoding XML assumes when a file declares none.
    QTest::newRow("bad encoding") << QByteArray(head + "<PatientType name=\"\xff\xfe\"><NewPatients count=\"1\"/></PatientType>" + tail) << "not an entries file";
}

void TestEntriesFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const AppException error = errorOf([&] { EntriesFile::fromXml(bytes, QStringLiteral("March.qventries")); });
    QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    // The message has to name the file as well as the reason, since the user may have chosen the
    // wrong one.
    QVERIFY2(error.message().contains(u"\"March.qventries\""), qPrintable(error.message()));

    // The same bytes in a file: refused as well, without a word of the file lost on disk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("March.qventries"));
    writeFile(path, bytes);
    const AppException fromFile = errorOf([&] { EntriesFile::read(path); });
    QVERIFY2(fromFile.message().contains(reason), qPrintable(fromFile.message()));
    QCOMPARE(readFile(path), bytes);
}

void TestEntriesFile::fileErrors()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.qventries"));
    EntriesFile::write(path, sample());
    const qint64 size = QFileInfo(path).size();
    // The limit is inclusive: a file of exactly that size is read, and a limit one byte lower
    // refuses it.
    QCOMPARE(EntriesFile::read(path, size), sample());
    const AppException large = errorOf([&] { EntriesFile::read(path, size - 1); });
    QCOMPARE(large.kind(), ErrorKind::FileTooLarge);
    QVERIFY2(large.message().contains(u"too large"), qPrintable(large.message()));

    // Reading and writing where the system refuses gives the system's reason.
    const QString missing = dir.filePath(QStringLiteral("none/x.qventries"));
    // The folder "none" does not exist, so reading and writing fail for the same reason, and
    // writing does not create the folder. The text compared is the system's own, in English.
    const AppException unread = errorOf([&] { EntriesFile::read(missing); });
    QCOMPARE(unread.kind(), ErrorKind::FileAccess);
    QVERIFY2(unread.message().contains(u"No such file or directory"), qPrintable(unread.message()));
    const AppException unwritten = errorOf([&] { EntriesFile::write(missing, sample()); });
    QCOMPARE(unwritten.kind(), ErrorKind::FileAccess);
    QVERIFY2(unwritten.message().contains(missing) && unwritten.message().contains(u"No such file or directory"), qPrintable(unwritten.message()));
    // A folder in the file's place stays as it was.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const AppException onFolder = errorOf([&] { EntriesFile::write(dir.filePath(QStringLiteral("folder")), sample()); });
    QCOMPARE(onFolder.kind(), ErrorKind::FileAccess);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    // The failed writes left no visible file behind; the folder itself is not listed among files.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("big.qventries")});
}

void TestEntriesFile::collectReadsWithoutChanging()
{
    Catalogue catalogue;
    // One type has no one-time section at all, the other has a section whose count is hidden.
    // These are the two cases in which reading could be tempted to fill something in.
    catalogue.loadFromData("<PatientTypes><PatientType Name=\"Bare\"/><PatientType Name=\"Hidden\"><OneTimeDocuments Display=\"false\"/></PatientType></PatientTypes>");
    const MonthEntries entries = EntriesFile::collect(catalogue, 1);
    QCOMPARE(entries.shownType, 1);
    QCOMPARE(entries.patientTypes.size(), 2);
    QCOMPARE(entries.patientTypes[0].newPatients, QString());
    // A hidden count stands for one patient, so "1" is collected although the catalogue holds no
    // count. The peek further down still finds it empty.
    QCOMPARE(entries.patientTypes[1].newPatients, QStringLiteral("1"));
    // Nothing was created or set in the catalogue by reading it.
    {
        const PatientTypePage bare = catalogue.peekPatientType(0);
        QVERIFY(bare.oneTime.isEmpty() && !bare.hasRecurring);
        QVERIFY(catalogue.document().documentNode().childByName("PatientTypes").child(0).findChild("OneTimeDocuments").isNull());
        QCOMPARE(catalogue.peekPatientType(1).newPatients, QString());
    }
    // There are only two types, so index 7 names none of them and becomes -1.
    QCOMPARE(EntriesFile::collect(catalogue, 7).shownType, -1);
}

void TestEntriesFile::applyMatchesByName()
{
    // Last month's entries, on last month's catalogue.
    Catalogue before;
    before.loadFromData(Clinic);
    // Pages go to documents by position: Intake 5, Consent 6, Leaflet 7, the first Log 8 and the
    // second Log none.
    PatientTypeEntries respiratory{.newPatients = QStringLiteral("9"),
                                   .period = Period::Day,
                                   .oneTimePages = {5, 6, 7},
                                   .existingPatients = QStringLiteral("40"),
                                   .recurringPages = {8, QVariant()}};
    before.writePatientType(0, respiratory);
    before.writePatientType(2, PatientTypeEntries{.newPatients = QStringLiteral("3"), .period = Period::Week, .oneTimePages = {4}, .existingPatients = {}, .recurringPages = {}});
    // Type 1 was never written to, but its catalogue values are collected too. That is why Home
    // Care Patients is reported missing later.
    const MonthEntries saved = EntriesFile::collect(before, 2);

    // This month's catalogue: the types in another order, a document renamed, a log gone,
    // the recurring part of a type gone, a type gone and a new one.
    Catalogue now;
    now.loadFromData(R"(<PatientTypes>
      <PatientType Name="Day Surgery Patients"><OneTimeDocuments PatientCount="7"><Document Name="Checklist" Pages="2"/></OneTimeDocuments></PatientType>
      <PatientType Name="Wound Patients"><OneTimeDocuments PatientCount="2" Period="Week"><Document Name="Photo" Pages="1"/></OneTimeDocuments></PatientType>
      <PatientType Name="Respiratory Patients">
        <OneTimeDocuments PatientCount="4" Period="Month">
          <Document Name="Consent" Pages="2"/><Document Name="Intake form" Pages="3"/><Document Name="Leaflet" Pages="1"/>
        </OneTimeDocuments>
        <RecurringDocuments PatientCount="10"><Document Name="Log" Pages="1"/></RecurringDocuments>
      </PatientType>
    </PatientTypes>)");
    const AppliedEntries applied = EntriesFile::apply(now, saved);

    QCOMPARE(pageText(now, 0), QStringLiteral("3 Week Checklist=4"));
    QCOMPARE(pageText(now, 1), QStringLiteral("2 Week Photo=1")); // not in the file: as it was
    // Pages follow the names, not the positions. Intake form has no entry and keeps its 3 pages.
    // The first saved Log fills the only Log left, and the second is reported as missing.
    QCOMPARE(pageText(now, 2), QStringLiteral("9 Day Consent=6,Intake form=3,Leaflet=7 | 40 Log=8"));
    // The type shown is found by name too: Day Surgery Patients was at index 2 and is now at 0.
    QCOMPARE(applied.shownType, 0);
    // A missing type is reported once, without its documents; missing documents are named with
    // their type and the section they belonged to.
    QCOMPARE(applied.missing, QStringList({QStringLiteral("\"Intake\", a document for new Respiratory Patients"),
                                           QStringLiteral("\"Log\", a document for existing Respiratory Patients"),
                                           QStringLiteral("the patient type \"Home Care Patients\"")}));
    // 3 a week of 4 pages: 3 × 4 × 52 / 12 = 52; 2 × 1 × 52 / 12 = 8.67; 9 a day of 16
    // pages: 9 × 16 × 365 / 12 = 4380, and 40 × 8.
    QCOMPARE(applied.monthlyTotals, QList<qint64>({52, 9, 4380 + 320}));

    // Applying the same entries again changes nothing more.
    const MonthEntries once = EntriesFile::collect(now, 0);
    const AppliedEntries again = EntriesFile::apply(now, saved);
    QCOMPARE(EntriesFile::collect(now, 0), once);
    QCOMPARE(again.monthlyTotals, applied.monthlyTotals);
}

// The catalogues are applied with no entries, so the totals come from their own values. Each total
// is patients × pages, scaled to a month by the period and rounded.
void TestEntriesFile::applyComputesEveryMonthlyCount_data()
{
    QTest::addColumn<QByteArray>("types");
    QTest::addColumn<QList<qint64>>("totals");
    // A type without a period counts per the period of the type before it (Month at first).
    QTest::newRow("no period at first") << QByteArray("<PatientType Name=\"A\"><OneTimeDocuments PatientCount=\"2\"><D Pages=\"3\"/></OneTimeDocuments></PatientType>")
                                       << QList<qint64>{6};
    // One page a day is 365 / 12 = 30.4, so 30. "wEEK" is not taken as Week, which would give 4;
    // the second type counts as having no period and carries on with Day.
    QTest::newRow("period carried on") << QByteArray("<PatientType Name=\"A\"><OneTimeDocuments PatientCount=\"1\" Period=\"Day\"><D Pages=\"1\"/></OneTimeDocuments></PatientType>"
                                                     "<PatientType Name=\"B\"><OneTimeDocuments PatientCount=\"1\" Period=\"wEEK\"><D Pages=\"1\"/></OneTimeDocuments></PatientType>")
                                       << QList<qint64>{30, 30};
    // The hidden count makes it one patient, not 9: 1 × 3 × 52 / 12 = 13.
    QTest::newRow("hidden count is one") << QByteArray("<PatientType Name=\"A\"><OneTimeDocuments Display=\"False\" PatientCount=\"9\" Period=\"Week\"><D Pages=\"3\"/></OneTimeDocuments></PatientType>")
                                         << QList<qint64>{13};
    // Recurring documents are not scaled by a period: 5 × 2 = 10. Missing pages and pages that are
    // no number add nothing.
    QTest::newRow("no one-time part") << QByteArray("<PatientType Name=\"A\"><RecurringDocuments PatientCount=\"5\"><D Pages=\"2\"/><D/><D Pages=\"x\"/></RecurringDocuments></PatientType>")
                                      << QList<qint64>{10};
}

void TestEntriesFile::applyComputesEveryMonthlyCount()
{
    QFETCH(QByteArray, types);
    QFETCH(QList<qint64>, totals);
    Catalogue catalogue;
    catalogue.loadFromData("<PatientTypes>" + types + "</PatientTypes>");
    // Empty entries match no type, so nothing is shown and nothing is missing, yet the totals are
    // still computed for the types in the catalogue.
    const AppliedEntries applied = EntriesFile::apply(catalogue, MonthEntries{});
    QCOMPARE(applied.monthlyTotals, totals);
    QCOMPARE(applied.shownType, -1);
    QVERIFY(applied.missing.isEmpty());
    // The report reads the same counts.
    struct Counts : SummaryReader {
        QList<qint64> types;
        void patientType(const QVariant &, qint64 documents) override { types << documents; }
        void section(DocumentSection, int) override {}
        void document(QVariant, QVariant) override {}
    } counts;
    // Read after apply, so that the totals returned there and those given to a summary reader
    // cannot drift apart.
    catalogue.readSummary(counts);
    QCOMPARE(counts.types, totals);
}

QVCALC_TEST_MAIN(TestEntriesFile)
#include "tst_entriesfile.moc"
