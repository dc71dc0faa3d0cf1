// SPDX-License-Identifier: GPL-3.0-or-later
// The printed report: rendered to PDF and read back as text with poppler's tools.
#include "widgets/GridTreeView.h"
#include "widgets/TextWrap.h"
#include "report/ComponentPrinter.h"
#include "report/GridReportLink.h"
#include "report/GridReportTable.h"
#include "report/OneLineBound.h"
#include "report/PageZoomView.h"
#include "report/ReportBook.h"
#include "report/ReportPages.h"
#include "report/ReportPreviewDialog.h"
#include "report/ReportRender.h"
#include "report/ReportSnapshot.h"
#include "report/SystemPrinter.h"
#include "widgets/JobProgress.h"
#include "testsupport.h"

#include <QLabel>
#include <QProgressDialog>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QLocale>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextLayout>
#include <QTimer>

#include <sched.h>
#include <sys/mount.h>
#include <functional>

namespace {

// Checks the report on its way from the grid on screen to the finished page. Many tests open a
// window on a small XML catalogue, walk it to the report page, render the link's snapshot to PDF
// and turn that back into lines of text, which are compared with literal rows or with the rows the
// grid shows. Others work below the PDF, holding row heights, the one-line bound and on-demand
// page counting against a full layout, or above it, driving the preview dialog from a timer while
// it is modal.
const QByteArray Clinic = R"(<PatientTypes>
  <T Name="Respiratory Patients">
    <OneTimeDocuments PatientCount="10" Period="Month"><D Name="Intake" Pages="3"/><D Name="Consent" Pages="2"/><D Name="Leaflet" Pages="7"/></OneTimeDocuments>
    <RecurringDocuments PatientCount="0"><D Name="Oxygen log" Pages="1"/></RecurringDocuments>
  </T>
  <T Name="Day Surgery Patients">
    <OneTimeDocuments PatientCount="7" Period="Month"><D Name="Checklist" Pages="5"/></OneTimeDocuments>
  </T>
  <T Name="Walk-in Patients"><OneTimeDocuments PatientCount="0" Period="Month"/></T>
</PatientTypes>)";

// Waits up to 60 seconds. A program that cannot start, runs too long or exits with an error gives
// a null string, so callers see it as empty output and fail on their own checks.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF's pages, one string per page, with the layout's spacing kept.
QStringList pdfPages(const QString &path)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                            .split(QChar(u'\f'));
    // pdftotext ends a page with a form feed, so the split leaves an empty piece after the last
    // one. One piece at most is dropped: a blank page at the end of the report would still be
    // counted. Empty output gives an empty list.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The non-empty lines of a page, with runs of blanks folded to one, footer included.
QStringList allLines(const QString &page)
{
    QStringList out;
    for (const QString &line : page.split(u'\n')) {
        // Folding makes the rows independent of column positions: a name and its count, far apart
        // on paper, read as "Respiratory Patients 120".
        const QString folded = line.simplified();
        if (!folded.isEmpty())
            out << folded;
    }
    return out;
}

// The lines of the pages, one after the other. A page that goes on with a patient type's
// rows starts with the type's name and "(continued)": such a line must name the last type
// printed before it (a line that starts with typePrefix), and is left out.
QStringList joinedPages(const QStringList &pages, const QString &typePrefix, const std::function<QStringList(const QString &)> &linesOf)
{
    QStringList out;
    QString lastType;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QStringList page = linesOf(pages[i]);
        if (i > 0 && !page.isEmpty() && page.first().endsWith(u" (continued)")) {
            const QString name = page.takeFirst().chopped(int(qstrlen(" (continued)")));
            if (!lastType.startsWith(name + u' '))
                return {QStringLiteral("page %1 continues %2, after %3").arg(i + 1).arg(name, lastType)};
        }
        for (const QString &line : std::as_const(page)) {
            if (line.startsWith(typePrefix))
                lastType = line;
        }
        out += page;
    }
    return out;
}

// The size of a PDF's first page, in whole points.
QSize pdfPageSize(const QString &path)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                                          .match(run(QStringLiteral("pdfinfo"), {path}));
    // pdfinfo rounds to thousandths of a point.
    return m.hasMatch() ? QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())) : QSize();
}

// The page footer: the print date and "Page n of m".
const QRegularExpression Footer(QStringLiteral("^(.+) Page (\\d+) of (\\d+)$"));

// The lines of a page above its footer.
QStringList lines(const QString &page)
{
    QStringList out = allLines(page);
    // The last line goes only if it looks like a footer, so a page printed without one keeps its
    // last row.
    if (!out.isEmpty() && Footer.match(out.last()).hasMatch())
        out.removeLast();
    return out;
}

// The character column of the first line that holds the text, or -1. It needs the page as
// pdfPages() gives it, since allLines() folds the indentation away.
int indentOf(const QString &page, const QString &text)
{
    for (const QString &line : page.split(u'\n')) {
        const qsizetype at = line.indexOf(text);
        if (at >= 0)
            return int(at);
    }
    return -1;
}

// A word of a PDF page as pdftotext finds it: its text and its box, in points.
struct PdfWord
{
    QString text;
    QRectF box;
};

QList<PdfWord> pdfWords(const QString &pdf, int page)
{
    const QString n = QString::number(page + 1);
    const QString boxes = run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral(
        "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// How a word is inked on a page drawn at 144 dpi: whether any of it is red, and the longest
// unbroken horizontal line of ink across it, as a share of its width (a line struck
// through a word runs across all of it; the glyphs of a plain word leave gaps).
struct Ink
{
    bool red = false;
    double longestLine = 0;
};

Ink inkOf(const QImage &page, const QRectF &points)
{
    const QRect box(QPoint(int(points.left() * 2), int(points.top() * 2)), QPoint(int(points.right() * 2), int(points.bottom() * 2)));
    Ink ink;
    int longest = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int line = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            ink.red = ink.red || (c.red() > 150 && c.green() < 100 && c.blue() < 100);
            line = std::min({c.red(), c.green(), c.blue()}) < 200 ? line + 1 : 0;
            longest = std::max(longest, line);
        }
    }
    ink.longestLine = box.width() > 0 ? double(longest) / box.width() : 0;
    return ink;
}


// The top-level rows of a record set, the first of them the total, taken without a grid.
class TopRows : public ReportBuilder
{
public:
    TopRows(const GridRecordSet &records, std::vector<int> columnWidths)
    {
        setColumnWidths(std::move(columnWidths));
        setTopTable(addTable(std::make_unique<GridReportTable>(records)));
        setBlockCount(size_t(records.recordCount()));
    }

protected:
    void takeNext() override
    {
        const int r = int(snapshot().blocks().size());
        endBlock(r, r == 0);
    }
};

// TopRows whose rows take a few slices to get ready, as the order list built a few patient
// types at a time does; the rows are ready once the slices are done and not before.
class ReadyInSlices : public TopRows
{
public:
    using TopRows::TopRows;
    int slices = 0;
    bool atOnce = false; // asked to get ready without a deadline
    bool rowsAskedEarly = false;

protected:
    bool prepareSlice(QDeadlineTimer deadline) override
    {
        if (deadline.isForever()) {
            atOnce = true;
            slices = 3;
            return true;
        }
        while (!deadline.hasExpired()) {
            // a slice's work takes the time it is given
        }
        return ++slices == 3;
    }
    void prepareRows() override { rowsAskedEarly = slices < 3; }
};

// The window on a catalogue, walked to the report page.
class Printout : public ShownWindow
{
public:
    explicit Printout(const QByteArray &xml)
        : ShownWindow(xml)
    {
        // One Next per patient type, and Finish.
        const int types = int(xml.count("<T "));
        // The guard ends the loop after one click more than there are types, so a wizard that is
        // stuck cannot hang the test. With the three types of Clinic that is four clicks.
        for (int guard = 0; guard <= types && form.child<QWidget>("TabSheet2")->isHidden(); ++guard)
            click("btnNext");
        // Ends the whole program, since a test that went on from here would use the three pointers
        // below while they are still null.
        if (form.child<QWidget>("TabSheet2")->isHidden())
            qFatal("the wizard did not reach the report");
        // These three are found among the form's children and not deleted here, so they are good
        // for as long as this window is.
        grid = form.child<GridTreeView>("cxGrid4");
        link = form.child<GridReportLink>("Link1");
        printer = form.child<ComponentPrinter>("dxComponentPrinter1");
    }

    // Show Details, then closes the rows listed: "t" the type t, "t.s" its title s.
    void showDetailsExcept(const QString &closed)
    {
        click("btnExpand");
        const GridModel *model = grid->gridModel();
        for (const QString &row : closed.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList at = row.split(u'.');
            QModelIndex index = model->index(at[0].toInt() + 1, 0); // the total row comes first
            if (at.size() > 1)
                index = model->index(at[1].toInt(), 0, index);
            grid->closeRow(index);
        }
    }

    // Renders the report as the grid stands now, the way the preview does.
    QStringList render()
    {
        // The number goes up before it is used, so the first file is report1.pdf and count
        // afterwards names the file just written. Tests that measure the PDF itself rely on this
        // to find it.
        const QString path = dir.filePath(QStringLiteral("report%1.pdf").arg(++count));
        // The snapshot is built anew at each call, so rows opened or closed since the last one are
        // taken into account.
        writeReportPdf(path, link->pageLayout, link->build());
        return pdfPages(path);
    }

