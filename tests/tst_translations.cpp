// SPDX-License-Identifier: GPL-3.0-or-later
// The window, the report and the printout in the clinic's language: German and French
// texts loaded from the built-in catalogues, numbers in the locale's digits and grouping,
// the locale's digits accepted where counts are typed, right-to-left locales mirrored.
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "widgets/NumberPattern.h"
#include "drawcheck.h"
#include "core/Catalogue.h"
#include "core/LocaleNumbers.h"
#include "core/OrderList.h"
#include "report/GridReportLink.h"
#include "report/ReportRender.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Type A makes 1234567 documents a month: one new patient a month with one document of
// 1234567 pages. Type B has documents to report under both headings.
const QByteArray Clinic = R"(<PatientTypes>
  <T Name="Respiratory Patients">
    <OneTimeDocuments PatientCount="1" Period="Month"><D Name="Intake" Pages="1234567"/></OneTimeDocuments>
  </T>
  <T Name="Home Care Patients">
    <OneTimeDocuments PatientCount="2" Period="Month"><D Name="Assessment" Pages="5"/></OneTimeDocuments>
    <RecurringDocuments PatientCount="3"><D Name="Visit record" Pages="2"/></RecurringDocuments>
  </T>
</PatientTypes>)";

// QCoreApplication::translate() hands back the source text when it finds no entry, so a comparison
// against this alone would also pass in English. That is why some captions are compared with
// literal German and French words as well. Context, text and disambiguation must match the
// catalogue's entry.
QString translated(const char *context, const char *text, const char *disambiguation = nullptr)
{
    return QCoreApplication::translate(context, text, disambiguation);
}

// Reads the window's widgets by object name. The readers use the widget they find straight away,
// so a name passed to them must exist and have the type that the reader asks for.
class Window : public ShownWindow
{
public:
    using ShownWindow::ShownWindow;

    // The type defaults to QWidget for callers that need only general properties such as
    // layoutDirection(); others name the class to reach its own methods.
    template<typename T = QWidget>
    T *w(const char *name) const { return form.child<T>(name); }
    QString text(const char *name) const { return w<QLabel>(name)->text(); }
    QString button(const char *name) const { return w<QAbstractButton>(name)->text(); }
    QString footer(const char *view) const { return w<GridTableView>(view)->footer()->text(); }
    // isHidden() tells whether the page itself is hidden, whereas isVisible() would also depend on
    // its ancestors being shown.
    bool onReport() const { return !w("TabSheet2")->isHidden(); }
    // Row 0 of this model is the total line and the patient types follow from row 1, with a type's
    // headings as its child rows.
    GridModel *report() const { return w<GridTreeView>("cxGrid4")->gridModel(); }
};

