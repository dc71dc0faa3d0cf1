// SPDX-License-Identifier: GPL-3.0-or-later
// Page 1 as it is drawn: every text whole, or wrapped and cut inside its own area with the
// whole text as tooltip; the patient list following the shown type; the colours and fonts
// under a dark desktop.
#include "widgets/FittedLabel.h"
#include "widgets/GridTableView.h"
#include "widgets/TextWrap.h"
#include "drawcheck.h"
#include "testsupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

QByteArray type(const QByteArray &name, const QByteArray &pages = "3", const QByteArray &documentName = "Intake form")
{
    return "<PatientType Name=\"" + name + "\"><OneTimeDocuments PatientCount=\"1\" Period=\"Month\">"
           "<Document Name=\"" + documentName + "\" Pages=\"" + pages + "\"/></OneTimeDocuments>"
           "<RecurringDocuments PatientCount=\"2\"><Document Name=\"" + documentName + "\" Pages=\"1\"/>"
           "</RecurringDocuments></PatientType>";
}

QByteArray catalogue(const QByteArray &types)
{
    return "<PatientTypes>" + types + "</PatientTypes>";
}

// 200 characters in words, as a long but real name would be.
QByteArray longName()
{
    QByteArray name;
    while (name.size() < 200)
        name += "Outpatients of the regional respiratory clinic ";
    return name.left(200);
}

QByteArray manyTypes(int count, const QByteArray &name = "Patients of clinic")
{
    QByteArray types;
    for (int i = 0; i < count; ++i)
        types += type(name + " " + QByteArray::number(i));
    return catalogue(types);
}

QByteArray readSample()
{
    return readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE));
}

bool isDark(const QColor &c)
{
    return c.lightness() < 100;
}

} // namespace

class TestPageLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gridsDrawnWhole_data();
    void gridsDrawnWhole();
    void headerAfterAFailedLoad();
    void labelsKeepToTheirArea_data();
    void labelsKeepToTheirArea();
    void labelFollowsItsSize_data();
    void labelFollowsItsSize();
    void listFollowsTheShownType();
    void listRowsMeasuredAsShown();
    void listRowsKeepTheirHeightWhileStepping();
    void rowsFollowTheirColumnsWidth();
    void listNeedsNoSidewaysScrolling_data();
    void listNeedsNoSidewaysScrolling();
    void darkDesktop_data();
    void darkDesktop();
    void designFontIsTheWindowsOnly();
    void menuButtonLook_data();
    void menuButtonLook();
};

void TestPageLook::gridsDrawnWhole_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("scrollToEnd");
    QTest::newRow("sample catalogue") << readSample() << false;
    QTest::newRow("200-character names") << catalogue(type(longName(), "3", longName()) + type("Short")) << false;
    QTest::newRow("total of 1 digit") << catalogue(type("Clinic", "7")) << false;
    QTest::newRow("total of 5 digits") << catalogue(type("Clinic", "12345")) << false;
    QTest::newRow("total of 10 digits") << catalogue(type("Clinic", "1234567890")) << false;
    QTest::newRow("total over ten digits in the list")
        << catalogue(type("First", "2000000000") + type("Second", "2000000000") + type("Third", "1000000015")) << false;
    QTest::newRow("2,000 types, top") << manyTypes(2000) << false;
    QTest::newRow("2,000 types, scrolled to the end") << manyTypes(2000) << true;
}

void TestPageLook::gridsDrawnWhole()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, scrollToEnd);
    ShownWindow window(xml);
    QVERIFY(window.boxes.boxes.isEmpty());
    auto *list = window.form.child<GridTableView>("tvPatientTypes");
    // The list's counts come from each type's page: walk every type once.
    for (int i = 1; i < std::min(list->recordCount(), 4); ++i)
        window.click("btnNext");
    if (scrollToEnd)
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    for (const char *name : {"tvPatientTypes", "tvOneTimeDocuments", "tvRecurringDocuments"}) {
        auto *view = window.form.child<GridTableView>(name);
        QVERIFY_DRAWN_WHOLE(view);
        if (!view->footer()->text().isEmpty())
            QVERIFY_LABEL_WHOLE(view->footer());
    }
}

void TestPageLook::headerAfterAFailedLoad()
{
    ShownWindow window("<PatientTypes><PatientType");
    QCOMPARE(window.boxes.errors().size(), 1);
    auto *list = window.form.child<GridTableView>("tvPatientTypes");
    QVERIFY(!list->horizontalHeader()->isHidden());
    QVERIFY_DRAWN_WHOLE(list);
}

