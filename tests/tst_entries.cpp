// SPDX-License-Identifier: GPL-3.0-or-later
// The month's entries in the window, driven as a user drives them: the banner's menu,
// saving and opening entries through the file dialog, the question when the window closes
// with changes, and the report exported for a spreadsheet.
#include "core/Catalogue.h"
#include "core/EntriesFile.h"
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "testsupport.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Three types, used by index in the tests. Type 0 has both sections, type 1 one-time documents
// alone, and type 2 an empty one-time section with a recurring one. Names that start with =, @, -
// or + would be read as formulas by a spreadsheet, and the comma and the double quotes need
// quoting in the export. "Note" has no page count, which must stay distinct from a count of 0 in
// the report.
const QByteArray Clinic = R"(<PatientTypes>
  <PatientType Name='=HYPERLINK("x")'>
    <OneTimeDocuments PatientCount="2" Period="Month">
      <Document Name="@Intake" Pages="3"/>
      <Document Name="Consent, signed" Pages="7"/>
    </OneTimeDocuments>
    <RecurringDocuments PatientCount="4">
      <Document Name="-Log" Pages="1"/>
      <Document Name="Note"/>
    </RecurringDocuments>
  </PatientType>
  <PatientType Name="Home Care Patients">
    <OneTimeDocuments PatientCount="1" Period="Week">
      <Document Name="+Leaflet" Pages="12"/>
    </OneTimeDocuments>
  </PatientType>
  <PatientType Name="Wound Patients">
    <OneTimeDocuments PatientCount="0" Period="Day"/>
    <RecurringDocuments PatientCount="6">
      <Document Name="Dressing log" Pages="4"/>
    </RecurringDocuments>
  </PatientType>
</PatientTypes>)";

// What happened to a modal dialog that a test answered.
struct Answered
{
    // Stays false when the timer found no dialog of the expected kind, so a test can also check
    // that none came up.
    bool opened = false;
    QString offered; // the file a file dialog offered, or the text of a question
    QString folder; // the folder a file dialog showed
    // Null until the question was answered with a file name given. Being set does not mean that a
    // file dialog came: look at its own opened flag for that.
    std::shared_ptr<Answered> next; // the file dialog after a question
};

// Answers the next file dialog: chooses fileName, or cancels when it is empty.
std::shared_ptr<Answered> answerFileDialog(const QString &fileName)
{
    // Call this before the action that opens the dialog. That action blocks in the dialog's own
    // event loop, and the zero timer fires inside it. The result is shared between the caller and
    // the timer, so it lives on whichever of them finishes last.
    auto answered = std::make_shared<Answered>();
    QTimer::singleShot(0, [answered, fileName] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answered->opened = true;
        // Read before selectFile() below replaces the selection. value(0) gives an empty string
        // when nothing is selected.
        answered->offered = dialog->selectedFiles().value(0);
        answered->folder = dialog->directory().absolutePath();
        if (fileName.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(fileName);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // QFileDialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
        }
    });
    return answered;
}

// Answers the next question with button, and the file dialog after it, if any, with fileName.
std::shared_ptr<Answered> answerQuestion(QMessageBox::StandardButton button, const QString &fileName = QString())
{
    auto answered = std::make_shared<Answered>();
    QTimer::singleShot(0, [answered, button, fileName] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Only the question about saving is answered; another message box leaves opened false.
        if (!box || box->objectName() != u"saveQuestion")
            return;
        answered->opened = true;
        answered->offered = box->text();
        box->button(button)->click();
        // Armed in the same handler as the click, so the timer is already waiting when the code
        // held up by the question goes on to its file dialog.
        if (!fileName.isEmpty())
            answered->next = answerFileDialog(fileName);
    });
    return answered;
}

// Splits comma-separated values as a spreadsheet reads them.
QList<QStringList> readCsv(const QByteArray &bytes)
{
    // A small state machine over the characters, with quoted telling whether a comma or a line end
    // is data or a separator. Only CR LF outside quotes ends a row; a lone CR or LF stays in the
    // field.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    const QString text = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote: "a""b" gives a"b. This
            // must be tested before the single quote, which closes the quoted part.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            // exchange() hands over the finished field and leaves an empty one for the next, so
            // two commas in a row give an empty field.
            row << std::exchange(field, QString());
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            row << std::exchange(field, QString());
            rows << std::exchange(row, QStringList());
        } else {
            field += c;
        }
    }
    // Text after the last CR LF is not returned, so an export without a final line end loses its
    // last row here and fails the comparison.
    return rows;
}

