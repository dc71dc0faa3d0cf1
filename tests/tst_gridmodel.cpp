// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Errors.h"
#include "widgets/GridColumn.h"
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "widgets/NumberPattern.h"
#include "widgets/TextWrap.h"
#include "testsupport.h"

#include <limits>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QSignalSpy>

namespace {

// Checks a grid from its record store up to what the user sees: values go in through record sets,
// a model presents them as a tree of cells, and table and tree views draw, sum, measure and edit
// them. The model tests write records and compare the cells and signals that come out; the view
// tests show a real widget and wait for it to be exposed before they type or measure. Slots ending
// in _data supply rows to the test of the same name. No state passes between tests, since each
// makes the model or view it needs.
std::vector<std::vector<GridColumnFormat>> threeLevels()
{
    // The outer list holds levels, the inner lists their columns. The middle level has one column
    // and its neighbours two, which lets detailsAndInsertKeepTree ask it for a column it lacks.
    return {
        {{.type = GridValueType::Text}, {.type = GridValueType::Integer}},
        {{.type = GridValueType::Text}},
        {{.type = GridValueType::Text}, {.type = GridValueType::Text}},
    };
}

// A tree view of wrapping names that counts how often its top-level rows are measured.
struct MeasuredTree
{
    explicit MeasuredTree(GridModel &model)
    {
        view.setGridModel(&model);
        view.gridDelegate()->setWrapAnywhere(true);
        view.setStandardRowHeight(18);
        view.setCellHeightHook([this](const QModelIndex &index, int &) {
            if (!index.parent().isValid())
                ++measured;
        });
    }

    GridTreeView view;
    int measured = 0;
};

// Two types, "A" with titles "A0" (documents "A0a", "A0b") and "A1" (document "A1a"), and
// "B" with title "B0" (document "B0a"); and "C" with nothing under it.
void fillSmallTree(GridModel &model)
{
    GridRecordSet &types = model.records();
    types.setRecordCount(3);
    const QList<QList<int>> documents{{2, 1}, {1}, {}};
    for (int t = 0; t < 3; ++t) {
        const QString type(QChar(u'A' + t));
        types.setValue(t, 0, type);
        if (documents[t].isEmpty())
            continue;
        GridRecordSet &titles = types.detail(t);
        titles.setRecordCount(int(documents[t].size()));
        for (int s = 0; s < titles.recordCount(); ++s) {
            titles.setValue(s, 0, type + QString::number(s));
            GridRecordSet &docs = titles.detail(s);
            docs.setRecordCount(documents[t][s]);
            for (int d = 0; d < docs.recordCount(); ++d)
                docs.setValue(d, 0, type + QString::number(s) + QChar(u'a' + d));
        }
    }
}

// The first cell's text of each row the view shows, top to bottom, read through its own
// model as it lays them out.
QStringList shownTexts(const GridTreeView &view)
{
    QStringList texts;
    const QAbstractItemModel *model = view.model();
    for (QModelIndex i = model->index(0, 0); i.isValid(); i = view.rowBelow(i))
        texts << i.data().toString();
    return texts;
}

// The two directions a test runs in, as its data table.
void addDirections()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

} // namespace

class TestGridModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valueTypes_data();
    void valueTypes();
    void batchReachesViewsOnce();
    void valueChangesOutsideBatchAreCellChanges();
    void detailsAndInsertKeepTree();
    void recordCountShrinkDropsDetails();
    void columnSourceFillsEmptyCells();
    void outOfRangeAccessFails();
    void numberPatterns_data();
    void numberPatterns();
    void footerSumsColumn();
    void firstShowPaintsOnce();
    void footerRoomKeptThroughLayouts_data();
    void footerRoomKeptThroughLayouts();
    void oneLineRowsKeepTheStandardHeight();
    void standardRowFollowsTheFont();
    void countEditorTakesDigitsOnly();
    void treeRowsMeasuredOncePerWidth();
    void swapRecordsExchangesWholeTrees();
    void treeTakesRecordsMeasuredAhead();
    void treeShowsItsOpenRows();
    void treeRowOpenedByKeyboard_data();
    void treeRowOpenedByKeyboard();
    void treeRowOpenedByMouse();
    void treeRowsToldToAssistiveTechnology();
};

void TestGridModel::valueTypes_data()
{
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("stored");
    const int text = int(GridValueType::Text), integer = int(GridValueType::Integer);
    QTest::newRow("007 becomes 7") << QVariant(QStringLiteral("007")) << integer << QVariant(qint64(7));
    QTest::newRow("negative") << QVariant(QStringLiteral("-2")) << integer << QVariant(qint64(-2));
    QTest::newRow("beyond 32 bits kept") << QVariant(QStringLiteral("3000000000")) << integer << QVariant(qint64(3000000000LL));
    // Text that is no whole number stays as it stands, for the column to show as no number.
    QTest::newRow("not a number stays text") << QVariant(QStringLiteral("12abc")) << integer << QVariant(QStringLiteral("12abc"));
    QTest::newRow("empty text is empty") << QVariant(QString()) << integer << QVariant();
    QTest::newRow("beyond 64 bits stays text") << QVariant(QStringLiteral("99999999999999999999")) << integer
                                               << QVariant(QStringLiteral("99999999999999999999"));
    QTest::newRow("hex is not decimal") << QVariant(QStringLiteral("$1F")) << integer << QVariant(QStringLiteral("$1F"));
    QTest::newRow("int stays") << QVariant(5) << integer << QVariant(qint64(5));
    QTest::newRow("64-bit number stays") << QVariant(qint64(1) << 40) << integer << QVariant(qint64(1) << 40);
    QTest::newRow("null is empty") << QVariant() << integer << QVariant();
    QTest::newRow("text keeps 007") << QVariant(QStringLiteral("007")) << text << QVariant(QStringLiteral("007"));
    QTest::newRow("number as text") << QVariant(12) << text << QVariant(QStringLiteral("12"));
}

