// SPDX-License-Identifier: GPL-3.0-or-later
// The summary report: built at Finish from the in-memory catalogue, opened and closed with
// Show Details / Hide Details, left and rebuilt with Back and Finish.
#include "core/Catalogue.h"
#include "core/Errors.h"
#include "widgets/GridTreeView.h"
#include "report/GridReportLink.h"
#include "report/ReportSnapshot.h"
#include "core/XmlDocument.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>

namespace {

const QByteArray TwoTypes = R"(<PatientTypes>
  <PatientType Name="Respiratory Patients">
    <OneTimeDocuments PatientCount="10" Period="Month">
      <Document Name="Intake" Pages="3"/>
      <Document Name="Consent" Pages="2"/>
      <Document Name="Leaflet" Pages="7"/>
    </OneTimeDocuments>
    <RecurringDocuments PatientCount="0">
      <Document Name="Log" Pages="1"/>
      <Document Name="Review"/>
    </RecurringDocuments>
  </PatientType>
  <PatientType Name="Day Surgery Patients">
    <OneTimeDocuments PatientCount="7" Period="Month">
      <Document Name="Checklist" Pages="5"/>
    </OneTimeDocuments>
  </PatientType>
  <PatientType Name="Walk-in Patients">
    <OneTimeDocuments PatientCount="0" Period="Month"/>
  </PatientType>
</PatientTypes>)";

// The window on a catalogue, walked to the report page with Next and Finish.
class Report : public ShownWindow
{
public:
    explicit Report(const QByteArray &xml)
        : ShownWindow(xml)
    {
        grid = form.child<GridTreeView>("cxGrid4");
        model = grid->gridModel();
    }

    void finish()
    {
        for (int guard = 0; guard < 100 && !onReportPage(); ++guard)
            click("btnNext");
    }
    bool onReportPage() const { return form.child<QTabWidget>("vekPageControl1")->currentWidget() == form.child<QWidget>("TabSheet2"); }
    QString cell(const QModelIndex &parent, int row, int column) const { return model->index(row, column, parent).data().toString(); }
    QModelIndex type(int row) const { return model->index(row, 0); }
    QModelIndex title(int typeRow, int row) const { return model->index(row, 0, type(typeRow)); }
    QString caption() const { return form.child<QAbstractButton>("btnExpand")->text(); }

    GridTreeView *grid = nullptr;
    GridModel *model = nullptr;
};

} // namespace

class TestReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void beforeFirstFinish();
    void pageBuiltAtFirstFinish();
    void rowsAfterFinish();
    void rowCountGivesGridHeight();
    void totalRowLooksLarger();
    void detailsOpenAndClose();
    void backAndFinishAgainRebuilds_data();
    void backAndFinishAgainRebuilds();
    void readOnly();
    void buildFailure();
    void grandTotalDoesNotWrap();
};

void TestReport::beforeFirstFinish()
{
    Report r(TwoTypes);
    QCOMPARE(r.model->rowCount(), 0);
    QCOMPARE(r.grid->height(), 473);
    QCOMPARE(r.grid->width(), 684);
    QCOMPARE(r.caption(), QStringLiteral("Show Details"));
    QCOMPARE(r.grid->parentWidget()->parentWidget(), r.form.child<QScrollArea>("ScrollBox1"));
}

// The window opens without the report page's parts; the first Finish builds them, and the
// page shows the report in its box, the grid as tall as its rows, its buttons captioned.
void TestReport::pageBuiltAtFirstFinish()
{
    ShownWindow window(TwoTypes);
    const auto grid = [&window] { return window.form.findChild<GridTreeView *>(QStringLiteral("cxGrid4")); };
    QVERIFY(!grid());
    for (int guard = 0; guard < 100 && !grid(); ++guard)
        window.click("btnNext");
    QVERIFY(grid());
    QVERIFY(grid()->isVisible());
    QCOMPARE(grid()->gridModel()->rowCount(), 4);
    QCOMPARE(grid()->height(), int(grid()->contentHeight()));
    QCOMPARE(grid()->parentWidget()->parentWidget(), window.form.child<QScrollArea>("ScrollBox1"));
    QVERIFY(window.form.child<QWidget>("btnReportGridBack")->isVisible());
    QCOMPARE(window.form.child<QAbstractButton>("btnExpand")->text(), QStringLiteral("Show Details"));
    QVERIFY(window.boxes.boxes.isEmpty());
}

