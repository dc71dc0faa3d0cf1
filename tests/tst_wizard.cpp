// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard driven as a user drives it: typing into the edits, editing grid cells,
// clicking Next, Previous and Finish, and reading the message boxes.
#include "core/Catalogue.h"
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "controls/Vekctrls.h"
#include "core/XmlDocument.h"
#include "testsupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The tests build a wizard window over a small catalogue, send it keystrokes and clicks, and
// compare labels, grids, message boxes and the XML document in memory with expected values. Wizard
// finds controls by object name; oneType and catalogue assemble shorter catalogues where Clinic
// does not fit. What the user typed reaches the document on Previous, or on a Next that passes its
// checks, so tests click before reading it back. Every test makes its own window and none leans on
// another. Clinic's four types differ in what they leave out: a shown count, a Period, a recurring
// or a one-time section.
const QByteArray Clinic = R"(<?xml version="1.0" encoding="UTF-8"?>
<PatientTypes>
  <PatientType Name="Respiratory Patients" DocumentCount="999">
    <OneTimeDocuments PatientCount="4" Period="Month">
      <Document Name="Intake" Pages="3"/>
      <Document Name="Consent" Pages="2"/>
      <Document Name="Leaflet"/>
    </OneTimeDocuments>
    <RecurringDocuments PatientCount="12">
      <Document Name="Log" Pages="1"/>
      <Document Name="Review" Pages="1"/>
    </RecurringDocuments>
  </PatientType>
  <PatientType Name="Home Care Patients">
    <OneTimeDocuments Display="FALSE" Period="Week">
      <Document Name="Assessment" Pages="5"/>
      <Document Name="Agreement" Pages="5"/>
    </OneTimeDocuments>
    <RecurringDocuments PatientCount="3">
      <Document Name="Visit record" Pages="2"/>
    </RecurringDocuments>
  </PatientType>
  <PatientType Name="Day Surgery Patients">
    <OneTimeDocuments PatientCount="10">
      <Document Name="Checklist" Pages="007"/>
      <Document Name="Discharge"/>
    </OneTimeDocuments>
  </PatientType>
  <PatientType Name="Wound Patients">
    <RecurringDocuments PatientCount="6">
      <Document Name="Dressing log" Pages="4"/>
    </RecurringDocuments>
  </PatientType>
</PatientTypes>
)";

// One patient type: its one-time section's attributes and documents' Pages, and optionally
// a recurring section.
QByteArray oneType(const QByteArray &oneTimeAttributes, const QList<QByteArray> &pages,
                   const QByteArray &recurring = QByteArray(), const QByteArray &name = "Type")
{
    // The attributes and the name go into the markup as given, so a caller escapes them first, as
    // namesShownUnchanged does with &lt;b&gt;.
    QByteArray xml = "<PatientType Name=\"" + name + "\"><OneTimeDocuments " + oneTimeAttributes + ">";
    // A null entry makes a document without a Pages attribute, while an empty but non-null one
    // would make Pages="". The elements are called D, not Document as in Clinic, and workedExample
    // still counts them.
    for (const QByteArray &p : pages)
        xml += p.isNull() ? "<D Name=\"doc\"/>" : "<D Name=\"doc\" Pages=\"" + p + "\"/>";
    // The recurring section is a complete element or nothing at all; left out, the type has no
    // such section.
    xml += "</OneTimeDocuments>" + recurring + "</PatientType>";
    return xml;
}

// Without an XML declaration the text is read as UTF-8, the default of XML, so names with other
// letters must be passed as UTF-8 bytes.
QByteArray catalogue(const QByteArray &types)
{
    return "<PatientTypes>" + types + "</PatientTypes>";
}

// Adds to the shown window short names for the controls, typing as a user does, and reading of the
// live document. Nothing is cached: controls and nodes are looked up on each call, so a value read
// after a click is the one after the click.
class Wizard : public ShownWindow
{
public:
    using ShownWindow::ShownWindow;

    // The type defaults to QWidget, which is enough to ask whether a control is hidden; a test
    // names the class where it needs text, checks or grid values.
    template<typename T = QWidget>
    T *w(const char *name) const { return form.child<T>(name); }
    QLineEdit *newPatients() const { return w<QLineEdit>("edtNewPatients"); }
    QLineEdit *existingPatients() const { return w<QLineEdit>("edtExistingPatients"); }
    GridTableView *oneTime() const { return w<GridTableView>("tvOneTimeDocuments"); }
    GridTableView *recurring() const { return w<GridTableView>("tvRecurringDocuments"); }
    GridTableView *list() const { return w<GridTableView>("tvPatientTypes"); }
    QAbstractButton *next() const { return w<QAbstractButton>("btnNext"); }
    QAbstractButton *prev() const { return w<QAbstractButton>("btnPrev"); }
    QString text(const char *label) const { return w<QLabel>(label)->text(); }

    // The same button serves as Finish on the last type, so this call also leads to the report
    // page.
    void clickNext() { click("btnNext"); }
    void clickPrev() { click("btnPrev"); }
    // Deletes the old text and types the new one key by key, so the edit reacts as it does to a
    // user. With an empty text no key follows the Delete and the edit stays empty, which the
    // checks need.
    void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Types a count into a grid cell as a user does, leaving the editor open.
    void typeCount(GridTableView *view, int row, const QString &text)
    {
        // Column 1 holds the counts; column 0 holds the names.
        const QModelIndex cell = view->gridModel()->index(row, 1);
        view->setFocus();
        view->setCurrentIndex(cell);
        view->edit(cell);
        // The editor exists only once edit() has opened it, so it cannot be looked up earlier. The
        // typed text is not committed here: the caller does that with Next, Previous or
        // postEdit().
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
    }

