// SPDX-License-Identifier: GPL-3.0-or-later
// The report as the user sees it: every text drawn whole, the grid exactly as tall as its
// rows in every state, one scroll bar, and the view kept in sight when details close.
#include "report/GridReportLink.h"
#include "report/ReportSnapshot.h"
#include "widgets/GridTreeView.h"
#include "widgets/JobProgress.h"
#include "drawcheck.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {

// A catalogue whose patient types come to the given monthly counts once the wizard has
// walked them: the first one-time document carries the count, one patient a month.
QByteArray catalogue(const QList<QPair<QString, qint64>> &types, int documentsPerType = 2)
{
    QByteArray xml = "<PatientTypes>";
    for (const auto &[name, count] : types) {
        xml += "<T Name=\"" + name.toHtmlEscaped().toUtf8() + "\"><OneTimeDocuments PatientCount=\"1\" Period=\"Month\">";
        for (int d = 0; d < documentsPerType; ++d)
            xml += "<D Name=\"Form " + QByteArray::number(d) + "\" Pages=\"" + QByteArray::number(d == 0 ? count : 0) + "\"/>";
        xml += "</OneTimeDocuments><RecurringDocuments PatientCount=\"0\"><D Name=\"Log\" Pages=\"1\"/></RecurringDocuments></T>";
    }
    return xml + "</PatientTypes>";
}

QByteArray manyTypes(int count)
{
    QList<QPair<QString, qint64>> types;
    for (int i = 0; i < count; ++i)
        types.append({QStringLiteral("Patient type %1").arg(i), i});
    return catalogue(types, 1);
}

// The window on a catalogue, walked to the report page with Next and Finish.
class ReportView : public ShownWindow
{
public:
    explicit ReportView(const QByteArray &xml)
        : ShownWindow(xml)
    {
        grid = form.child<GridTreeView>("cxGrid4");
        box = form.child<QScrollArea>("ScrollBox1");
        auto *pages = form.child<QTabWidget>("vekPageControl1");
        for (int guard = 0; guard < 5000 && pages->currentWidget() != form.child<QWidget>("TabSheet2"); ++guard)
            click("btnNext");
        QCoreApplication::processEvents();
    }

    // The heights of the rows the grid shows, top to bottom, as it has laid them out.
    int laidOutHeight() const
    {
        int sum = 0;
        const GridModel *model = grid->gridModel();
        if (model->rowCount() == 0)
            return 0;
        for (QModelIndex i = model->index(0, 0); i.isValid(); i = grid->rowBelow(i))
            sum += grid->visualRect(i).height();
        return sum;
    }

    // Fails unless the grid is exactly as tall as its rows and only the box scrolls.
    void checkHeight(const char *when) const
    {
        QCoreApplication::processEvents();
        const QByteArray what = QByteArray("after ") + when;
        QVERIFY2(grid->height() == laidOutHeight(),
                 qPrintable(what + QStringLiteral(": grid %1, rows %2").arg(grid->height()).arg(laidOutHeight()).toUtf8()));
        QVERIFY2(!grid->verticalScrollBar()->isVisible(), what.constData());
        QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
        QCOMPARE(box->verticalScrollBar()->maximum(), std::max(0, grid->height() - box->viewport()->height()));
    }

    // The rows the grid shows, top to bottom.
    qint64 rowsShown() const
    {
        qint64 rows = 0;
        for (QModelIndex i = grid->gridModel()->index(0, 0); i.isValid(); i = grid->rowBelow(i))
            ++rows;
        return rows;
    }

    // The first cell's text of each row the grid shows, top to bottom, as it lays them out.
    QStringList shownTexts() const
    {
        QStringList texts;
        const QAbstractItemModel *shown = grid->model();
        for (QModelIndex i = shown->index(0, 0); i.isValid(); i = grid->rowBelow(i))
            texts << i.data().toString();
        return texts;
    }