// The shown window with the steps a user takes in it. Key presses go to the focused widget, not to
// a fixed one, so that shortcuts and cell editors are reached as in real use.
class Window : public ShownWindow
{
public:
    explicit Window(const QByteArray &xml = Clinic)
        : ShownWindow(xml)
    {
        // QApplication::focusWidget() gives a widget of the active window, and key() and
        // editCount() depend on it.
        QApplication::setActiveWindow(&form);
    }

    template<typename T = QWidget>
    T *w(const char *name) const { return form.child<T>(name); }
    QLineEdit *newPatients() const { return w<QLineEdit>("edtNewPatients"); }
    // A key pressed where the focus is, as the user presses it.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Without a focused widget the form itself takes the key.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    // Types a count into row of a document grid, as the user does: typing opens the cell's
    // editor, Return ends it.
    void editCount(const char *grid, int row, const QString &count)
    {
        // Column 1 holds the counts. The focus is looked up again for each character, because the
        // first one goes to the grid and opens the editor, which then takes the rest. Events are
        // processed in between to let the focus move. The count must not be empty, or Return would
        // go to the grid.
        auto *view = w<GridTableView>(grid);
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, 1));
        for (const QChar c : count) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void finish()
    {
        // Steps through the remaining patient types until the report page is shown, from whichever
        // type is current. Does nothing if the report is already there.
        while (w("TabSheet2")->isHidden())
            click("btnNext");
    }
    QString pageOf(int type) const
    {
        // Taken from the catalogue, not from the widgets, so it shows what has been written back.
        // The order is new patients, one-time pages, then, if the type has the section, existing
        // patients and recurring pages: "9 3 5 4 1 2" is 9 new patients with 3 and 5 pages, and 4
        // existing ones with 1 and 2.
        const PatientTypePage page = form.catalogue().peekPatientType(type);
        QStringList counts;
        for (const auto &d : page.oneTime)
            counts << d.pages.toString();
        if (page.hasRecurring) {
            counts << page.existingPatients;
            for (const auto &d : page.recurring)
                counts << d.pages.toString();
        }
        return page.newPatients + u' ' + counts.join(u' ');
    }

    // Removed together with the window. A test whose file must outlive the window needs a
    // directory of its own, as saveThenOpen() has.
    QTemporaryDir dir;
};

QString month()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
}

} // namespace

// Drives the real window through its shortcuts and dialogs. Since a modal dialog blocks the call
// that opens it, each test arms an answer first, then presses the key, then checks what the answer
// recorded. Message boxes other than the save question are collected in win.boxes, and an empty
// list there means that nothing unexpected was said.
class TestEntries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void menuButtonInTheBanner();
    void saveThenOpen();
    void openRefusesADamagedFile();
    void openListsWhatTheCatalogueLacks();
    void closeAsks_data();
    void closeAsks();
    void exportThroughTheDialog();
};

void TestEntries::init()
{
    // Qt Test calls init() before each test function and each data row, so stored settings do not
    // pass from one to the next. The two windows in saveThenOpen() belong to one run and do share
    // them.
    QSettings(QStringLiteral("Quorvex"), QStringLiteral("Document Calculator")).clear();
}

void TestEntries::menuButtonInTheBanner()
{
    Window win;
    auto *button = win.w<QToolButton>("btnMenu");
    QCOMPARE(button->accessibleName(), QStringLiteral("Menu"));
    QCOMPARE(button->parentWidget(), win.w("Panel1"));
    // At the right end of the banner, over its picture, which stays where it was.
    const QRect banner = win.w("Image1")->geometry();
    QCOMPARE(banner, QRect(0, 0, 734, 74));
    QCOMPARE(win.w("vekPageControl1")->y(), 74);
    QVERIFY(banner.contains(button->geometry()));
    // QRect::right() is left + width - 1, here 733, so the button's right edge must lie between
    // 717 and 733.
    QVERIFY(button->geometry().right() >= banner.right() - 16);
    QVERIFY(button->isVisible());

    // F10 opens the menu with the four commands; Export waits for the report.
    QStringList texts;
    QList<bool> enabled;
    // Armed before F10, since the menu holds up key() until it is closed. A failed QVERIFY leaves
    // only this lambda; the lists then stay empty and the comparison after the key press fails the
    // test.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator()) {
                texts << a->text();
                enabled << a->isEnabled();
            }
        }
        // Without this the menu would stay open and key() would not return.
        menu->close();
    });
    win.key(Qt::Key_F10);
    QCOMPARE(texts, QStringList({QStringLiteral("&Open Entries…"), QStringLiteral("&Save Entries…"), QStringLiteral("&Export…"),
                                 QStringLiteral("&About")}));
    QCOMPARE(enabled, QList<bool>({true, true, false, true}));
    win.finish();
    // Export follows the page shown: enabled on the report, disabled again after going back.
    QVERIFY(win.form.findChild<QAction *>(QStringLiteral("actExport"))->isEnabled());
    win.click("btnReportGridBack");
    QVERIFY(!win.form.findChild<QAction *>(QStringLiteral("actExport"))->isEnabled());

    win.form.findChild<QAction *>(QStringLiteral("actAbout"))->trigger();
    QCOMPARE(win.boxes.messages().size(), 1);
    QVERIFY(win.boxes.messages().constFirst().startsWith(u"Quorvex Document Calculator\nVersion "));
}