    // Reads the form's own document in memory, not the file, and counts the types from 0 in file
    // order. Changes made by a write-back therefore show here at once.
    XmlNode type(int i) const { return form.catalogue().document().documentNode().childByName("PatientTypes").child(i); }
    // A footer's sum as a number, without its caption and digit grouping.
    qint64 footer(const char *view) const
    {
        QString text = w<QLabel>(view)->text();
        // The separator is that of the default locale, so the result does not depend on the
        // machine's language. In an English locale "Total: 6,442,450,947" becomes 6442450947.
        text.remove(QStringLiteral("Total: ")).remove(QLocale().groupSeparator());
        if (text.isEmpty()) // the footer pattern shows no digits for 0
            return 0;
        // Text that is no whole number gives -999, a sum that no row of oneReadingOfACount
        // expects, so the comparison there fails instead of passing by chance as 0.
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        return ok ? n : -999;
    }
    // Reads an attribute of a section, "OneTimeDocuments" or "RecurringDocuments", of type i;
    // attributes of the type itself, such as DocumentCount, are read through type(i).
    QString attr(int i, const char *section, const char *name) const
    {
        return type(i).childByName(section).attributeText(name);
    }
};

} // namespace

// Qt Test runs the private slots in the order declared and calls a test once for each row that its
// _data slot adds. A new test has to be declared here as well, or it is not run.
class TestWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startUp();
    void workedExample();
    void newPatientText_data();
    void newPatientText();
    void editedCountsAreWrittenBack();
    void displayRule_data();
    void displayRule();
    void periods_data();
    void periods();
    void periodCarriesOverWhenAbsentOrUnknown();
    void typeWithoutRecurringDocuments();
    void checks_data();
    void checks();
    void previousSkipsChecks();
    void captionsAndFinish();
    void singlePatientType();
    void fileIsNeverWritten();
    void loadFailures_data();
    void loadFailures();
    void emptyPatientTypes();
    void missingOneTimeDocumentsIsCreated();
    void namesShownUnchanged();
    void oneReadingOfACount_data();
    void oneReadingOfACount();
    void boldRowFollowsShownType();
    void showingTheShownTypeKeepsEdits();
};

// Checks the first page before any input. The total of 44 is 4 new patients times 3 + 2 pages,
// plus 12 existing ones times 1 + 1; the 999 in Clinic would show up in the list if the file's own
// DocumentCount were used.
void TestWizard::startUp()
{
    Wizard wz(Clinic);
    QVERIFY(wz.boxes.boxes.isEmpty());
    QCOMPARE(wz.form.patientTypeIndex(), 0);
    QCOMPARE(wz.list()->recordCount(), 4);
    const QStringList names{"Respiratory Patients", "Home Care Patients", "Day Surgery Patients", "Wound Patients"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(wz.list()->value(i, 0).toString(), names[i]);
        // DocumentCount in the file is not read: only the shown type has a computed count.
        QCOMPARE(wz.list()->value(i, 1).toLongLong(), i == 0 ? 44 : 0);
    }
    // The headers go away once a catalogue is loaded. loadFailures checks the opposite, that the
    // list's header stays when loading fails.
    QVERIFY(wz.list()->horizontalHeader()->isHidden());
    QVERIFY(wz.oneTime()->horizontalHeader()->isHidden());
    QVERIFY(wz.recurring()->horizontalHeader()->isHidden());
    QVERIFY(!wz.prev()->isEnabled());
    QCOMPARE(wz.next()->text(), QStringLiteral("Next"));
    // The page control shows its pages without tabs or frame, each covering the whole control.
    auto *pages = wz.w<TvekPageControl>("vekPageControl1");
    QCOMPARE(pages->currentWidget(), wz.w("TabSheet1"));
    QVERIFY(pages->noTabBorder());
    QCOMPARE(pages->accessCode(), 0);
    QCOMPARE(pages->accessRights(), AllUARights);
    QCOMPARE(QRect(pages->currentWidget()->mapTo(pages, QPoint(0, 0)), pages->currentWidget()->size()), pages->rect());
    QCOMPARE(pages->size(), QSize(734, 543));

    QCOMPARE(wz.text("lblPatientType"), QStringLiteral("Respiratory Patients"));
    QCOMPARE(wz.text("lblNewPatients"), QStringLiteral("new Respiratory Patients each month"));
    QCOMPARE(wz.text("lblExistingPatients"), QStringLiteral("existing Respiratory Patients"));
    QCOMPARE(wz.text("lblTypicalDocuments"),
             QStringLiteral("These are the typical documents you need to provide for each Respiratory Patients:"));
    QCOMPARE(wz.text("lblTypicalRecurring"),
             QStringLiteral("These are the typical documents you need to provide for each Respiratory Patients monthly:"));
    QCOMPARE(wz.newPatients()->text(), QStringLiteral("4"));
    QCOMPARE(wz.existingPatients()->text(), QStringLiteral("12"));
    QVERIFY(wz.w<QRadioButton>("chkMonth")->isChecked());
    QCOMPARE(wz.oneTime()->recordCount(), 3);
    QCOMPARE(wz.oneTime()->value(0, 0).toString(), QStringLiteral("Intake"));
    // "Leaflet" has no Pages, and its cell is null rather than 0. This difference lets the
    // write-back leave the attribute absent.
    QVERIFY(wz.oneTime()->value(2, 1).isNull());
}