    // The texts of the records under parent, each followed by those under it where `open`
    // says it is open.
    QStringList treeTexts(const QModelIndex &parent, const std::function<bool(const QModelIndex &)> &open) const
    {
        QStringList texts;
        const GridModel *model = grid->gridModel();
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex index = model->index(r, 0, parent);
            texts << index.data().toString();
            if (open(index))
                texts << treeTexts(index, open);
        }
        return texts;
    }

    // Whether each patient type and each title under it is open, in the grid's order.
    QList<bool> openRows() const
    {
        QList<bool> open;
        const GridModel *model = grid->gridModel();
        for (int t = 0; t < model->rowCount(); ++t) {
            const QModelIndex type = model->index(t, 0);
            open << grid->isRowOpen(type);
            for (int s = 0; s < model->rowCount(type); ++s)
                open << grid->isRowOpen(model->index(s, 0, type));
        }
        return open;
    }

    GridTreeView *grid = nullptr;
    QScrollArea *box = nullptr;
};

// Shows the dialog of each job at its first step, recording its title and text, and
// cancels the job there when asked to; puts the usual delay back when it goes.
class DialogWatch
{
public:
    explicit DialogWatch(bool cancel)
    {
        JobProgress::setMinimumDuration(0);
        JobProgress::setShownHook([this, cancel](JobProgress &job) {
            shown << job.dialog()->windowTitle() + u'|' + job.dialog()->findChild<QLabel *>(QStringLiteral("jobProgressText"))->text();
            if (cancel)
                job.dialog()->findChild<QPushButton *>(QStringLiteral("jobCancel"))->click();
        });
    }
    ~DialogWatch()
    {
        JobProgress::setShownHook({});
        JobProgress::setMinimumDuration(500);
    }
    QStringList shown;
};

} // namespace

class TestReportView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawnWholeAndExactlyTall_data();
    void drawnWholeAndExactlyTall();
    void singleRowOpenedByHand();
    void hideDetailsWhileScrolledDown();
    void tallerThanAnyWidget();
    void keyboardOnTheReportPage();
    void rowsShownFollowDetails();
    void longDocumentNamesWrap();
    void detailsAsAJob_data();
    void detailsAsAJob();
    void rebuiltWhileDetailsShown();
};

void TestReportView::drawnWholeAndExactlyTall_data()
{
    QTest::addColumn<QByteArray>("xml");

    QTest::newRow("sample catalogue") << readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE));
    QTest::newRow("one type of one document")
        << QByteArray(R"(<PatientTypes><T Name="Only"><OneTimeDocuments PatientCount="1" Period="Month"><D Name="Form" Pages="1"/></OneTimeDocuments></T></PatientTypes>)")
       ;
    QTest::newRow("200-character name") << catalogue({{QString(200, u'W'), 12}, {QStringLiteral("Day Surgery ") + QString(188, u'x'), 3}});
    QTest::newRow("200-character name of words")
        << catalogue({{QStringLiteral("Respiratory and cardiac rehabilitation patients ").repeated(5).left(200), 7}});
    QTest::newRow("total of 1 digit") << catalogue({{QStringLiteral("A"), 4}, {QStringLiteral("B"), 3}});
    QTest::newRow("total of 5 digits") << catalogue({{QStringLiteral("A"), 10000}, {QStringLiteral("B"), 275}});
    QTest::newRow("total of 10 digits") << catalogue({{QStringLiteral("A"), 5000000000}, {QStringLiteral("B"), 15}});
    QTest::newRow("total of 19 digits")
        << catalogue({{QStringLiteral("A"), 4611686018427387903}, {QStringLiteral("B"), 4611686018427387903}});
    QTest::newRow("2,000 types") << manyTypes(2000);
}

void TestReportView::drawnWholeAndExactlyTall()
{
    QFETCH(QByteArray, xml);
    ReportView r(xml);
    QVERIFY(r.grid->gridModel()->rowCount() > 1);
    QVERIFY(r.boxes.boxes.isEmpty());
    r.checkHeight("build");
    QVERIFY_DRAWN_WHOLE(r.grid);

    r.click("btnExpand");
    r.checkHeight("Show Details");
    QVERIFY_DRAWN_WHOLE(r.grid);

    r.click("btnExpand");
    r.checkHeight("Hide Details");
    QVERIFY_DRAWN_WHOLE(r.grid);
}