void TestPageLook::labelsKeepToTheirArea_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("short name") << QByteArray("Respiratory Patients") << false;
    QTest::newRow("200 characters in words") << longName() << true;
    QTest::newRow("200 characters, no spaces") << QByteArray(200, 'M') << true;
}

void TestPageLook::labelsKeepToTheirArea()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, shortened);
    ShownWindow window(catalogue(type(name, "12345")));
    QCoreApplication::processEvents();
    bool anyShortened = false;
    for (const char *labelName : {"lblPatientType", "lblNewPatients", "lblExistingPatients", "lblTypicalDocuments",
                                  "lblTypicalRecurring", "lblPatientTypeTotal"}) {
        auto *label = window.form.child<FittedLabel>(labelName);
        QVERIFY2(label->text().contains(QString::fromUtf8(name)), labelName);
        const QRect area = label->contentsRect();
        // What the label draws is what it says it shows, inside its own area.
        const QList<DrawCheck::Expected> expected{{label->shownLines().join(QString()), area, QString::fromLatin1(labelName)}};
        const QStringList faults = DrawCheck::faults(DrawCheck::record(label), expected);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY2(area.contains(label->shownTextRect()), labelName);
        // ... and covers no other control.
        const QRect drawn(label->mapToParent(label->shownTextRect().topLeft()), label->shownTextRect().size());
        // A transparent container such as the recurring part draws nothing itself: its
        // controls are what the label must not cover.
        QList<QPair<QWidget *, QRect>> others;
        for (QWidget *sibling : label->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (sibling == label || sibling->isHidden())
                continue;
            if (!sibling->inherits("GradientContainer")) {
                others.append({sibling, sibling->geometry()});
                continue;
            }
            for (QWidget *inner : sibling->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!inner->isHidden())
                    others.append({inner, inner->geometry().translated(sibling->pos())});
            }
        }
        for (const auto &[other, geometry] : std::as_const(others)) {
            QVERIFY2(!drawn.intersects(geometry),
                     qPrintable(QStringLiteral("%1 overlaps %2").arg(QLatin1String(labelName), other->objectName())));
        }
        if (label->isShortened()) {
            anyShortened = true;
            QCOMPARE(QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText(), label->text());
            // The name is cut, the words around it stay.
            QVERIFY(label->shownLines().join(QString()).contains(QChar(0x2026)));
        } else {
            QCOMPARE(label->shownLines().join(QString()), label->text());
            QVERIFY(label->toolTip().isEmpty());
        }
    }
    QCOMPARE(anyShortened, shortened);
    // The total line keeps its figure whatever the length of the name.
    auto *total = window.form.child<FittedLabel>("lblPatientTypeTotal");
    QVERIFY(total->shownLines().join(QString()).endsWith(QStringLiteral(" generate 12347 documents per month")));
}

void TestPageLook::labelFollowsItsSize_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<bool>("wrap");
    QTest::newRow("left, wrapped") << Qt::Alignment(Qt::AlignLeft | Qt::AlignTop) << true;
    QTest::newRow("right, wrapped") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << true;
    QTest::newRow("centred, wrapped") << Qt::Alignment(Qt::AlignHCenter | Qt::AlignBottom) << true;
    QTest::newRow("right, one line") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << false;
    QTest::newRow("centred, one line") << Qt::Alignment(Qt::AlignCenter) << false;
}

