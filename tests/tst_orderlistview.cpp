// SPDX-License-Identifier: GPL-3.0-or-later
// The order list on the report page, and the report and the order list copied as tables:
// shown in place of the report grid and back, by mouse and keyboard, drawn whole, and
// copied with Ctrl+C or the context menu, open rows included.
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "widgets/OrderListModel.h"
#include "drawcheck.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeView>

namespace {

// Two patient types sharing "Consent" (written differently); one by the week, so that its
// parts are rounded; one count beyond 32 bits, struck out.
const QByteArray Catalogue = R"(<PatientTypes>
  <T Name="Cardiac"><OneTimeDocuments PatientCount="12" Period="Month">
    <D Name="Consent" Pages="3"/><D Name="Scan &amp; report" Pages="1"/>
  </OneTimeDocuments><RecurringDocuments PatientCount="40"><D Name="Visit log" Pages="1"/></RecurringDocuments></T>
  <T Name="Home Care"><OneTimeDocuments PatientCount="1" Period="Week">
    <D Name=" consent " Pages="1"/><D Name="Care plan" Pages="1"/><D Name="Map" Pages="1"/><D Name="Old form" Pages="99999999999"/>
  </OneTimeDocuments></T>
</PatientTypes>)";

class ReportPage : public ShownWindow
{
public:
    ReportPage()
        : ShownWindow(Catalogue)
    {
        QLocale::setDefault(QLocale::c());
        auto *pages = form.child<QTabWidget>("vekPageControl1");
        for (int guard = 0; guard < 10 && pages->currentWidget() != form.child<QWidget>("TabSheet2"); ++guard)
            click("btnNext");
        QCoreApplication::processEvents();
        list = form.child<QTreeView>("tvOrderList");
        grid = form.child<GridTreeView>("cxGrid4");
        button = form.child<QAbstractButton>("btnOrderList");
    }

    // Ctrl+C on a view; returns the clipboard's text and HTML.
    std::pair<QString, QString> copyWithKeys(QWidget *view)
    {
        QGuiApplication::clipboard()->clear();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return {data->text(), data->html()};
    }

    QTreeView *list = nullptr;
    GridTreeView *grid = nullptr;
    QAbstractButton *button = nullptr;
};

} // namespace

class TestOrderListView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsInPlaceOfTheReport();
    void reachedByKeyboard();
    void drawnWhole();
    void copiesWhatTheViewShows_data();
    void copiesWhatTheViewShows();
    void contextMenuCopies();
    void detailsOpenAndCloseEveryDocument();
    void finishShowsTheNewReport();
};

void TestOrderListView::showsInPlaceOfTheReport()
{
    ReportPage page;
    auto *box = page.form.child<QScrollArea>("ScrollBox1");
    QVERIFY(box->isVisible());
    QVERIFY(!page.list->isVisible());
    QCOMPARE(page.button->text(), QStringLiteral("Order List"));

    page.click("btnOrderList");
    QVERIFY(page.list->isVisible());
    QVERIFY(!box->isVisible());
    QCOMPARE(page.button->text(), QStringLiteral("Report"));
    // The total row, the six documents, and the rows under "Consent".
    const QAbstractItemModel *model = page.list->model();
    QCOMPARE(model->rowCount(), 7);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("101"));
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Consent"));
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("41"));
    const QModelIndex consent = model->index(1, 0);
    QCOMPARE(model->rowCount(consent), 2);
    QCOMPARE(model->index(1, 0, consent).data().toString(), QStringLiteral("Home Care: 1 new patient a week × 1"));
    QCOMPARE(model->index(1, 1, consent).data().toString(), QStringLiteral("5"));
    // The struck-out count is shown, struck through, with its note.
    const QModelIndex old = model->index(6, 0);
    QCOMPARE(old.data().toString(), QStringLiteral("Old form"));
    const QModelIndex oldPart = model->index(0, 0, old);
    QVERIFY(oldPart.data(Qt::FontRole).value<QFont>().strikeOut());
    QVERIFY(oldPart.data(Qt::ToolTipRole).toString().startsWith(u"Counted as 0"));

    // Show Details opens every document; the report keeps its own state.
    page.click("btnExpand");
    QVERIFY(page.list->isExpanded(consent));
    QCOMPARE(page.form.child<QAbstractButton>("btnExpand")->text(), QStringLiteral("Hide Details"));
    page.click("btnOrderList");
    QVERIFY(box->isVisible());
    QCOMPARE(page.button->text(), QStringLiteral("Order List"));
    QCOMPARE(page.form.child<QAbstractButton>("btnExpand")->text(), QStringLiteral("Show Details"));

    // Back still leads to the wizard.
    page.click("btnOrderList");
    page.click("btnReportGridBack");
    QCOMPARE(page.form.child<QTabWidget>("vekPageControl1")->currentWidget(), page.form.child<QWidget>("TabSheet1"));
}

