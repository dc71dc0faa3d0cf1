// SPDX-License-Identifier: GPL-3.0-or-later
// The paper a report is printed on when no printer says otherwise: the locale's.
#include "report/PageLayouts.h"
#include "testsupport.h"

#include <QPageSize>

// Checks which page layout reportPageLayout() gives for a locale. A table of locales, each with
// its expected paper, units and margin, feeds one test, which makes the locale the program's
// default for the length of one call and then compares the result. The paper is also asked for
// with the locale passed as an argument.
class TestPaper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void localePaper_data();
    void localePaper();
};

void TestPaper::localePaper_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("units");
    QTest::addColumn<double>("margin"); // in those units
    QTest::newRow("en_US") << "en_US" << int(QPageSize::Letter) << int(QPageLayout::Inch) << 0.5;
    QTest::newRow("es_US") << "es_US" << int(QPageSize::Letter) << int(QPageLayout::Inch) << 0.5;
    // 12.7 mm is the same half inch as in the rows above.
    QTest::newRow("de_DE") << "de_DE" << int(QPageSize::A4) << int(QPageLayout::Millimeter) << 12.7;
    QTest::newRow("fr_FR") << "fr_FR" << int(QPageSize::A4) << int(QPageLayout::Millimeter) << 12.7;
    QTest::newRow("en_GB") << "en_GB" << int(QPageSize::A4) << int(QPageLayout::Millimeter) << 12.7;
}

void TestPaper::localePaper()
{
    QFETCH(QString, locale);
    QFETCH(int, paper);
    QFETCH(int, units);
    QFETCH(double, margin);
    // The locale of the program, as LANG gives it.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QPageLayout layout = reportPageLayout();
    // Restored before the comparisons, since a failing QCOMPARE returns at once and would leave
    // the default changed.
    QLocale::setDefault(before);
    QCOMPARE(layout.pageSize().id(), QPageSize::PageSizeId(paper));
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(layout.units(), QPageLayout::Unit(units));
    QCOMPARE(layout.margins(), QMarginsF(margin, margin, margin, margin));
    QCOMPARE(reportPageLayout(QLocale(locale)).pageSize().id(), QPageSize::PageSizeId(paper));
}

QVCALC_TEST_MAIN(TestPaper)
#include "tst_paper.moc"
