// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven by the keyboard alone: keys go to whatever has the focus, as they do
// for a user; no mouse, and no call into the window.
#include "core/Catalogue.h"
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "core/XmlDocument.h"
#include "testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

const QByteArray Catalogue = R"(<PatientTypes>
  <PatientType Name="Respiratory Patients">
    <OneTimeDocuments PatientCount="4" Period="Month">
      <Document Name="Intake" Pages="3"/>
      <Document Name="Consent" Pages="2"/>
    </OneTimeDocuments>
    <RecurringDocuments PatientCount="12">
      <Document Name="Log" Pages="1"/>
    </RecurringDocuments>
  </PatientType>
  <PatientType Name="Home Care Patients">
    <OneTimeDocuments Display="False" Period="Month">
      <Document Name="Assessment" Pages="5"/>
    </OneTimeDocuments>
    <RecurringDocuments PatientCount="3">
      <Document Name="Visit record" Pages="2"/>
    </RecurringDocuments>
  </PatientType>
  <PatientType Name="Day Surgery Patients">
    <OneTimeDocuments PatientCount="10" Period="Month">
      <Document Name="Checklist" Pages="7"/>
    </OneTimeDocuments>
    <RecurringDocuments PatientCount="2">
      <Document Name="Follow-up" Pages="1"/>
    </RecurringDocuments>
  </PatientType>
</PatientTypes>
)";

class Keyboard : public ShownWindow
{
public:
    explicit Keyboard(const QByteArray &xml = Catalogue)
        : ShownWindow(xml)
    {
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("window not active");
    }

    QWidget *focus() const { return QApplication::focusWidget(); }
    QString focusName() const { return focus() ? focus()->objectName() : QStringLiteral("(none)"); }

    // One key to the widget that has the focus; pending work (a queued commit) runs after.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = focus();
        QVERIFY2(target, "no widget has the focus");
        QTest::keyClick(target, k, modifiers);
        QCoreApplication::processEvents();
    }
    void type(const QString &text)
    {
        for (QChar c : text) {
            QWidget *target = focus();
            QVERIFY2(target, "no widget has the focus");
            QTest::keyClicks(target, QString(c));
            QCoreApplication::processEvents();
        }
    }

    template<typename T = QWidget>
    T *w(const char *name) const { return form.child<T>(name); }
    QLineEdit *edit(const char *name) const { return w<QLineEdit>(name); }
    GridTableView *grid(const char *name) const { return w<GridTableView>(name); }
    QWidget *currentPage() const { return w<QTabWidget>("vekPageControl1")->currentWidget(); }

    // Presses Next with Return from the new-patient count as often as asked.
    void next(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            key(Qt::Key_Return);
    }
};

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void focusStartsOnTheCountWithItsTextSelected();
    void focusAfterEveryStep_data();
    void focusAfterEveryStep();
    void tabOrder_data();
    void tabOrder();
    void gridCellsByKeyboard();
    void returnPressesNextOutsideAnEdit_data();
    void returnPressesNextOutsideAnEdit();
    void altShortcutsKeepTheCaptions();
    void altShortcutsFromEveryEntry_data();
    void altShortcutsFromEveryEntry();
    void altShortcutsLeaveTheReportAlone_data();
    void altShortcutsLeaveTheReportAlone();
    void walkThroughTheWizard();
};

void TestKeyboard::focusStartsOnTheCountWithItsTextSelected()
{
    Keyboard kb;
    QCOMPARE(kb.focusName(), QStringLiteral("edtNewPatients"));
    QCOMPARE(kb.edit("edtNewPatients")->selectedText(), QStringLiteral("4"));
    // Typing replaces the selected count instead of adding to it.
    kb.type("7");
    QCOMPARE(kb.edit("edtNewPatients")->text(), QStringLiteral("7"));
}

void TestKeyboard::focusAfterEveryStep_data()
{
    QTest::addColumn<QList<int>>("keys"); // Qt::Key_Return for Next, Qt::Key_P (with Alt) for Previous
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("selected");
    QTest::newRow("next to a type whose new-patient part is hidden") << QList<int>{Qt::Key_Return} << "edtExistingPatients" << "3";
    QTest::newRow("next twice") << QList<int>{Qt::Key_Return, Qt::Key_Return} << "edtNewPatients" << "10";
    QTest::newRow("next twice, previous once") << QList<int>{Qt::Key_Return, Qt::Key_Return, Qt::Key_P} << "edtExistingPatients" << "3";
    QTest::newRow("back to the first") << QList<int>{Qt::Key_Return, Qt::Key_P} << "edtNewPatients" << "4";
}