// Follows one sum through all the places that show it: the total line, the list's row and the
// three footers. The document footers add up pages without the patient counts, hence 5 and 2
// beside a total of 40.
void TestWizard::workedExample()
{
    // 4 new patients a month times (3 + 2), plus 10 existing patients times (1 + 1).
    Wizard wz(catalogue(oneType("PatientCount=\"4\" Period=\"Month\"", {"3", "2"},
                                "<RecurringDocuments PatientCount=\"10\"><D Pages=\"1\"/><D Pages=\"1\"/></RecurringDocuments>",
                                "Respiratory Patients")));
    QCOMPARE(wz.form.monthlyTotal(), 40);
    QCOMPARE(wz.text("lblPatientTypeTotal"), QStringLiteral("Your Respiratory Patients generate 40 documents per month"));
    QCOMPARE(wz.list()->value(0, 1).toLongLong(), 40);
    QCOMPARE(wz.w<QLabel>("tvPatientTypesFooter")->text(), QStringLiteral("Total: 40"));
    QCOMPARE(wz.w<QLabel>("tvOneTimeDocumentsFooter")->text(), QStringLiteral("Total: 5"));
    QCOMPARE(wz.w<QLabel>("tvRecurringDocumentsFooter")->text(), QStringLiteral("Total: 2"));

    // Every change recomputes at once.
    wz.retype(wz.existingPatients(), QStringLiteral("11"));
    // One more existing patient adds 1 + 1 documents, 40 to 42, with no click in between.
    QCOMPARE(wz.form.monthlyTotal(), 42);
    QCOMPARE(wz.w<QLabel>("tvPatientTypesFooter")->text(), QStringLiteral("Total: 42"));
}

void TestWizard::newPatientText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("total");
    // Total = new patients x 5 + 12 x 2.
    QTest::newRow("letters count as 0") << "abc" << qint64(24);
    QTest::newRow("blanks around a number") << " 7 " << qint64(59);
    QTest::newRow("empty") << "" << qint64(24);
    // The patient edits take a $ prefix as hexadecimal: $A is 10, and 10 x 5 + 24 = 74. A Pages
    // text in the catalogue is read more strictly, see "$1F" in oneReadingOfACount_data.
    QTest::newRow("hexadecimal") << "$A" << qint64(74);
    // A minus sign is accepted and lowers the total: -1 x 5 + 24 = 19.
    QTest::newRow("negative") << "-1" << qint64(19);
    // One more than the largest 32-bit number counts as 0 and is not cut to the limit, which
    // leaves the 24 of the existing patients.
    QTest::newRow("beyond 32 bits") << "2147483648" << qint64(24);
}

void TestWizard::newPatientText()
{
    QFETCH(QString, typed);
    QFETCH(qint64, total);
    Wizard wz(Clinic);
    wz.retype(wz.newPatients(), typed);
    // The edit keeps the text as typed, blanks and letters included; only the count taken from it
    // is interpreted.
    QCOMPARE(wz.newPatients()->text(), typed);
    QCOMPARE(wz.form.monthlyTotal(), total);
    QCOMPARE(wz.list()->value(0, 1).toLongLong(), total);
}

// Follows counts from a grid cell to the Pages attributes over several pages. It covers a count
// added, one cleared, one rewritten in plain form and one never there.
void TestWizard::editedCountsAreWrittenBack()
{
    Wizard wz(Clinic);
    // The third document had no Pages; the user types 5 and clicks Next with the editor open.
    wz.typeCount(wz.oneTime(), 2, QStringLiteral("5"));
    // Leaving the page must first commit the open cell editor. Otherwise the 5 would be missing
    // from both Pages and the total, which would stay at 44 instead of 64.
    wz.clickNext();
    QVERIFY(wz.boxes.boxes.isEmpty());
    QCOMPARE(wz.form.patientTypeIndex(), 1);

    const XmlNode first = wz.type(0);
    QCOMPARE(first.attributeText("DocumentCount"), QStringLiteral("64")); // 4 x 10 + 12 x 2
    const XmlNode oneTime = first.childByName("OneTimeDocuments");
    QCOMPARE(oneTime.attributeText("PatientCount"), QStringLiteral("4"));
    QCOMPARE(oneTime.attributeText("Period"), QStringLiteral("Month"));
    QCOMPARE(oneTime.child(0).attributeText("Pages"), QStringLiteral("3"));
    QCOMPARE(oneTime.child(1).attributeText("Pages"), QStringLiteral("2"));
    QCOMPARE(oneTime.child(2).attributeText("Pages"), QStringLiteral("5"));
    QCOMPARE(wz.attr(0, "RecurringDocuments", "PatientCount"), QStringLiteral("12"));

    // Names edited in a grid are not written; a count cleared by the user removes Pages.
    wz.clickPrev();
    wz.oneTime()->setValue(0, 0, QStringLiteral("Renamed"));
    // An empty text clears the cell to nothing, not to 0, so the attribute has to disappear
    // instead of becoming "0".
    wz.typeCount(wz.oneTime(), 1, QString());
    wz.clickNext();
    QCOMPARE(wz.type(0).childByName("OneTimeDocuments").child(0).attributeText("Name"), QStringLiteral("Intake"));
    QVERIFY(!wz.type(0).childByName("OneTimeDocuments").child(1).hasAttribute("Pages"));

    // "007" is written back as "7"; an absent Pages left alone stays absent.
    wz.clickNext();
    // This click leaves the third type, and only then are its counts written; the click before it
    // merely showed that page.
    wz.clickNext();
    const XmlNode surgery = wz.type(2).childByName("OneTimeDocuments");
    QCOMPARE(surgery.child(0).attributeText("Pages"), QStringLiteral("7"));
    QVERIFY(!surgery.child(1).hasAttribute("Pages"));
}