void TestReport::rowsAfterFinish()
{
    Report r(TwoTypes);
    QAbstractItemModelTester tester(r.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    r.finish();
    QVERIFY(r.onReportPage());
    QVERIFY(r.boxes.boxes.isEmpty());

    // 10 x 12 + 0 x 1 = 120 and 7 x 5 = 35.
    QCOMPARE(r.model->rowCount(), 4);
    QCOMPARE(r.cell({}, 0, 0), QStringLiteral("Total Monthly Documents: 155"));
    QCOMPARE(r.cell({}, 0, 1), QString());
    QVERIFY(!r.model->hasChildren(r.type(0)));
    QCOMPARE(r.cell({}, 1, 0), QStringLiteral("Respiratory Patients"));
    QCOMPARE(r.type(1).siblingAtColumn(1).data(Qt::EditRole), QVariant(qint64(120)));
    QCOMPARE(r.cell({}, 2, 0), QStringLiteral("Day Surgery Patients"));
    QCOMPARE(r.cell({}, 2, 1), QStringLiteral("35"));
    QCOMPARE(r.cell({}, 3, 0), QStringLiteral("Walk-in Patients"));

    QCOMPARE(r.model->rowCount(r.type(1)), 2);
    QCOMPARE(r.cell(r.type(1), 0, 0), QStringLiteral("New patients"));
    QCOMPARE(r.cell(r.type(1), 1, 0), QStringLiteral("Existing patients"));
    QCOMPARE(r.model->rowCount(r.type(2)), 1); // no recurring documents: one title
    QCOMPARE(r.cell(r.type(2), 0, 0), QStringLiteral("New patients"));

    const QModelIndex newPatients = r.title(1, 0);
    QCOMPARE(r.model->rowCount(newPatients), 3);
    QCOMPARE(r.cell(newPatients, 0, 0), QStringLiteral("Intake"));
    QCOMPARE(r.cell(newPatients, 2, 0), QStringLiteral("Leaflet"));
    QCOMPARE(r.cell(newPatients, 2, 1), QStringLiteral("7"));
    QCOMPARE(r.cell(r.title(1, 1), 1, 1), QString()); // Pages absent: an empty cell

    // A section without documents has no expand button; its patient type still has one.
    QVERIFY(r.model->hasChildren(r.type(3)));
    QVERIFY(!r.model->hasChildren(r.title(3, 0)));
    for (int row = 0; row < r.model->rowCount(); ++row)
        QVERIFY(!r.grid->isRowOpen(r.type(row)));
}

void TestReport::rowCountGivesGridHeight()
{
    // One type, three one-time and two recurring documents: 1 + 2 + 5 rows.
    Report r(R"(<PatientTypes><T Name="Only"><OneTimeDocuments PatientCount="1" Period="Month">
        <D Pages="1"/><D Pages="1"/><D Pages="1"/></OneTimeDocuments>
        <RecurringDocuments PatientCount="1"><D Pages="1"/><D Pages="1"/></RecurringDocuments></T></PatientTypes>)");
    r.finish();
    // The grid is as tall as the rows it shows: the total row and the type row, then,
    // with the details open, two titles and five documents of the standard height.
    const int collapsed = r.grid->rowHeightOf(r.type(0)) + r.grid->rowHeightOf(r.type(1));
    QVERIFY(r.grid->rowHeightOf(r.type(1)) > 0);
    QCOMPARE(r.grid->height(), collapsed);
    r.click("btnExpand");
    const int standard = r.grid->rowHeightOf(r.title(1, 0));
    QCOMPARE(r.grid->rowHeightOf(r.model->index(4, 0, r.title(1, 0))), 0); // no such row
    QCOMPARE(r.grid->rowHeightOf(r.model->index(2, 0, r.title(1, 0))), standard);
    QCOMPARE(r.grid->height(), collapsed + 7 * standard);
    QCOMPARE(r.grid->width(), 684);
}

void TestReport::totalRowLooksLarger()
{
    Report r(TwoTypes);
    r.finish();
    const QStyleOptionViewItem total = r.grid->cellOption(r.type(0));
    const QStyleOptionViewItem name = r.grid->cellOption(r.type(1));
    const QStyleOptionViewItem count = r.grid->cellOption(r.type(1).siblingAtColumn(1));
    QCOMPARE(total.font.pointSize(), 16);
    QCOMPARE(name.font.pointSize(), 8);
    QVERIFY(name.font.bold());
    QCOMPARE(name.palette.color(QPalette::Text), QColor(0x00, 0x00, 0x66));
    QCOMPARE(count.palette.color(QPalette::Text), QColor(0xCC, 0x00, 0x00));
    QCOMPARE(r.grid->cellOption(r.title(1, 0)).backgroundBrush.color(), QColor(0xE6, 0xED, 0xFF));

    QVERIFY(r.grid->rowHeightOf(r.type(0)) >= r.grid->rowHeightOf(r.type(1)) + 12);
}

void TestReport::detailsOpenAndClose()
{
    Report r(TwoTypes);
    r.finish();
    r.click("btnExpand");
    QCOMPARE(r.caption(), QStringLiteral("Hide Details"));
    for (int row = 1; row < 4; ++row) {
        QVERIFY(r.grid->isRowOpen(r.type(row)));
        for (int t = 0; t < r.model->rowCount(r.type(row)); ++t)
            QCOMPARE(r.grid->isRowOpen(r.title(row, t)), r.model->hasChildren(r.title(row, t)));
    }
    QVERIFY(!r.grid->isRowOpen(r.type(0)));

    r.click("btnExpand");
    QCOMPARE(r.caption(), QStringLiteral("Show Details"));
    for (int row = 1; row < 4; ++row)
        QVERIFY(!r.grid->isRowOpen(r.type(row)));
    // The titles stay open under their closed patient types.
    QVERIFY(r.grid->isRowOpen(r.title(1, 0)));

    // Opening a single row by hand leaves the caption alone.
    r.grid->openRow(r.type(2));
    QCOMPARE(r.caption(), QStringLiteral("Show Details"));
    QVERIFY(r.grid->isRowOpen(r.title(2, 0)));
}

void TestReport::backAndFinishAgainRebuilds_data()
{
    QTest::addColumn<int>("clicks"); // on Show/Hide Details before Back
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qint64>("printedRows");
    // The total and three types; with details also 4 titles and 6 documents.
    QTest::newRow("details never opened") << 0 << "Show Details" << qint64(4);
    QTest::newRow("details open") << 1 << "Hide Details" << qint64(14);
    QTest::newRow("details opened and closed") << 2 << "Show Details" << qint64(4);
}

void TestReport::backAndFinishAgainRebuilds()
{
    QFETCH(int, clicks);
    QFETCH(QString, caption);
    QFETCH(qint64, printedRows);
    Report r(TwoTypes);
    r.finish();
    for (int i = 0; i < clicks; ++i)
        r.click("btnExpand");
    r.click("btnReportGridBack");
    QVERIFY(!r.onReportPage());
    QCOMPARE(r.form.patientTypeIndex(), 2);
    QCOMPARE(r.form.child<QAbstractButton>("btnNext")->text(), QStringLiteral("Finish"));
    QCOMPARE(r.model->rowCount(), 4); // the report stays until the next Finish

    // Back to the second type, change its new patients, and finish again.
    r.click("btnPrev");
    auto *edit = r.form.child<QLineEdit>("edtNewPatients");
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("10"));
    r.finish();
    QCOMPARE(r.cell({}, 0, 0), QStringLiteral("Total Monthly Documents: 170"));
    QCOMPARE(r.cell({}, 2, 1), QStringLiteral("50"));
    // The rows match the caption: a rebuild while it says "Hide Details" opens the details.
    QCOMPARE(r.caption(), caption);
    const bool open = caption == u"Hide Details";
    for (int row = 1; row < r.model->rowCount(); ++row) {
        QCOMPARE(r.grid->isRowOpen(r.type(row)), open);
        for (int t = 0; t < r.model->rowCount(r.type(row)); ++t)
            QCOMPARE(r.grid->isRowOpen(r.title(row, t)), open && r.model->hasChildren(r.title(row, t)));
    }
    // The printout takes the same rows.
    QCOMPARE(r.form.findChild<GridReportLink *>(QStringLiteral("Link1"))->build().rowCount(), printedRows);
    // And the next click turns them and the caption together.
    r.click("btnExpand");
    QCOMPARE(r.grid->isRowOpen(r.type(1)), !open);
    QCOMPARE(r.caption(), open ? QStringLiteral("Show Details") : QStringLiteral("Hide Details"));
}