    // Removed with all its files when the window goes, so a path in it must not be used after
    // that.
    QTemporaryDir dir;
    GridTreeView *grid = nullptr;
    GridReportLink *link = nullptr;
    ComponentPrinter *printer = nullptr;
    int count = 0;
};

// A catalogue of one patient type of `documents` documents whose names are laid out to be
// measured: their CJK text is not bounded by the quick one-line check.
QByteArray oneTypeOfLaidOutNames(int documents)
{
    QByteArray xml = "<PatientTypes><T Name=\"Clinic\"><OneTimeDocuments PatientCount=\"1\" Period=\"Month\">";
    for (int d = 0; d < documents; ++d)
        xml += "<D Name=\"\u6587\u66f8 " + QByteArray::number(d) + "\" Pages=\"1\"/>";
    return xml + "</OneTimeDocuments></T></PatientTypes>";
}

// A page as it is painted on paper of the pages' own layout and resolution.
QImage drawnPage(const ReportPages &pages, int page)
{
    QImage image(pages.pageLayout().fullRectPixels(pages.resolution()).size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    pages.paintPage(painter, page);
    return image;
}

} // namespace

class TestPrintout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void collapsedReportPrintsTopRowsOnly();
    void detailsPrintAllLevelsIndented();
    void singleRowOpenedByHand();
    void previewRebuildsFromTheGrid();
    void printToFileAsChosen_data();
    void printToFileAsChosen();
    void countsLeftOutPrintStruck_data();
    void countsLeftOutPrintStruck();
    void orderListPrintsAfterTheReport_data();
    void orderListPrintsAfterTheReport();
    void pagesAndTitle();
    void paperOfTheLocale_data();
    void paperOfTheLocale();
    void footerOnEveryPage();
    void patientTypeKeptWithItsFirstDetail();
    void longNamesWrap();
    void printedRowsFollowTheGrid_data();
    void printedRowsFollowTheGrid();
    void printedRowsFollowExpansionChanges_data();
    void printedRowsFollowExpansionChanges();
    void topRowHeightsAsLaidOut_data();
    void topRowHeightsAsLaidOut();
    void oneLineBoundHolds_data();
    void oneLineBoundHolds();
    void longDocumentNamesWrap();
    void pagesCountedAsNeeded_data();
    void pagesCountedAsNeeded();
    void aLongTypeCountedAsFarAsAsked();
    void layingOutCountsRowsWithinAType();
    void followingReportReadyInSlices();
    void previewWindow();
    void previewCountsPagesAfterTheFirst();
    void previewZoomAndPageBox_data();
    void previewZoomAndPageBox();
    void oneSuggestedFileName();
    void unwritablePdfIsReported_data();
    void unwritablePdfIsReported();
};

void TestPrintout::initTestCase()
{
    // A failure here keeps QTest from running the other tests, which would otherwise fail one by
    // one on empty pages.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed to read the printed report back");
}

void TestPrintout::collapsedReportPrintsTopRowsOnly()
{
    // The counts follow from the catalogue: 10 patients times 3 + 2 + 7 pages is 120, 7 times 5 is
    // 35, and the oxygen log adds nothing for 0 patients. Together they make the total of 155.
    Printout p(Clinic);
    const QStringList pages = p.render();
    QCOMPARE(pages.size(), 1);
    // Only the rows themselves: no column headers, footers or expand buttons.
    QCOMPARE(lines(pages[0]), (QStringList{"Quorvex Document Calculator", "Total Monthly Documents: 155",
                                           "Respiratory Patients 120", "Day Surgery Patients 35", "Walk-in Patients 0"}));
}

void TestPrintout::detailsPrintAllLevelsIndented()
{
    Printout p(Clinic);
    p.click("btnExpand");
    const QStringList pages = p.render();
    QCOMPARE(pages.size(), 1);
    // A document's row shows its own pages, not multiplied by patients: Intake is 3, not 30. The
    // walk-in type has an empty one-time section and no recurring one, so it prints a single title
    // with nothing below.
    QCOMPARE(lines(pages[0]),
             (QStringList{"Quorvex Document Calculator", "Total Monthly Documents: 155", "Respiratory Patients 120",
                          "New patients", "Intake 3", "Consent 2", "Leaflet 7", "Existing patients", "Oxygen log 1",
                          "Day Surgery Patients 35", "New patients", "Checklist 5", "Walk-in Patients 0", "New patients"}));
    const int type = indentOf(pages[0], QStringLiteral("Respiratory Patients"));
    const int title = indentOf(pages[0], QStringLiteral("Existing patients"));
    const int document = indentOf(pages[0], QStringLiteral("Oxygen log"));
    // Both comparisons are strict, so a level that prints at its parent's indentation fails. A
    // text that is not found gives -1, which fails too unless it is the first.
    QVERIFY2(type < title && title < document, qPrintable(pages[0]));
}

void TestPrintout::singleRowOpenedByHand()
{
    Printout p(Clinic);
    const QModelIndex surgery = p.grid->gridModel()->index(2, 0);
    p.grid->openRow(surgery);
    QCOMPARE(lines(p.render()[0]).mid(3, 3),
             (QStringList{"Day Surgery Patients 35", "New patients", "Walk-in Patients 0"}));
    p.grid->openRow(p.grid->gridModel()->index(0, 0, surgery));
    const QStringList rows = lines(p.render()[0]);
    QVERIFY(rows.contains(QStringLiteral("Checklist 5")));
    QVERIFY(!rows.contains(QStringLiteral("Intake 3")));
}

void TestPrintout::previewRebuildsFromTheGrid()
{
    Printout p(Clinic);
    QStringList seen;
    bool hadSaveCommand = false;
    // While the modal preview is open, save what it shows and close it.
    auto saveAndClose = [&] {
        // The click that opens the preview does not return until the dialog is closed, so the work
        // is queued beforehand and runs in the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            hadSaveCommand = dialog->findChild<QAction *>(QStringLiteral("actionSaveAsPdf")) != nullptr;
            // The size of the list numbers the files: preview0.pdf for the first preview,
            // preview1.pdf for the second.
            const QString path = p.dir.filePath(QStringLiteral("preview%1.pdf").arg(seen.size()));
            p.printer->saveAsPdf(path);
            // value(0) gives an empty string when no page could be read, so a failed save shows up
            // as missing text rather than an index out of range.
            seen << lines(pdfPages(path).value(0)).join(u'|');
            // Without this the modal loop would go on and the click that opened the preview would
            // not return.
            dialog->reject();
        });
    };
    saveAndClose();
    p.click("mxTPButton1");
    // Checked out here because a failing QVERIFY in the timer's function leaves that function
    // alone and not the test.
    QVERIFY(hadSaveCommand);
    p.click("btnExpand");
    // The timer fires once, so it has to be set again before the second click.
    saveAndClose();
    p.click("mxTPButton1");

    // Two entries show that both previews opened and were read, which the indexing below needs.
    QCOMPARE(seen.size(), 2);
    QVERIFY2(!seen[0].contains(QStringLiteral("Intake")), qPrintable(seen[0]));
    QVERIFY2(seen[1].contains(QStringLiteral("Intake 3")), qPrintable(seen[1]));
    QVERIFY(p.boxes.boxes.isEmpty());
    QCOMPARE(p.printer->currentLink(), p.link);
}

void TestPrintout::countsLeftOutPrintStruck_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<bool>("leftOut"); // the totals count it as 0, and the grid strikes it through
    QTest::newRow("the largest count") << QByteArray("2147483647") << false;
    QTest::newRow("past 32 bits") << QByteArray("2147483648") << true;
    QTest::newRow("below 32 bits") << QByteArray("-2147483649") << true;
    QTest::newRow("not a whole number") << QByteArray("2.5") << true;
}

// A count the totals leave out is printed as the grid shows it: struck through, in red,
// and as the catalogue has it; the name beside it and the other counts stay plain.
void TestPrintout::countsLeftOutPrintStruck()
{
    QFETCH(QByteArray, count);
    QFETCH(bool, leftOut);
    Printout p("<PatientTypes><T Name=\"Ward\"><OneTimeDocuments PatientCount=\"1\" Period=\"Month\">"
               "<D Name=\"Intake\" Pages=\"" + count + "\"/><D Name=\"Consent\" Pages=\"3\"/>"
               "</OneTimeDocuments></T></PatientTypes>");
    const GridModel *model = p.grid->gridModel();
    const QModelIndex intake = model->index(0, 0, model->index(0, 0, model->index(1, 0)));
    QCOMPARE(intake.data().toString(), QStringLiteral("Intake"));
    QCOMPARE(intake.siblingAtColumn(1).data(Qt::FontRole).value<QFont>().strikeOut(), leftOut);
    p.click("btnExpand");
    const QStringList pages = p.render();
    QCOMPARE(pages.size(), 1);
    QVERIFY2(lines(pages[0]).contains(QStringLiteral("Intake ") + QString::fromLatin1(count)), qPrintable(pages[0]));

    const QString pdf = p.dir.filePath(QStringLiteral("report%1.pdf").arg(p.count));
    const QString png = p.dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QHash<QString, Ink> inks;
    for (const PdfWord &word : pdfWords(pdf, 0))
        inks.insert(word.text, inkOf(page, word.box));
    QVERIFY2(inks.contains(QString::fromLatin1(count)) && inks.contains(QStringLiteral("Intake")) && inks.contains(QStringLiteral("3")), qPrintable(pages[0]));
    const Ink struck = inks.value(QString::fromLatin1(count));
    QCOMPARE(struck.red, leftOut);
    QVERIFY2((struck.longestLine > 0.8) == leftOut, qPrintable(QString::number(struck.longestLine)));
    QVERIFY(!inks.value(QStringLiteral("Intake")).red);
    QVERIFY2(inks.value(QStringLiteral("Intake")).longestLine < 0.5, qPrintable(QString::number(inks.value(QStringLiteral("Intake")).longestLine)));
    QVERIFY(!inks.value(QStringLiteral("3")).red);
}