void TestGridModel::valueTypes()
{
    QFETCH(QVariant, input);
    QFETCH(int, type);
    QFETCH(QVariant, stored);
    GridModel model({{{.type = GridValueType(type)}}});
    // The record has to exist before the write: a cell outside the counts throws, as
    // outOfRangeAccessFails shows.
    model.records().setRecordCount(1);
    model.records().setValue(0, 0, input);
    const QVariant v = model.records().value(0, 0);
    // Emptiness is compared first, since an empty cell has no stored type worth comparing.
    QCOMPARE(v.isNull(), stored.isNull());
    if (!stored.isNull()) {
        // QVariant equality converts between number types, so an int 7 would equal a qint64 7.
        // Only the type check tells them apart.
        QCOMPARE(v.typeId(), stored.typeId());
        QCOMPARE(v, stored);
    }
    QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), GridModel::displayText(stored));
}

void TestGridModel::batchReachesViewsOnce()
{
    GridModel model(threeLevels());
    // The tester listens to the model's signals and checks its structure as it changes; in this
    // mode an inconsistency fails the test. It has to exist before the first change.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy changed(&model, &GridModel::dataControllerChanged);

    // Two begins need two ends. The spies must still read 0 after the inner endUpdate, and the
    // outer one releases the report.
    model.beginUpdate();
    model.beginUpdate(); // batches nest
    for (int i = 0; i < 1000; ++i) {
        const int r = model.records().appendRecord();
        model.records().setValue(r, 0, QStringLiteral("row %1").arg(i));
        model.records().setValue(r, 1, i);
        // The new record has no details yet, and detail() still returns a set that can be filled.
        GridRecordSet &titles = model.records().detail(r);
        titles.setRecordCount(1);
        titles.setValue(0, 0, QStringLiteral("title"));
    }
    model.endUpdate();
    QCOMPARE(resets.count(), 0);
    QCOMPARE(changed.count(), 0);
    model.endUpdate();
    // A thousand new records and three thousand writes come out as one reset. No dataChanged goes
    // with it, because a reset already makes views read everything again.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(cells.count(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.rowCount(), 1000);
    QCOMPARE(model.rowCount(model.index(999, 0)), 1);

    // Values only: one dataChanged per record set that changed, no reset.
    model.beginUpdate();
    // Two writes fall in the top-level set and one in the details of record 5. That makes two
    // record sets and so two dataChanged signals, while the batch as a whole adds one
    // dataControllerChanged.
    model.records().setValue(3, 1, 30);
    model.records().setValue(7, 0, QStringLiteral("seven"));
    model.records().detail(5).setValue(0, 0, QStringLiteral("changed"));
    model.endUpdate();
    // The spies keep counting through the whole test, so 1 is still the reset of the first batch.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(cells.count(), 2);
    QCOMPARE(changed.count(), 2);
    // The signals may come in either order, so their top left cells are collected and then
    // searched.
    QList<QModelIndex> tops;
    for (const QList<QVariant> &args : cells)
        tops << args.at(0).toModelIndex();
    // The changed cells are row 3, column 1 and row 7, column 0. One range around both starts at
    // row 3, column 0, a cell that was not itself written.
    QVERIFY(tops.contains(model.index(3, 0)));
    QVERIFY(tops.contains(model.index(0, 0, model.index(5, 0))));

    // A batch that changes nothing reports nothing.
    model.beginUpdate();
    // Record 3 already holds 30 from the batch before, so the write is no change.
    model.records().setValue(3, 1, 30);
    model.endUpdate();
    QCOMPARE(changed.count(), 2);
}