void TestWizard::displayRule_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("FALSE") << QByteArray("FALSE") << true;
    QTest::newRow("absent") << QByteArray() << false;
}

// With Display="FALSE" the count is set to 1 whatever the file says, here 9. The totals are 1 x 7
// + 2 x 5 = 17 when hidden and 9 x 7 + 10 = 73 when shown.
void TestWizard::displayRule()
{
    QFETCH(QByteArray, display);
    QFETCH(bool, hidden);
    const QByteArray attrs = (display.isNull() ? QByteArray() : "Display=\"" + display + "\" ") + "PatientCount=\"9\" Period=\"Month\"";
    Wizard wz(catalogue(oneType(attrs, {"3", "4"},
                                "<RecurringDocuments PatientCount=\"2\"><D Pages=\"5\"/></RecurringDocuments>")));
    QCOMPARE(wz.newPatients()->isHidden(), hidden);
    QCOMPARE(wz.w("lblNewPatients")->isHidden(), hidden);
    QCOMPARE(wz.w("lblNewPatients1")->isHidden(), hidden);
    const QString count = hidden ? QStringLiteral("1") : QStringLiteral("9");
    QCOMPARE(wz.newPatients()->text(), count);
    // No button has been clicked yet, so the 1 is put into the document when the type is shown,
    // not on leaving the page.
    QCOMPARE(wz.attr(0, "OneTimeDocuments", "PatientCount"), count);
    // A hidden count is exactly one new patient a month.
    QCOMPARE(wz.form.monthlyTotal(), (hidden ? 1 : 9) * 7 + 2 * 5);
    // The hidden edit holds "1" and passes the checks.
    wz.clickNext();
    QVERIFY(wz.boxes.boxes.isEmpty());
    QCOMPARE(wz.next()->text(), QStringLiteral("Finish"));
}

void TestWizard::periods_data()
{
    QTest::addColumn<QByteArray>("period");
    QTest::addColumn<QString>("word");
    QTest::addColumn<qint64>("total");
    // 2 new patients per period times 3 documents, plus 1 existing patient times 1 document.
    QTest::newRow("Month") << QByteArray("Month") << "month" << qint64(2 * 3 + 1);
    // 2 x 3 x 52 / 12 is exactly 26, so this row tests the factor and not the rounding.
    QTest::newRow("Week: 52/12 weeks a month") << QByteArray("Week") << "week" << qint64(26 + 1);
    // 2 x 3 x 365 / 12 is 182.5 and becomes 183. The existing patient's document is a whole
    // number, so it does not move the half.
    QTest::newRow("Day: 365/12 days a month, half rounds up") << QByteArray("Day") << "day" << qint64(183 + 1);
}

// The period shows up in three places: the word in the label, the factor in the total, and the
// attribute, which is written with the same capital letter that reading it requires.
void TestWizard::periods()
{
    QFETCH(QByteArray, period);
    QFETCH(QString, word);
    QFETCH(qint64, total);
    Wizard wz(catalogue(oneType("PatientCount=\"2\" Period=\"" + period + "\"", {"3"},
                                "<RecurringDocuments PatientCount=\"1\"><D Pages=\"1\"/></RecurringDocuments>", "Cardiac Patients")));
    QCOMPARE(wz.text("lblNewPatients"), QStringLiteral("new Cardiac Patients each %1").arg(word));
    QCOMPARE(wz.form.monthlyTotal(), total);
    wz.clickNext();
    QCOMPARE(wz.attr(0, "OneTimeDocuments", "Period"), QString::fromLatin1(period));
    QCOMPARE(wz.type(0).attributeText("DocumentCount"), QString::number(total));
}

// The period buttons are shared by all types, so a type without a usable Period keeps the choice
// of the type shown before it. A type's result thus depends on the way to it: 12 documents a week
// give 12 x 52 / 12 = 52 a month.
void TestWizard::periodCarriesOverWhenAbsentOrUnknown()
{
    Wizard wz(catalogue(oneType("PatientCount=\"1\" Period=\"Week\"", {"12"}) + oneType("PatientCount=\"1\"", {"12"})
                        + oneType("PatientCount=\"1\" Period=\"month\"", {"12"})));
    wz.clickNext();
    QVERIFY(wz.w<QRadioButton>("chkWeek")->isChecked());
    QCOMPARE(wz.form.monthlyTotal(), 52);
    wz.clickNext();
    QVERIFY(wz.w<QRadioButton>("chkWeek")->isChecked()); // "month" in lower case is not a period
    // Leaves the third type so that its period is written too. The "month" from the file is
    // replaced by the "Week" that was in force.
    wz.clickPrev();
    QCOMPARE(wz.attr(1, "OneTimeDocuments", "Period"), QStringLiteral("Week"));
    QCOMPARE(wz.attr(2, "OneTimeDocuments", "Period"), QStringLiteral("Week"));
}