void TestReportView::singleRowOpenedByHand()
{
    ReportView r(catalogue({{QStringLiteral("First"), 4}, {QStringLiteral("Second"), 3}}, 3));
    const GridModel *model = r.grid->gridModel();
    const int collapsed = r.grid->height();

    // Opened with the grid's own expand button: the row and then its first title.
    const QModelIndex second = model->index(2, 0);
    const QRect rect = r.grid->visualRect(second);
    QTest::mouseClick(r.grid->viewport(), Qt::LeftButton, {}, QPoint(rect.left() - r.grid->indentation() / 2, rect.center().y()));
    QVERIFY(r.grid->isRowOpen(second));
    r.checkHeight("a patient type opened");
    QVERIFY(r.grid->height() > collapsed);

    r.grid->openRow(model->index(0, 0, second));
    r.checkHeight("a title opened");
    QVERIFY_DRAWN_WHOLE(r.grid);

    r.grid->closeRow(second);
    r.checkHeight("the patient type closed");
    QCOMPARE(r.grid->height(), collapsed);
}

void TestReportView::hideDetailsWhileScrolledDown()
{
    ReportView r(manyTypes(60));
    r.click("btnExpand");
    QScrollBar *bar = r.box->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    r.click("btnExpand");
    QCoreApplication::processEvents();

    // The part of the grid inside the box holds rows, and the last row can be reached.
    const QRect shown = QRect(r.grid->mapFrom(r.box->viewport(), QPoint(0, 0)), r.box->viewport()->size());
    const GridModel *model = r.grid->gridModel();
    const QRect last = r.grid->visualRect(model->index(model->rowCount() - 1, 0));
    QVERIFY2(shown.intersects(last) || shown.top() < last.top(),
             qPrintable(QStringLiteral("box shows %1..%2, last row at %3").arg(shown.top()).arg(shown.bottom()).arg(last.top())));
    QVERIFY(r.grid->indexAt(QPoint(10, shown.top() + 2)).isValid());
    r.checkHeight("Hide Details while scrolled down");
}

// A report taller than the tallest widget (about 16 million pixels on this platform;
// lowered here so that a small report is that tall) scrolls inside the grid: the grid fills
// the box, the box's own bar is hidden, one scroll bar, also after the window is resized.
void TestReportView::tallerThanAnyWidget()
{
    ReportView r(manyTypes(300));
    const int fitted = r.grid->height();
    // The grid's own bar does not narrow the columns, and is inside the box.
    const int columnsWidth = r.grid->header()->length();
    r.form.setTallestGridHeight(fitted / 3);
    const auto checkOneBar = [&](const char *when) {
        QCoreApplication::processEvents();
        const QByteArray what = QByteArray("after ") + when;
        QVERIFY2(r.grid->height() == r.box->viewport()->height(), what.constData());
        QVERIFY2(r.grid->header()->length() == columnsWidth, what.constData());
        QVERIFY2(r.box->viewport()->rect().contains(r.grid->geometry()), what.constData());
        QVERIFY2(r.box->verticalScrollBar()->maximum() == 0, what.constData());
        QVERIFY2(!r.box->verticalScrollBar()->isVisible(), what.constData());
        QVERIFY2(r.grid->verticalScrollBar()->isVisible(), what.constData());
        // The grid's own bar reaches the last row.
        r.grid->verticalScrollBar()->setValue(r.grid->verticalScrollBar()->maximum());
        const GridModel *model = r.grid->gridModel();
        const QModelIndex lastRow = model->index(model->rowCount() - 1, 0);
        QModelIndex last = lastRow;
        while (r.grid->isRowOpen(last) && model->rowCount(last) > 0)
            last = model->index(model->rowCount(last) - 1, 0, last);
        QVERIFY2(r.grid->viewport()->rect().contains(r.grid->visualRect(last)), what.constData());
        r.grid->verticalScrollBar()->setValue(0);
    };
    checkOneBar("the limit was passed");
    if (QTest::currentTestFailed())
        return;
    r.click("btnExpand");
    checkOneBar("Show Details");
    if (QTest::currentTestFailed())
        return;
    r.form.resize(r.form.width(), r.form.height() - 120);
    checkOneBar("the window was made smaller");
    if (QTest::currentTestFailed())
        return;
    r.form.resize(r.form.width(), r.form.height() + 120);
    checkOneBar("the window was made larger");
    if (QTest::currentTestFailed())
        return;

    // Back under the limit, the grid takes the height of its rows again.
    r.click("btnExpand");
    r.form.setTallestGridHeight(QWIDGETSIZE_MAX);
    r.checkHeight("the report fits a widget again");
    QCOMPARE(r.grid->height(), fitted);
}