void TestReport::readOnly()
{
    Report r(TwoTypes);
    r.finish();
    r.click("btnExpand");
    for (const QModelIndex &index : {r.type(1), r.type(1).siblingAtColumn(1), r.title(1, 0), r.model->index(0, 1, r.title(1, 0))})
        QVERIFY(!(r.model->flags(index) & Qt::ItemIsEditable));
    QCOMPARE(r.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestReport::buildFailure()
{
    Report r(R"(<PatientTypes><T Name="First"><OneTimeDocuments PatientCount="1" Period="Month"><D Pages="5"/></OneTimeDocuments></T>
        <T Name="Cardiac"><OneTimeDocuments PatientCount="1" Period="Month"/></T>
        <T Name="Last"><OneTimeDocuments PatientCount="1" Period="Month"/></T></PatientTypes>)");
    r.finish(); // a good build first
    r.click("btnReportGridBack");
    // The count the wizard stored on a type is lost behind its back.
    r.form.catalogue().document().documentNode().childByName("PatientTypes").child(1).setAttribute("DocumentCount", QVariant());
    r.boxes.clear();
    r.click("btnNext"); // Finish
    QCOMPARE(r.boxes.errors(), QStringList{"The patient type \"Cardiac\" has no monthly document count."});
    QVERIFY(r.onReportPage());
    // The grid is as tall as the rows it shows, not as the last good report.
    QCOMPARE(r.grid->height(), r.grid->rowHeightOf(r.type(0)));
    // The grid shows what was built before the failure, and stays usable.
    QCOMPARE(r.model->rowCount(), 1);
    QCOMPARE(r.cell({}, 0, 0), QStringLiteral("First"));
    QVERIFY(!r.model->isUpdating());
}

void TestReport::grandTotalDoesNotWrap()
{
    // Each type's monthly total stops at the largest 64-bit number; their sum goes on.
    const QByteArray type = R"(<T Name="Huge"><OneTimeDocuments PatientCount="2147483647" Period="Day"><D Pages="2147483647"/></OneTimeDocuments></T>)";
    Report r("<PatientTypes>" + type + type + "</PatientTypes>");
    r.finish();
    QCOMPARE(r.cell({}, 0, 0), QStringLiteral("Total Monthly Documents: 18446744073709551614"));
    QCOMPARE(r.cell({}, 2, 1), QStringLiteral("9223372036854775807"));
}

QVCALC_TEST_MAIN(TestReport)
#include "tst_report.moc"