void TestKeyboard::focusAfterEveryStep()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, focused);
    QFETCH(QString, selected);
    Keyboard kb;
    for (int k : keys)
        kb.key(Qt::Key(k), k == Qt::Key_P ? Qt::AltModifier : Qt::NoModifier);
    QVERIFY(kb.boxes.boxes.isEmpty());
    QCOMPARE(kb.focusName(), focused);
    QCOMPARE(kb.edit(focused.toLatin1())->selectedText(), selected);
}

void TestKeyboard::tabOrder_data()
{
    QTest::addColumn<int>("steps");    // Next presses before tabbing
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QStringList>("order");
    const QStringList first{"tvOneTimeDocuments", "edtExistingPatients", "tvRecurringDocuments", "btnNext", "edtNewPatients"};
    QTest::newRow("first type, Previous disabled") << 0 << false << first;
    QTest::newRow("first type, backwards") << 0 << true
                                           << QStringList{"btnNext", "tvRecurringDocuments", "edtExistingPatients",
                                                          "tvOneTimeDocuments", "edtNewPatients"};
    QTest::newRow("last type, Previous enabled")
        << 2 << false
        << QStringList{"tvOneTimeDocuments", "edtExistingPatients", "tvRecurringDocuments", "btnPrev", "btnNext", "edtNewPatients"};
    QTest::newRow("new-patient part hidden")
        << 1 << false << QStringList{"tvRecurringDocuments", "btnPrev", "btnNext", "tvOneTimeDocuments", "edtExistingPatients"};
}