void TestPrintout::orderListPrintsAfterTheReport_data()
{
    QTest::addColumn<QByteArray>("period");
    QTest::addColumn<bool>("detailsOpen"); // every document of the order list opened
    QTest::newRow("by the week, documents closed") << QByteArray("Week") << false;
    QTest::newRow("by the week, documents open") << QByteArray("Week") << true;
    QTest::newRow("by the day, documents open") << QByteArray("Day") << true;
}

void TestPrintout::orderListPrintsAfterTheReport()
{
    QFETCH(QByteArray, period);
    QFETCH(bool, detailsOpen);
    // Enough documents for pages of both; a long name, a name shared by both types, a
    // type whose parts are fractions of a document, and a count struck out.
    const QByteArray longName = "Consent to treatment and data processing for the long-term oxygen therapy and home "
                                "ventilation support program form, v21";
    QByteArray xml = "<PatientTypes><T Name=\"Cardiac\"><OneTimeDocuments PatientCount=\"12\" Period=\"Month\">"
                     "<D Name=\"Consent\" Pages=\"3\"/><D Name=\"" + longName + "\" Pages=\"2\"/>";
    for (int i = 0; i < 60; ++i)
        xml += "<D Name=\"Form " + QByteArray::number(i) + "\" Pages=\"1\"/>";
    xml += "</OneTimeDocuments></T><T Name=\"Home Care\"><OneTimeDocuments PatientCount=\"1\" Period=\"" + period + "\">"
           "<D Name=\" consent \" Pages=\"1\"/><D Name=\"Care plan\" Pages=\"1\"/><D Name=\"Map\" Pages=\"1\"/>"
           "<D Name=\"Old form\" Pages=\"99999999999\"/></OneTimeDocuments></T></PatientTypes>";
    Printout p(xml);
    p.click("btnExpand");
    if (detailsOpen) {
        p.click("btnOrderList");
        p.click("btnExpand");
        p.click("btnOrderList");
    }

    QString path = p.dir.filePath(QStringLiteral("with order list.pdf"));
    int previewPages = 0;
    QList<int> redPages; // the pages with red ink
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto close = qScopeGuard([dialog] { dialog->reject(); });
        p.printer->saveAsPdf(path);
        QTRY_VERIFY(dialog->pages().counted());
        previewPages = dialog->pageCount();
        const ReportBook &pages = dialog->pages();
        constexpr int Dpi = 50;
        for (int page = 0; page < previewPages; ++page) {
            QImage image(pages.pageLayout().fullRectPixels(pages.resolution()).size() * Dpi / pages.resolution(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(qreal(Dpi) / pages.resolution(), qreal(Dpi) / pages.resolution());
            pages.paintPage(painter, page);
            painter.end();
            bool red = false;
            for (int y = 0; y < image.height() && !red; ++y) {
                for (int x = 0; x < image.width() && !red; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    red = c.red() > 150 && c.green() < 100 && c.blue() < 100;
                }
            }
            if (red)
                redPages << page;
        }
    });
    QTest::keyClick(p.form.child<QWidget>("btnReportGridBack"), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(p.boxes.boxes.isEmpty());

    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), previewPages);
    // The order list starts a page of its own, after every page of the report.
    qsizetype listStart = -1;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (lines(pages[i]).value(0) == u"Order List") {
            QCOMPARE(listStart, -1);
            listStart = i;
        }
    }
    QVERIFY2(listStart >= 2 && listStart + 2 <= pages.size(), qPrintable(QString::number(listStart)));
    QCOMPARE(lines(pages[0]).value(0), QStringLiteral("Quorvex Document Calculator"));
    for (qsizetype i = listStart; i < pages.size(); ++i)
        QVERIFY2(!pages[i].contains(u"New patients"), qPrintable(pages[i]));
    // The pages are numbered on, over both.
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QRegularExpressionMatch footer = Footer.match(allLines(pages[i]).value(allLines(pages[i]).size() - 1));
        QVERIFY2(footer.hasMatch(), qPrintable(pages[i]));
        QCOMPARE(footer.captured(2).toInt(), i + 1);
        QCOMPARE(footer.captured(3).toInt(), pages.size());
    }

    // The list's total is the report's grand total.
    const QRegularExpressionMatch reportTotal =
        QRegularExpression(QStringLiteral("^Total Monthly Documents: (\\d+)$")).match(lines(pages[0]).value(1));
    QVERIFY2(reportTotal.hasMatch(), qPrintable(pages[0]));
    const QStringList list = joinedPages(pages.mid(listStart), QString(), lines);
    QCOMPARE(list.value(1), QStringLiteral("Total Monthly Documents %1").arg(reportTotal.captured(1)));
    // Each document once, the long name whole over several lines, its quantity beside it;
    // under an open document, its types' parts.
    const QString text = list.join(u' ');
    QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
    QVERIFY2(QString(text).remove(QRegularExpression(QStringLiteral(" 24\\b"))).remove(u' ').contains(QString::fromUtf8(longName).remove(u' ')),
             qPrintable(text));
    QCOMPARE(list.filter(QRegularExpression(QStringLiteral("^Form 59 12$"))).size(), 1);
    // (A document counted with a struck-out count shows its part even when closed.)
    QCOMPARE(list.filter(QRegularExpression(QStringLiteral("^Home Care: "))).size(), detailsOpen ? 4 : 1);
    QCOMPARE(list.filter(QRegularExpression(QStringLiteral("^Cardiac: "))).size(), detailsOpen ? 62 : 0);
    // The struck-out count is in red, as on screen, in the report and in its part of the
    // list; nothing else is.
    QList<int> struckPages;
    for (qsizetype i = 0; i < listStart; ++i) {
        if (!lines(pages[i]).filter(QRegularExpression(QStringLiteral("^Old form 99999999999$"))).isEmpty())
            struckPages << int(i);
    }
    QCOMPARE(struckPages.size(), 1);
    struckPages << int(pages.size()) - 1;
    QCOMPARE(redPages, struckPages);
}

void TestPrintout::pagesAndTitle()
{
    // Enough documents for several pages.
    QByteArray xml = "<PatientTypes><T Name=\"Long List\"><OneTimeDocuments PatientCount=\"1\" Period=\"Month\">";
    for (int i = 0; i < 150; ++i)
        xml += "<D Name=\"Document " + QByteArray::number(i) + "\" Pages=\"1\"/>";
    xml += "</OneTimeDocuments></T></PatientTypes>";
    Printout p(xml);
    p.click("btnExpand");
    const QString path = p.dir.filePath(QStringLiteral("long.pdf"));
    writeReportPdf(path, p.link->pageLayout, p.link->build());

    QCOMPARE(pdfPageSize(path), p.link->pageLayout.fullRectPoints().size());
    const QStringList pages = pdfPages(path);
    QVERIFY(pages.size() >= 2);
    QCOMPARE(lines(pages[0]).first(), QStringLiteral("Quorvex Document Calculator"));
    for (int i = 1; i < pages.size(); ++i)
        QVERIFY(!pages[i].contains(QStringLiteral("Quorvex Document Calculator")));
    // Every page after the first goes on with the type, and says so.
    for (int i = 1; i < pages.size(); ++i)
        QCOMPARE(lines(pages[i]).value(0), QStringLiteral("Long List (continued)"));
    // Every row is printed whole, once, in order, across the page breaks.
    const QStringList all = joinedPages(pages, QStringLiteral("Long List"), lines);
    QCOMPARE(all.size(), 1 + 1 + 1 + 1 + 150);
    for (int i = 0; i < 150; ++i)
        QCOMPARE(all[4 + i], QStringLiteral("Document %1 1").arg(i));
}

namespace {

// One type per entry, each with that many one-time documents, all opened.
QByteArray typesWithDocuments(const QList<int> &documents, const QString &name = QString())
{
    QByteArray xml = "<PatientTypes>";
    for (qsizetype t = 0; t < documents.size(); ++t) {
        // A given name is used for all the types and goes into the XML unescaped, so it must not
        // hold characters such as & or a quote.
        const QString typeName = name.isEmpty() ? QStringLiteral("Type %1").arg(t) : name;
        xml += "<T Name=\"" + typeName.toUtf8() + "\"><OneTimeDocuments PatientCount=\"1\" Period=\"Month\">";
        // With one patient and one page per document, a type's count equals its number of
        // documents: three documents print as "Type 1 3". The name carries type and document
        // number, so a misplaced row can be told from its neighbours.
        for (int d = 0; d < documents[t]; ++d)
            xml += "<D Name=\"Document " + QByteArray::number(t) + "." + QByteArray::number(d) + "\" Pages=\"1\"/>";
        xml += "</OneTimeDocuments></T>";
    }
    return xml + "</PatientTypes>";
}

} // namespace