void TestReportView::keyboardOnTheReportPage()
{
    ReportView r(catalogue({{QStringLiteral("First"), 4}, {QStringLiteral("Second"), 3}}));
    r.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&r.form));
    QWidget *back = r.form.child("btnReportGridBack");
    auto *expand = r.form.child<QAbstractButton>("btnExpand");
    QWidget *preview = r.form.child("mxTPButton1");
    QWidget *orderList = r.form.child("btnOrderList");
    QTRY_COMPARE(QApplication::focusWidget(), back);
    QCOMPARE(r.grid->accessibleName(), QStringLiteral("Summary report"));

    // Tab goes round the page and Shift+Tab goes back.
    const QList<QWidget *> ring{back, expand, preview, orderList, r.grid, back};
    for (qsizetype i = 1; i < ring.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ring[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), r.grid);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    // A focused link button is drawn on #B0ACD8; Space and Return press it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), expand);
    QCOMPARE(expand->grab().toImage().pixelColor(expand->width() - 3, 2), QColor(0xB0, 0xAC, 0xD8));
    QCOMPARE(back->grab().toImage().pixelColor(back->width() - 3, 2), QColor(0xC0, 0xC0, 0xC0));
    QTest::keyClick(expand, Qt::Key_Space);
    QCOMPARE(expand->text(), QStringLiteral("Hide Details"));
    QTest::keyClick(expand, Qt::Key_Return);
    QCOMPARE(expand->text(), QStringLiteral("Show Details"));
    QTest::keyClick(expand, Qt::Key_Enter);
    QCOMPARE(expand->text(), QStringLiteral("Hide Details"));

    // Return on Back goes to the wizard page.
    QTest::keyClick(expand, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), back);
    QTest::keyClick(back, Qt::Key_Return);
    QVERIFY(!r.form.child("TabSheet2")->isVisible());
}

void TestReportView::longDocumentNamesWrap()
{
    // 120 characters in words, and 120 without a space.
    const QString words = QStringLiteral("Consent to treatment and data processing for the long-term oxygen therapy and home "
                                         "ventilation support program form, v21");
    QCOMPARE(words.size(), 120);
    const QString unbroken(120, u'W');
    ReportView r("<PatientTypes><T Name=\"Clinic\"><OneTimeDocuments PatientCount=\"1\" Period=\"Month\">"
                 "<D Name=\"" + words.toUtf8() + "\" Pages=\"3\"/><D Name=\"" + unbroken.toUtf8() + "\" Pages=\"4\"/>"
                 "<D Name=\"Short\" Pages=\"5\"/></OneTimeDocuments>"
                 "<RecurringDocuments PatientCount=\"2\"><D Name=\"" + words.toUtf8() + "\" Pages=\"1\"/></RecurringDocuments>"
                 "</T><T Name=\"Walk-in\"><OneTimeDocuments PatientCount=\"1\" Period=\"Month\"><D Name=\"Short\" Pages=\"1\"/>"
                 "</OneTimeDocuments></T></PatientTypes>");
    const GridModel *model = r.grid->gridModel();
    const QModelIndex oneTime = model->index(0, 0, model->index(1, 0));
    for (int round = 0; round < 2; ++round) {
        r.click("btnExpand"); // Show Details
        // The rows are measured as they are drawn, and the grid follows.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        r.checkHeight("Show Details");
        QVERIFY_DRAWN_WHOLE(r.grid);
        const int standard = r.grid->standardRowHeight();
        QVERIFY(r.grid->rowHeightOf(model->index(0, 0, oneTime)) > standard);
        QVERIFY(r.grid->rowHeightOf(model->index(1, 0, oneTime)) > standard);
        QCOMPARE(r.grid->rowHeightOf(model->index(2, 0, oneTime)), standard);
        QCOMPARE(r.grid->rowHeightOf(oneTime), standard);
        r.click("btnExpand"); // Hide Details
        r.checkHeight("Hide Details");
    }
}