void TestEntries::saveThenOpen()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("March.qventries"));
    QString savedPage0, savedPage1;
    {
        Window win;
        win.newPatients()->selectAll();
        QTest::keyClicks(win.newPatients(), QStringLiteral("9"));
        // Row 1 is "Consent, signed", 7 pages before. Row 1 of the recurring grid is "Note", which
        // had no count, so both a changed and a newly entered count go through the file.
        win.editCount("tvOneTimeDocuments", 1, QStringLiteral("5"));
        win.editCount("tvRecurringDocuments", 1, QStringLiteral("2"));
        QVERIFY(win.form.entriesChanged());
        win.click("btnNext");
        win.newPatients()->selectAll();
        QTest::keyClicks(win.newPatients(), QStringLiteral("3")); // on the page shown, not yet written back
        // Saving has to take in the count still being edited on this page; the "3" in savedPage1
        // below proves that it did.
        const auto dialog = answerFileDialog(file);
        win.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(dialog->opened);
        QCOMPARE(QFileInfo(dialog->offered).fileName(), QStringLiteral("Entries %1.qventries").arg(month()));
        QVERIFY(QFileInfo(file).isFile());
        QVERIFY(!win.form.entriesChanged());
        savedPage0 = win.pageOf(0);
        savedPage1 = win.pageOf(1);
        QCOMPARE(savedPage0, QStringLiteral("9 3 5 4 1 2"));
        QCOMPARE(savedPage1, QStringLiteral("3 12"));
        QVERIFY(win.boxes.boxes.isEmpty());
    }

    // Next month, a fresh window: the entries come back, on the type that was shown.
    Window win;
    // The first window is gone by now, so the entries can come only from the file.
    const auto dialog = answerFileDialog(file);
    win.key(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(dialog->opened);
    QCOMPARE(dialog->folder, dir.path()); // the folder used last
    QVERIFY(win.boxes.boxes.isEmpty());
    QCOMPARE(win.form.patientTypeIndex(), 1);
    QCOMPARE(win.newPatients()->text(), QStringLiteral("3"));
    QCOMPARE(win.w<QLabel>("lblPatientType")->text(), QStringLiteral("Home Care Patients"));
    QCOMPARE(win.pageOf(0), savedPage0);
    // Type 1 is the middle one of three, so the wizard can go back, and its button still says
    // Next.
    QCOMPARE(win.w<QAbstractButton>("btnPrev")->isEnabled(), true);
    QCOMPARE(win.w<QAbstractButton>("btnNext")->text(), QStringLiteral("Next"));
    // The list counts every type: 9 × (3 + 5) + 4 × (1 + 2) = 84, 3 × 12 a week = 156.
    auto *list = win.w<GridTableView>("tvPatientTypes");
    QCOMPARE(list->value(0, 1).toLongLong(), 84);
    QCOMPARE(list->value(1, 1).toLongLong(), 156);
    // The total of the type shown, not the sum over the list.
    QCOMPARE(win.form.monthlyTotal(), 156);
    // Filling in the fields from a file must not count as a change by the user.
    QVERIFY(!win.form.entriesChanged());
    win.click("btnPrev");
    QCOMPARE(win.newPatients()->text(), QStringLiteral("9"));
    QCOMPARE(win.w<GridTableView>("tvOneTimeDocuments")->value(1, 1).toInt(), 5);
    // Nothing changed by the user: closing asks nothing.
    QVERIFY(win.form.close());
}