void TestPrintout::paperOfTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSize>("paper"); // in points
    QTest::addColumn<double>("margin"); // in points
    QTest::newRow("de_DE: A4") << "de_DE" << QSize(595, 842) << 12.7 * 72 / 25.4;
    QTest::newRow("fr_FR: A4") << "fr_FR" << QSize(595, 842) << 12.7 * 72 / 25.4;
    QTest::newRow("en_US: Letter") << "en_US" << QSize(612, 792) << 36.0;
}

void TestPrintout::paperOfTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QSize, paper);
    QFETCH(double, margin);
    // No printer is asked: the window is built under the locale that LANG gives.
    const QLocale before;
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(locale));
    Printout p(Clinic);
    QCOMPARE(p.link->pageLayout.units(), locale == u"en_US" ? QPageLayout::Inch : QPageLayout::Millimeter);
    QVERIFY(qAbs(p.link->pageLayout.margins(QPageLayout::Point).left() - margin) < 0.01);
    p.click("btnExpand");
    p.render();
    QCOMPARE(pdfPageSize(p.dir.filePath(QStringLiteral("report%1.pdf").arg(p.count))), paper);
}

void TestPrintout::printToFileAsChosen_data()
{
    QTest::addColumn<int>("from"); // the pages chosen in the print dialog, 0 for all
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("printed"); // the report's pages in the file, from 1; -1 for the rest to the last
    QTest::newRow("every page") << 0 << 0 << 1 << true << QList<int>{};
    QTest::newRow("pages 2 to 3") << 2 << 3 << 1 << true << QList<int>{2, 3};
    QTest::newRow("page 1") << 1 << 1 << 1 << true << QList<int>{1};
    QTest::newRow("page 2 to past the last") << 2 << 999 << 1 << true << QList<int>{2, -1};
    QTest::newRow("two copies, collated") << 2 << 3 << 2 << true << QList<int>{2, 3, 2, 3};
    QTest::newRow("two copies, not collated") << 2 << 3 << 2 << false << QList<int>{2, 2, 3, 3};
    QTest::newRow("past the last page") << 999 << 999 << 1 << true << QList<int>{};
}

// Print to File writes what the print dialog chose, as a printer prints it: the pages of the
// range, numbered as in the whole report, in as many copies as asked for; a range past the
// last page is refused and writes no file.
void TestPrintout::printToFileAsChosen()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QList<int>, printed);
    Printout p(typesWithDocuments({150}));
    p.click("btnExpand");
    const QString whole = p.dir.filePath(QStringLiteral("whole.pdf"));
    const QString file = p.dir.filePath(QStringLiteral("printed.pdf"));
    QTimer answer;
    answer.setInterval(20);
    bool answered = false;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits("QPrintDialog") || !modal->isVisible())
            return;
        answer.stop();
        answered = true;
        modal->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(file);
        if (from > 0) {
            modal->findChild<QRadioButton *>(QStringLiteral("printRange"))->click();
            modal->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(to);
            modal->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(from);
        }
        modal->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(copies);
        modal->findChild<QCheckBox *>(QStringLiteral("collate"))->setChecked(collate);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto close = qScopeGuard([dialog] { dialog->reject(); });
        p.printer->saveAsPdf(whole);
        answer.start();
        dialog->findChild<QAction *>(QStringLiteral("actionPrint"))->trigger();
    });
    p.click("mxTPButton1");
    QVERIFY(answered);

    const QStringList report = pdfPages(whole);
    QVERIFY(report.size() >= 4);
    if (from > report.size()) {
        QCOMPARE(p.boxes.errors().size(), 1);
        QVERIFY2(p.boxes.errors().first().contains(u"no page 999"), qPrintable(p.boxes.errors().first()));
        QVERIFY(!QFileInfo::exists(file));
        return;
    }
    QVERIFY2(p.boxes.boxes.isEmpty(), qPrintable(p.boxes.messages().join(u'\n')));
    QStringList expected;
    for (int page : std::as_const(printed)) {
        if (page < 0)
            expected += report.mid(expected.size() + 1);
        else
            expected << report.value(page - 1);
    }
    if (printed.isEmpty())
        expected = report;
    QCOMPARE(pdfPages(file), expected);
}

void TestPrintout::footerOnEveryPage()
{
    Printout p(typesWithDocuments({150}));
    p.click("btnExpand");
    const QStringList pages = p.render();
    QVERIFY(pages.size() >= 3);
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (int i = 0; i < pages.size(); ++i) {
        const QString footer = allLines(pages[i]).value(allLines(pages[i]).size() - 1);
        const QRegularExpressionMatch m = Footer.match(footer);
        QVERIFY2(m.hasMatch(), qPrintable(footer));
        QCOMPARE(m.captured(1), today);
        QCOMPARE(m.captured(2).toInt(), i + 1);
        QCOMPARE(m.captured(3).toInt(), pages.size());
    }
    // The footer sits in the lower margin, below every row.
    const QString layout = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                              QStringLiteral("-l"), QStringLiteral("1"),
                                                              p.dir.filePath(QStringLiteral("report%1.pdf").arg(p.count)),
                                                              QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("yMax=\"([0-9.]+)\">([^<]*)<"));
    double footerEnd = 0;
    for (auto it = word.globalMatch(layout); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2) == u"of")
            footerEnd = m.captured(1).toDouble();
    }
    // Below the lower margin, its lower edge 0.2 inch (14.4 points) from the paper's edge.
    const double paper = p.link->pageLayout.fullRectPoints().height();
    const double margin = p.link->pageLayout.margins(QPageLayout::Point).bottom();
    QVERIFY2(footerEnd > paper - margin && footerEnd <= paper - 14.4 + 0.5, qPrintable(QString::number(footerEnd)));
}

void TestPrintout::patientTypeKeptWithItsFirstDetail()
{
    // How many rows the first page holds, under the title and above the footer.
    int perPage = 0;
    {
        // One type with far more rows than a page takes, so the first page is full. One line is
        // taken off for the report title, while the total stays in the count.
        Printout probe(typesWithDocuments({200}));
        probe.click("btnExpand");
        perPage = int(lines(probe.render().value(0)).size()) - 1;
    }
    // Guards the arithmetic that follows: the number of documents, perPage - 4, has to stay
    // positive.
    QVERIFY(perPage > 10);
    // Total, Type 0, its title and its documents, then Type 1 as the last row of the page.
    Printout p(typesWithDocuments({perPage - 4, 3, 3}));
    p.click("btnExpand");
    const QStringList pages = p.render();
    // The total, Type 0, its title and perPage - 4 documents make perPage - 1 rows, which leaves
    // room for exactly one more. Type 1 would fit there but its section title would not, so the
    // two must go to the second page together.
    QCOMPARE(pages.size(), 2);
    const QStringList first = lines(pages[0]);
    const QStringList second = lines(pages[1]);
    QVERIFY2(!first.last().startsWith(u"Type 1"), qPrintable(first.last()));
    QCOMPARE(second.value(0), QStringLiteral("Type 1 3"));
    QCOMPARE(second.value(1), QStringLiteral("New patients"));
    // Documents count from 0, so the last of perPage - 4 is number perPage - 5. If a page held 50
    // rows, there would be 46 documents and the last would be "Document 0.45". This also shows
    // that nothing but the type row was moved.
    QCOMPARE(first.last(), QStringLiteral("Document 0.%1 1").arg(perPage - 5));
}

namespace {

// Types of one-time and recurring documents, as many of each as given.
QByteArray typesWithSections(const QList<QPair<int, int>> &documents)
{
    QByteArray xml = "<PatientTypes>";
    for (qsizetype t = 0; t < documents.size(); ++t) {
        xml += "<T Name=\"Type " + QByteArray::number(t) + "\"><OneTimeDocuments PatientCount=\"1\" Period=\"Month\">";
        for (int d = 0; d < documents[t].first; ++d)
            xml += "<D Name=\"Once " + QByteArray::number(t) + "." + QByteArray::number(d) + "\" Pages=\"1\"/>";
        xml += "</OneTimeDocuments>";
        // A type without recurring documents gets no such element, while one without one-time
        // documents keeps an empty one. A pair of zeros thus still gives a type with one section.
        if (documents[t].second > 0) {
            xml += "<RecurringDocuments PatientCount=\"1\">";
            for (int d = 0; d < documents[t].second; ++d)
                xml += "<D Name=\"Monthly " + QByteArray::number(t) + "." + QByteArray::number(d) + "\" Pages=\"2\"/>";
            xml += "</RecurringDocuments>";
        }
        xml += "</T>";
    }
    return xml + "</PatientTypes>";
}

// The rows the grid shows, top to bottom, as pdftotext reads a printed row.
QStringList shownRows(const GridTreeView *grid)
{
    QStringList rows;
    for (QModelIndex i = grid->model()->index(0, 0); i.isValid(); i = grid->rowBelow(i))
        rows << (i.data().toString() + u' ' + i.siblingAtColumn(1).data().toString()).simplified();
    return rows;
}

// The tops of the text of a page's rows (page from 0), in points from the paper's top;
// the footer, below the printable area's lower edge (in points), is left out.
QList<double> rowTops(const QString &pdf, int page, double areaBottom)
{
    const QString n = QString::number(page + 1);
    const QString boxes = run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\""));
    QList<double> tops;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double top = m.captured(1).toDouble();
        if (m.captured(2).toDouble() > areaBottom)
            continue;
        if (std::none_of(tops.begin(), tops.end(), [top](double t) { return std::abs(t - top) < 1; }))
            tops << top;
    }
    std::sort(tops.begin(), tops.end());
    return tops;
}

} // namespace