void TestReportView::detailsAsAJob_data()
{
    QTest::addColumn<bool>("hide"); // Hide Details on a report whose details are shown
    QTest::addColumn<bool>("cancel");
    QTest::newRow("Show Details") << false << false;
    QTest::newRow("Show Details cancelled") << false << true;
    QTest::newRow("Hide Details") << true << false;
    QTest::newRow("Hide Details cancelled") << true << true;
}

void TestReportView::detailsAsAJob()
{
    QFETCH(bool, hide);
    QFETCH(bool, cancel);
    // More patient types than open or close in one slice of the job, each with two titles.
    ReportView r(catalogue({{QStringLiteral("Respiratory and cardiac rehabilitation patients ").repeated(4), 3},
                            {QStringLiteral("B"), 1}})
                     .replace("</PatientTypes>", manyTypes(150).mid(int(qstrlen("<PatientTypes>")))));
    const GridModel *model = r.grid->gridModel();
    QCOMPARE(model->rowCount(), 153);
    auto *button = r.form.child<QAbstractButton>("btnExpand");
    auto *link = r.form.child<GridReportLink>("Link1");
    // Rows opened and closed by hand before: a patient type open with its first title
    // closed, or, with the details shown, a patient type closed.
    const QModelIndex byHand = model->index(2, 0);
    if (hide) {
        r.click("btnExpand");
        r.grid->closeRow(byHand);
    } else {
        r.grid->openRow(byHand);
    }
    QVERIFY(model->rowCount(byHand) > 1);
    r.grid->closeRow(model->index(0, 0, byHand));
    const QList<bool> before = r.openRows();
    const QString caption = button->text();
    QCOMPARE(caption, hide ? QStringLiteral("Hide Details") : QStringLiteral("Show Details"));

    {
        DialogWatch watch(cancel);
        r.click("btnExpand");
        QCOMPARE(watch.shown.size(), 1);
        const QString job = hide ? QStringLiteral("Hiding the details|Hiding the details\n%1 of 153 patient types closed")
                                 : QStringLiteral("Showing the details|Showing the details\n%1 of 153 patient types opened");
        QCOMPARE(watch.shown.value(0), job.arg(64));
    }
    QVERIFY(!r.form.findChild<QProgressDialog *>());
    QCOMPARE(r.boxes.boxes.size(), 0);
    if (cancel) {
        // As the rows were, and so is the caption.
        QCOMPARE(button->text(), caption);
        QCOMPARE(r.openRows(), before);
        // A patient type the job had got to, opened or closed by hand, shows its rows
        // as they were.
        const QModelIndex type = model->index(1, 0);
        const bool open = r.grid->isRowOpen(type);
        r.grid->setRowOpen(type, !open);
        r.checkHeight("a patient type opened or closed by hand");
        r.grid->setRowOpen(type, open);
    } else {
        QCOMPARE(button->text(), hide ? QStringLiteral("Show Details") : QStringLiteral("Hide Details"));
        for (int t = 0; t < model->rowCount(); ++t) {
            const QModelIndex type = model->index(t, 0);
            QCOMPARE(r.grid->isRowOpen(type), !hide && model->rowCount(type) > 0);
        }
        // Shown, every title is open, the one closed by hand too; hidden, the titles keep
        // their state for the next time their type opens.
        QCOMPARE(r.grid->isRowOpen(model->index(0, 0, byHand)), !hide);
        QCOMPARE(r.grid->isRowOpen(model->index(1, 0, byHand)), true);
    }
    r.checkHeight(cancel ? "a cancelled job" : "the job");
    QVERIFY_DRAWN_WHOLE(r.grid);
    // The printout holds the rows the grid shows.
    QCOMPARE(link->build().rowCount(), r.rowsShown());

    // The caption says what the button does next.
    const bool opens = button->text() == u"Show Details";
    r.click("btnExpand");
    QCOMPARE(button->text(), opens ? QStringLiteral("Hide Details") : QStringLiteral("Show Details"));
    for (int t = 1; t < model->rowCount(); ++t)
        QCOMPARE(r.grid->isRowOpen(model->index(t, 0)), opens);
    r.checkHeight("the next click");
    QCOMPARE(link->build().rowCount(), r.rowsShown());
}