// Types text key by key, any script (the test library types Latin-1 only).
void typeText(QWidget *widget, const QString &text)
{
    // Sends one key per UTF-16 unit. The Arabic digits typed here take a single unit; a character
    // beyond U+FFFF would arrive as two halves.
    for (QChar c : text) {
        // Key_unknown is enough because a line edit inserts the text the event carries, whatever
        // the key code.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Returns a null string if pdftotext does not start, runs longer than a minute or reports an
// error, so a caller then fails on the text it looks for.
QString pdfText(const QString &path)
{
    QProcess p;
    // -layout pads with blanks to keep words at their horizontal place, which rightToLeft()
    // measures. The final "-" sends the text to standard output instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The tests that open a window set the language before they build it; footerPattern() hands its
// locale over directly instead. The language belongs to the application and not to a window, so it
// would outlast a test if cleanup() did not reset it.
class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void systemLanguage();
    void numbersByLocale_data();
    void numbersByLocale();
    void footerPattern_data();
    void footerPattern();
    void localeDigitsTyped();
    // Qt Test finds a data slot by name, so its place among the declarations does not matter, but
    // it must stay a private slot to be found.
    void wizardWalk_data();
    void drawnWhole_data();
    void drawnWhole();
    void wizardWalk();
    void reportAndPrintout_data();
    void reportAndPrintout();
    void rightToLeft();
    void orderListCountsPatients_data();
    void orderListCountsPatients();
};

// Qt Test calls this after each test function and each data row, passed or failed, so that no
// language or right-to-left layout carries over into the next one.
void TestTranslations::cleanup()
{
    Application::setLanguage(QLocale::c());
}

// The program speaks the language the system asks for (LANGUAGE, then LANG); this runs once
// in the plain environment and once under LANGUAGE=de.
void TestTranslations::systemLanguage()
{
    Application::setLanguage(QLocale::system());
    // uiLanguages() lists the preferred language first, in forms such as "de-DE", of which two
    // letters are enough here. For an empty list value(0) yields an empty text, which leads to the
    // English caption.
    const QString language = QLocale::system().uiLanguages().value(0).left(2);
    const QString expected = language == u"de" ? QStringLiteral("Weiter") : language == u"fr" ? QStringLiteral("Suivant") : QStringLiteral("Next");
    QCOMPARE(translated("TForm1", "Next"), expected);
    Window window(Clinic);
    QCOMPARE(window.button("btnNext"), expected);
}

void TestTranslations::numbersByLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("grouped"); // 1234567 as the list's footer groups it
    QTest::addColumn<QString>("plain");   // 1234567 as the total line and the list write it
    QTest::newRow("C") << "C" << "1,234,567" << "1234567";
    QTest::newRow("en_US") << "en_US" << "1,234,567" << "1234567";
    QTest::newRow("de_DE") << "de_DE" << "1.234.567" << "1234567";
    // The separator is U+202F, the narrow no-break space, written as an escape because it looks
    // like an ordinary blank in an editor.
    QTest::newRow("fr_FR") << "fr_FR" << QStringLiteral("1\u202F234\u202F567") << "1234567";
    // Indian grouping takes three digits at the end and pairs before them.
    QTest::newRow("hi_IN") << "hi_IN" << "12,34,567" << "1234567";
    QTest::newRow("ar_EG") << "ar_EG" << QStringLiteral("١٬٢٣٤٬٥٦٧") << QStringLiteral("١٢٣٤٥٦٧");
}

// The footers, the total line, the list and the report of one window under each locale.
void TestTranslations::numbersByLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, grouped);
    QFETCH(QString, plain);
    Application::setLanguage(QLocale(locale));
    Window window(Clinic);
    // The prefix has a translation of its own, so it is looked up once the language is set instead
    // of being spelled out in each row.
    const QString total = translated("TForm1", "Total: ");

    QCOMPARE(window.footer("tvOneTimeDocuments"), total + plain);
    // At this point the sum is 1234567 alone, without the 16 that Home Care Patients add to the
    // report's total further down.
    QCOMPARE(window.footer("tvPatientTypes"), total + grouped);
    // The blanks on both sides make sure it is the whole number; without them 1234567 would also
    // be found inside 12345670.
    QVERIFY2(window.text("lblPatientTypeTotal").contains(u' ' + plain + u' '), qPrintable(window.text("lblPatientTypeTotal")));
    auto *list = window.w<GridTableView>("tvPatientTypes");
    QCOMPARE(list->gridModel()->index(0, 1).data().toString(), plain);
    auto *oneTime = window.w<GridTableView>("tvOneTimeDocuments");
    QCOMPARE(oneTime->gridModel()->index(0, 1).data().toString(), plain);

    // The first click moves on to the second and last patient type, the next one opens the report.
    window.click("btnNext");
    window.click("btnNext");
    QVERIFY(window.onReport());
    // 1234567 + (2 × 5 + 3 × 2) = 1234583
    QCOMPARE(window.report()->index(0, 0).data().toString(),
             translated("TForm1", "Total Monthly Documents: %1").arg(localeNumber(1234583, QLocale(locale))));
    QCOMPARE(window.report()->index(1, 1).data().toString(), plain);
}

