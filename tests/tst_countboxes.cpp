// SPDX-License-Identifier: GPL-3.0-or-later
// The patient-count boxes: only whole numbers of the 32-bit range get in, typed or pasted,
// and a box shows every digit of what it holds.
#include "widgets/FittedLabel.h"
#include "drawcheck.h"
#include "testsupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolTip>

namespace {

// Drives the two patient-count boxes of a shown window with keys and the clipboard, then compares
// the text left in the box, the monthly total and what is drawn. Most tests load this catalogue,
// whose single type has 4 new patients at 5 pages and 12 existing ones at 2 pages, so the total
// starts at 20 + 24 = 44. A test that empties one box still gets the other's share, 24 or 20, and
// the expected totals build on that.
const QByteArray Clinic = R"(<PatientTypes>
  <PatientType Name="Respiratory Patients">
    <OneTimeDocuments PatientCount="4" Period="Month"><Document Name="Intake" Pages="5"/></OneTimeDocuments>
    <RecurringDocuments PatientCount="12"><Document Name="Log" Pages="2"/></RecurringDocuments>
  </PatientType>
</PatientTypes>)";

} // namespace

class TestCountBoxes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlyWholeNumbersGetIn_data();
    void onlyWholeNumbersGetIn();
    void everyDigitShown_data();
    void everyDigitShown();
    void catalogueTextStaysEditable();
    void refusalSaysWhy();
};

// Keys and pastes follow different rules. Typed text is judged key by key, so the good digits
// around a refused key stay; a paste is taken or refused as a whole, and a refusal leaves the
// earlier text alone.
void TestCountBoxes::onlyWholeNumbersGetIn_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qint64>("total"); // new patients x 5 + existing patients x 2

    // 42 × 5 + 24 = 234.
    QTest::newRow("digits typed") << QByteArray("edtNewPatients") << "" << false << "42" << "42" << qint64(234);
    // The box stays empty, and an empty box counts as 0 patients, which leaves the 24 of the
    // existing ones.
    QTest::newRow("letters typed") << QByteArray("edtNewPatients") << "" << false << "abc" << "" << qint64(24);
    QTest::newRow("letters among digits") << QByteArray("edtNewPatients") << "" << false << "1x2" << "12" << qint64(84);
    QTest::newRow("minus typed") << QByteArray("edtNewPatients") << "" << false << "-5" << "5" << qint64(49);
    QTest::newRow("decimal point typed") << QByteArray("edtNewPatients") << "" << false << "2.5" << "25" << qint64(149);
    QTest::newRow("blank typed") << QByteArray("edtNewPatients") << "" << false << "1 2" << "12" << qint64(84);
    // The cast comes before the product because 2 × 2147483647 no longer fits 32 bits.
    QTest::newRow("largest count typed") << QByteArray("edtExistingPatients") << "" << false << "2147483647" << "2147483647"
                                         << qint64(20) + 2 * qint64(2147483647);
    // Ten digits make 1234567890, still in range; the eleventh would leave it and is refused.
    QTest::newRow("11 digits typed") << QByteArray("edtNewPatients") << "" << false << "12345678901" << "1234567890"
                                     << qint64(1234567890) * 5 + 24;
    // 214748364 is accepted, and the final 8 would make 2147483648, so that key alone is dropped.
    QTest::newRow("one past the largest typed") << QByteArray("edtExistingPatients") << "" << false << "2147483648"
                                                << "214748364" << qint64(20) + 2 * qint64(214748364);
    QTest::newRow("digits pasted") << QByteArray("edtNewPatients") << "" << true << "1234" << "1234" << qint64(6194);
    QTest::newRow("grouped number pasted") << QByteArray("edtNewPatients") << "" << true << "1 234" << "" << qint64(24);
    // The refused paste leaves the 3 typed before it: 20 + 3 × 2 = 26.
    QTest::newRow("negative pasted") << QByteArray("edtExistingPatients") << "3" << true << "-5" << "3" << qint64(26);
    QTest::newRow("fraction pasted") << QByteArray("edtNewPatients") << "7" << true << "2.5" << "7" << qint64(59);
    QTest::newRow("11 digits pasted") << QByteArray("edtNewPatients") << "" << true << "12345678901" << "" << qint64(24);
    QTest::newRow("word pasted") << QByteArray("edtExistingPatients") << "" << true << "twelve" << "" << qint64(20);
}