void TestGridModel::valueChangesOutsideBatchAreCellChanges()
{
    GridTableView view;
    view.setColumns({{.name = QStringLiteral("colName"), .format = {.type = GridValueType::Text, .editable = true}},
                     {.name = QStringLiteral("colCount"), .format = {.type = GridValueType::Integer, .editable = true}}});
    view.setRecordCount(2);
    QSignalSpy resets(view.gridModel(), &QAbstractItemModel::modelReset);
    QSignalSpy cells(view.gridModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy changed(view.gridModel(), &GridModel::dataControllerChanged);

    // Text given to an integer column is converted on the way in. With no batch open, the signal
    // comes at once and names the single cell.
    view.setValue(1, 1, QStringLiteral("9"));
    QCOMPARE(cells.count(), 1);
    QCOMPARE(cells.at(0).at(0).toModelIndex(), view.gridModel()->index(1, 1));
    QCOMPARE(changed.count(), 1);

    // An editor's text goes through setData; empty text empties the cell.
    QVERIFY(view.gridModel()->setData(view.gridModel()->index(1, 1), QStringLiteral("")));
    // Empty text must leave null, not 0, or a cleared count could not be told from a count of
    // zero.
    QVERIFY(view.value(1, 1).isNull());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(resets.count(), 0);
    // Columns are child objects of the view that carry their own names, so code can find one
    // without knowing its position.
    QCOMPARE(view.findChild<GridColumn *>(QStringLiteral("colCount"))->index(), 1);
}

void TestGridModel::detailsAndInsertKeepTree()
{
    GridModel model(threeLevels());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.beginUpdate();
    model.records().reserve(3); // room, not records
    for (int i = 0; i < 3; ++i) {
        const int r = model.records().appendRecord();
        model.records().setValue(r, 0, QStringLiteral("type %1").arg(i));
        GridRecordSet &titles = model.records().detail(r);
        titles.appendRecord();
        GridRecordSet &docs = titles.detail(0);
        docs.setRecordCount(i + 1);
    }
    model.records().insertRecord(0);
    model.records().setValue(0, 0, QStringLiteral("total"));
    model.endUpdate();

    QCOMPARE(model.rowCount(), 4);
    QVERIFY(!model.hasChildren(model.index(0, 0))); // the new record has no details
    for (int i = 0; i < 3; ++i) {
        const QModelIndex type = model.index(i + 1, 0);
        QCOMPARE(type.data().toString(), QStringLiteral("type %1").arg(i));
        const QModelIndex title = model.index(0, 0, type);
        QCOMPARE(title.parent(), type);
        QCOMPARE(model.rowCount(title), i + 1);
        QCOMPARE(model.index(0, 1, title).parent(), title);
        QVERIFY(model.flags(model.index(0, 0, title)) & Qt::ItemNeverHasChildren);
    }
    // Columns past a level's own have no data.
    QCOMPARE(model.flags(model.index(0, 1, model.index(1, 0))), Qt::NoItemFlags);
}

void TestGridModel::recordCountShrinkDropsDetails()
{
    GridModel model(threeLevels());
    model.records().setRecordCount(2);
    model.records().detail(1).setRecordCount(4);
    // Going down to zero must destroy the four titles as well. Otherwise the new record 1 made by
    // the next line would inherit them.
    model.records().setRecordCount(0);
    model.records().setRecordCount(2);
    // findDetail reports that there is no set; detail() would hand one out and prove nothing.
    QVERIFY(!model.records().findDetail(1));
    QVERIFY(model.records().value(1, 0).isNull());
}

// A top-level column can take its values from elsewhere, read when a cell is read; a value
// stored in a cell wins, and the other columns and levels keep their own cells.
void TestGridModel::columnSourceFillsEmptyCells()
{
    GridModel model(threeLevels());
    GridRecordSet &types = model.records();
    types.setRecordCount(3);
    // One row on the second level, used at the end to show that the source stops at the top level.
    types.detail(0).setRecordCount(1);
    QList<int> reads;
    // The source notes each record it is asked for, so the test sees when reads happen as well as
    // what they return.
    model.setColumnSource(0, [&reads](int record) {
        reads << record;
        return QVariant(QStringLiteral("Type %1").arg(record));
    });
    QVERIFY(reads.isEmpty());
    QCOMPARE(types.value(2, 0), QVariant(QStringLiteral("Type 2")));
    QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole), QVariant(QStringLiteral("Type 1")));
    QCOMPARE(model.data(model.index(1, 0), Qt::EditRole), QVariant(QStringLiteral("Type 1")));
    // One entry for each access: value() on record 2, then the display and edit roles of record 1.
    // Nothing is remembered between reads and nothing is read ahead.
    QCOMPARE(reads, QList<int>({2, 1, 1}));

    types.setValue(1, 0, QStringLiteral("Own name"));
    QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole), QVariant(QStringLiteral("Own name")));
    // Writing null takes the stored value away, so the source shows through again.
    types.setValue(1, 0, QVariant());
    QCOMPARE(types.value(1, 0), QVariant(QStringLiteral("Type 1")));

    QVERIFY(types.value(0, 1).isNull());
    // This is column 0 too, but of the level below, so the column number alone must not bring in
    // the source.
    QVERIFY(types.detail(0).value(0, 0).isNull());
    QVERIFY(model.data(model.index(0, 0, model.index(0, 0)), Qt::DisplayRole).toString().isEmpty());
}

void TestGridModel::outOfRangeAccessFails()
{
    GridModel model({{{.type = GridValueType::Text}}});
    model.records().setRecordCount(1);
    // With one record the only valid index is 0. The store throws for a wrong index, while the
    // model's index() at the end answers with an invalid one, as Qt's views expect.
    QVERIFY_THROWS_EXCEPTION(AppException, model.records().value(1, 0));
    QVERIFY_THROWS_EXCEPTION(AppException, model.records().setValue(0, 1, 1));
    QVERIFY_THROWS_EXCEPTION(AppException, model.records().detail(0)); // a single level has no details
    QVERIFY_THROWS_EXCEPTION(AppException, model.records().insertRecord(3));
    QVERIFY(!model.index(1, 0).isValid());
}

void TestGridModel::numberPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    // Quoted text is copied as it stands. A # prints a digit only if the number has one there, so
    // zero prints none, while a 0 place pads: 7 in 000 gives 007.
    const QString plain = QStringLiteral("'Total: '###");
    const QString grouped = QStringLiteral("'Total: '#,###,###");
    QTest::newRow("zero prints no digits") << plain << qint64(0) << "Total: ";
    QTest::newRow("plain") << plain << qint64(40) << "Total: 40";
    // Places set a minimum, not a limit: six digits in three places are all printed.
    QTest::newRow("more digits than places") << plain << qint64(123456) << "Total: 123456";
    QTest::newRow("negative") << plain << qint64(-5) << "Total: -5";
    QTest::newRow("grouped") << grouped << qint64(1234567) << "Total: 1,234,567";
    QTest::newRow("grouped small") << grouped << qint64(155) << "Total: 155";
    QTest::newRow("grouped wide") << grouped << qint64(12345678901LL) << "Total: 12,345,678,901";
    QTest::newRow("grouped zero") << grouped << qint64(0) << "Total: ";
    // The lowest qint64 has no positive counterpart in 64 bits, so formatting it by plain negation
    // would overflow.
    QTest::newRow("lowest value") << plain << std::numeric_limits<qint64>::min() << "Total: -9223372036854775808";
    QTest::newRow("zeros pad") << QStringLiteral("\"n=\"000") << qint64(7) << "n=007";
    QTest::newRow("suffix") << QStringLiteral("#' pages'") << qint64(3) << "3 pages";
}