void TestTranslations::footerPattern_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    const QString plain = QStringLiteral("\"Total: \"###");
    const QString grouped = QStringLiteral("\"Total: \"#,###,###");
    // A # shows nothing for zero, so only the quoted prefix is left.
    QTest::newRow("C zero") << "C" << grouped << qint64(0) << "Total: ";
    QTest::newRow("C negative") << "C" << grouped << qint64(-1234) << "Total: -1,234";
    QTest::newRow("en_US plain") << "en_US" << plain << qint64(1234) << "Total: 1234";
    // Eleven digits meet seven # signs: the pattern sets no greatest width, and the grouping
    // carries on to the left.
    QTest::newRow("de_DE wide") << "de_DE" << grouped << qint64(12345678901LL) << "Total: 12.345.678.901";
    QTest::newRow("fr_FR small") << "fr_FR" << grouped << qint64(155) << "Total: 155";
    // The commas in the pattern only ask for grouping; where the separators go is up to the
    // locale, hence pairs here despite the pattern's threes.
    QTest::newRow("hi_IN wide") << "hi_IN" << grouped << qint64(12345678901LL) << "Total: 12,34,56,78,901";
    // The magnitude of the lowest qint64 does not fit the type, so formatting cannot start by
    // negating the value.
    QTest::newRow("hi_IN lowest") << "hi_IN" << plain << std::numeric_limits<qint64>::min() << "Total: -9223372036854775808";
    QTest::newRow("ar_EG zero") << "ar_EG" << plain << qint64(0) << "Total: ";
    // U+061C is the invisible Arabic letter mark that belongs to this locale's minus sign; without
    // it the comparison would fail although both texts look alike.
    QTest::newRow("ar_EG negative") << "ar_EG" << plain << qint64(-25) << QStringLiteral("Total: \u061C-٢٥");
    // Unlike #, a 0 in the pattern is filled up, so 7 takes three places, padded with the locale's
    // own zero.
    QTest::newRow("ar_EG zeros pad") << "ar_EG" << QStringLiteral("000") << qint64(7) << QStringLiteral("٠٠٧");
}

// The footers' pattern: the prefix, the locale's digits and grouping, nothing for 0.
void TestTranslations::footerPattern()
{
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(formatNumberPattern(pattern, value, QLocale(locale)), text);
}

// Counts typed in the locale's digits count as the same counts typed in 0–9.
void TestTranslations::localeDigitsTyped()
{
    Application::setLanguage(QLocale(QStringLiteral("ar_EG")));
    Window window(Clinic);
    auto *edit = window.w<QLineEdit>("edtNewPatients");
    edit->setFocus();
    // The field holds the catalogue's 1. Selecting it lets the typed digit replace it; otherwise
    // the digit would be added to the 1.
    edit->selectAll();
    typeText(edit, QStringLiteral("٢"));
    // 2 patients × 1234567 pages = 2469134. The footer has to follow the typing while the focus is
    // still in the field.
    QCOMPARE(window.footer("tvPatientTypes"), translated("TForm1", "Total: ") + QStringLiteral("٢٬٤٦٩٬١٣٤"));

    auto *grid = window.w<GridTableView>("tvOneTimeDocuments");
    const QModelIndex cell = grid->gridModel()->index(0, 1);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // indexWidget() also returns an editor opened by edit(). The cast gives null if none is open
    // or it is not a line edit, which the next line catches.
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    typeText(editor, QStringLiteral("١٠x5"));  // the letter is refused
    // The Arabic digits stand in the editor as 0–9, next to the 5 that was typed that way.
    QCOMPARE(editor->text(), QStringLiteral("105"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid->value(0, 1), QVariant(qint64(105))); // the editor commits after the key
    QCOMPARE(window.footer("tvOneTimeDocuments"), translated("TForm1", "Total: ") + QStringLiteral("١٠٥"));
    // The 2 new patients typed above × 105 pages = 210.
    QVERIFY(window.text("lblPatientTypeTotal").contains(QStringLiteral("٢١٠")));
}

// Literal words, so that a catalogue that fails to load shows up here; with translated() both
// sides would quietly be English.
void TestTranslations::wizardWalk_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("finish");
    QTest::addColumn<QString>("weGet");
    QTest::addColumn<QString>("showDetails");
    QTest::newRow("de") << "de_DE" << "Weiter" << "Fertig" << "Zugang:" << "Details anzeigen";
    QTest::newRow("fr") << "fr_FR" << "Suivant" << "Terminer" << "Arrivent" << QStringLiteral("Afficher les détails");
}