// A label narrowed and widened again fits its text anew each time, and draws what it says
// it shows, where it says it shows it.
void TestPageLook::labelFollowsItsSize()
{
    QFETCH(Qt::Alignment, alignment);
    QFETCH(bool, wrap);
    QWidget window;
    auto *label = new FittedLabel(&window);
    const QString name = QStringLiteral("Outpatients of the regional respiratory clinic");
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
    label->setShrinkable(name);
    label->setText(name + QStringLiteral(" generate 12 documents per month"));
    const int lineHeight = label->fontMetrics().lineSpacing();
    const int wide = label->fontMetrics().horizontalAdvance(label->text()) + 20;
    label->setGeometry(5, 5, wide, lineHeight * 3);
    window.resize(wide + 10, lineHeight * 3 + 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList wideLines;
    for (const int width : {wide, wide * 2 / 3, wide}) {
        label->resize(width, label->height());
        QCoreApplication::processEvents();
        const QStringList lines = label->shownLines();
        const QString where = QStringLiteral("%1 pixels wide").arg(width);
        const QStringList faults =
            DrawCheck::faults(DrawCheck::record(label), {{lines.join(QString()), label->contentsRect(), where}});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The text drawn spans the rectangle the label says it takes.
        QRectF drawn;
        int drawnLines = 0;
        for (const DrawCheck::DrawnText &piece : DrawCheck::record(label)) {
            if (piece.text.trimmed().isEmpty())
                continue;
            drawn = drawn.isNull() ? piece.box : drawn.united(piece.box);
            ++drawnLines;
        }
        const QRect shown = label->shownTextRect();
        QVERIFY2(std::abs(drawn.left() - shown.left()) <= 1 && std::abs(drawn.right() - shown.right() - 1) <= 1,
                 qPrintable(QStringLiteral("%1: drawn from %2 to %3, shown from %4 to %5")
                                .arg(where).arg(drawn.left()).arg(drawn.right()).arg(shown.left()).arg(shown.right() + 1)));
        QCOMPARE(drawnLines, int(lines.size()));
        QVERIFY(label->contentsRect().contains(shown));
        if (width == wide && wideLines.isEmpty()) {
            wideLines = lines;
            QCOMPARE(lines, QStringList{label->text()});
            QVERIFY(!label->isShortened());
        } else if (width == wide) {
            // Widened again: the text is whole again, as it was.
            QCOMPARE(lines, wideLines);
            QVERIFY(!label->isShortened());
            QVERIFY(label->toolTip().isEmpty());
        } else {
            // Narrowed: the text wraps, or on one line the name is cut; the figures stay.
            QCOMPARE(int(lines.size()) > 1, wrap);
            QCOMPARE(label->isShortened(), !wrap);
            QVERIFY(lines.join(QString()).endsWith(QStringLiteral("per month")));
            QCOMPARE(lines.join(QString()).contains(QChar(0x2026)), !wrap);
        }
    }
}

void TestPageLook::listFollowsTheShownType()
{
    ShownWindow window(manyTypes(30, "Patients of the regional clinic for long-term respiratory care, group"));
    auto *list = window.form.child<GridTableView>("tvPatientTypes");
    for (int i = 1; i < 30; ++i) {
        window.click("btnNext");
        QCoreApplication::processEvents();
        const int top = list->rowViewportPosition(i);
        QVERIFY2(top >= 0 && top + list->rowHeight(i) <= list->viewport()->height(), qPrintable(QString::number(i)));
        QVERIFY(list->cellOption(i, 0).font.bold());
    }
    // A click on a row selects nothing: the bold marker is the one highlight.
    const int row = 25;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->gridModel()->index(row, 0)).center());
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(!(list->cellOption(row, 0).state & QStyle::State_Selected));
    QCOMPARE(window.form.patientTypeIndex(), 29);
}

void TestPageLook::listRowsMeasuredAsShown()
{
    // Names that wrap to several lines: a measured row is taller than a standard one.
    ShownWindow window(manyTypes(2000, longName()));
    auto *list = window.form.child<GridTableView>("tvPatientTypes");
    QCoreApplication::processEvents();
    const int standard = list->verticalHeader()->defaultSectionSize();
    QVERIFY(list->rowHeight(0) > standard);
    // Rows far out of view are not laid out on opening ...
    QCOMPARE(list->rowHeight(1999), standard);
    // ... but are once they are scrolled into view.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    for (int i = 0; i < 10 && list->rowHeight(1999) == standard; ++i) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        list->grab();
    }
    QVERIFY(list->rowHeight(1999) > standard);
    QVERIFY_DRAWN_WHOLE(list);
}