void TestPrintout::printedRowsFollowTheGrid_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("closed"); // rows closed after Show Details: "t" a type, "t.s" a title
    QTest::newRow("long sections, both open") << typesWithSections({{130, 70}, {3, 95}, {0, 0}, {55, 1}}) << QString();
    QTest::newRow("a title closed in the middle of a page")
        << typesWithSections({{40, 30}, {75, 80}, {2, 2}}) << QStringLiteral("1.0 2.1");
    QTest::newRow("types closed") << typesWithSections({{60, 60}, {60, 60}, {60, 60}, {5, 0}})
                                  << QStringLiteral("1 3");
    // An open type takes six rows: itself, two titles and three documents. With the total, 150
    // types make 901, of which closing type 7 hides five and closing title 8.0 hides two.
    QTest::newRow("many short types") << typesWithSections(QList<QPair<int, int>>(150, {2, 1})) << QStringLiteral("7 8.0");
    // Leaves seven rows, the total and two types with two titles each, so this case checks the
    // order of rows but has no full page to measure.
    QTest::newRow("every title closed") << typesWithSections({{90, 90}, {90, 90}}) << QStringLiteral("0.0 0.1 1.0 1.1");
}

void TestPrintout::printedRowsFollowTheGrid()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, closed);
    Printout p(xml);
    p.showDetailsExcept(closed);
    const QStringList pages = p.render();
    // Every row the grid shows, once, in its order, across the page breaks; a page that goes
    // on with a type's rows names the type first.
    QCOMPARE(joinedPages(pages, QStringLiteral("Type "), lines), QStringList{"Quorvex Document Calculator"} + shownRows(p.grid));

    // Pages after the first are full: a page ends early only to keep a type with its
    // first detail row on the next. A full page holds as many rows of the standard height,
    // measured on paper, as the height between the paper's margins takes.
    const QString pdf = p.dir.filePath(QStringLiteral("report%1.pdf").arg(p.count));
    const QRect area = p.link->pageLayout.paintRectPixels(300);
    for (int i = 1; i + 1 < pages.size(); ++i) {
        const QList<double> tops = rowTops(pdf, i, (area.top() + area.height()) * 72.0 / 300);
        QVERIFY(tops.size() > 10);
        // The standard height, in pixels at 300 dpi: the least step from a row to the next
        // (a patient type's row may be taller).
        double step = tops[1] - tops[0];
        for (int k = 2; k < tops.size(); ++k)
            step = std::min(step, tops[k] - tops[k - 1]);
        const int height = int(std::lround(step * 300 / 72));
        const int full = area.height() / height;
        const QStringList rows = lines(pages[i]);
        QCOMPARE(rows.size(), tops.size());
        if (rows.size() < full) {
            QCOMPARE(rows.size(), full - 1);
            QVERIFY2(lines(pages[i + 1]).value(0).startsWith(u"Type "), qPrintable(pages[i + 1]));
        } else {
            QCOMPARE(rows.size(), full);
        }
    }
}

void TestPrintout::printedRowsFollowExpansionChanges_data()
{
    QTest::addColumn<QString>("change"); // made after Show Details
    QTest::newRow("every row closed") << QStringLiteral("collapse all");
    QTest::newRow("every row closed, then one type and one title opened") << QStringLiteral("collapse all, open two");
    QTest::newRow("details hidden, then one type opened") << QStringLiteral("hide, open one");
    QTest::newRow("details hidden and shown again") << QStringLiteral("hide, show");
    QTest::newRow("a type added") << QStringLiteral("add");
}

void TestPrintout::printedRowsFollowExpansionChanges()
{
    QFETCH(QString, change);
    Printout p(typesWithSections({{3, 2}, {2, 1}, {1, 0}}));
    p.click("btnExpand");
    GridModel *model = p.grid->gridModel();
    const QModelIndex second = model->index(2, 0);
    if (change == u"collapse all") {
        p.grid->closeAllRows();
    } else if (change == u"collapse all, open two") {
        p.grid->closeAllRows();
        p.grid->openRow(second);
        p.grid->openRow(model->index(1, 0, second));
    } else if (change == u"hide, open one") {
        p.click("btnExpand");
        p.grid->openRow(second);
    } else if (change == u"hide, show") {
        p.click("btnExpand");
        p.click("btnExpand");
    } else if (change == u"add") {
        // A type with its section, added to the open report, comes closed.
        model->beginUpdate();
        const int type = model->records().appendRecord();
        model->records().setValue(type, 0, QStringLiteral("Added"));
        model->records().setValue(type, 1, 4);
        model->records().detail(type).appendRecord();
        model->endUpdate();
    }
    QStringList printed;
    for (const QString &page : p.render())
        printed += lines(page);
    QCOMPARE(printed, QStringList{"Quorvex Document Calculator"} + shownRows(p.grid));
}

void TestPrintout::topRowHeightsAsLaidOut_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<qint64>>("counts");
    QTest::addColumn<QString>("locale");
    // How many cells are laid out to measure them (at every resolution), or -1 for any.
    QTest::addColumn<int>("laidOut");

    const QList<qint64> three{120, 0, 35};
    QTest::newRow("short Latin") << QStringList{"Respiratory Patients", "Day Surgery Patients", "O'Neil & <Sons> #12"}
                                 << three << QString() << 0;
    QTest::newRow("Latin letters with accents") << QStringList{"Café Übersee", "Łódź Pacjenci", "Ørsted Æblegård"}
                                                << three << QString() << 0;
    QTest::newRow("Greek and Cyrillic") << QStringList{"Ιατρικό ιστορικό #7", "Согласие пациента", "эпикриз, выписка"}
                                        << three << QString() << 0;
    // Pairs kerned apart, and glyphs that reach past their advance, across the wrapping point.
    QStringList kerned;
    // Seventy-one names, each one character longer than the one before, so that some of them fall
    // just short of the wrapping width and others just past it.
    for (int n = 10; n <= 80; ++n)
        kerned << QStringLiteral("r\u2019f\u2019\u03a5\u03ca\u0410\u041bJ\u2044z\u2044").repeated(8).left(n);
    QTest::newRow("kerned pairs and glyphs reaching past their advance")
        << kerned << QList<qint64>(kerned.size(), 1) << QString() << -1;
    // Two of the three names are too long for a cheap answer, hence 2. The short one must still be
    // settled without a layout.
    QTest::newRow("long names that wrap")
        << QStringList{QStringLiteral("Respiratory and cardiac rehabilitation patients ").repeated(4), "Short",
                       QStringLiteral("Day ").repeated(30)}
        << three << QString() << 2;
    QTest::newRow("a very long unbroken word") << QStringList{QStringLiteral("Pneumono") + QString(300, u'x'), "A", "B"}
                                               << three << QString() << 1;
    QTest::newRow("CJK") << QStringList{QStringLiteral("呼吸器科の患者"), QStringLiteral("Type 患者"), "Latin"}
                         << three << QString() << 2;
    QTest::newRow("Arabic") << QStringList{QStringLiteral("مرضى الجهاز التنفسي"), "Latin", QStringLiteral("Type עברית")}
                            << three << QString() << 2;
    QTest::newRow("combining marks")
        << QStringList{QStringLiteral("Cafe\u0301 Jose\u0301"), QStringLiteral("Zalgo Z\u0336\u0337\u0338"), "Plain"}
        << three << QString() << 2;
    QTest::newRow("characters from a fallback font") << QStringList{QStringLiteral("Pills \u2695\u2764"), "Plain", "x"}
                                                     << three << QString() << 1;
    // The two ends of the 64-bit range give the longest numbers a count can show, one of them with
    // a minus sign.
    QTest::newRow("large and negative counts") << QStringList{"A", "B", "C"}
                                               << QList<qint64>{std::numeric_limits<qint64>::max(), -7,
                                                                std::numeric_limits<qint64>::min()}
                                               << QString() << -1;
    // The names are plain ASCII, so what has to be laid out here is the three counts, shown in the
    // locale's digits.
    QTest::newRow("Arabic-Indic digits") << QStringList{"A", "B", "C"} << three << QStringLiteral("ar_EG") << 3;
    // W is the widest ASCII letter; U+01C4, where a fallback font draws it, is wider than
    // the font's own widest glyph.
    QStringList wide;
    // Both letters are tried over a range of lengths, the second at two thirds of the first's: 20
    // of W go with 13 of the other.
    for (int n = 20; n <= 90; n += 2)
        wide << QString(n, u'W') << QString(n * 2 / 3, QChar(0x01c4));
    QTest::newRow("the widest letters across the wrapping point") << wide << QList<qint64>(wide.size(), 1) << QString() << -1;
}