// The wizard in German and French: translated captions and messages, and Next, Finish and
// the checks work as in English.
void TestTranslations::wizardWalk()
{
    QFETCH(QString, locale);
    QFETCH(QString, next);
    QFETCH(QString, finish);
    QFETCH(QString, weGet);
    QFETCH(QString, showDetails);
    Application::setLanguage(QLocale(locale));
    Window window(Clinic);

    QCOMPARE(window.button("btnNext"), next);
    QCOMPARE(window.text("lblNewPatients1"), weGet);
    // "month" needs its disambiguation to find the entry meant for this sentence, whose word form
    // may differ from "month" elsewhere.
    QCOMPARE(window.text("lblNewPatients"), translated("TForm1", "new %1 each %2").arg(QStringLiteral("Respiratory Patients"), translated("TForm1", "month", "period after \"each\"")));
    QVERIFY(!window.text("lblNewPatients").contains(u"each"));

    // The check speaks the language; the page stays.
    window.w<QLineEdit>("edtNewPatients")->clear();
    window.click("btnNext");
    QCOMPARE(window.boxes.messages(),
             QStringList{translated("TForm1", "Please enter how many new patients of the specified type you get each period.")});
    // The comparison above would also hold if both sides had stayed English; this check rules that
    // out.
    QVERIFY(!window.boxes.messages().constFirst().startsWith(u"Please"));
    QCOMPARE(window.text("lblPatientType"), QStringLiteral("Respiratory Patients")); // names stay as the catalogue has them
    // Puts the catalogue's count back, since an empty field would stop Next again and the totals
    // below rely on 1 patient.
    window.w<QLineEdit>("edtNewPatients")->setText(QStringLiteral("1"));

    window.click("btnNext");
    QCOMPARE(window.text("lblPatientType"), QStringLiteral("Home Care Patients"));
    // The caption follows the page: Finish on the last type, and Next again after going back.
    QCOMPARE(window.button("btnNext"), finish);
    window.click("btnPrev");
    QCOMPARE(window.button("btnNext"), next);
    window.click("btnNext");
    // After going back, the first click only returns to the second type; it takes another one to
    // reach the report.
    QVERIFY(!window.onReport());
    window.click("btnNext");
    QVERIFY(window.onReport());
    // Still the single message from the empty count, so the rest of the walk brought up no further
    // one.
    QCOMPARE(window.boxes.messages().size(), 1);
    QCOMPARE(window.boxes.errors(), QStringList());

    QCOMPARE(window.report()->index(0, 0).data().toString(),
             translated("TForm1", "Total Monthly Documents: %1").arg(localeNumber(1234583)));
    // Row 2 is Home Care Patients: 2 × 5 for new patients and 3 × 2 for existing ones make 16.
    QCOMPARE(window.report()->index(2, 1).data().toString(), localeNumber(16));
    QCOMPARE(window.button("btnExpand"), showDetails);
    window.click("btnExpand");
    QCOMPARE(window.button("btnExpand"), translated("TForm1", "Hide Details"));
    QVERIFY(window.button("btnExpand") != QStringLiteral("Hide Details"));
    window.click("btnExpand");
    QCOMPARE(window.button("btnExpand"), showDetails);
}

void TestTranslations::drawnWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("de") << "de_DE";
    QTest::newRow("fr") << "fr_FR";
}

// The texts that differ most in length from the English ones: each label and button of
// page 1 (first and last type) and of the report page shows its text whole.
void TestTranslations::drawnWhole()
{
    QFETCH(QString, locale);
    Application::setLanguage(QLocale(locale));
    Window window(Clinic);
    // Collects the faults instead of stopping at the first, so a failure lists them all for the
    // page. It looks at the window as it stands and has to be called again after each change of
    // page or caption.
    const auto faults = [&] {
        // Layouts follow a changed caption once the window gets to them, as it does on screen.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QStringList out;
        // isVisibleTo() leaves out labels on pages not in front; labels without text or with a
        // picture have no caption to measure.
        for (QLabel *label : window.form.findChildren<QLabel *>()) {
            if (label->isVisibleTo(&window.form) && !label->text().isEmpty() && label->pixmap().isNull())
                out << DrawCheck::labelFaults(label);
        }
        for (QAbstractButton *button : window.form.findChildren<QAbstractButton *>()) {
            // The & marks the shortcut letter and is not drawn as a character, so it is removed
            // before comparing with the drawn text.
            const QString text = QString(button->text()).remove(u'&');
            if (!button->isVisibleTo(&window.form) || text.isEmpty())
                continue;
            const QList<DrawCheck::DrawnText> drawn = DrawCheck::record(button);
            // One drawn piece must hold the whole caption: an elided one fails on the text, one
            // that runs over the edge fails on its box.
            const bool whole = std::any_of(drawn.begin(), drawn.end(), [&](const DrawCheck::DrawnText &piece) {
                return piece.text == text && QRectF(button->rect()).contains(piece.box);
            });
            if (!whole)
                out << button->objectName() + QStringLiteral(": \"") + text + QStringLiteral("\" is not drawn whole");
        }
        return out;
    };

    QStringList found = faults();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    window.click("btnNext");
    QCOMPARE(window.button("btnNext"), translated("TForm1", "Finish"));
    found = faults();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    window.click("btnNext");
    QVERIFY(window.onReport());
    found = faults();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    // Opening the details swaps the button's caption for another one, so the page is measured once
    // more.
    window.click("btnExpand");
    QCOMPARE(window.button("btnExpand"), translated("TForm1", "Hide Details"));
    found = faults();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void TestTranslations::reportAndPrintout_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("newPatients");
    QTest::addColumn<QString>("existingPatients");
    QTest::newRow("de") << "de_DE" << "Neue Patienten" << "Patienten in Betreuung";
    QTest::newRow("fr") << "fr_FR" << "Nouveaux patients" << "Patients suivis";
}