void TestEntries::openRefusesADamagedFile()
{
    Window win;
    win.newPatients()->selectAll();
    QTest::keyClicks(win.newPatients(), QStringLiteral("8"));
    win.click("btnNext");
    // Taken after Next, so the 8 typed for type 0 is already in the catalogue and part of the
    // comparison.
    const MonthEntries before = EntriesFile::collect(win.form.catalogue(), win.form.patientTypeIndex());
    const QString file = win.dir.filePath(QStringLiteral("broken.qventries"));
    // The file breaks off after a complete entry for "Home Care Patients" with a count of 5. That
    // entry must not be applied either: the field checked below still shows the catalogue's 1.
    writeFile(file, "<DocumentCalculatorEntries version=\"1\"><PatientType name=\"Home Care Patients\"><NewPatients count=\"5\"/></PatientType><PatientType name=\"x\">");
    // The change is not saved: the question comes first.
    const auto question = answerQuestion(QMessageBox::Discard, file);
    win.key(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(question->opened);
    // Both dialogs come up within the one key press. next is tested first because it is null if
    // the question never came.
    QVERIFY(question->next && question->next->opened);
    QCOMPARE(win.boxes.errors().size(), 1);
    QVERIFY2(win.boxes.errors().constFirst().contains(u"not an entries file"), qPrintable(win.boxes.errors().constFirst()));
    QCOMPARE(EntriesFile::collect(win.form.catalogue(), win.form.patientTypeIndex()), before);
    QCOMPARE(win.form.patientTypeIndex(), 1);
    QCOMPARE(win.newPatients()->text(), QStringLiteral("1"));
    QVERIFY(win.form.entriesChanged()); // still not saved
}

void TestEntries::openListsWhatTheCatalogueLacks()
{
    Window win;
    const QString file = win.dir.filePath(QStringLiteral("old.qventries"));
    // Mixes entries the catalogue knows with a document and a type it lacks. The known ones must
    // still be applied, and the missing ones are listed in file order in a single message.
    writeFile(file, R"(<DocumentCalculatorEntries version="1">
      <PatientType name="Home Care Patients" shown="true"><NewPatients count="2" period="Day"><Document name="+Leaflet" pages="1"/><Document name="Map" pages="1"/></NewPatients></PatientType>
      <PatientType name="Dialysis Patients"><NewPatients count="2"/></PatientType>
    </DocumentCalculatorEntries>)");
    const auto dialog = answerFileDialog(file);
    win.key(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(dialog->opened);
    QCOMPARE(win.boxes.messages(),
             QStringList{QStringLiteral("The catalogue no longer has these, so their entries were left out:\n"
                                        "• \"Map\", a document for new Home Care Patients\n"
                                        "• the patient type \"Dialysis Patients\"")});
    // The file marks this type with shown="true", so the window moves there from type 0.
    QCOMPARE(win.form.patientTypeIndex(), 1);
    // The file's 2 a day and 1 page replace the catalogue's 1 a week and 12 pages; 60.8 is shown
    // rounded to 61.
    QCOMPARE(win.form.monthlyTotal(), 61); // 2 a day of 1 page: 2 × 365 / 12 = 60.8
}

void TestEntries::closeAsks_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    // No question comes in this row, so its answer is never used.
    QTest::newRow("nothing changed") << false << int(QMessageBox::NoButton) << true << false;
    QTest::newRow("save") << true << int(QMessageBox::Save) << true << true;
    QTest::newRow("discard") << true << int(QMessageBox::Discard) << true << false;
    QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << false << false;
}

void TestEntries::closeAsks()
{
    QFETCH(bool, change);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    Window win;
    // Walking the wizard, and the report, change no entry.
    win.finish();
    win.click("btnReportGridBack");
    // After the report, Back leads to the last type, "Wound Patients", so the edit turns the 4
    // pages of "Dressing log" into 6.
    if (change)
        win.editCount("tvRecurringDocuments", 0, QStringLiteral("6"));
    const QString file = win.dir.filePath(QStringLiteral("closing.qventries"));
    // The file name is passed for every answer, but only Save leads on to a file dialog. For
    // Discard and Cancel, the check that the file does not exist shows that nothing was written.
    const auto question = answerQuestion(QMessageBox::StandardButton(answer), file);
    QCOMPARE(win.form.close(), closed);
    QCOMPARE(question->opened, change);
    if (change)
        QCOMPARE(question->offered, QStringLiteral("The entries have changed since they were last saved. Save them?"));
    QCOMPARE(win.form.isVisible(), !closed);
    QCOMPARE(QFileInfo::exists(file), saved);
    if (change && answer == QMessageBox::Save)
        QVERIFY(question->next && question->next->opened);
    // Index 2 is the edited type: the file keeps the catalogue's order and holds the unchanged
    // types as well.
    if (saved)
        QCOMPARE(EntriesFile::read(file).patientTypes[2].recurring[0].pages.toString(), QStringLiteral("6"));
    if (!closed) {
        // Cancel keeps the window as it was, with the change still to be saved.
        QCOMPARE(win.w<GridTableView>("tvRecurringDocuments")->value(0, 1).toInt(), 6);
        QVERIFY(win.form.entriesChanged());
    }
    QVERIFY(win.boxes.boxes.isEmpty());
}

void TestEntries::exportThroughTheDialog()
{
    Window win;
    // Ctrl+E does nothing before the report is there.
    const auto early = answerFileDialog(QString());
    win.key(Qt::Key_E, Qt::ControlModifier);
    // Lets the early timer fire while no dialog is open. Left pending, it could catch the export
    // dialog further down and cancel it.
    QCoreApplication::processEvents();
    QVERIFY(!early->opened);
    win.finish();
    const QString file = win.dir.filePath(QStringLiteral("report.csv"));
    const auto dialog = answerFileDialog(file);
    win.key(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(dialog->opened);
    QCOMPARE(QFileInfo(dialog->offered).fileName(), QStringLiteral("Documents %1.csv").arg(month()));
    QVERIFY(win.boxes.boxes.isEmpty());

    const QByteArray bytes = readFile(file);
    // The UTF-8 byte order mark tells a spreadsheet the encoding. mid(3) below skips it, or it
    // would become part of the first field.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Two rules in one field: an apostrophe in front keeps the name from being read as a formula,
    // and the quotes inside are doubled within the quoted field.
    QVERIFY(bytes.contains("\"'=HYPERLINK(\"\"x\"\")\""));
    // The same name once readCsv() has undone the quoting; the apostrophe is part of the value and
    // stays. In the rows below, the order list gives each document's sum first and then where it
    // comes from. Its sums 6 + 14 + 4 + 0 + 52 + 24 make the same 100 as the report's 24 + 52 +
    // 24. "Note" is blank in the report but counts as 0 in the order list.
    const QString type = QStringLiteral("'=HYPERLINK(\"x\")");
    // 2 × (3 + 7) + 4 × 1 = 24; 1 × 12 a week = 52; 6 × 4 = 24.
    QCOMPARE(readCsv(bytes.mid(3)),
             QList<QStringList>({
                 {"Table", "Patient type", "Section", "Document", "Per patient", "Per month", "Comes from"},
                 {"Report", "Total", "", "", "", "100", ""},
                 {"Report", type, "", "", "", "24", ""},
                 {"Report", type, "New patients", "'@Intake", "3", "", ""},
                 {"Report", type, "New patients", "Consent, signed", "7", "", ""},
                 {"Report", type, "Existing patients", "'-Log", "1", "", ""},
                 {"Report", type, "Existing patients", "Note", "", "", ""},
                 {"Report", "Home Care Patients", "", "", "", "52", ""},
                 {"Report", "Home Care Patients", "New patients", "'+Leaflet", "12", "", ""},
                 {"Report", "Wound Patients", "", "", "", "24", ""},
                 {"Report", "Wound Patients", "Existing patients", "Dressing log", "4", "", ""},
                 {"Order list", "Total", "", "", "", "100", ""},
                 {"Order list", "", "", "'@Intake", "", "6", ""},
                 {"Order list", type, "New patients", "'@Intake", "3", "6", "2 new patients × 3"},
                 {"Order list", "", "", "Consent, signed", "", "14", ""},
                 {"Order list", type, "New patients", "Consent, signed", "7", "14", "2 new patients × 7"},
                 {"Order list", "", "", "'-Log", "", "4", ""},
                 {"Order list", type, "Existing patients", "'-Log", "1", "4", "4 existing patients × 1"},
                 {"Order list", "", "", "Note", "", "0", ""},
                 {"Order list", type, "Existing patients", "Note", "0", "0", "4 existing patients × 0"},
                 {"Order list", "", "", "'+Leaflet", "", "52", ""},
                 {"Order list", "Home Care Patients", "New patients", "'+Leaflet", "12", "52", "1 new patient a week × 12"},
                 {"Order list", "", "", "Dressing log", "", "24", ""},
                 {"Order list", "Wound Patients", "Existing patients", "Dressing log", "4", "24", "6 existing patients × 4"},
             }));
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it.
QVCALC_TEST_MAIN(TestEntries)
#include "tst_entries.moc"