void TestPrintout::topRowHeightsAsLaidOut()
{
    QFETCH(QStringList, names);
    QFETCH(QList<qint64>, counts);
    QFETCH(QString, locale);
    QFETCH(int, laidOut);
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    if (!locale.isEmpty())
        QLocale::setDefault(QLocale(locale));

    // The report's top level: the total in its larger type first, then the types.
    GridModel model({{GridColumnFormat{.type = GridValueType::Text}, GridColumnFormat{.type = GridValueType::Integer}}});
    model.records().setRecordCount(int(names.size()) + 1);
    model.records().setValue(0, 0, QStringLiteral("Total Monthly Documents: 155"));
    for (qsizetype i = 0; i < names.size(); ++i) {
        model.records().setValue(int(i) + 1, 0, names[i]);
        model.records().setValue(int(i) + 1, 1, counts[i]);
    }
    TopRows rows(model.records(), {342, 100});
    const ReportSnapshot report = rows.takeAll();
    QCOMPARE(report.blocks().size(), size_t(names.size()) + 1);

    const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5),
                             QPageLayout::Inch);
    for (int dpi : {72, 96, 150, 300, 600, 1200}) {
        const ReportPages pages(report, layout, dpi);
        if (laidOut >= 0)
            QCOMPARE(pages.laidOutCells(), laidOut);
        for (size_t b = 0; b < report.blocks().size(); ++b)
            QCOMPARE(pages.topRowHeight(b), pages.exactTopRowHeight(b));
    }
}

void TestPrintout::oneLineBoundHolds_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("bounded"); // the bound is expected to tell that the text fits somewhere
    QTest::newRow("Latin") << QVariant(QStringLiteral("Respiratory patients: O'Neil & <Sons> #12")) << true;
    QTest::newRow("accents") << QVariant(QStringLiteral("Einverständniserklärung sécurité Ørsted")) << true;
    QTest::newRow("Greek and Cyrillic") << QVariant(QStringLiteral("Ιατρικό ιστορικό, Согласие пациента")) << true;
    QTest::newRow("the widest ASCII letter") << QVariant(QString(40, u'W')) << true;
    // Pairs our fonts kern apart, and glyphs that reach right past their advance.
    QTest::newRow("kerned pairs") << QVariant(QStringLiteral("r\u2019f\u2019\u03a5\u03ca\u0410\u041b\u041c\u0441").repeated(3)) << true;
    QTest::newRow("reaching glyphs") << QVariant(QStringLiteral("J\u2044z\u2044#_").repeated(4)) << true;
    QTest::newRow("count") << QVariant(qint64(1234567890)) << true;
    QTest::newRow("negative count") << QVariant(std::numeric_limits<qint64>::min()) << true;
    // From here on the bound is expected to give no answer, and the text has to be laid out
    // instead.
    QTest::newRow("a letter from a fallback font") << QVariant(QStringLiteral("\u01c4\u01c4\u01c4")) << false;
    QTest::newRow("CJK") << QVariant(QStringLiteral("診療情報提供書")) << false;
    QTest::newRow("Hebrew") << QVariant(QStringLiteral("Type עברית")) << false;
    QTest::newRow("combining mark") << QVariant(QStringLiteral("Jose\u0301")) << false;
    QTest::newRow("line separator") << QVariant(QStringLiteral("two\u2028lines")) << false;
}

void TestPrintout::oneLineBoundHolds()
{
    QFETCH(QVariant, value);
    QFETCH(bool, bounded);
    // A count is measured as the text the grid would show for it, so digits and minus sign are
    // part of the width.
    const QString text = GridModel::shownText(value);
    for (int size : {9, 13, 38, 150, 183}) {
        for (bool bold : {false, true}) {
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(size);
            font.setBold(bold);
            const OneLineBound bound(font);
            // The narrowest width that the laid-out text takes one line in, and its height.
            const auto laidOut = [&](int width) {
                QTextLayout layout(text, font);
                return layOutWrapped(layout, width, Qt::LeftToRight);
            };
            // Over a million pixels wide, so nothing wraps for lack of room. Text with a line
            // separator still takes two lines here, and their height is then what the search
            // compares with.
            const qreal oneLine = laidOut(1 << 20);
            // Halving search for the smallest width of the same height. If 300 pixels were needed,
            // the steps 524288, 262144 and so on down to 1 would be taken off wherever at least
            // 300 remain, ending at 300. The steps add up to one less than the start, so the width
            // stays at 1 or more.
            int narrowest = 1 << 20;
            for (int step = 1 << 19; step > 0; step /= 2) {
                if (laidOut(narrowest - step) == oneLine)
                    narrowest -= step;
            }
            // The bound may err in one direction only. It may refuse a width that would do, but
            // one pixel less than the text needs must be refused, or a row would be printed too
            // low for its text.
            QVERIFY2(!bound.fits(value, narrowest - 1), qPrintable(QStringLiteral("%1 px: %2").arg(size).arg(narrowest)));
            // Where it fits, the text is one line of the bound's height.
            if (bounded) {
                // Keeps the bound useful: one that refused everything would pass the check above,
                // so it has to accept twice the needed width.
                QVERIFY(bound.fits(value, 2 * narrowest));
                // Both heights are raised to the font's height first, so a difference below that
                // does not count.
                QCOMPARE(std::max(bound.fontHeight(), oneLine), std::max(bound.fontHeight(), bound.lineHeight()));
            } else {
                // Refused even at the width where the layout above had all the room it could want.
                QVERIFY(!bound.fits(value, 1 << 20));
            }
        }
    }
}

void TestPrintout::longNamesWrap()
{
    // The phrase is 48 characters long, so the cut at 200 leaves four whole ones and the start of
    // a fifth.
    const QString name = QStringLiteral("Respiratory and cardiac rehabilitation patients ").repeated(5).left(200).trimmed();
    // One document of one page makes the type's count 1, which is the number taken out of the
    // joined text below. The details stay closed, so just the total and this type are printed.
    Printout p(typesWithDocuments({1}, name));
    const QStringList rows = lines(p.render().value(0));
    // The count stands beside the name's first line.
    const QString text = rows.join(u' ').remove(QRegularExpression(QStringLiteral(" 1\\b")));
    // U+2026 is the ellipsis: the name must be wrapped and not cut short.
    QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
    QVERIFY2(text.simplified().contains(name.simplified()), qPrintable(text));
    QVERIFY2(rows.size() >= 1 + 1 + 2, qPrintable(rows.join(u'|'))); // the name takes more than one line
}

void TestPrintout::longDocumentNamesWrap()
{
    // 120 characters in words, and 120 without a space.
    const QString words = QStringLiteral("Consent to treatment and data processing for the long-term oxygen therapy and home "
                                         "ventilation support program form, v21");
    QCOMPARE(words.size(), 120);
    const QString unbroken = QString(120, u'W');
    Printout p("<PatientTypes><T Name=\"Clinic\"><OneTimeDocuments PatientCount=\"1\" Period=\"Month\">"
               "<D Name=\"" + words.toUtf8() + "\" Pages=\"3\"/><D Name=\"" + unbroken.toUtf8() + "\" Pages=\"4\"/>"
               "<D Name=\"Short\" Pages=\"5\"/></OneTimeDocuments></T></PatientTypes>");
    p.click("btnExpand");
    const QStringList rows = lines(p.render().value(0));
    const QString text = rows.join(u' ');
    QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
    // Each name whole, over several lines, its count beside it; the rows after follow.
    // (A line may break after a hyphen: the words are compared without their spaces.)
    const QString joined = QString(text).remove(QRegularExpression(QStringLiteral(" [34]\\b"))).remove(u' ');
    QVERIFY2(joined.contains(QString(words).remove(u' ')), qPrintable(text));
    QVERIFY2(joined.contains(unbroken), qPrintable(rows.join(u'|')));
    QVERIFY2(rows.size() >= 1 + 1 + 1 + 1 + 2 + 2 + 1, qPrintable(rows.join(u'|')));
    QCOMPARE(rows.last(), QStringLiteral("Short 5"));
}

void TestPrintout::pagesCountedAsNeeded_data()
{
    // Shares the table, so its columns must keep the names "xml" and "closed" that both tests
    // fetch.
    printedRowsFollowTheGrid_data();
}