void TestOrderListView::reachedByKeyboard()
{
    ReportPage page;
    page.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page.form));
    auto *preview = page.form.child<QWidget>("mxTPButton1");
    preview->setFocus();
    QTest::keyClick(preview, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page.button);
    // Focused, it is drawn on the band's focus colour; Space presses it.
    QCOMPARE(page.button->grab().toImage().pixelColor(page.button->width() - 3, 2), QColor(0xB0, 0xAC, 0xD8));
    QTest::keyClick(page.button, Qt::Key_Space);
    QVERIFY(page.list->isVisible());
    // Tab from the button reaches the list (the hidden report grid is skipped), and goes
    // round to Back.
    QTest::keyClick(page.button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page.list);
    QTest::keyClick(page.list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page.form.child<QWidget>("btnReportGridBack"));
    // Return on the button goes back to the report.
    page.button->setFocus();
    QTest::keyClick(page.button, Qt::Key_Return);
    QVERIFY(page.grid->isVisible());
    QVERIFY(!page.list->isVisible());
    // Arrow keys open a document's row.
    page.list->setFocus();
    page.list->setCurrentIndex(page.list->model()->index(1, 0));
    QTest::keyClick(page.list, Qt::Key_Right);
    QVERIFY(page.list->isExpanded(page.list->model()->index(1, 0)));
    QVERIFY(!page.list->accessibleName().isEmpty());
}

void TestOrderListView::drawnWhole()
{
    ReportPage page;
    page.click("btnOrderList");
    page.click("btnExpand");
    QCoreApplication::processEvents();
    QVERIFY_DRAWN_WHOLE(page.list);
    // The list fills the place of the report under the band.
    QVERIFY(page.list->geometry().bottom() <= page.list->parentWidget()->rect().bottom());
    QVERIFY(page.list->width() > 600);
}

void TestOrderListView::copiesWhatTheViewShows_data()
{
    QTest::addColumn<bool>("orderList");
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("htmlCells");

    QTest::newRow("report, closed") << false << false
                                    << QStringLiteral("Total Monthly Documents: 101\nCardiac\t88\nHome Care\t13\n")
                                    << QStringList{">Total Monthly Documents: 101<", ">Cardiac<", ">88<"};
    QTest::newRow("report, first type open") << false << true
                                             << QStringLiteral("Total Monthly Documents: 101\nCardiac\t88\nNew patients\n"
                                                               "Existing patients\nHome Care\t13\n")
                                             << QStringList{">New patients<", ">Existing patients<"};
    QTest::newRow("order list, closed")
        << true << false
        << QStringLiteral("Document\tPer month\nTotal Monthly Documents\t101\nConsent\t41\nScan & report\t12\nVisit log\t40\n"
                          "Care plan\t4\nMap\t4\nOld form\t0\n")
        << QStringList{"<th", ">Document<", ">Scan &amp; report<", ">41<"};
    QTest::newRow("order list, first document open")
        << true << true
        << QStringLiteral("Document\tPer month\nTotal Monthly Documents\t101\nConsent\t41\nCardiac: 12 new patients × 3\t36\n"
                          "Home Care: 1 new patient a week × 1\t5\nScan & report\t12\nVisit log\t40\nCare plan\t4\nMap\t4\n"
                          "Old form\t0\n")
        << QStringList{">Cardiac: 12 new patients × 3<", "padding-left"};
}