void TestGridModel::numberPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    // The C locale fixes the comma between groups, so the expected texts hold on any machine.
    QCOMPARE(formatNumberPattern(pattern, value, QLocale::c()), text);
}

void TestGridModel::footerSumsColumn()
{
    GridTableView view;
    view.setObjectName(QStringLiteral("tvList"));
    view.setColumns({{.name = QStringLiteral("colName"), .format = {.type = GridValueType::Text}},
                     {.name = QStringLiteral("colCount"), .format = {.type = GridValueType::Integer}}});
    view.setFooterSummary(1, QStringLiteral("'Total: '###"));
    // The label's object name is the view's name with Footer added.
    QLabel *footer = view.findChild<QLabel *>(QStringLiteral("tvListFooter"));
    QVERIFY(footer);
    QCOMPARE(footer->text(), QString()); // no rows: an empty footer

    view.beginUpdate();
    view.setRecordCount(3);
    view.setValue(0, 1, 0);
    view.endUpdate();
    // Rows exist now but add up to 0, and the pattern prints no digit for zero. The fixed text
    // alone sets this apart from the empty footer of a grid without rows.
    QCOMPARE(footer->text(), QStringLiteral("Total: "));
    view.setValue(1, 1, 120);
    view.setValue(2, 1, 35);
    QCOMPARE(footer->text(), QStringLiteral("Total: 155"));
    // A cell written again replaces what it added; a sum beyond 64 bits shows the end of
    // the range, and comes back when the cells do.
    view.setValue(1, 1, 100);
    // An empty cell adds nothing, so 0 and 100 are left.
    view.setValue(2, 1, QVariant());
    QCOMPARE(footer->text(), QStringLiteral("Total: 100"));
    view.beginUpdate();
    // Two largest values and the 100 in row 1 go far past 64 bits, and the footer shows the
    // largest value.
    view.setValue(0, 1, std::numeric_limits<qint64>::max());
    view.setValue(2, 1, std::numeric_limits<qint64>::max());
    view.endUpdate();
    QCOMPARE(footer->text(), QStringLiteral("Total: 9223372036854775807"));
    view.setValue(2, 1, -200);
    // The largest value plus 100 minus 200 is 100 below the largest. This comes out only if the
    // true sum is kept and just the shown one is limited.
    QCOMPARE(footer->text(), QStringLiteral("Total: 9223372036854775707"));
    view.setRecordCount(0);
    QCOMPARE(footer->text(), QString());
}

// A grid measures the rows it shows as it first paints them: rows of the standard height
// ask for no second paint.
void TestGridModel::firstShowPaintsOnce()
{
    struct PaintCount : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The comparison adds 1 for a paint event and 0 for others; returning false lets the
            // viewport handle the event as usual.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    GridTableView view;
    view.setColumns({{.name = QStringLiteral("colName"), .format = {.type = GridValueType::Text}, .width = 150},
                     {.name = QStringLiteral("colCount"), .format = {.type = GridValueType::Integer}}});
    view.setFooterSummary(1, QStringLiteral("'Total: '###"));
    view.setRowsFitText(true);
    view.setRecordCount(4);
    for (int r = 0; r < 4; ++r) {
        view.setValue(r, 0, QStringLiteral("Form %1").arg(r));
        view.setValue(r, 1, r);
    }
    view.resize(300, 200);
    // Item views paint on their viewport, not on themselves. The filter goes in before show() so
    // that the first paint is counted.
    view.viewport()->installEventFilter(&counter);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(counter.paints > 0);
    // Leaves time for a second paint to arrive; without the wait the count could be read too
    // early.
    QTest::qWait(100);
    QCOMPARE(counter.paints, 1);
    const int standard = view.verticalHeader()->defaultSectionSize();
    for (int r = 0; r < 4; ++r)
        QCOMPARE(view.rowHeight(r), standard);
}

// The footer's room under the rows is kept whenever the view lays itself out: the viewport
// is never resized to a height that leaves the footer no room, only to take a real change.
void TestGridModel::footerRoomKeptThroughLayouts_data()
{
    addDirections();
}