void TestKeyboard::tabOrder()
{
    QFETCH(int, steps);
    QFETCH(bool, backward);
    QFETCH(QStringList, order);
    Keyboard kb;
    kb.next(steps);
    QStringList seen;
    for (int i = 0; i < order.size(); ++i) {
        kb.key(backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
        seen << kb.focusName();
    }
    QCOMPARE(seen, order);
    // Neither the patient list nor the page control ever takes the focus.
    QCOMPARE(kb.w("tvPatientTypes")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(kb.w("vekPageControl1")->focusPolicy(), Qt::NoFocus);
}

void TestKeyboard::gridCellsByKeyboard()
{
    Keyboard kb;
    GridTableView *grid = kb.grid("tvOneTimeDocuments");
    kb.key(Qt::Key_Tab);
    QCOMPARE(kb.focus(), grid);
    // Entering the grid puts the current cell on the count column.
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(grid->currentIndex().column(), 1);
    kb.key(Qt::Key_Down);
    QCOMPARE(grid->currentIndex().row(), 1);
    // A digit starts editing the count, Return commits it and stays on the page.
    kb.type("9");
    QVERIFY(grid->isEditing());
    kb.type("1");
    kb.key(Qt::Key_Return);
    QVERIFY(!grid->isEditing());
    QCOMPARE(grid->value(1, 1).toLongLong(), 91);
    QCOMPARE(kb.form.patientTypeIndex(), 0);
    QCOMPARE(kb.focus(), grid);
    // Letters do not go into a count.
    kb.type("x");
    kb.key(Qt::Key_Return);
    QCOMPARE(grid->value(1, 1).toLongLong(), 91);
    // Tab leaves the grid, also while a cell is being edited, keeping what was typed.
    kb.key(Qt::Key_Up);
    kb.type("6");
    kb.key(Qt::Key_Tab);
    QCOMPARE(grid->value(0, 1).toLongLong(), 6);
    QCOMPARE(kb.focusName(), QStringLiteral("edtExistingPatients"));
    QCOMPARE(kb.form.patientTypeIndex(), 0);
}

void TestKeyboard::returnPressesNextOutsideAnEdit_data()
{
    QTest::addColumn<int>("tabs");
    QTest::newRow("new-patient count") << 0;
    QTest::newRow("one-time grid, not editing") << 1;
    QTest::newRow("existing-patient count") << 2;
    QTest::newRow("recurring grid, not editing") << 3;
    QTest::newRow("Next itself") << 4;
}

void TestKeyboard::returnPressesNextOutsideAnEdit()
{
    QFETCH(int, tabs);
    Keyboard kb;
    for (int i = 0; i < tabs; ++i)
        kb.key(Qt::Key_Tab);
    kb.key(Qt::Key_Return);
    QCOMPARE(kb.form.patientTypeIndex(), 1);
    QVERIFY(kb.boxes.boxes.isEmpty());
}

void TestKeyboard::altShortcutsKeepTheCaptions()
{
    Keyboard kb;
    auto *next = kb.w<QAbstractButton>("btnNext");
    auto *prev = kb.w<QAbstractButton>("btnPrev");
    kb.key(Qt::Key_N, Qt::AltModifier);
    QCOMPARE(kb.form.patientTypeIndex(), 1);
    kb.key(Qt::Key_N, Qt::AltModifier);
    QCOMPARE(kb.form.patientTypeIndex(), 2);
    QCOMPARE(next->text(), QStringLiteral("Finish"));
    kb.key(Qt::Key_P, Qt::AltModifier);
    QCOMPARE(kb.form.patientTypeIndex(), 1);
    QCOMPARE(next->text(), QStringLiteral("Next"));
    QCOMPARE(prev->text(), QStringLiteral("Previous"));
    // The shortcut survives the caption changes, and Alt+P on the first type does nothing.
    kb.key(Qt::Key_P, Qt::AltModifier);
    kb.key(Qt::Key_P, Qt::AltModifier);
    QCOMPARE(kb.form.patientTypeIndex(), 0);
    QVERIFY(kb.boxes.boxes.isEmpty());
}

void TestKeyboard::altShortcutsFromEveryEntry_data()
{
    QTest::addColumn<int>("tabs"); // from the new-patient count to the entry
    QTest::addColumn<int>("at");   // the type shown
    QTest::addColumn<int>("key");  // with Alt
    QTest::addColumn<int>("shown"); // the type shown after the key, -1 for the report
    QTest::addColumn<QString>("documentCount"); // written back for the type left, with 9 typed

    struct Entry {
        const char *name;
        int tabs;
        const char *first; // the type's monthly documents with 9 in the entry, on type 0
        const char *last;  // and on type 2
    };
    // Type 0: 4 new x (3 + 2) + 12 existing x 1; type 2: 10 new x 7 + 2 existing x 1.
    const Entry entries[] = {{"new-patient count", 0, "57", "65"},
                             {"one-time cell editor", 1, "56", "92"},
                             {"existing-patient count", 2, "29", "79"},
                             {"recurring cell editor", 3, "128", "88"}};
    for (const Entry &e : entries) {
        const auto row = [&e](const char *what) -> QTestData & { return QTest::addRow("%s, %s", e.name, what) << e.tabs; };
        row("Alt+N on Next") << 0 << int(Qt::Key_N) << 1 << QString::fromLatin1(e.first);
        row("Alt+P on Previous") << 2 << int(Qt::Key_P) << 1 << QString::fromLatin1(e.last);
        row("Alt+N on Finish") << 2 << int(Qt::Key_N) << -1 << QString::fromLatin1(e.last);
        row("Alt+F on Finish") << 2 << int(Qt::Key_F) << -1 << QString::fromLatin1(e.last);
        row("Alt+F on Next") << 0 << int(Qt::Key_F) << 0 << QString();
        row("Alt+P on the first type") << 0 << int(Qt::Key_P) << 0 << QString();
    }
}

void TestKeyboard::altShortcutsFromEveryEntry()
{
    QFETCH(int, tabs);
    QFETCH(int, at);
    QFETCH(int, key);
    QFETCH(int, shown);
    QFETCH(QString, documentCount);
    Keyboard kb;
    kb.next(at);
    for (int i = 0; i < tabs; ++i)
        kb.key(Qt::Key_Tab);
    QWidget *entry = kb.focus();
    auto *grid = qobject_cast<GridTableView *>(entry);
    kb.type("9");
    QCOMPARE(grid != nullptr, grid && grid->isEditing());
    QToolTip::hideText();

    kb.key(Qt::Key(key), Qt::AltModifier);
    QVERIFY(kb.boxes.boxes.isEmpty());
    QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
    const XmlNode types = kb.form.catalogue().document().documentNode().childByName("PatientTypes");
    if (shown < 0) {
        QCOMPARE(kb.currentPage(), kb.w("TabSheet2"));
    } else {
        QCOMPARE(kb.currentPage(), kb.w("TabSheet1"));
        QCOMPARE(kb.form.patientTypeIndex(), shown);
    }
    if (!documentCount.isEmpty()) {
        // What was typed counted before the step, also from an open cell editor.
        QCOMPARE(types.child(at).attributeText("DocumentCount"), documentCount);
        return;
    }

    // A key that presses nothing is not typed either: the entry still holds the 9, and a key
    // it refuses is still refused as before.
    auto *edit = qobject_cast<QLineEdit *>(kb.focus());
    QVERIFY(edit);
    QVERIFY(grid ? grid->isAncestorOf(edit) : edit == entry);
    QCOMPARE(edit->text(), QStringLiteral("9"));
    kb.type("x");
    QCOMPARE(edit->text(), QStringLiteral("9"));
    if (grid) {
        kb.key(Qt::Key_Return);
        QCOMPARE(grid->value(0, 1).toLongLong(), 9);
    } else {
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("A whole number from 0 to 2147483647, please."));
    }
}

void TestKeyboard::altShortcutsLeaveTheReportAlone_data()
{
    QTest::addColumn<int>("tabs"); // from Back
    QTest::newRow("Back") << 0;
    QTest::newRow("Show Details") << 1;
    QTest::newRow("report") << 4;
}

void TestKeyboard::altShortcutsLeaveTheReportAlone()
{
    // The wizard's buttons are out of sight on the report page: their keys neither step
    // nor build the report again.
    QFETCH(int, tabs);
    Keyboard kb;
    kb.next(3);
    QCOMPARE(kb.currentPage(), kb.w("TabSheet2"));
    QTRY_COMPARE(kb.focusName(), QStringLiteral("btnReportGridBack"));
    kb.key(Qt::Key_Tab);
    kb.key(Qt::Key_Space);
    auto *expand = kb.w<QAbstractButton>("btnExpand");
    QCOMPARE(expand->text(), QStringLiteral("Hide Details"));
    kb.key(Qt::Key_Backtab, Qt::ShiftModifier);
    for (int i = 0; i < tabs; ++i)
        kb.key(Qt::Key_Tab);
    QWidget *focused = kb.focus();
    auto *report = kb.w<GridTreeView>("cxGrid4");
    const int rows = report->gridModel()->rowCount();
    for (Qt::Key key : {Qt::Key_N, Qt::Key_P, Qt::Key_F})
        kb.key(key, Qt::AltModifier);
    QCOMPARE(kb.currentPage(), kb.w("TabSheet2"));
    QCOMPARE(kb.focus(), focused);
    QCOMPARE(kb.form.patientTypeIndex(), 2);
    QCOMPARE(report->gridModel()->rowCount(), rows);
    QVERIFY(report->isRowOpen(report->gridModel()->index(1, 0)));
    QVERIFY(kb.boxes.boxes.isEmpty());
}

void TestKeyboard::walkThroughTheWizard()
{
    Keyboard kb;
    // Type 0: 7 new patients a month; the consent form's count becomes 5; 10 existing.
    kb.type("7");
    kb.key(Qt::Key_Tab);
    kb.key(Qt::Key_Down);
    kb.type("5");
    kb.key(Qt::Key_Return);
    kb.key(Qt::Key_Tab);
    kb.type("10");
    kb.key(Qt::Key_Tab);
    kb.key(Qt::Key_Tab);
    QCOMPARE(kb.focusName(), QStringLiteral("btnNext"));
    kb.key(Qt::Key_Return);
    QCOMPARE(kb.form.patientTypeIndex(), 1);
    const XmlNode types = kb.form.catalogue().document().documentNode().childByName("PatientTypes");
    QCOMPARE(types.child(0).attributeText("DocumentCount"), QStringLiteral("66")); // 7 * (3 + 5) + 10 * 1

    // Type 1 hides its new-patient part: the existing-patient count has the focus.
    QCOMPARE(kb.focusName(), QStringLiteral("edtExistingPatients"));
    kb.type("4");
    kb.key(Qt::Key_Return);
    QCOMPARE(types.child(1).attributeText("DocumentCount"), QStringLiteral("13")); // 1 * 5 + 4 * 2

    // The last type: Return presses Finish.
    QCOMPARE(kb.w<QAbstractButton>("btnNext")->text(), QStringLiteral("Finish"));
    kb.type("1");
    kb.key(Qt::Key_Return);
    QCOMPARE(kb.currentPage(), kb.w("TabSheet2"));
    QCOMPARE(types.child(2).attributeText("DocumentCount"), QStringLiteral("9")); // 1 * 7 + 2 * 1

    // The report page: the focus starts on Back; Tab and Space open the details.
    QTRY_COMPARE(kb.focusName(), QStringLiteral("btnReportGridBack"));
    kb.key(Qt::Key_Tab);
    QCOMPARE(kb.focusName(), QStringLiteral("btnExpand"));
    kb.key(Qt::Key_Space);
    QCOMPARE(kb.w<QAbstractButton>("btnExpand")->text(), QStringLiteral("Hide Details"));

    // Ctrl+P opens the print preview and Escape closes it.
    QString preview;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        preview = dialog->objectName();
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
    });
    kb.key(Qt::Key_P, Qt::ControlModifier);
    QVERIFY(!preview.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    // Headless there is no window manager to hand the activation back to the window.
    kb.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&kb.form));
    QTRY_COMPARE(kb.focusName(), QStringLiteral("btnExpand"));

    // Back with Shift+Tab and Return: the wizard as it was left, the focus on its count.
    kb.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(kb.focusName(), QStringLiteral("btnReportGridBack"));
    kb.key(Qt::Key_Return);
    QCOMPARE(kb.currentPage(), kb.w("TabSheet1"));
    QCOMPARE(kb.form.patientTypeIndex(), 2);
    QVERIFY(kb.boxes.boxes.isEmpty());
}

QVCALC_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