// The panel of a missing recurring section is hidden but its edit is not cleared. The 3 left from
// Home Care Patients does no harm to the total, because it is multiplied by a grid without rows.
void TestWizard::typeWithoutRecurringDocuments()
{
    Wizard wz(Clinic);
    wz.clickNext();
    wz.clickNext(); // Day Surgery Patients: no recurring documents, no PatientCount
    QCOMPARE(wz.form.patientTypeIndex(), 2);
    QVERIFY(wz.w("pnlRecurring")->isHidden());
    QCOMPARE(wz.existingPatients()->text(), QStringLiteral("3")); // kept from the type before
    QCOMPARE(wz.recurring()->recordCount(), 0);
    QCOMPARE(wz.newPatients()->text(), QStringLiteral("10"));
    wz.retype(wz.newPatients(), QStringLiteral("2"));
    QCOMPARE(wz.form.monthlyTotal(), qint64(2 * 7 * 52 / 12 + 1)); // 60.67 rounds to 61; period kept from Week
    wz.clickNext();
    // Writing back creates no recurring section. A missing one-time section is treated
    // differently, see missingOneTimeDocumentsIsCreated.
    QVERIFY(wz.type(2).findChild("RecurringDocuments").isNull());
    QCOMPARE(wz.type(2).attributeText("DocumentCount"), QStringLiteral("61"));
}

void TestWizard::checks_data()
{
    QTest::addColumn<QString>("newPatients");
    QTest::addColumn<QString>("existingPatients");
    QTest::addColumn<bool>("noPeriod");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("new patients empty") << "" << "1" << false
                                        << "Please enter how many new patients of the specified type you get each period."
                                        << "edtNewPatients";
    // The period choices are hidden, so the focus cannot go there and stays cleared.
    QTest::newRow("no period") << "1" << "1" << true
                               << "Please specify the period (day, week, month) for the amount of new patients you entered."
                               << "";
    QTest::newRow("existing patients empty") << "1" << "" << false
                                             << "Please enter how many existing patients of the specified type you have."
                                             << "edtExistingPatients";
    // The checks ask only whether an edit is empty, not whether it holds a number, so "abc" and a
    // single blank pass and count as 0.
    QTest::newRow("letters and a blank pass") << "abc" << " " << false << "" << "";
}

// A check that fails must show one message, keep the page, leave the document untouched and move
// the focus. The row with an empty message is the opposite case, where the wizard goes on.
void TestWizard::checks()
{
    QFETCH(QString, newPatients);
    QFETCH(QString, existingPatients);
    QFETCH(bool, noPeriod);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Wizard wz(Clinic);
    wz.retype(wz.newPatients(), newPatients);
    wz.retype(wz.existingPatients(), existingPatients);
    if (noPeriod) {
        auto *month = wz.w<QRadioButton>("chkMonth");
        // Qt does not let the checked button of an exclusive group be unchecked, so the
        // exclusiveness has to go first; otherwise the next line would have no effect and a period
        // would still be chosen.
        month->setAutoExclusive(false);
        month->setChecked(false);
    }
    wz.clickNext();
    if (message.isEmpty()) {
        QVERIFY(wz.boxes.boxes.isEmpty());
        QCOMPARE(wz.form.patientTypeIndex(), 1);
        // The text is written as typed, "abc" and not "0", although the DocumentCount next to it
        // is computed with 0: 0 x 5 + 0 x 2.
        QCOMPARE(wz.attr(0, "OneTimeDocuments", "PatientCount"), newPatients);
        QCOMPARE(wz.type(0).attributeText("DocumentCount"), QStringLiteral("0"));
        return;
    }
    QCOMPARE(wz.boxes.messages(), QStringList{message});
    QCOMPARE(wz.form.patientTypeIndex(), 0);
    // DocumentCount may be absent or still the file's 999; a computed number would mean that the
    // write-back ran in spite of the failed check.
    QVERIFY(!wz.type(0).hasAttribute("DocumentCount") || wz.type(0).attributeText("DocumentCount") == u"999");
    QCOMPARE(wz.attr(0, "OneTimeDocuments", "PatientCount"), QStringLiteral("4")); // nothing written
    // With no focus widget the name is empty, which is what the "no period" row expects.
    QCOMPARE(wz.form.focusWidget() ? wz.form.focusWidget()->objectName() : QString(), focus);
}

// Previous writes back without asking, so an empty count can get into the document, where Next
// would have refused it.
void TestWizard::previousSkipsChecks()
{
    Wizard wz(Clinic);
    wz.clickNext();
    wz.clickNext();
    wz.retype(wz.newPatients(), QString());
    wz.clickPrev();
    QVERIFY(wz.boxes.boxes.isEmpty());
    QCOMPARE(wz.form.patientTypeIndex(), 1);
    QVERIFY(wz.type(2).childByName("OneTimeDocuments").hasAttribute("PatientCount"));
    // The file had 10 here, so an empty text shows that the cleared edit was written, and written
    // as empty instead of "0".
    QCOMPARE(wz.attr(2, "OneTimeDocuments", "PatientCount"), QString());
    wz.clickNext();
    // Shown again, the empty attribute is read as the number 0. The edit is then no longer empty
    // and would pass the checks.
    QCOMPARE(wz.newPatients()->text(), QStringLiteral("0"));
}