void TestGridModel::footerRoomKeptThroughLayouts()
{
    QFETCH(Qt::LayoutDirection, direction);
    GridTableView view;
    view.setLayoutDirection(direction);
    view.setColumns({{.name = QStringLiteral("colName"), .format = {.type = GridValueType::Text}, .width = 150},
                     {.name = QStringLiteral("colCount"), .format = {.type = GridValueType::Integer}}});
    view.setFooterSummary(1, QStringLiteral("'Total: '###"));
    view.setRowsFitText(true);
    view.setRecordCount(3);
    for (int r = 0; r < 3; ++r)
        view.setValue(r, 0, QStringLiteral("Outpatients of the regional respiratory clinic, form %1").arg(r));
    struct ResizeWatch : QObject
    {
        GridTableView *view = nullptr;
        QList<int> heights;
        QList<int> footerRoom;
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            if (event->type() == QEvent::Resize && !painted) {
                heights.append(static_cast<QResizeEvent *>(event)->size().height());
                footerRoom.append(view->contentsRect().bottom() - view->viewport()->geometry().bottom());
            }
            return false;
        }
    } watch;
    watch.view = &view;
    view.viewport()->installEventFilter(&watch);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(watch.painted);
    // More rows, taller rows and a narrower view: each a real change the view lays out.
    watch.painted = false;
    view.setRecordCount(8);
    view.setColumnWidth(0, 120);
    view.resize(280, 180);
    QTRY_VERIFY(watch.painted);
    const int room = standardRowHeight(view.fontMetrics());
    QVERIFY(!watch.heights.isEmpty());
    for (int i = 0; i < watch.heights.size(); ++i) {
        QVERIFY2(watch.footerRoom[i] == room, qPrintable(QStringLiteral("resize %1 to %2 pixels left the footer %3 pixels")
                                                              .arg(i).arg(watch.heights[i]).arg(watch.footerRoom[i])));
        // No height is given up only to be taken back at once.
        if (i >= 2)
            QVERIFY2(watch.heights[i] != watch.heights[i - 2] || watch.heights[i] == watch.heights[i - 1],
                     qPrintable(QStringLiteral("resize %1 back to %2 pixels").arg(i).arg(watch.heights[i])));
    }
    QCOMPARE(view.viewport()->geometry().bottom() + 1 + room, view.footer()->geometry().bottom() + 1);
}

// Rows scrolled into view are measured in batches; a batch of many rows that grow gets its
// heights in one pass over the header, which asks the rows' header too: it must ask for no
// room, or the rows of one line among them would grow past the standard height.
void TestGridModel::oneLineRowsKeepTheStandardHeight()
{
    GridTableView view;
    view.setColumns({{.name = QStringLiteral("colName"), .format = {.type = GridValueType::Text}, .width = 150},
                     {.name = QStringLiteral("colCount"), .format = {.type = GridValueType::Integer}}});
    view.setRowsFitText(true);
    // A desktop may give headers a larger font than the cells.
    QFont headerFont = view.font();
    // With a header font of twice the size, a row header that asked for room would push rows past
    // the standard height.
    headerFont.setPointSizeF(headerFont.pointSizeF() * 2);
    view.verticalHeader()->setFont(headerFont);
    const int rows = 3000;
    view.setRecordCount(rows);
    // Nine names in ten wrap, so that each batch has many rows that grow.
    const QString wrapping = QStringLiteral("Outpatients of the regional respiratory clinic, form");
    // Rows 0, 10, 20 and so on get the short name that fits on one line; the rest get the text
    // that wraps in the 150 pixel column.
    for (int r = 0; r < rows; ++r)
        view.setValue(r, 0, (r % 10 ? wrapping + QStringLiteral(" %1") : QStringLiteral("Form %1")).arg(r));
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Steps of 97 bring up new rows all through the list. The last step stops at 2910, so the
    // final record is shown separately.
    for (int r = 0; r < rows; r += 97)
        view.showRecord(r);
    view.showRecord(rows - 1);
    const int standard = view.verticalHeader()->defaultSectionSize();
    // Shows that wrapping rows did grow; if none had, the check of the short rows would prove
    // nothing.
    QVERIFY(view.rowHeight(1) > standard);
    for (int r = 0; r < rows; r += 10)
        QVERIFY2(view.rowHeight(r) == standard, qPrintable(QStringLiteral("row %1: %2, not %3").arg(r).arg(view.rowHeight(r)).arg(standard)));
}

// A standard row is one line of the grid's own font and 6 pixels, whatever font the grid had
// when it was made: a grid made inside a window gets the window's font after it is made.
void TestGridModel::standardRowFollowsTheFont()
{
    GridTableView view;
    view.setColumns({{.name = QStringLiteral("colName"), .format = {.type = GridValueType::Text}, .width = 150}});
    view.setRecordCount(3);
    const int before = view.rowHeight(0);
    QFont font = view.font();
    font.setPointSizeF(font.pointSizeF() * 2);
    view.setFont(font);
    const int standard = view.fontMetrics().height() + 6;
    // Makes sure the doubled font really gives a taller row before the heights are compared.
    QVERIFY(standard > before);
    QCOMPARE(view.verticalHeader()->defaultSectionSize(), standard);
    // The minimum has to follow along with the default, and the three rows that already exist must
    // take the new height too.
    QCOMPARE(view.verticalHeader()->minimumSectionSize(), standard);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(view.rowHeight(r), standard);
}

void TestGridModel::countEditorTakesDigitsOnly()
{
    GridTableView view;
    view.setColumns({{.name = QStringLiteral("colName"), .format = {.type = GridValueType::Text, .editable = true}},
                     {.name = QStringLiteral("colCount"), .format = {.type = GridValueType::Integer, .editable = true}, .width = 80, .digitsOnly = true}});
    view.setRecordCount(1);
    view.setValue(0, 1, 3);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QModelIndex cell = view.gridModel()->index(0, 1);
    view.setCurrentIndex(cell);
    view.edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(cell));
    QVERIFY(editor);
    // Typing then replaces the 3 already in the cell instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1a-2 "));
    // Unicode counts this character as a digit, so a plain test for digits would let it in. Only
    // 1, 2 and 3 from the ASCII keys may remain.
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(QChar(0x0663)), Qt::NoModifier); // Arabic-Indic 3
    QTest::keyClicks(editor, QStringLiteral("3"));
    QCOMPARE(editor->text(), QStringLiteral("123"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(view.value(0, 1), QVariant(qint64(123))); // the editor commits on a queued call

    // Clearing the count empties the cell.
    view.edit(cell);
    editor = qobject_cast<QLineEdit *>(view.indexWidget(cell));
    QVERIFY(editor);
    editor->clear();
    // Commits the open editor without a key press, so the cell can be checked on the next line.
    view.postEdit();
    QVERIFY(view.value(0, 1).isNull());

    // The name column takes any text.
    const QModelIndex name = view.gridModel()->index(0, 0);
    view.setCurrentIndex(name);
    view.edit(name);
    editor = qobject_cast<QLineEdit *>(view.indexWidget(name));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("a-1"));
    view.postEdit();
    QCOMPARE(view.value(0, 0), QVariant(QStringLiteral("a-1")));
}