// The report's headings and the printout in the language, with the totals in its digits.
void TestTranslations::reportAndPrintout()
{
    // Fails at once with the reason. Otherwise pdfText() would return nothing and the failure
    // would look like a missing translation.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed to read the printed report back");
    QFETCH(QString, locale);
    QFETCH(QString, newPatients);
    QFETCH(QString, existingPatients);
    Application::setLanguage(QLocale(locale));
    Window window(Clinic);
    window.click("btnNext");
    window.click("btnNext");
    QVERIFY(window.onReport());
    window.click("btnExpand");

    const QModelIndex homeCare = window.report()->index(2, 0);
    QCOMPARE(homeCare.data().toString(), QStringLiteral("Home Care Patients"));
    // Home Care Patients is the type with both sections, so both headings stand under it: new
    // patients in row 0, existing ones in row 1.
    QCOMPARE(window.report()->index(0, 0, homeCare).data().toString(), newPatients);
    QCOMPARE(window.report()->index(1, 0, homeCare).data().toString(), existingPatients);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    auto *link = window.w<GridReportLink>("Link1");
    // Built after the details were opened; the texts looked for below include the headings and a
    // document's name from within a type.
    writeReportPdf(path, link->pageLayout, link->build());
    // simplified() turns each run of blanks and line breaks into one blank, no-break spaces
    // included. The expected texts go through it too, or a caption with such a space would not be
    // found.
    const QString text = pdfText(path).simplified();
    for (const QString &expected : {translated("TForm1", "Quorvex Document Calculator"),
                                    translated("TForm1", "Total Monthly Documents: %1").arg(localeNumber(1234583)), newPatients,
                                    existingPatients, QStringLiteral("Visit record")})
        QVERIFY2(text.contains(expected.simplified()), qPrintable(expected + QStringLiteral(" not in: ") + text));
    QVERIFY(!text.contains(u"Existing patients"));
}