void TestPrintout::pagesCountedAsNeeded()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, closed);
    Printout p(xml);
    p.showDetailsExcept(closed);
    const ReportSnapshot whole = p.link->build();
    const std::unique_ptr<GridReportBuilder> builder = p.link->builder();
    const ReportSnapshot &asNeeded = builder->snapshot();
    QCOMPARE(builder->blockCount(), whole.blocks().size());
    QVERIFY(asNeeded.blocks().empty());

    const QPageLayout layout = p.link->pageLayout;
    constexpr int Dpi = 72;
    const ReportPages all(whole, layout, Dpi);
    ReportPages pages(*builder, layout, Dpi, ReportPages::Counting::OnDemand);
    // Nothing is counted before it is asked for: not even the first page is known yet.
    QCOMPARE(pages.pageCount(), 1);
    QVERIFY(builder->blockCount() > 0);
    QVERIFY(!pages.counted());
    QVERIFY(!pages.pageKnown(0));
    // Page by page, only as far as asked: the first page of many types does not take them all.
    QVERIFY(pages.countThrough(0));
    if (all.pageCount() > 2)
        QVERIFY2(asNeeded.blocks().size() < builder->blockCount(), qPrintable(QString::number(asNeeded.blocks().size())));
    for (int page = 1; !pages.counted(); ++page) {
        QVERIFY(pages.countThrough(page) || pages.counted());
        QVERIFY(pages.pageCount() <= all.pageCount());
    }
    QCOMPARE(pages.pageCount(), all.pageCount());

    // The same blocks, and the same pages drawn.
    QCOMPARE(asNeeded.blocks().size(), whole.blocks().size());
    QCOMPARE(asNeeded.runs().size(), whole.runs().size());
    QCOMPARE(asNeeded.rowCount(), whole.rowCount());
    for (int page = 0; page < all.pageCount(); ++page)
        QVERIFY2(drawnPage(pages, page) == drawnPage(all, page), qPrintable(QStringLiteral("page %1").arg(page + 1)));
}

void TestPrintout::aLongTypeCountedAsFarAsAsked()
{
    // One type of 3,000 documents, each name laid out to be measured (CJK is not bounded):
    // a page is known once its rows and the next page's first are measured, not the type's
    // every row.
    Printout p(oneTypeOfLaidOutNames(3000));
    p.click("btnExpand");
    const QPageLayout layout = p.link->pageLayout;
    constexpr int Dpi = 72;
    const ReportSnapshot whole = p.link->build();
    const ReportPages all(whole, layout, Dpi);
    QVERIFY(all.pageCount() > 20);
    QVERIFY(all.laidOutCells() >= 3000);
    const qint64 perPage = all.laidOutCells() / all.pageCount() + 1;

    const std::unique_ptr<GridReportBuilder> asNeeded = p.link->builder();
    ReportPages pages(*asNeeded, layout, Dpi, ReportPages::Counting::OnDemand);
    QVERIFY(pages.countThrough(0));
    QVERIFY(!pages.counted());
    QVERIFY2(pages.laidOutCells() <= 2 * perPage, qPrintable(QString::number(pages.laidOutCells())));
    QVERIFY(pages.countThrough(9));
    QVERIFY2(pages.laidOutCells() <= 11 * perPage, qPrintable(QString::number(pages.laidOutCells())));
    QCOMPARE(pages.countedBlocks(), size_t(1)); // the total row; the type is still being counted
    QVERIFY(pages.countPages());
    QCOMPARE(pages.pageCount(), all.pageCount());
    QCOMPARE(pages.countedBlocks(), size_t(2));

    // The same pages drawn, continued headings and all.
    for (int page : {0, 1, 9, 10, all.pageCount() - 1})
        QVERIFY2(drawnPage(pages, page) == drawnPage(all, page), qPrintable(QStringLiteral("page %1").arg(page + 1)));
}

// Laying out a printout of one patient type of many documents (their names laid out to be
// measured, so that it takes a few of the job's slices), its progress moves as the type's
// rows are placed, of every row that prints, not by whole types.
void TestPrintout::layingOutCountsRowsWithinAType()
{
    Printout p(oneTypeOfLaidOutNames(40000));
    p.click("btnExpand");
    const qint64 rows = p.link->build().rowCount();
    QVERIFY(rows > 40000);

    QList<std::pair<qint64, qint64>> seen; // done and total, between slices of laying out
    JobProgress::setMinimumDuration(0);
    JobProgress::setShownHook([&seen](JobProgress &job) {
        QProgressDialog *dialog = job.dialog();
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("jobProgressText"));
        auto *watch = new QTimer(dialog);
        QObject::connect(watch, &QTimer::timeout, dialog, [&seen, &job, label] {
            if (label->text().contains(u"Laying out"))
                seen.append({job.control().done(), job.control().total()});
        });
        watch->start(0);
    });
    const auto reset = qScopeGuard([] {
        JobProgress::setShownHook({});
        JobProgress::setMinimumDuration(500);
    });
    const std::unique_ptr<GridReportBuilder> builder = p.link->builder();
    {
        JobProgress job(&p.form, QStringLiteral("Saving"), QString(), 0);
        writeReportPdf(p.dir.filePath(QStringLiteral("long.pdf")), p.link->pageLayout, ReportParts{*builder}, &job);
    }
    QVERIFY(!seen.isEmpty());
    const auto within = std::count_if(seen.begin(), seen.end(), [rows](const auto &s) {
        return s.second == rows && s.first > 1 && s.first < rows;
    });
    QVERIFY2(within >= 1, qPrintable(QStringLiteral("%1 of %2, %3 looks").arg(seen.last().first).arg(seen.last().second).arg(seen.size())));
    for (qsizetype i = 1; i < seen.size(); ++i)
        QVERIFY(seen[i].first >= seen[i - 1].first);
}

// A report printed after another gets its rows ready in slices between the counting's, when
// the pages are counted in slices; the pages come out as when counted at once.
void TestPrintout::followingReportReadyInSlices()
{
    GridModel model({{GridColumnFormat{.type = GridValueType::Text}, GridColumnFormat{.type = GridValueType::Integer}}});
    model.records().setRecordCount(200);
    for (int r = 0; r < 200; ++r)
        model.records().setValue(r, 0, QStringLiteral("Row %1").arg(r));
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    TopRows first(model.records(), {342, 100});
    ReadyInSlices after(model.records(), {342, 100});
    ReportBook book({first, after}, layout, 72, ReportPages::Counting::OnDemand);
    int preparing = 0; // the calls in which a slice was done
    for (int calls = 0; calls < 10000; ++calls) {
        const int before = after.slices;
        const bool counted = book.countPages(QDeadlineTimer(5));
        preparing += after.slices > before ? 1 : 0;
        if (counted)
            break;
    }
    QVERIFY(book.counted());
    QCOMPARE(after.slices, 3);
    QCOMPARE(preparing, 3); // one slice a call: the window answers between them
    QVERIFY(!after.atOnce);
    QVERIFY(!after.rowsAskedEarly);

    TopRows firstAtOnce(model.records(), {342, 100});
    ReadyInSlices afterAtOnce(model.records(), {342, 100});
    const ReportBook atOnce({firstAtOnce, afterAtOnce}, layout, 72);
    QVERIFY(afterAtOnce.atOnce);
    QCOMPARE(book.pageCount(), atOnce.pageCount());
    QVERIFY(book.pageCount() >= 4);
}

void TestPrintout::previewWindow()
{
    Printout p(typesWithDocuments({150}));
    p.click("btnExpand");
    bool checked = false;
    // Ctrl+P on the report page opens the preview; Escape closes it.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        const QRect available = dialog->screen()->availableGeometry();
        QVERIFY2(dialog->width() >= available.width() * 0.75 && dialog->height() >= available.height() * 0.75,
                 qPrintable(QStringLiteral("%1x%2").arg(dialog->width()).arg(dialog->height())));
        auto *toolbar = dialog->findChild<QToolBar *>();
        for (const char *name : {"actionPrint", "actionPageSetup", "actionSaveAsPdf"}) {
            QAction *action = dialog->findChild<QAction *>(QString::fromLatin1(name));
            QVERIFY2(action && toolbar->widgetForAction(action) && toolbar->widgetForAction(action)->isVisible(), name);
        }
        auto *number = dialog->findChild<QLabel *>(QStringLiteral("previewPageNumber"));
        auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("previewPageBox"));
        QCOMPARE(box->text(), QStringLiteral("1"));
        // The pages after the first, the order list\'s among them, are counted while the first is read.
        QTRY_VERIFY(dialog->pages().counted());
        QCOMPARE(number->text(), QStringLiteral("of %1").arg(dialog->pageCount()));
        QVERIFY(dialog->pageCount() >= 3);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_PageDown);
        QCOMPARE(dialog->currentPage(), 1);
        QCOMPARE(box->text(), QStringLiteral("2"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_End);
        QCOMPARE(dialog->currentPage(), dialog->pageCount() - 1);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_PageUp);
        QCOMPARE(dialog->currentPage(), dialog->pageCount() - 2);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Home);
        QCOMPARE(dialog->currentPage(), 0);
        checked = true;
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(p.form.child<QWidget>("btnReportGridBack"), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(checked);
    QVERIFY(!p.printer->previewDialog());
    QVERIFY(p.boxes.boxes.isEmpty());
}