// Top-level rows of a tree are measured in the width they are drawn in, once: a change of
// size and scroll bars that leaves the columns as wide as before measures nothing again; a
// narrower view measures every row again, and the wrapped names make the rows taller.
void TestGridModel::treeRowsMeasuredOncePerWidth()
{
    // The second column, the last, takes the width the view has left.
    GridModel model({{{.type = GridValueType::Integer}, {.type = GridValueType::Text}}, {{.type = GridValueType::Text}}});
    GridRecordSet &types = model.records();
    constexpr int Rows = 40;
    types.setRecordCount(Rows);
    for (int r = 0; r < Rows; ++r) {
        types.setValue(r, 0, r);
        types.setValue(r, 1, QStringLiteral("A patient type with a name long enough to wrap, number %1").arg(r));
        types.detail(r).setRecordCount(2);
    }
    MeasuredTree tree(model);
    GridTreeView &view = tree.view;
    const int &measured = tree.measured;
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.openAllRows();
    QCoreApplication::processEvents();

    const qint64 wide = view.contentHeight();
    const int once = measured;
    QVERIFY(once > 0);
    QCOMPARE(wide - view.standardRowHeight() * Rows * 2 > 0, true);

    // The view gets a scroll bar and is widened by it: the columns end as wide as they were.
    const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.verticalScrollBar());
    view.keepRowHeightsWhile([&] {
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.resize(400 + bar, 300);
    });
    QCoreApplication::processEvents();
    QCOMPARE(view.contentHeight(), wide);
    QCOMPARE(measured, once);

    // Narrower: every row is measured again, and the names wrap onto more lines.
    view.resize(220 + bar, 300);
    QCoreApplication::processEvents();
    const qint64 narrow = view.contentHeight();
    QCOMPARE(measured, once + Rows * 2);
    QVERIFY2(narrow > wide, qPrintable(QStringLiteral("%1 <= %2").arg(narrow).arg(wide)));
}