void TestReportView::rebuiltWhileDetailsShown()
{
    // A report built again while the caption says "Hide Details" opens its details.
    ReportView r(manyTypes(100));
    auto *button = r.form.child<QAbstractButton>("btnExpand");
    r.click("btnExpand");
    r.click("btnReportGridBack");
    r.click("btnNext"); // Finish
    QVERIFY(r.form.child<QWidget>("TabSheet2")->isVisible());
    const GridModel *model = r.grid->gridModel();
    QCOMPARE(model->rowCount(), 101);
    QCOMPARE(button->text(), QStringLiteral("Hide Details"));
    for (int t = 1; t < model->rowCount(); ++t)
        QVERIFY(r.grid->isRowOpen(model->index(t, 0)));
    r.checkHeight("the rebuilt report");
    QVERIFY_DRAWN_WHOLE(r.grid);
    QCOMPARE(r.form.child<GridReportLink>("Link1")->build().rowCount(), r.rowsShown());
}

void TestReportView::rowsShownFollowDetails()
{
    ReportView r(catalogue({{QStringLiteral("First"), 4}, {QStringLiteral("Second"), 3}}, 3));
    const GridModel *model = r.grid->gridModel();
    const auto none = [](const QModelIndex &) { return false; };
    const QStringList closed = r.treeTexts({}, none);
    QCOMPARE(closed.mid(1), (QStringList{"First", "Second"}));
    QCOMPARE(r.shownTexts(), closed);

    // Show Details shows every record in the tree's order, Hide Details the types again.
    r.click("btnExpand");
    const QStringList all = r.treeTexts({}, [](const QModelIndex &) { return true; });
    QCOMPARE(all.size(), 3 + 2 * (1 + 3) + 2 * (1 + 1)); // total, types, their titles and documents
    QVERIFY(all.contains(QStringLiteral("Form 2")) && all.contains(QStringLiteral("Log")));
    QCOMPARE(r.shownTexts(), all);
    r.click("btnExpand");
    QCOMPARE(r.shownTexts(), closed);

    // By keyboard in the grid: Right opens the current patient type, Left closes it.
    r.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&r.form));
    r.grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(r.grid->hasFocus());
    r.grid->setCurrentIndex(r.grid->model()->index(1, 0));
    const QModelIndex first = model->index(1, 0);
    // Its titles are open still, as Show Details left them.
    QTest::keyClick(r.grid, Qt::Key_Right);
    QVERIFY(r.grid->isRowOpen(first));
    QCOMPARE(r.shownTexts(), r.treeTexts({}, [&](const QModelIndex &index) { return index == first || index.parent() == first; }));
    r.checkHeight("a patient type opened by keyboard");
    QTest::keyClick(r.grid, Qt::Key_Left);
    QVERIFY(!r.grid->isRowOpen(first));
    QCOMPARE(r.shownTexts(), closed);
    r.checkHeight("a patient type closed by keyboard");
    QCOMPARE(r.grid->gridIndex(r.grid->currentIndex()).siblingAtColumn(0), first);
}

QVCALC_TEST_MAIN(TestReportView)
#include "tst_reportview.moc"
