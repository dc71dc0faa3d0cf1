// SPDX-License-Identifier: GPL-3.0-or-later
// The files written for a spreadsheet, apart from the window: each field as written, the
// report's table, the file kept whole, and the names and folder offered for files.
#include "core/Catalogue.h"
#include "core/CsvWriter.h"
#include "core/Errors.h"
#include "core/FileLocations.h"
#include "core/ReportExport.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The first type's count agrees with its documents: 2 × 3 + 2 × 7 + 4 × 1 = 24, with Note and Odd
// adding nothing. The second has no name and a negative count that no document explains. The
// formula's attribute needs single quotes, because its value contains double ones and a double
// quote after the bracket would end the raw string.
const QByteArray Clinic = R"(<PatientTypes>
  <PatientType Name="Respiratory Patients" DocumentCount="24">
    <OneTimeDocuments PatientCount="2" Period="Month">
      <Document Name='=HYPERLINK("x")' Pages="3"/>
      <Document Name="Consent, signed" Pages="007"/>
    </OneTimeDocuments>
    <RecurringDocuments PatientCount="4">
      <Document Name="Log" Pages="1"/>
      <Document Name="Note"/>
      <Document Name="Odd" Pages="two"/>
    </RecurringDocuments>
  </PatientType>
  <PatientType DocumentCount="-3">
    <OneTimeDocuments/>
  </PatientType>
</PatientTypes>)";

} // namespace

// Qt Test calls initTestCase before all the others, and if it fails they are not run. That matters
// here, since a later test clears the settings and writes to them.
class TestExportFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void field_data();
    void field();
    void rowsAndByteOrderMark();
    void reportTable();
    void failedWriteKeepsTheFile();
    void monthStamp_data();
    void monthStamp();
    void lastFolderIsRemembered();
};

void TestExportFiles::initTestCase()
{
    // The tests' settings are their own, never the user's.
    QSettings settings(QStringLiteral("Quorvex"), QStringLiteral("Document Calculator"));
    // This check has to stand before clear(): on a failure the macro returns, so settings outside
    // the test location are not wiped.
    QVERIFY2(settings.fileName().contains(u".qttest"), qPrintable(settings.fileName()));
    settings.clear();
}

// Three rules meet in these rows: a field is quoted when its content would break the row, text
// that a spreadsheet would read as a formula gets an apostrophe and quotes, and numbers are
// written as plain digits.
void TestExportFiles::field_data()
{
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QVariant(QStringLiteral("Intake form")) << QByteArray("Intake form");
    // Empty text and null both give an empty field without quotes, so the file does not tell them
    // apart.
    QTest::newRow("empty text") << QVariant(QString()) << QByteArray();
    QTest::newRow("null") << QVariant() << QByteArray();
    QTest::newRow("comma") << QVariant(QStringLiteral("a,b")) << QByteArray("\"a,b\"");
    // Inside a quoted field each quote is doubled, so the reader does not take it for the end of
    // the field.
    QTest::newRow("quote") << QVariant(QStringLiteral("say \"hi\"")) << QByteArray("\"say \"\"hi\"\"\"");
    QTest::newRow("line break") << QVariant(QStringLiteral("two\r\nlines")) << QByteArray("\"two\r\nlines\"");
    QTest::newRow("formula") << QVariant(QStringLiteral("=1+2")) << QByteArray("\"'=1+2\"");
    QTest::newRow("plus") << QVariant(QStringLiteral("+44 20")) << QByteArray("\"'+44 20\"");
    // The type of the value decides, not its look: the text "-5" gets the apostrophe, while the
    // number -5 further down is written as it is.
    QTest::newRow("minus text") << QVariant(QStringLiteral("-5")) << QByteArray("\"'-5\"");
    QTest::newRow("at") << QVariant(QStringLiteral("@SUM(A1)")) << QByteArray("\"'@SUM(A1)\"");
    QTest::newRow("tab") << QVariant(QStringLiteral("\t=1")) << QByteArray("\"'\t=1\"");
    QTest::newRow("formula with quotes") << QVariant(QStringLiteral("=A(\"x\")")) << QByteArray("\"'=A(\"\"x\"\")\"");
    // Only the first character makes a formula; an equals sign later in the text needs neither
    // apostrophe nor quotes.
    QTest::newRow("later equals sign") << QVariant(QStringLiteral("a=b")) << QByteArray("a=b");
    QTest::newRow("negative number") << QVariant(qint64(-5)) << QByteArray("-5");
    // The largest 64-bit value must keep all its digits, which it would lose on a detour through a
    // double.
    QTest::newRow("large number") << QVariant(std::numeric_limits<qint64>::max()) << QByteArray("9223372036854775807");
    QTest::newRow("int") << QVariant(1234567) << QByteArray("1234567");
    QTest::newRow("not latin") << QVariant(QStringLiteral("Überweisung 家庭")) << QStringLiteral("Überweisung 家庭").toUtf8();
}