void TestGridModel::swapRecordsExchangesWholeTrees()
{
    GridModel shown(threeLevels());
    GridModel aside(threeLevels());
    shown.records().setRecordCount(1);
    shown.records().setValue(0, 0, QStringLiteral("old"));
    GridRecordSet &types = aside.records();
    types.setRecordCount(2);
    types.setValue(1, 0, QStringLiteral("new"));
    types.detail(1).setRecordCount(1);
    types.detail(1).detail(0).setRecordCount(3);
    types.detail(1).detail(0).setValue(2, 1, QStringLiteral("7"));

    QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&shown, &QAbstractItemModel::modelReset);
    QSignalSpy asideResets(&aside, &QAbstractItemModel::modelReset);
    shown.swapRecords(aside);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(asideResets.size(), 1);

    // Each model holds the other's records, down to the last level, and owns them: a
    // change reaches the model that now holds the record.
    QCOMPARE(shown.rowCount(), 2);
    const QModelIndex document = shown.index(2, 1, shown.index(0, 0, shown.index(1, 0)));
    QCOMPARE(document.data(Qt::EditRole), QVariant(QStringLiteral("7")));
    QCOMPARE(shown.recordSetOf(document)->model(), &shown);
    QCOMPARE(aside.rowCount(), 1);
    QCOMPARE(aside.index(0, 0).data(Qt::EditRole), QVariant(QStringLiteral("old")));
    QSignalSpy changes(&shown, &QAbstractItemModel::dataChanged);
    shown.records().detail(1).detail(0).setValue(0, 0, QStringLiteral("x"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(asideResets.size(), 1);

    // Models of other levels cannot exchange their records.
    GridModel flat({{{.type = GridValueType::Text}, {.type = GridValueType::Integer}}});
    QVERIFY_THROWS_EXCEPTION(AppException, shown.swapRecords(flat));
    QCOMPARE(shown.rowCount(), 2);
}

void TestGridModel::treeTakesRecordsMeasuredAhead()
{
    // Top rows of one or several lines, in a view as wide as the text wraps in.
    constexpr int Rows = 150;
    const auto fill = [](GridModel &model) {
        GridRecordSet &types = model.records();
        types.setRecordCount(Rows);
        for (int r = 0; r < Rows; ++r) {
            types.setValue(r, 0, QString(QStringLiteral("word ")).repeated(1 + r % 9));
            types.setValue(r, 1, r);
            types.detail(r).setRecordCount(1);
        }
    };
    GridModel model(threeLevels());
    MeasuredTree tree(model);
    GridTreeView &view = tree.view;
    int &measured = tree.measured;
    view.setColumnWidth(0, 60);
    view.resize(200, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // A step that throws stops the call with the view's records as they were.
    GridModel built(threeLevels());
    fill(built);
    int steps = 0;
    QVERIFY_THROWS_EXCEPTION(AppException, view.takeRecords(built, [&steps](int rows) {
        QCOMPARE(rows, 64);
        ++steps;
        throw AppException(QStringLiteral("stopped"));
    }));
    QCOMPARE(steps, 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(built.rowCount(), Rows);

    // Taken whole: each top row was measured once, before the records changed places,
    // and the heights are those the view measures itself.
    measured = 0;
    QList<int> told;
    view.takeRecords(built, [&told](int rows) { told << rows; });
    QCOMPARE(told, (QList<int>{64, 128}));
    QCOMPARE(model.rowCount(), Rows);
    QCOMPARE(built.rowCount(), 0);
    const qint64 taken = view.contentHeight();
    QCOMPARE(measured, Rows * 2);
    QCoreApplication::processEvents();
    QCOMPARE(measured, Rows * 2);

    GridModel same(threeLevels());
    fill(same);
    GridModel reference(threeLevels());
    GridTreeView referenceView;
    referenceView.setGridModel(&reference);
    referenceView.gridDelegate()->setWrapAnywhere(true);
    referenceView.setStandardRowHeight(18);
    referenceView.setColumnWidth(0, 60);
    referenceView.resize(200, 300);
    referenceView.show();
    QVERIFY(QTest::qWaitForWindowExposed(&referenceView));
    reference.swapRecords(same);
    QCOMPARE(taken, referenceView.contentHeight());
    QVERIFY2(taken > qint64(Rows) * 18, qPrintable(QString::number(taken)));
}

void TestGridModel::treeShowsItsOpenRows()
{
    GridModel model(threeLevels());
    fillSmallTree(model);
    GridTreeView view;
    view.setGridModel(&model);
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.setStandardRowHeight(18);
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(shownTexts(view), (QStringList{"A", "B", "C"}));
    const QModelIndex a = model.index(0, 0);
    const QModelIndex a1 = model.index(1, 0, a);
    const QModelIndex b0a = model.index(0, 0, model.index(0, 0, model.index(1, 0)));

    // Every row opens, on every level, in slices; the current row stays where it is.
    view.setCurrentIndex(view.model()->index(1, 0));
    QList<int> steps;
    view.openAllRows([&steps](int rows) { steps << rows; });
    QVERIFY(steps.isEmpty()); // fewer rows than a slice
    const QStringList all{"A", "A0", "A0a", "A0b", "A1", "A1a", "B", "B0", "B0a", "C"};
    QCOMPARE(shownTexts(view), all);
    QVERIFY(view.allExpanded());
    QCOMPARE(view.gridIndex(view.currentIndex()), model.index(1, 0));
    QVERIFY(view.isRowOpen(a1) && view.isRowOpen(view.model()->index(4, 0)));
    QVERIFY(!view.isRowOpen(model.index(2, 0))); // nothing under it to open
    QCOMPARE(view.rowBelow(a1), model.index(0, 0, a1));
    QCOMPARE(view.rowAbove(model.index(1, 0)), model.index(0, 0, a1));

    // Closed by hand, a title hides its documents and keeps them for the next opening.
    view.closeRow(a1);
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A0a", "A0b", "A1", "B", "B0", "B0a", "C"}));
    QVERIFY(!view.allExpanded());

    // Hide Details closes the types only; a current row under one goes to its type.
    view.setCurrentIndex(view.shownRows()->shownIndex(b0a));
    view.collapseTopLevel();
    QCOMPARE(shownTexts(view), (QStringList{"A", "B", "C"}));
    QCOMPARE(view.gridIndex(view.currentIndex()), model.index(1, 0));
    QVERIFY(view.isRowOpen(model.index(0, 0, a)) && !view.isRowOpen(a1));
    view.openRow(a);
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A0a", "A0b", "A1", "B", "C"}));

    // Show Details again opens the title closed by hand too.
    view.openAllRows();
    QCOMPARE(shownTexts(view), all);
    view.closeAllRows();
    QCOMPARE(shownTexts(view), (QStringList{"A", "B", "C"}));
    QVERIFY(!view.isRowOpen(model.index(0, 0, a)));
    QCOMPARE(view.contentHeight(), 3 * view.rowHeightOf(a));

    // A new set of records comes closed; while the records change, the view shows none
    // (those it showed may be gone) and can be drawn.
    view.openAllRows();
    model.beginUpdate();
    model.records().setRecordCount(2);
    model.records().detail(0).setRecordCount(0);
    QCOMPARE(view.model()->rowCount(), 0);
    view.viewport()->repaint();
    model.endUpdate();
    QCOMPARE(shownTexts(view), (QStringList{"A", "B"}));
    QVERIFY(!view.isRowOpen(a));
}

void TestGridModel::treeRowOpenedByKeyboard_data()
{
    addDirections();
}

void TestGridModel::treeRowOpenedByKeyboard()
{
    QFETCH(Qt::LayoutDirection, direction);
    GridModel model(threeLevels());
    fillSmallTree(model);
    GridTreeView view;
    view.setLayoutDirection(direction);
    view.setGridModel(&model);
    view.setStandardRowHeight(18);
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    const bool rtl = direction == Qt::RightToLeft;
    const Qt::Key open = rtl ? Qt::Key_Left : Qt::Key_Right;
    const Qt::Key close = rtl ? Qt::Key_Right : Qt::Key_Left;
    const auto current = [&view] { return view.gridIndex(view.currentIndex()).data().toString(); };
    view.setCurrentIndex(view.model()->index(0, 0));

    // Towards the end of the line opens a row, then goes to the first row under it.
    QTest::keyClick(&view, open);
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A1", "B", "C"}));
    QCOMPARE(current(), QStringLiteral("A"));
    QTest::keyClick(&view, open);
    QCOMPARE(current(), QStringLiteral("A0"));
    QTest::keyClick(&view, open);
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A0a", "A0b", "A1", "B", "C"}));
    // Back closes it, then goes to the row above it.
    QTest::keyClick(&view, close);
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A1", "B", "C"}));
    QCOMPARE(current(), QStringLiteral("A0"));
    QTest::keyClick(&view, close);
    QCOMPARE(current(), QStringLiteral("A"));
    QTest::keyClick(&view, close);
    QCOMPARE(shownTexts(view), (QStringList{"A", "B", "C"}));
    // A row with nothing under it stays as it is.
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(current(), QStringLiteral("C"));
    QTest::keyClick(&view, open);
    QCOMPARE(shownTexts(view), (QStringList{"A", "B", "C"}));

    // + and - open and close the current row, * every row under it.
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Plus);
    QCOMPARE(shownTexts(view), (QStringList{"A", "B", "B0", "C"}));
    QTest::keyClick(&view, Qt::Key_Minus);
    QCOMPARE(shownTexts(view), (QStringList{"A", "B", "C"}));
    QTest::keyClick(&view, Qt::Key_Home);
    QTest::keyClick(&view, Qt::Key_Asterisk);
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A0a", "A0b", "A1", "A1a", "B", "C"}));
    // The view is as tall as the rows it shows.
    qint64 height = 5 * 18;
    for (int t = 0; t < 3; ++t)
        height += view.rowHeightOf(model.index(t, 0));
    QCOMPARE(view.contentHeight(), height);
}

void TestGridModel::treeRowOpenedByMouse()
{
    GridModel model(threeLevels());
    fillSmallTree(model);
    GridTreeView view;
    view.setGridModel(&model);
    view.setStandardRowHeight(18);
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A row's mark is one indentation further in on each level, left of its text.
    const auto mark = [&view](const QModelIndex &index, int level) {
        const QRect rect = view.visualRect(index);
        return QPoint(view.indentation() * level + view.indentation() / 2, rect.center().y());
    };
    const QModelIndex a = model.index(0, 0);
    const QModelIndex a0 = model.index(0, 0, a);
    const QModelIndex current = view.gridIndex(view.currentIndex());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, mark(a, 0));
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A1", "B", "C"}));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, mark(a0, 1));
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A0a", "A0b", "A1", "B", "C"}));
    QCOMPARE(view.gridIndex(view.currentIndex()), current); // a click on a mark selects nothing
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, mark(a0, 1));
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A1", "B", "C"}));

    // A double click on a row's text opens or closes it too.
    const QPoint text = view.visualRect(model.index(1, 0, a)).center();
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, text);
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A1", "A1a", "B", "C"}));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, text);
    QCOMPARE(shownTexts(view), (QStringList{"A", "A0", "A1", "B", "C"}));
    QCOMPARE(view.gridIndex(view.currentIndex()), model.index(1, 0, a));
}