// Names of every length from one word to several lines, so that some wrap to one line more
// in bold than in the regular weight. The list is long enough for its rows to be measured
// ahead in batches that are given their heights in one pass.
void TestPageLook::listRowsKeepTheirHeightWhileStepping()
{
    const QByteArray words = "Outpatients of the regional respiratory clinic in the northern district, "
                             "referred by their family doctor for a first examination ";
    QByteArray types;
    constexpr int Types = 30000;
    for (int i = 0; i < Types; ++i)
        types += type(words.left(8 + (i * 7) % (words.size() - 8)).trimmed() + " " + QByteArray::number(i));
    ShownWindow window(catalogue(types));
    auto *list = window.form.child<GridTableView>("tvPatientTypes");
    QCoreApplication::processEvents();
    const int standard = list->verticalHeader()->defaultSectionSize();

    // The fixture holds names that wrap differently in bold.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const qreal width = list->columnWidth(0) - 2 * margin;
    bool boldWrapsMore = false;
    for (int r = 0; r < 300 && !boldWrapsMore; ++r) {
        const QString name = list->value(r, 0).toString();
        QFont font = list->cellOption(r, 0).font;
        font.setBold(false);
        QTextLayout regular(name, font);
        font.setBold(true);
        QTextLayout bold(name, font);
        boldWrapsMore = layOutWrapped(bold, width, Qt::LeftToRight, Qt::AlignLeft)
                        > layOutWrapped(regular, width, Qt::LeftToRight, Qt::AlignLeft);
    }
    QVERIFY(boldWrapsMore);

    // Every row shown has the height its text needs now, whichever way it got it.
    const auto hasFreshHeight = [list](int row) {
        const int height = list->rowHeight(row);
        list->remeasureRow(row);
        return list->rowHeight(row) == height;
    };
    // A row once shown keeps its height as the bold marker comes and goes.
    std::map<int, int> seen;
    for (int step = 1; step <= 300; ++step) {
        window.click("btnNext");
        QCoreApplication::processEvents();
        QCOMPARE(window.form.patientTypeIndex(), step);
        const int first = list->rowAt(0), last = list->rowAt(list->viewport()->height() - 1);
        QVERIFY(first >= 0 && last >= step);
        for (int r = first; r <= last; ++r) {
            const int height = list->rowHeight(r);
            QVERIFY(hasFreshHeight(r));
            const auto [at, fresh] = seen.emplace(r, height);
            QVERIFY2(fresh || at->second == list->rowHeight(r), qPrintable(QStringLiteral("row %1 at step %2: %3 then %4 [%5]").arg(r).arg(step).arg(at->second).arg(list->rowHeight(r)).arg(list->value(r, 0).toString())));
        }
        if (step % 50 == 0)
            QVERIFY_DRAWN_WHOLE(list);
    }
    // The rows below the shown type were measured ahead, without being shown: they have
    // their heights when the list is scrolled to them.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + list->viewport()->height());
    QCoreApplication::processEvents();
    for (int r = list->rowAt(0), last = list->rowAt(list->viewport()->height() - 1); r <= last; ++r)
        QVERIFY2(hasFreshHeight(r), qPrintable(QString::number(r)));
    // Names of several lines got their height; the rows far below are still not laid out.
    QVERIFY(std::any_of(seen.begin(), seen.end(), [&](const auto &row) { return row.second > 2 * standard; }));
    QCOMPARE(list->rowHeight(Types - 1), standard);
}

// A narrower name column wraps the names onto more lines, and the rows grow to show them;
// a wider one gives the lines back.
void TestPageLook::rowsFollowTheirColumnsWidth()
{
    ShownWindow window(catalogue(type("Clinic", "3", "Questionnaire on the patient's respiratory history and current medication")));
    auto *grid = window.form.child<GridTableView>("tvOneTimeDocuments");
    QCoreApplication::processEvents();
    const int wide = grid->rowHeight(0);
    const int width = grid->columnWidth(0);
    grid->setColumnWidth(0, width / 3);
    grid->grab();
    QVERIFY2(grid->rowHeight(0) > wide, qPrintable(QStringLiteral("%1 then %2").arg(wide).arg(grid->rowHeight(0))));
    QVERIFY_DRAWN_WHOLE(grid);
    grid->setColumnWidth(0, width);
    grid->grab();
    QCOMPARE(grid->rowHeight(0), wide);
}

void TestPageLook::listNeedsNoSidewaysScrolling_data()
{
    QTest::addColumn<int>("types");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("5 types, no scroll bar") << 5 << false;
    QTest::newRow("2,000 types, a vertical scroll bar") << 2000 << true;
}

// The vertical scroll bar of a long list takes its width from the names, not from the
// counts: the counts stay in view and no horizontal scroll bar comes.
void TestPageLook::listNeedsNoSidewaysScrolling()
{
    QFETCH(int, types);
    QFETCH(bool, scrolls);
    ShownWindow window(manyTypes(types, "Outpatients of the regional respiratory clinic"));
    auto *list = window.form.child<GridTableView>("tvPatientTypes");
    list->grab();
    QCOMPARE(list->verticalScrollBar()->isVisible(), scrolls);
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    QVERIFY(list->columnViewportPosition(1) + list->columnWidth(1) <= list->viewport()->width());
    if (scrolls)
        QCOMPARE(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width());
    QVERIFY_DRAWN_WHOLE(list);
}

