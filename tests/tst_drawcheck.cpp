// SPDX-License-Identifier: GPL-3.0-or-later
// The check of drawn text: it passes what is shown whole and fails what the style elides,
// what a clip cuts and what a view that cannot scroll leaves outside its viewport.
#include "drawcheck.h"
#include "testsupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>

class TestDrawCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableCells_data();
    void tableCells();
    void partRowsOfAScrollingView();
    void treeRowsAndBiggerFont();
    void labels_data();
    void labels();
};

namespace {

const QString LongText = QStringLiteral("Monthly documents of the respiratory clinic");

} // namespace

void TestDrawCheck::tableCells_data()
{
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<bool>("whole");

    QTest::newRow("wide enough") << 400 << false << 24 << true;
    QTest::newRow("too narrow, elided") << 80 << false << 24 << false;
    QTest::newRow("narrow, wrapped in a tall row") << 120 << true << 120 << true;
    QTest::newRow("narrow, wrapped in a short row") << 120 << true << 24 << false;
}

void TestDrawCheck::tableCells()
{
    QFETCH(int, columnWidth);
    QFETCH(bool, wrap);
    QFETCH(int, rowHeight);
    QFETCH(bool, whole);

    QStandardItemModel model(2, 2);
    model.setItem(0, 0, new QStandardItem(LongText));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("12")));
    model.setItem(1, 0, new QStandardItem(QStringLiteral("Short")));
    QTableView view;
    view.setObjectName(QStringLiteral("table"));
    view.setModel(&model);
    view.setWordWrap(wrap);
    view.setColumnWidth(0, columnWidth);
    view.setColumnWidth(1, 60);
    view.verticalHeader()->hide();
    view.horizontalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(rowHeight);
    view.resize(columnWidth + 120, 2 * rowHeight + 40);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QStringList faults = DrawCheck::viewFaults(&view);
    QCOMPARE(faults.isEmpty(), whole);
    if (!whole) {
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().startsWith(u"table row 0 column 0"), qPrintable(faults.first()));
    }
}

void TestDrawCheck::partRowsOfAScrollingView()
{
    // Twenty rows in a view with room for about five: the row cut by the lower edge is
    // reached by scrolling while the bar is there, and is a fault once the bar is hidden.
    QStandardItemModel model(20, 1);
    for (int r = 0; r < 20; ++r)
        model.setItem(r, 0, new QStandardItem(QStringLiteral("Row %1").arg(r)));
    QTableView view;
    view.setObjectName(QStringLiteral("table"));
    view.setModel(&model);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(20);
    view.resize(200, 5 * 20 + 10);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY_DRAWN_WHOLE(&view);

    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTRY_VERIFY(!view.verticalScrollBar()->isVisible());
    const QStringList faults = DrawCheck::viewFaults(&view);
    QVERIFY(!faults.isEmpty());
    QVERIFY2(faults.first().contains(u"cannot scroll"), qPrintable(faults.first()));
}

void TestDrawCheck::treeRowsAndBiggerFont()
{
    // A child row in 16-point type under a parent: whole when the row is tall enough,
    // a fault when the text is larger than the row.
    QStandardItemModel model;
    auto *parent = new QStandardItem(QStringLiteral("Patients"));
    auto *child = new QStandardItem(QStringLiteral("Total 10,275"));
    QFont big = child->font();
    big.setPointSize(16);
    child->setFont(big);
    parent->appendRow(child);
    model.appendRow(parent);
    QTreeView view;
    view.setObjectName(QStringLiteral("tree"));
    view.setModel(&model);
    view.setHeaderHidden(true);
    view.setUniformRowHeights(true); // every row as high as the first, small-type row
    view.expandAll();
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QStringList faults = DrawCheck::viewFaults(&view);
    QVERIFY2(!faults.isEmpty(), "16-point text in an 8-point row was taken as whole");
    QVERIFY2(faults.first().contains(u"under row 0"), qPrintable(faults.first()));

    view.setUniformRowHeights(false);
    view.doItemsLayout();
    QVERIFY_DRAWN_WHOLE(&view);
}

void TestDrawCheck::labels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("whole");

    QTest::newRow("fits") << QStringLiteral("Total: 5,000,000,015") << 300 << false << true;
    QTest::newRow("cut") << QStringLiteral("Total: 5,000,000,015") << 40 << false << false;
    QTest::newRow("rich text cut") << QStringLiteral("<b>Total</b>: 5,000,000,015") << 40 << false << false;
    QTest::newRow("wrapped in room") << LongText << 120 << true << true;
}

void TestDrawCheck::labels()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, wrap);
    QFETCH(bool, whole);

    QLabel label(text);
    label.setObjectName(QStringLiteral("label"));
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setWordWrap(wrap);
    label.resize(width, wrap ? label.heightForWidth(width) : label.sizeHint().height());
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    const QStringList faults = DrawCheck::labelFaults(&label);
    QVERIFY2(faults.isEmpty() == whole, qPrintable(faults.join(u'\n')));
}

QVCALC_TEST_MAIN(TestDrawCheck)
#include "tst_drawcheck.moc"