// Walks forward and back through the four types and watches the buttons. The caption turns to
// Finish on arrival at the last type, before it is clicked, and Previous is off only on the first.
void TestWizard::captionsAndFinish()
{
    Wizard wz(Clinic);
    wz.clickNext();
    QVERIFY(wz.prev()->isEnabled());
    QCOMPARE(wz.next()->text(), QStringLiteral("Next"));
    wz.clickPrev();
    QVERIFY(!wz.prev()->isEnabled());
    QCOMPARE(wz.form.focusWidget(), wz.newPatients());
    wz.clickNext();
    wz.clickNext();
    QCOMPARE(wz.next()->text(), QStringLiteral("Next"));
    wz.clickNext();
    QCOMPARE(wz.form.patientTypeIndex(), 3);
    QCOMPARE(wz.next()->text(), QStringLiteral("Finish"));
    QVERIFY(wz.boxes.boxes.isEmpty());

    // Finish writes the last type back and shows the report page; the captions stay.
    wz.retype(wz.existingPatients(), QStringLiteral("2"));
    wz.clickNext();
    QCOMPARE(wz.w<QTabWidget>("vekPageControl1")->currentWidget(), wz.w("TabSheet2"));
    // 2 existing patients times the 4 pages of "Dressing log" make 8; the one-time section has no
    // documents and adds nothing.
    QCOMPARE(wz.type(3).attributeText("DocumentCount"), QStringLiteral("8"));
    QCOMPARE(wz.next()->text(), QStringLiteral("Finish"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(wz.type(i).hasAttribute("DocumentCount"));
}

// The first type is shown with the caption Next even when it is also the last. The first click
// therefore only changes the caption to Finish, and a second one is needed to reach the report.
void TestWizard::singlePatientType()
{
    Wizard wz(catalogue(oneType("PatientCount=\"1\" Period=\"Month\"", {"1"})));
    QCOMPARE(wz.next()->text(), QStringLiteral("Next"));
    wz.clickNext();
    QCOMPARE(wz.form.patientTypeIndex(), 0);
    QCOMPARE(wz.next()->text(), QStringLiteral("Finish"));
    QVERIFY(!wz.prev()->isEnabled());
    QCOMPARE(wz.w<QTabWidget>("vekPageControl1")->currentWidget(), wz.w("TabSheet1"));
    wz.clickNext();
    QCOMPARE(wz.w<QTabWidget>("vekPageControl1")->currentWidget(), wz.w("TabSheet2"));
}

// The write-back changes the document in memory and must never reach the disk, so the test edits a
// count, goes back and forth and finishes before it looks at the file.
void TestWizard::fileIsNeverWritten()
{
    Wizard wz(Clinic);
    const QByteArray before = wz.file.bytes();
    // Taken before the first edit, so that a write at any later step can show up in the comparison
    // at the end.
    const QDateTime modified = QFileInfo(wz.file.path()).lastModified();
    wz.typeCount(wz.oneTime(), 0, QStringLiteral("9"));
    for (int i = 0; i < 3; ++i)
        wz.clickNext();
    wz.clickPrev();
    wz.clickNext();
    wz.clickNext();
    wz.clickNext(); // Finish
    QCOMPARE(wz.w<QTabWidget>("vekPageControl1")->currentWidget(), wz.w("TabSheet2"));
    // Proves that the edit did arrive in the document; without it an unchanged file would say
    // little.
    QCOMPARE(wz.type(0).childByName("OneTimeDocuments").child(0).attributeText("Pages"), QStringLiteral("9"));
    QCOMPARE(wz.file.bytes(), before);
    // A rewrite with the same content would slip past the comparison of the bytes but could change
    // the time. The listing after it finds a backup or temporary file left beside the catalogue.
    QCOMPARE(QFileInfo(wz.file.path()).lastModified(), modified);
    QCOMPARE(QDir(QFileInfo(wz.file.path()).path()).entryList(QDir::Files), QStringList{"Documents.xml"});
}

void TestWizard::loadFailures_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("loadError");
    QTest::addColumn<QString>("nextError");
    // A null array stands for no file at all, while the QByteArray("") of the next row is empty
    // but not null and makes an empty file. The test tells the two apart with isNull().
    QTest::newRow("missing file") << QByteArray() << "Cannot open file" << "No active document";
    QTest::newRow("empty file") << QByteArray("") << "No document element found" << "No active document";
    QTest::newRow("malformed") << QByteArray("<PatientTypes>\n<T Name=\"a\">\n</PatientTypes>")
                               << "mismatch at line 3" << "No active document";
    // This text is well-formed, so a document does exist and Next fails for the same reason as
    // loading did. In the rows above nothing was parsed and Next finds no document.
    QTest::newRow("other root") << QByteArray("<Patients><T Name=\"a\"/></Patients>")
                                << "one top level element" << "one top level element";
}

// Loading that fails must leave a visible window that can still be used, with no type shown and an
// index of -1. The form is built by hand here because one row needs a path where no file exists.
void TestWizard::loadFailures()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, loadError);
    QFETCH(QString, nextError);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Documents.xml"));
    if (!xml.isNull())
        writeFile(path, xml);
    // The recorder has to exist before the form, so that it also catches an error raised while the
    // form is built or shown.
    MessageRecorder boxes;
    TestForm form(path);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(boxes.errors().size(), 1);
    QVERIFY2(boxes.errors().first().contains(loadError), qPrintable(boxes.errors().first()));
    QVERIFY(form.isVisible());
    auto *list = form.child<GridTableView>("tvPatientTypes");
    QCOMPARE(list->recordCount(), 0);
    QVERIFY(!list->horizontalHeader()->isHidden());
    QCOMPARE(list->gridModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Patient Types"));
    QCOMPARE(list->gridModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Monthly Documents"));
    QCOMPARE(form.patientTypeIndex(), -1);
    // With no type to show, the labels still hold the captions the form starts with, so the
    // expected texts must match those letter for letter.
    QCOMPARE(form.child<QLabel>("lblPatientType")->text(), QStringLiteral("Respiratory Patients"));
    QCOMPARE(form.child<QLabel>("lblNewPatients")->text(), QStringLiteral("new respitory patients each month"));

    // The checks still apply; once they pass, the write-back fails and the wizard stays.
    boxes.clear();
    // The patient edits start out empty, so this click ends at the first check with one message
    // and does not get as far as the write-back.
    QTest::mouseClick(form.child<QAbstractButton>("btnNext"), Qt::LeftButton);
    QCOMPARE(boxes.messages().size(), 1);
    form.child<QLineEdit>("edtNewPatients")->setText(QStringLiteral("1"));
    form.child<QLineEdit>("edtExistingPatients")->setText(QStringLiteral("1"));
    // Drops the message of the failed check, so that the count after the next click covers the
    // write-back error alone.
    boxes.clear();
    QTest::mouseClick(form.child<QAbstractButton>("btnNext"), Qt::LeftButton);
    QCOMPARE(boxes.errors().size(), 1);
    QVERIFY2(boxes.errors().first().contains(nextError), qPrintable(boxes.errors().first()));
    QCOMPARE(form.patientTypeIndex(), -1);
    QCOMPARE(form.child<QAbstractButton>("btnNext")->text(), QStringLiteral("Next"));
    if (!xml.isNull())
        QCOMPARE(readFile(path), xml);
}

// A catalogue without types is no load error: there is no message, and the header rules of a
// failed load are not tested here. The trouble comes only with Next, which has no type to write
// to.
void TestWizard::emptyPatientTypes()
{
    Wizard wz("<PatientTypes/>");
    QVERIFY(wz.boxes.boxes.isEmpty());
    QCOMPARE(wz.list()->recordCount(), 0);
    // With no rows the footer is empty altogether, without even the "Total: " caption.
    QCOMPARE(wz.w<QLabel>("tvPatientTypesFooter")->text(), QString());
    QVERIFY(!wz.prev()->isEnabled());
    QCOMPARE(wz.next()->text(), QStringLiteral("Next"));
    QCOMPARE(wz.text("lblPatientTypeTotal"), QStringLiteral("Your Respiratory Patients generate 0 documents per month"));
    wz.retype(wz.newPatients(), QStringLiteral("1"));
    wz.retype(wz.existingPatients(), QStringLiteral("1"));
    wz.clickNext();
    QCOMPARE(wz.boxes.errors().size(), 1);
    QCOMPARE(wz.form.patientTypeIndex(), -1);
}

// The one-time section is added as soon as a type without one is shown, not on leaving it, so even
// a user who only looks at the page changes the document in memory.
void TestWizard::missingOneTimeDocumentsIsCreated()
{
    Wizard wz(Clinic);
    for (int i = 0; i < 3; ++i)
        wz.clickNext();
    QVERIFY(!wz.type(3).findChild("OneTimeDocuments").isNull()); // created when the page was shown
    QCOMPARE(wz.oneTime()->recordCount(), 0);
    QCOMPARE(wz.newPatients()->text(), QStringLiteral("0"));
    wz.clickPrev();
    const XmlNode oneTime = wz.type(3).findChild("OneTimeDocuments");
    QCOMPARE(oneTime.attributeText("PatientCount"), QStringLiteral("0"));
    // Week comes from Home Care Patients two pages earlier: Day Surgery Patients has no Period of
    // its own and passed it on.
    QCOMPARE(oneTime.attributeText("Period"), QStringLiteral("Week"));
    QCOMPARE(oneTime.childCount(), 0);
    QCOMPARE(wz.type(3).attributeText("DocumentCount"), QStringLiteral("24")); // 6 x 4
}

// The name holds markup, an ampersand and place markers to catch labels that read it as rich text
// or fill in %1 twice. It must come out of each label letter by letter.
void TestWizard::namesShownUnchanged()
{
    const QString name = QString::fromUtf8("Ärzte <b> & %1 %2 Patients");
    // The name is given as UTF-8 bytes with XML escapes, and the parser has to turn it into the
    // text above. There is no Period either, so the "month" in the label is the choice the form
    // starts with.
    Wizard wz(catalogue(oneType("PatientCount=\"1\"", {"1"}, QByteArray(), "\xC3\x84rzte &lt;b&gt; &amp; %1 %2 Patients")
                        + "<T><OneTimeDocuments PatientCount=\"1\"/></T>"));
    QCOMPARE(wz.text("lblPatientType"), name);
    QCOMPARE(wz.text("lblNewPatients"), QStringLiteral("new %1 each month").arg(name));
    QCOMPARE(wz.text("lblPatientTypeTotal"), QStringLiteral("Your %1 generate 1 documents per month").arg(name));
    // A type without a name is shown with the empty name.
    wz.clickNext();
    QCOMPARE(wz.form.patientTypeName(), QString());
    QCOMPARE(wz.text("lblPatientTypeTotal"), QStringLiteral("Your  generate 0 documents per month"));
}

void TestWizard::oneReadingOfACount_data()
{
    QTest::addColumn<QByteArray>("pages");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("count");
    // Read from the catalogue: counts outside the 32-bit range, and text that is no
    // decimal whole number, count as 0.
    QTest::newRow("5") << QByteArray("5") << QString() << qint64(5);
    QTest::newRow("007") << QByteArray("007") << QString() << qint64(7);
    QTest::newRow("-2") << QByteArray("-2") << QString() << qint64(-2);
    QTest::newRow("largest 32-bit") << QByteArray("2147483647") << QString() << qint64(2147483647);
    QTest::newRow("smallest 32-bit") << QByteArray("-2147483648") << QString() << qint64(-2147483648LL);
    QTest::newRow("beyond 32 bits") << QByteArray("2147483648") << QString() << qint64(0);
    QTest::newRow("eleven digits") << QByteArray("99999999999") << QString() << qint64(0);
    QTest::newRow("below 32 bits") << QByteArray("-2147483649") << QString() << qint64(0);
    QTest::newRow("beyond 64 bits") << QByteArray("99999999999999999999") << QString() << qint64(0);
    // Hexadecimal is not accepted in the catalogue, although the patient edits take it.
    QTest::newRow("hexadecimal") << QByteArray("$1F") << QString() << qint64(0);
    QTest::newRow("letters") << QByteArray("many") << QString() << qint64(0);
    // Typed into the cell, which takes digits only.
    QTest::newRow("typed 12") << QByteArray("1") << "12" << qint64(12);
    QTest::newRow("typed largest 32-bit") << QByteArray("1") << "2147483647" << qint64(2147483647);
    QTest::newRow("typed eleven digits") << QByteArray("1") << "99999999999" << qint64(0);
}

// One count has to be read alike by the cell, the footers, the total, the document and the report.
// For the largest 32-bit number the total is 3 x (2 + 2147483647) = 6442450947, so the sums need
// 64 bits.
void TestWizard::oneReadingOfACount()
{
    QFETCH(QByteArray, pages);
    QFETCH(QString, typed);
    QFETCH(qint64, count);
    Wizard wz(catalogue(oneType("PatientCount=\"3\" Period=\"Month\"", {"2", pages})));
    if (!typed.isEmpty()) {
        wz.typeCount(wz.oneTime(), 1, typed);
        // Commits the cell without leaving the page, so that the totals can be read before any
        // write-back.
        wz.oneTime()->postEdit();
    }
    // The grid's footer, the total line, the list's row and the list's footer agree.
    const qint64 total = 3 * (2 + count);
    // For "-2" the sum is 2 - 2 = 0, the case in which the footer shows no digits and footer() has
    // to supply the 0.
    QCOMPARE(wz.footer("tvOneTimeDocumentsFooter"), 2 + count);
    QCOMPARE(wz.form.monthlyTotal(), total);
    QCOMPARE(wz.text("lblPatientTypeTotal"), QStringLiteral("Your Type generate %1 documents per month").arg(total));
    QCOMPARE(wz.list()->value(0, 1).toLongLong(), total);
    QCOMPARE(wz.footer("tvPatientTypesFooter"), total);
    // A cell that the totals read as 0 though it holds something else says so: its text is
    // struck through, with a tooltip.
    const QModelIndex cell = wz.oneTime()->gridModel()->index(1, 1);
    // This works because no row holds a plain 0: wherever the expected count is 0, the cell has
    // text that was not accepted. A row with "0" would need its own expectation.
    const bool leftOut = count == 0 && !cell.data(Qt::DisplayRole).toString().isEmpty();
    QCOMPARE(!cell.data(Qt::ToolTipRole).toString().isEmpty(), leftOut);
    QCOMPARE(cell.data(Qt::FontRole).value<QFont>().strikeOut(), leftOut);
    QVERIFY(wz.oneTime()->gridModel()->index(0, 1).data(Qt::ToolTipRole).toString().isEmpty());
    // The count is written back as the cell holds it.
    wz.clickNext();
    QCOMPARE(wz.type(0).attributeText("DocumentCount"), QString::number(total));
    // The report's document row says the same of it (the second Next on the only type is
    // Finish).
    wz.clickNext();
    const GridModel *report = wz.w<GridTreeView>("cxGrid4")->gridModel();
    // In the report the only type is in top row 1, its section is that type's row 0, and row 1
    // below it is the second document, the one under test. Both documents are called "doc", so the
    // name check proves the level but not the row.
    const QModelIndex type = report->index(1, 0);
    const QModelIndex document = report->index(1, 1, report->index(0, 0, type));
    QCOMPARE(report->index(1, 0, report->index(0, 0, type)).data().toString(), QStringLiteral("doc"));
    QCOMPARE(!document.data(Qt::ToolTipRole).toString().isEmpty(), leftOut);
}

// Bold marks the type being shown in both columns of the list, and the old row must lose it when
// the next one gains it.
void TestWizard::boldRowFollowsShownType()
{
    Wizard wz(Clinic);
    for (int column = 0; column < 2; ++column) {
        QVERIFY(wz.list()->cellOption(0, column).font.bold());
        QVERIFY(!wz.list()->cellOption(1, column).font.bold());
    }
    wz.clickNext();
    QVERIFY(!wz.list()->cellOption(0, 0).font.bold());
    QVERIFY(wz.list()->cellOption(1, 1).font.bold());
}

// After Next the index is still 0, and the total of 77 x 5 = 385 shows that neither the typed
// count nor the cell went back to the file's 1. The cell editor is still open when Next is
// clicked.
void TestWizard::showingTheShownTypeKeepsEdits()
{
    // Next on the only type finds no next type to show: the page keeps the user's entries.
    Wizard wz(catalogue(oneType("PatientCount=\"1\" Period=\"Month\"", {"1"})));
    wz.retype(wz.newPatients(), QStringLiteral("77"));
    wz.typeCount(wz.oneTime(), 0, QStringLiteral("5"));
    wz.clickNext();
    QCOMPARE(wz.form.patientTypeIndex(), 0);
    QCOMPARE(wz.newPatients()->text(), QStringLiteral("77"));
    QCOMPARE(wz.oneTime()->value(0, 1).toLongLong(), 5);
    QCOMPARE(wz.form.monthlyTotal(), 77 * 5);
}

// The test class is declared in a .cpp file, so the output of moc has to be included after it for
// Q_OBJECT to link.
QVCALC_TEST_MAIN(TestWizard)
#include "tst_wizard.moc"