void TestExportFiles::field()
{
    QFETCH(QVariant, cell);
    QFETCH(QByteArray, written);
    QCOMPARE(CsvWriter::field(cell), written);
}

void TestExportFiles::rowsAndByteOrderMark()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CsvWriter csv(&buffer);
        csv.writeRow({QStringLiteral("a"), QVariant(), 3});
        // A row without cells is still a row and gives a bare line break.
        csv.writeRow({});
        csv.writeRow({QStringLiteral("x,y")});
    }
    // The literal is split after the byte order mark because the "a" would otherwise be read as
    // one more digit of the last hex escape. The mark comes once, before the first row, and each
    // row ends in CR LF, the last one too.
    QCOMPARE(buffer.data(), QByteArray("\xEF\xBB\xBF" "a,,3\r\n\r\n\"x,y\"\r\n"));
}

void TestExportFiles::reportTable()
{
    Catalogue catalogue;
    catalogue.loadFromData(Clinic);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ReportExport::write(&buffer, catalogue);
    QVERIFY(buffer.data().startsWith("\xEF\xBB\xBF"));
    // The order list's parts say what they come from; a struck-out count is shown as such,
    // and a type whose total its documents do not give stays whole.
    const QString odd = QStringLiteral("4 existing patients × two (Counted as 0: a count is a whole number from -2147483648 to 2147483647.)");
    // The mark's three bytes are cut off, and the empty string at the end shows that the last row
    // is closed by a line break. Both totals are 21: 24 - 3 in the report, and 6 + 14 + 4 + 0 + 0
    // - 3 in the order list. The last -3 is the part that no document accounts for. Note's absent
    // pages stay blank in the report but count as 0 in the order list.
    QCOMPARE(QString::fromUtf8(buffer.data().mid(3)).split(QStringLiteral("\r\n")),
             QStringList({QStringLiteral("Table,Patient type,Section,Document,Per patient,Per month,Comes from"),
                          QStringLiteral("Report,Total,,,,21,"),
                          QStringLiteral("Report,Respiratory Patients,,,,24,"),
                          QStringLiteral("Report,Respiratory Patients,New patients,\"'=HYPERLINK(\"\"x\"\")\",3,,"),
                          QStringLiteral("Report,Respiratory Patients,New patients,\"Consent, signed\",7,,"),
                          QStringLiteral("Report,Respiratory Patients,Existing patients,Log,1,,"),
                          QStringLiteral("Report,Respiratory Patients,Existing patients,Note,,,"),
                          QStringLiteral("Report,Respiratory Patients,Existing patients,Odd,two,,"),
                          QStringLiteral("Report,,,,,-3,"),
                          QStringLiteral("Order list,Total,,,,21,"),
                          QStringLiteral("Order list,,,\"'=HYPERLINK(\"\"x\"\")\",,6,"),
                          QStringLiteral("Order list,Respiratory Patients,New patients,\"'=HYPERLINK(\"\"x\"\")\",3,6,2 new patients × 3"),
                          QStringLiteral("Order list,,,\"Consent, signed\",,14,"),
                          QStringLiteral("Order list,Respiratory Patients,New patients,\"Consent, signed\",7,14,2 new patients × 7"),
                          QStringLiteral("Order list,,,Log,,4,"),
                          QStringLiteral("Order list,Respiratory Patients,Existing patients,Log,1,4,4 existing patients × 1"),
                          QStringLiteral("Order list,,,Note,,0,"),
                          QStringLiteral("Order list,Respiratory Patients,Existing patients,Note,0,0,4 existing patients × 0"),
                          QStringLiteral("Order list,,,Odd,,0,"),
                          QStringLiteral("Order list,Respiratory Patients,Existing patients,Odd,two,0,") + odd,
                          QStringLiteral("Order list,,,,,-3,Not split into documents"),
                          QString()}));

    // A patient type without its monthly count fails the table as it fails the report.
    catalogue.loadFromData("<PatientTypes><PatientType Name=\"A\"/></PatientTypes>");
    // A fresh buffer, so that the failing call does not add to the table checked above.
    QBuffer refused;
    refused.open(QIODevice::WriteOnly);
    QVERIFY_THROWS_EXCEPTION(AppException, ReportExport::write(&refused, catalogue));
}