void TestCountBoxes::onlyWholeNumbersGetIn()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, before);
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QFETCH(qint64, total);
    ShownWindow window(Clinic);
    auto *edit = window.form.child<QLineEdit>(box.constData());
    edit->setFocus();
    // The window opens with the catalogue's count in the box, so it is emptied first; an empty
    // "before" then types nothing and the row starts from a blank box.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, before);
    if (pasted) {
        QGuiApplication::clipboard()->setText(input);
        QTest::keySequence(edit, QKeySequence::Paste);
    } else {
        QTest::keyClicks(edit, input);
    }
    QCOMPARE(edit->text(), after);
    // Text and total are checked together, so a refused key may not slip into the sum either.
    QCOMPARE(window.form.monthlyTotal(), total);
}

void TestCountBoxes::everyDigitShown_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QByteArray>("sentence");
    QTest::addColumn<QString>("count");
    QTest::newRow("new patients, 7 digits") << QByteArray("edtNewPatients") << QByteArray("lblNewPatients") << "1234567";
    QTest::newRow("new patients, largest") << QByteArray("edtNewPatients") << QByteArray("lblNewPatients") << "2147483647";
    QTest::newRow("existing patients, 7 digits") << QByteArray("edtExistingPatients") << QByteArray("lblExistingPatients")
                                                 << "1234567";
    // Near the upper limit but full of eights: in a font whose digits differ in width, this can
    // need more room than 2147483647.
    QTest::newRow("existing patients, widest digits")
        << QByteArray("edtExistingPatients") << QByteArray("lblExistingPatients") << "2088888888";
}

void TestCountBoxes::everyDigitShown()
{
    QFETCH(QByteArray, box);
    QFETCH(QByteArray, sentence);
    QFETCH(QString, count);
    ShownWindow window(Clinic);
    auto *edit = window.form.child<QLineEdit>(box.constData());
    auto *label = window.form.child<FittedLabel>(sentence.constData());
    // Taken before any typing, as the mark for both the growth and the later return to the old
    // width.
    const int designedWidth = edit->width();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, count);
    QCOMPARE(edit->text(), count);
    // Drawn whole inside the box, with the cursor at the end and at the start.
    for (const bool home : {false, true}) {
        // The first pass keeps the cursor at the end, where typing left it. Home scrolls the text
        // to its start, so a box that is too narrow would cut the other end.
        if (home)
            QTest::keyClick(edit, Qt::Key_Home);
        const QStringList faults = DrawCheck::faults(DrawCheck::record(edit), {{count, edit->rect(), QString::fromLatin1(box)}});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
    QVERIFY(edit->width() > designedWidth);
    // The sentence after the box moved along and is still drawn in its own area.
    QVERIFY(label->x() >= edit->x() + edit->width());
    QVERIFY_LABEL_WHOLE(label);

    // Back to a short count, the box is back to its designed width.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("3"));
    QCOMPARE(edit->width(), designedWidth);
}

void TestCountBoxes::catalogueTextStaysEditable()
{
    // A count the catalogue holds as text shows as it stands, and the user can still
    // correct it key by key.
    ShownWindow window(R"(<PatientTypes><T Name="Clinic"><OneTimeDocuments PatientCount="4x" Period="Month">
        <D Name="Intake" Pages="5"/></OneTimeDocuments></T></PatientTypes>)");
    auto *edit = window.form.child<QLineEdit>("edtNewPatients");
    QCOMPARE(edit->text(), QStringLiteral("4x"));
    edit->setFocus();
    // Moves the cursor to the end without selecting, so Backspace removes just the x.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("4"));
    // The y is refused and the 2 accepted, which turns 4 into 42; at 5 pages that makes 210, with
    // no recurring section to add to it.
    QTest::keyClicks(edit, QStringLiteral("y2"));
    QCOMPARE(edit->text(), QStringLiteral("42"));
    QCOMPARE(window.form.monthlyTotal(), 210);
}

void TestCountBoxes::refusalSaysWhy()
{
    ShownWindow window(Clinic);
    auto *edit = window.form.child<QLineEdit>("edtExistingPatients");
    edit->setFocus();
    // Nothing is selected here, so the 7 lands behind the catalogue's 12 and gives 127, the text
    // that must survive the refused minus.
    QTest::keyClicks(edit, QStringLiteral("7"));
    // An accepted key shows no tip, so the one seen after the minus comes from the refusal.
    QVERIFY(!QToolTip::isVisible());
    QTest::keyClicks(edit, QStringLiteral("-"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("A whole number from 0 to 2147483647, please."));
    QCOMPARE(edit->text(), QStringLiteral("127"));
}

QVCALC_TEST_MAIN(TestCountBoxes)
#include "tst_countboxes.moc"