void TestPageLook::darkDesktop_data()
{
    QTest::addColumn<bool>("darkBeforeTheWindow");
    QTest::newRow("dark from the start") << true;
    QTest::newRow("desktop turns dark while the window is open") << false;
}

void TestPageLook::darkDesktop()
{
    QFETCH(bool, darkBeforeTheWindow);
    const QPalette original = QApplication::palette();
    const auto restore = qScopeGuard([&original] { QApplication::setPalette(original); });
    QPalette dark;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, QColor(0x20, 0x20, 0x24));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xEE, 0xEE, 0xEE));
    if (darkBeforeTheWindow)
        QApplication::setPalette(dark);
    ShownWindow window(readSample());
    if (!darkBeforeTheWindow)
        QApplication::setPalette(dark);
    QCoreApplication::processEvents();

    auto *list = window.form.child<GridTableView>("tvPatientTypes");
    QVERIFY(isDark(list->cellOption(1, 0).palette.color(QPalette::Text)));
    QCOMPARE(list->cellOption(1, 0).palette.color(QPalette::Base), QColor(0xE6, 0xED, 0xFF));
    QVERIFY(isDark(window.form.child<QWidget>("cxLabel5")->palette().color(QPalette::WindowText)));
    auto *count = window.form.child<QLineEdit>("edtNewPatients");
    QVERIFY(!isDark(count->palette().color(QPalette::Base)));
    QVERIFY(isDark(count->palette().color(QPalette::Text)));
    auto *oneTime = window.form.child<GridTableView>("tvOneTimeDocuments");
    QVERIFY(isDark(oneTime->cellOption(0, 0).palette.color(QPalette::Text)));
    QVERIFY(!isDark(oneTime->cellOption(0, 0).palette.color(QPalette::Base)));
}

void TestPageLook::designFontIsTheWindowsOnly()
{
    const QFont original = QApplication::font();
    const auto restore = qScopeGuard([&original] { QApplication::setFont(original); });
    QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 11));
    ShownWindow window(readSample());
    QCOMPARE(window.form.font().pointSize(), 8);
    QCOMPARE(window.form.child<QWidget>("tvPatientTypes")->font().pointSize(), 8);
    // A message box of the window, like any dialog, keeps the desktop's font.
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("text"), QMessageBox::Ok, &window.form);
    QCOMPARE(box.font().pointSize(), 11);
    QCOMPARE(box.font().family(), QStringLiteral("DejaVu Serif"));
}

void TestPageLook::menuButtonLook_data()
{
    QTest::addColumn<bool>("pointerOver");
    QTest::addColumn<bool>("down");
    QTest::newRow("at rest") << false << false;
    QTest::newRow("pointer over it") << true << false;
    QTest::newRow("pressed, or its menu open") << false << true;
    QTest::newRow("pressed with the pointer over it") << true << true;
}

// The banner's menu button draws itself as the style sheet it was designed with draws a
// tool button: the same size, the same pixels in each state.
void TestPageLook::menuButtonLook()
{
    QFETCH(bool, pointerOver);
    QFETCH(bool, down);
    ShownWindow window(readSample());
    auto *button = window.form.child<QToolButton>("btnMenu");
    QToolButton design(button->parentWidget());
    design.setText(button->text());
    design.setIcon(button->icon());
    design.setFont(button->font());
    design.setToolButtonStyle(button->toolButtonStyle());
    design.setPopupMode(button->popupMode());
    design.setMenu(button->menu());
    design.setStyleSheet(QStringLiteral(
        "QToolButton { color: white; background: rgba(0, 0, 60, 110); border: 1px solid rgba(255, 255, 255, 150);"
        " border-radius: 3px; padding: 3px 6px; }"
        "QToolButton:hover { background: rgba(0, 0, 60, 170); border-color: white; }"
        "QToolButton:pressed { background: rgba(0, 0, 40, 220); }"
        "QToolButton::menu-indicator { image: none; width: 0; }"));
    design.show();
    design.adjustSize();
    QCOMPARE(button->size(), design.size());
    const auto drawn = [pointerOver, down](QToolButton *b) {
        b->setAttribute(Qt::WA_UnderMouse, pointerOver);
        b->setDown(down);
        QImage image(b->size(), QImage::Format_ARGB32);
        image.fill(QColor(0x6B, 0x8B, 0xC8)); // the banner's blue behind it
        b->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    QCOMPARE(drawn(button), drawn(&design));
}

QVCALC_TEST_MAIN(TestPageLook)
#include "tst_pagelook.moc"