// Right-to-left locales mirror the window's grids and list, and the printed report.
void TestTranslations::rightToLeft()
{
    Application::setLanguage(QLocale(QStringLiteral("ar_EG")));
    // The direction comes with the language and applies to the whole application, so it is checked
    // before a window exists.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    Window window(Clinic);
    for (const char *grid : {"tvOneTimeDocuments", "tvPatientTypes", "cxGrid4"})
        QCOMPARE(window.w(grid)->layoutDirection(), Qt::RightToLeft);
    window.click("btnNext");
    window.click("btnNext");
    QVERIFY(window.onReport());
    // The printed names stand at the right edge, where the grid shows them.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    auto *link = window.w<GridReportLink>("Link1");
    writeReportPdf(path, link->pageLayout, link->build());
    // No simplified() here, because the leading blanks that -layout writes are what is measured
    // below.
    const QStringList lines = pdfText(path).split(u'\n');
    const auto line = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.contains(u"Respiratory Patients"); });
    // Must hold before line is dereferenced; find_if() returns end() when the name is not found,
    // also when pdfText() came back empty.
    QVERIFY(line != lines.end());
    // The position counts characters from the left edge of the laid-out line; in a report that was
    // not mirrored the name would start near 0.
    QVERIFY2(line->indexOf(u"Respiratory Patients") > 40, qPrintable(*line));

    // Switching back shows that a left-to-right language undoes the mirroring, even while a window
    // is open.
    Application::setLanguage(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

void TestTranslations::orderListCountsPatients_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("section"); // its element, with %1 for the patients' count
    QTest::addColumn<int>("patients");
    QTest::addColumn<QString>("source");
    const QByteArray month = R"(<OneTimeDocuments PatientCount="%1" Period="Month">)";
    const QByteArray week = R"(<OneTimeDocuments PatientCount="%1" Period="Week">)";
    const QByteArray day = R"(<OneTimeDocuments PatientCount="%1" Period="Day">)";
    const QByteArray none = R"(<OneTimeDocuments PatientCount="%1">)";
    const QByteArray existing = R"(<RecurringDocuments PatientCount="%1">)";
    QTest::newRow("C, 1 a month") << "C" << month << 1 << "1 new patient × 3";
    QTest::newRow("C, 2 a month") << "C" << month << 2 << "2 new patients × 3";
    // A month goes unnamed in the text, while a week and a day are spelled out.
    QTest::newRow("C, 1 a week") << "C" << week << 1 << "1 new patient a week × 3";
    QTest::newRow("C, 1 a day") << "C" << day << 1 << "1 new patient a day × 3";
    QTest::newRow("C, 2 a day") << "C" << day << 2 << "2 new patients a day × 3";
    QTest::newRow("C, 1 without period") << "C" << none << 1 << "1 new patient, no period given × 3";
    QTest::newRow("C, 1 existing") << "C" << existing << 1 << "1 existing patient × 3";
    QTest::newRow("C, 2 existing") << "C" << existing << 2 << "2 existing patients × 3";
    QTest::newRow("en_GB, 1 existing") << "en_GB" << existing << 1 << "1 existing patient × 3";
    // A language without a catalogue keeps the English forms, in the locale's digits.
    QTest::newRow("es_ES, 1 a month") << "es_ES" << month << 1 << "1 new patient × 3";
    // Both numbers take the locale's digits, the 3 pages as well as the count, while the words
    // stay English.
    QTest::newRow("ar_EG, 1 a month") << "ar_EG" << month << 1 << QStringLiteral("١ new patient × ٣");
    QTest::newRow("de_DE, 1 a month") << "de_DE" << month << 1 << "1 neuer Patient × 3";
    QTest::newRow("de_DE, 2 a week") << "de_DE" << week << 2 << "2 neue Patienten pro Woche × 3";
    QTest::newRow("de_DE, 1 existing") << "de_DE" << existing << 1 << "1 Patient in Betreuung × 3";
    // German takes the plural for 0, unlike the French row at the end.
    QTest::newRow("de_DE, 0 a month") << "de_DE" << month << 0 << "0 neue Patienten × 3";
    QTest::newRow("fr_FR, 1 a day") << "fr_FR" << day << 1 << "1 nouveau patient par jour × 3";
    QTest::newRow("fr_FR, 2 existing") << "fr_FR" << existing << 2 << "2 patients suivis × 3";
    // French counts 0 in the singular.
    QTest::newRow("fr_FR, 0 a month") << "fr_FR" << month << 0 << "0 nouveau patient × 3";
}

// The order list says what each part comes from in the singular for one patient.
void TestTranslations::orderListCountsPatients()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, section);
    QFETCH(int, patients);
    QFETCH(QString, source);
    Application::setLanguage(QLocale(locale));
    // QByteArray has no arg(), hence the way through QString; the snippets are ASCII, so Latin-1
    // loses nothing.
    const QByteArray open = QString::fromLatin1(section).arg(patients).toLatin1();
    // Chosen by the opening characters alone: a third kind of section would be closed as
    // RecurringDocuments, giving broken XML, so it would need its own case here.
    const QByteArray close = section.startsWith("<One") ? "</OneTimeDocuments>" : "</RecurringDocuments>";
    Catalogue catalogue;
    catalogue.loadFromData("<PatientTypes><T Name=\"Cardiac\" DocumentCount=\"0\">" + open + "<D Name=\"Consent\" Pages=\"3\"/>"
                           + close + "</T></PatientTypes>");
    const OrderList list = OrderList::build(catalogue);
    // One section with one document makes one part. A failure here ends the test before parts()[0]
    // is read from an empty list.
    QCOMPARE(list.parts().size(), size_t(1));
    QCOMPARE(list.source(list.parts()[0]), source);
}

QVCALC_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