void TestGridModel::treeRowsToldToAssistiveTechnology()
{
    GridModel model(threeLevels());
    fillSmallTree(model);
    GridTreeView view;
    view.setGridModel(&model);
    view.setStandardRowHeight(18);
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(tree && tree->tableInterface());
    // Each row's first text and description as a screen reader reads them from the view;
    // every cell of a row, also one its level has no column for, tells the same.
    const auto told = [&]() -> QStringList {
        QCoreApplication::processEvents(); // the view lays out the rows changed
        QAccessibleTableInterface *table = tree->tableInterface();
        if (table->rowCount() != view.model()->rowCount() || table->columnCount() != 2)
            return {QStringLiteral("rows or columns as the view does not show them")};
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            const QString description = table->cellAt(r, 0)->text(QAccessible::Description);
            if (table->cellAt(r, 1)->text(QAccessible::Description) != description)
                return {QStringLiteral("cells of row %1 tell different states").arg(r)};
            rows << table->cellAt(r, 0)->text(QAccessible::Name) + QLatin1String(": ") + description;
        }
        return rows;
    };
    QCOMPARE(told(), (QStringList{"A: Collapsed", "B: Collapsed", "C: "})); // C has nothing to open

    // A row opened by itself tells so, at once.
    QSignalSpy changed(view.model(), &QAbstractItemModel::dataChanged);
    view.openRow(model.index(0, 0));
    QCOMPARE(told(), (QStringList{"A: Expanded", "A0: Collapsed, level 2", "A1: Collapsed, level 2", "B: Collapsed", "C: "}));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QVERIFY(changed.last().at(2).value<QList<int>>().contains(Qt::AccessibleDescriptionRole));

    // Rows opened and closed all at once, on every level.
    view.openAllRows();
    const QStringList all{"A: Expanded", "A0: Expanded, level 2", "A0a: Level 3", "A0b: Level 3", "A1: Expanded, level 2",
                          "A1a: Level 3", "B: Expanded", "B0: Expanded, level 2", "B0a: Level 3", "C: "};
    QCOMPARE(told(), all);
    view.collapseTopLevel();
    QCOMPARE(told(), (QStringList{"A: Collapsed", "B: Collapsed", "C: "}));
    view.closeRow(model.index(0, 0, model.index(1, 0)));
    view.openRow(model.index(1, 0));
    QCOMPARE(told(), (QStringList{"A: Collapsed", "B: Expanded", "B0: Collapsed, level 2", "C: "}));
}

QVCALC_TEST_MAIN(TestGridModel)
#include "tst_gridmodel.moc"