void TestExportFiles::failedWriteKeepsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Documents 2026-12.csv"));
    writeFile(path, "older");
    Catalogue catalogue;
    // The report fails halfway: the older file stays, and no other file is left behind.
    catalogue.loadFromData("<PatientTypes><PatientType Name=\"A\" DocumentCount=\"1\"/><PatientType Name=\"B\"/></PatientTypes>");
    // Type A has its count and B does not, so the error comes when there is already something to
    // write.
    QVERIFY_THROWS_EXCEPTION(AppException, ReportExport::writeFile(path, catalogue));
    QCOMPARE(readFile(path), QByteArray("older"));
    // Hidden files are listed too, as a temporary file might be one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Documents 2026-12.csv")});

    // A folder that is not there: the system's reason.
    catalogue.loadFromData(Clinic);
    const QString nowhere = dir.filePath(QStringLiteral("none/x.csv"));
    // Written out as try and catch because the text of the error is checked, which the macro used
    // above does not allow.
    try {
        ReportExport::writeFile(nowhere, catalogue);
        QFAIL("written where there is no folder");
    } catch (const AppException &e) {
        QVERIFY2(e.message().contains(nowhere) && e.message().contains(u"No such file or directory"), qPrintable(e.message()));
    }
    // The earlier failures do not stand in the way of a later write, which replaces the older text
    // completely from its first byte.
    ReportExport::writeFile(path, catalogue);
    QVERIFY(readFile(path).startsWith("\xEF\xBB\xBFTable,"));
}

void TestExportFiles::monthStamp_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("december") << QDate(2026, 12, 31) << QStringLiteral("2026-12");
    QTest::newRow("january") << QDate(2027, 1, 1) << QStringLiteral("2027-01");
    // The year is padded to four digits, so that stamps sort by date as text.
    QTest::newRow("year 999") << QDate(999, 7, 4) << QStringLiteral("0999-07");
}

void TestExportFiles::monthStamp()
{
    QFETCH(QDate, date);
    QFETCH(QString, stamp);
    QCOMPARE(FileLocations::monthStamp(date), stamp);
    // Only the file name is compared, since the folder depends on the settings and on the machine.
    QCOMPARE(QFileInfo(FileLocations::documentsFile(QStringLiteral("csv"), date)).fileName(), QStringLiteral("Documents %1.csv").arg(stamp));
    QCOMPARE(QFileInfo(FileLocations::entriesFile(date)).fileName(), QStringLiteral("Entries %1.qventries").arg(stamp));
}

void TestExportFiles::lastFolderIsRemembered()
{
    // Starts without a remembered folder, whatever ran before.
    QSettings(QStringLiteral("Quorvex"), QStringLiteral("Document Calculator")).clear();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Works out the expected fallback for this machine: the documents folder if it exists,
    // otherwise the home folder.
    const QString start = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    QCOMPARE(FileLocations::lastFolder(), start);

    // Held by a pointer so that the folder can be deleted in the middle of the test.
    auto dir = std::make_unique<QTemporaryDir>();
    // The file itself is not created; its path is enough, and only the folder part is remembered.
    FileLocations::rememberFolder(dir->filePath(QStringLiteral("chosen.csv")));
    QCOMPARE(FileLocations::lastFolder(), dir->path());
    const QDate december(2026, 12, 1);
    QCOMPARE(FileLocations::entriesFile(december), dir->filePath(QStringLiteral("Entries 2026-12.qventries")));
    // A folder that is gone is not offered.
    dir.reset();
    // Falls back to the same place as with empty settings, although the deleted folder was the
    // last one remembered.
    QCOMPARE(FileLocations::lastFolder(), start);
}

QVCALC_TEST_MAIN(TestExportFiles)
#include "tst_exportfiles.moc"