void TestOrderListView::copiesWhatTheViewShows()
{
    QFETCH(bool, orderList);
    QFETCH(bool, openFirst);
    QFETCH(QString, text);
    QFETCH(QStringList, htmlCells);

    ReportPage page;
    if (orderList)
        page.click("btnOrderList");
    QTreeView *view = orderList ? page.list : static_cast<QTreeView *>(page.grid);
    if (openFirst && orderList)
        page.list->expand(page.list->model()->index(1, 0));
    else if (openFirst)
        page.grid->openRow(page.grid->gridModel()->index(1, 0));
    const auto [copied, html] = page.copyWithKeys(view);
    QCOMPARE(copied, text);
    // The HTML form holds the same rows as a table.
    QVERIFY(html.contains(u"<table"));
    QCOMPARE(html.count(u"<tr"), text.count(u'\n'));
    for (const QString &cell : htmlCells)
        QVERIFY2(html.contains(cell), qPrintable(cell));
}

void TestOrderListView::contextMenuCopies()
{
    ReportPage page;
    page.click("btnOrderList");
    page.list->expandAll();
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(page.list), static_cast<QAbstractItemView *>(page.grid)}) {
        QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction *copy = nullptr;
        for (QAction *action : view->actions()) {
            if (action->text() == u"Copy")
                copy = action;
        }
        QVERIFY(copy);
        QGuiApplication::clipboard()->clear();
        copy->trigger();
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
        QVERIFY(QGuiApplication::clipboard()->text().contains(view == page.list ? u"Old form\t0" : u"Home Care\t13"));
    }
    // The struck-out part is struck through in the HTML form, its count kept in the text.
    page.list->setFocus();
    QTest::keyClick(page.list, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->text().contains(u"Home Care: 1 new patient a week × 99999999999\t0\n"));
    QVERIFY(data->html().contains(u"line-through"));
}

void TestOrderListView::detailsOpenAndCloseEveryDocument()
{
    ReportPage page;
    page.click("btnOrderList");
    const QAbstractItemModel *model = page.list->model();
    const auto openRows = [&] {
        QList<int> open;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (page.list->isExpanded(model->index(row, 0)))
                open << row;
        }
        return open;
    };
    page.click("btnExpand");
    QCOMPARE(openRows(), (QList<int>{1, 2, 3, 4, 5, 6}));
    // Every part is laid out: the rows top to bottom are the seven top-level rows and the
    // seven parts, the last one the last document's.
    QModelIndex last = model->index(0, 0);
    int shown = 1;
    for (QModelIndex below = page.list->indexBelow(last); below.isValid(); below = page.list->indexBelow(last), ++shown)
        last = below;
    QCOMPARE(shown, 14);
    QCOMPARE(last.data().toString(), QStringLiteral("Home Care: 1 new patient a week × 99999999999"));

    // A document closed by the keyboard leaves the copy; the others stay open in it.
    page.list->setFocus();
    page.list->setCurrentIndex(model->index(1, 0));
    QTest::keyClick(page.list, Qt::Key_Left);
    QCOMPARE(openRows(), (QList<int>{2, 3, 4, 5, 6}));
    const QString copied = page.copyWithKeys(page.list).first;
    QVERIFY(copied.startsWith(u"Document\tPer month\nTotal Monthly Documents\t101\nConsent\t41\nScan & report\t12\n"
                              "Cardiac: 12 new patients × 1\t12\n"));

    page.click("btnExpand");
    QCOMPARE(openRows(), QList<int>());
    QCOMPARE(page.form.child<QAbstractButton>("btnExpand")->text(), QStringLiteral("Show Details"));
    QCOMPARE(page.copyWithKeys(page.list).first.count(u'\n'), 8);
}

void TestOrderListView::finishShowsTheNewReport()
{
    ReportPage page;
    page.click("btnOrderList");
    page.click("btnReportGridBack");
    // A count changed on the last type's page, then Finish: the report shows first, and the
    // order list follows the new counts.
    auto *existing = page.form.child<QLineEdit>("edtNewPatients");
    existing->setText(QStringLiteral("2"));
    page.click("btnNext");
    QVERIFY(page.form.child<QScrollArea>("ScrollBox1")->isVisible());
    QCOMPARE(page.button->text(), QStringLiteral("Order List"));
    page.click("btnOrderList");
    QCOMPARE(page.list->model()->index(0, 1).data().toString(), QStringLiteral("114"));
    QCOMPARE(page.list->model()->index(1, 1).data().toString(), QStringLiteral("45"));
}

QVCALC_TEST_MAIN(TestOrderListView)
#include "tst_orderlistview.moc"