void TestPrintout::previewCountsPagesAfterTheFirst()
{
    Printout p(typesWithSections(QList<QPair<int, int>>(300, {3, 2})));
    p.click("btnExpand");
    const std::unique_ptr<GridReportBuilder> report = p.link->builder();
    SystemPrinter printer(p.link->pageLayout, QStringLiteral("Report"));
    const ReportSnapshot whole = p.link->build();
    const ReportPages all(whole, printer.pageLayout(), printer.resolution());
    QVERIFY(all.pageCount() > 5);
    {
        // Not shown yet: only the first page is counted, and the number says so.
        ReportPreviewDialog dialog({*report}, printer, nullptr);
        auto *number = dialog.findChild<QLabel *>(QStringLiteral("previewPageNumber"));
        auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("previewPageBox"));
        QVERIFY(!dialog.pages().counted());
        QCOMPARE(number->text(), QStringLiteral("of \u2026"));
        // A page further on is counted when asked for; the last counts them all.
        dialog.setCurrentPage(3);
        QCOMPARE(dialog.currentPage(), 3);
        QCOMPARE(box->text(), QStringLiteral("4"));
        QCOMPARE(number->text(), QStringLiteral("of \u2026"));
        QTest::keyClick(&dialog, Qt::Key_End);
        QVERIFY(dialog.pages().counted());
        QCOMPARE(dialog.pageCount(), all.pageCount());
        QCOMPARE(dialog.currentPage(), all.pageCount() - 1);
        QCOMPARE(box->text(), QString::number(all.pageCount()));
        QCOMPARE(number->text(), QStringLiteral("of %1").arg(all.pageCount()));
        dialog.setCurrentPage(all.pageCount() + 5);
        QCOMPARE(dialog.currentPage(), all.pageCount() - 1);
    }
    {
        // Paused while a printout is made from the same report, it counts no page more when
        // its page is drawn, only once told to count on.
        ReportPreviewDialog paused({*report}, printer, nullptr);
        paused.pauseCounting();
        const int known = paused.pageCount();
        paused.show();
        QVERIFY(QTest::qWaitForWindowExposed(&paused));
        paused.findChild<PageZoomView *>(QStringLiteral("previewPage"))->viewport()->repaint();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(paused.pageCount(), known);
        QVERIFY(!paused.pages().counted());
        paused.countOn();
        QTRY_VERIFY(paused.pages().counted());
        QCOMPARE(paused.pageCount(), all.pageCount());
    }
    // Shown, it counts the other pages by itself once the first is drawn.
    ReportPreviewDialog dialog({*report}, printer, nullptr);
    auto *number = dialog.findChild<QLabel *>(QStringLiteral("previewPageNumber"));
    dialog.show();
    QTRY_VERIFY(dialog.pages().counted());
    QCOMPARE(dialog.pageCount(), all.pageCount());
    QCOMPARE(dialog.currentPage(), 0);
    QCOMPARE(number->text(), QStringLiteral("of %1").arg(all.pageCount()));
}

void TestPrintout::previewZoomAndPageBox_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fitWidth");
    // The whole page would print the rows' text at about 5 pixels: the page's width is shown.
    QTest::newRow("laptop-sized window") << QSize(820, 480) << true;
    QTest::newRow("tall window") << QSize(1000, 1000) << false;
}

void TestPrintout::previewZoomAndPageBox()
{
    QFETCH(QSize, size);
    QFETCH(bool, fitWidth);
    Printout p(typesWithSections(QList<QPair<int, int>>(60, {3, 2})));
    p.click("btnExpand");
    const std::unique_ptr<GridReportBuilder> report = p.link->builder();
    SystemPrinter printer(p.link->pageLayout, QStringLiteral("Report"));
    ReportPreviewDialog dialog({*report}, printer, nullptr);
    dialog.resize(size);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<PageZoomView *>(QStringLiteral("previewPage"));
    auto *zoom = dialog.findChild<QLabel *>(QStringLiteral("previewZoom"));
    QCOMPARE(view->fit(), fitWidth ? PageZoomView::Fit::Width : PageZoomView::Fit::Page);
    // The rows' text as the preview opens: readable at the page's width, and at the whole
    // page only where that is readable.
    QCOMPARE(ReportPages::RowFontPoints * view->zoom() / 100 * view->logicalDpiY() / 72.0 >= 8, true);
    const auto shownZoom = [&] { return QStringLiteral("%1 %").arg(qRound(view->zoom())); };
    QCOMPARE(zoom->text(), shownZoom());

    // Ctrl+plus and Ctrl+minus, and Ctrl with the wheel, zoom; the per cent follow.
    view->setFocus();
    const qreal opened = view->zoom();
    QTest::keySequence(view, QKeySequence::ZoomIn);
    QVERIFY(view->zoom() > opened);
    QCOMPARE(zoom->text(), shownZoom());
    QTest::keySequence(view, QKeySequence::ZoomOut);
    QTest::keySequence(view, QKeySequence::ZoomOut);
    QVERIFY(view->zoom() < opened);
    QCOMPARE(zoom->text(), shownZoom());
    const qreal before = view->zoom();
    const QPointF at = view->viewport()->rect().center();
    QWheelEvent up(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &up);
    QVERIFY(view->zoom() > before);
    dialog.findChild<QAction *>(QStringLiteral("actionFitWidth"))->trigger();
    QCOMPARE(view->fit(), PageZoomView::Fit::Width);

    // The wheel goes down the page, then on to the next.
    QScrollBar *bar = view->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QWheelEvent down(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    for (int i = 0; i < 200 && dialog.currentPage() == 0; ++i)
        QCoreApplication::sendEvent(view->viewport(), &down);
    QCOMPARE(dialog.currentPage(), 1);
    QCOMPARE(bar->value(), 0);

    // A page's number typed in the box, and Return, go to that page.
    auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("previewPageBox"));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(dialog.currentPage(), 2);
    QCOMPARE(box->text(), QStringLiteral("3"));
    // Past the last page, the last.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("9999"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(dialog.pages().counted());
    QCOMPARE(dialog.currentPage(), dialog.pageCount() - 1);
    QCOMPARE(box->text(), QString::number(dialog.pageCount()));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("previewPageNumber"))->text(),
             QStringLiteral("of %1").arg(dialog.pageCount()));
}

void TestPrintout::oneSuggestedFileName()
{
    // Save as PDF offers the month's name, and the next time the folder chosen before;
    // printing to a file offers the same name.
    Printout p(Clinic);
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
    const QString chosen = p.dir.filePath(QStringLiteral("March.pdf"));
    QString printName;
    QStringList offered;
    const auto saveAs = [&](const QString &fileName) {
        QTimer::singleShot(0, [&, fileName] {
            auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            printName = dialog->printer().docName();
            QTimer::singleShot(0, [&, fileName] {
                auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(files);
                offered << files->selectedFiles().value(0);
                if (fileName.isEmpty()) {
                    files->reject();
                } else {
                    files->selectFile(fileName);
                    static_cast<QDialog *>(files)->accept();
                }
            });
            dialog->findChild<QAction *>(QStringLiteral("actionSaveAsPdf"))->trigger();
            dialog->reject();
        });
        p.click("mxTPButton1");
    };
    saveAs(chosen);
    QCOMPARE(printName, QStringLiteral("Documents ") + month);
    QCOMPARE(QFileInfo(offered.value(0)).fileName(), QStringLiteral("Documents %1.pdf").arg(month));
    QVERIFY(readFile(chosen).startsWith("%PDF"));
    saveAs(QString());
    QCOMPARE(offered.value(1), p.dir.filePath(QStringLiteral("Documents %1.pdf").arg(month)));
    QVERIFY(p.boxes.errors().isEmpty());
}

enum class Unwritable { NoFolder, ReadOnlyFileSystem, FullDisk };

void TestPrintout::unwritablePdfIsReported_data()
{
    QTest::addColumn<Unwritable>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such folder") << Unwritable::NoFolder << QStringLiteral("No such file or directory");
    QTest::newRow("read-only file system") << Unwritable::ReadOnlyFileSystem << QStringLiteral("Read-only file system");
    QTest::newRow("full disk") << Unwritable::FullDisk << QStringLiteral("No space left on device");
}

// The error box says why, in the system's words; no file is left behind.
void TestPrintout::unwritablePdfIsReported()
{
    QFETCH(Unwritable, where);
    QFETCH(QString, reason);
    Printout p(Clinic);
    QString folder = p.dir.filePath(QStringLiteral("no/such/folder"));
    if (where != Unwritable::NoFolder) {
        // A small file system of our own, in a mount namespace of this thread's own, so
        // that it goes with the test; it needs the right to mount.
        static const bool ownMounts = ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!ownMounts)
            QSKIP("mounting a file system needs the right to mount (run as root)");
        folder = p.dir.filePath(QStringLiteral("mounted"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray target = QFile::encodeName(folder);
        QCOMPARE(::mount("tmpfs", target.constData(), "tmpfs", where == Unwritable::ReadOnlyFileSystem ? MS_RDONLY : 0, "size=64k"), 0);
        if (where == Unwritable::FullDisk) {
            QFile filler(folder + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
            }
        }
    }
    const auto unmount = qScopeGuard([&] {
        if (where != Unwritable::NoFolder)
            ::umount(QFile::encodeName(folder).constData());
    });
    const QString path = folder + QStringLiteral("/report.pdf");
    p.printer->saveAsPdf(path);
    QCOMPARE(p.boxes.errors(), QStringList{QStringLiteral("Cannot write the PDF file \"%1\".\n%2").arg(path, reason)});
    QVERIFY(!QFile::exists(path));
    if (where != Unwritable::NoFolder) {
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 where == Unwritable::FullDisk ? QStringList{QStringLiteral("filler")} : QStringList());
    }
}

// The class with Q_OBJECT is defined in a source file and not a header, so the moc output has to
// be included below it.
QVCALC_TEST_MAIN(TestPrintout)
#include "tst_printout.moc"
