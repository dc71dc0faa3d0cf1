// SPDX-License-Identifier: GPL-3.0-or-later
// Long jobs show their progress once they have run for a while, keep the window answering,
// and can be cancelled, by the dialog or by closing the window, leaving nothing behind.
#include "testsupport.h"

#include "CatalogueGenerator.h"
#include "core/Catalogue.h"
#include "report/ComponentPrinter.h"
#include "report/GridReportLink.h"
#include "report/ReportPreviewDialog.h"
#include "report/ReportRender.h"
#include "report/SystemPrinter.h"
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "widgets/JobProgress.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include <thread>

namespace {

// How a test ends a job once its dialog shows.
enum class Ending { Runs, CancelButton, Escape, CloseWindowYes, CloseWindowNo };

// Ends each job as the ending says, as soon as its dialog shows, or once its text matches
// `stage` (a regular expression); records what it saw.
class JobEnder
{
public:
    explicit JobEnder(Ending ending, const QString &stage = QString())
    {
        JobProgress::setMinimumDuration(0);
        JobProgress::setShownHook([this, ending, stage](JobProgress &job) {
            ++shown;
            QProgressDialog *dialog = job.dialog();
            auto *label = dialog->findChild<QLabel *>(QStringLiteral("jobProgressText"));
            texts << dialog->windowTitle() + u'|' + label->text();
            if (stage.isEmpty()) {
                end(dialog, ending);
                return;
            }
            // Looked at whenever the job lets events through.
            auto *watch = new QTimer(dialog);
            const QRegularExpression pattern(stage);
            QObject::connect(watch, &QTimer::timeout, dialog, [this, watch, dialog, label, ending, pattern] {
                if (!label->text().contains(pattern))
                    return;
                watch->stop();
                texts << label->text();
                end(dialog, ending);
            });
            watch->start(0);
        });
        setQuestionObserver([this, ending](const QString &text) -> std::optional<bool> {
            questions << text;
            return ending == Ending::CloseWindowYes;
        });
    }
    ~JobEnder()
    {
        JobProgress::setShownHook({});
        JobProgress::setMinimumDuration(500);
        setQuestionObserver({});
    }

    int shown = 0;
    QStringList texts;
    QStringList questions;

private:
    static void end(QProgressDialog *dialog, Ending ending)
    {
        switch (ending) {
        case Ending::Runs:
            break;
        case Ending::CancelButton:
            dialog->findChild<QPushButton *>(QStringLiteral("jobCancel"))->click();
            break;
        case Ending::Escape:
            // As a user's key: to the dialog as the active window (which the offscreen platform
            // makes it only when it gets round to it).
            QApplication::setActiveWindow(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        case Ending::CloseWindowYes:
        case Ending::CloseWindowNo:
            dialog->parentWidget()->window()->close();
            break;
        }
    }
};

// The pages of a PDF file.
int pdfPageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// The window on a catalogue of many pages, walked to its report with every detail shown.
class ReportWindow : public ShownWindow
{
public:
    ReportWindow()
        : ShownWindow(generateCatalogue({60, 12, 2, 23}))
    {
        for (int guard = 0; guard <= 60 && form.child<QWidget>("TabSheet2")->isHidden(); ++guard)
            click("btnNext");
        click("btnExpand");
        link = form.child<GridReportLink>("Link1");
        printer = form.child<ComponentPrinter>("dxComponentPrinter1");
    }

    // Opens the print preview, runs the command in it, and closes it when it is still open.
    void inPreview(const std::function<void(ReportPreviewDialog &)> &command)
    {
        QTimer::singleShot(0, &form, [command] {
            auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QPointer<ReportPreviewDialog> open = dialog;
            command(*dialog);
            if (open)
                open->reject();
        });
        click("mxTPButton1");
    }

    GridReportLink *link = nullptr;
    ComponentPrinter *printer = nullptr;
};

// Next up to the last patient type of a shown window, which then offers Finish.
void walkToLast(ShownWindow &window)
{
    auto *next = window.form.child<QAbstractButton>("btnNext");
    for (int guard = 0; guard <= 1000 && next->text() != u"Finish"; ++guard)
        window.click("btnNext");
}

// Checks the report against the catalogue and the wizard's totals: the total row, then each
// patient type with its monthly documents, its sections and the documents of each.
void checkReport(const TestForm &form)
{
    // Each type's sections, each as the number of its documents.
    struct Sections : SummaryReader
    {
        QList<QList<int>> types;
        void patientType(const QVariant &, qint64) override { types.append(QList<int>()); }
        void section(DocumentSection, int) override { types.last().append(0); }
        void document(QVariant, QVariant) override { ++types.last().last(); }
    } sections;
    form.catalogue().readSummary(sections);

    const GridModel *report = form.child<GridTreeView>("cxGrid4")->gridModel();
    const GridModel *list = form.child<GridTableView>("tvPatientTypes")->gridModel();
    const int types = int(sections.types.size());
    QCOMPARE(types, list->rowCount());
    QCOMPARE(report->rowCount(), types + 1);
    qint64 sum = 0;
    for (int i = 0; i < types; ++i) {
        const QModelIndex type = report->index(i + 1, 0);
        QCOMPARE(type.data(Qt::DisplayRole).toString(), list->index(i, 0).data(Qt::DisplayRole).toString());
        const qint64 monthly = list->index(i, 1).data(Qt::EditRole).toLongLong();
        QCOMPARE(report->index(i + 1, 1).data(Qt::EditRole).toLongLong(), monthly);
        sum += monthly;
        QCOMPARE(report->rowCount(type), int(sections.types[i].size()));
        for (int section = 0; section < sections.types[i].size(); ++section)
            QCOMPARE(report->rowCount(report->index(section, 0, type)), sections.types[i][section]);
    }
    QCOMPARE(report->index(0, 0).data(Qt::DisplayRole).toString(), QStringLiteral("Total Monthly Documents: %1").arg(sum));
}

// Waits until the window has loaded its catalogue, or the time is up.
bool waitLoaded(const TForm1 &form)
{
    return QTest::qWaitFor([&form] { return !form.isLoading(); }, 20000);
}

} // namespace

class tst_Progress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadEnds_data();
    void loadEnds();
    void smallLoadShowsNoDialog();
    void printoutEnds_data();
    void printoutEnds();
    void sliceKeepsWindowAnswering();
    void titleShownWhole();
    void finishEnds_data();
    void finishEnds();

private:
    QTemporaryDir m_dir;
    QString m_large;
    int m_largeTypes = 0;
};

void tst_Progress::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Large enough to be loaded in the background.
    const CatalogueShape shape{800, 12, 2, 17};
    const QByteArray bytes = generateCatalogue(shape);
    QVERIFY(bytes.size() >= TForm1::LoadInBackgroundFrom);
    m_large = m_dir.filePath(QStringLiteral("Large.xml"));
    writeFile(m_large, bytes);
    m_largeTypes = shape.patientTypes;
}

void tst_Progress::loadEnds_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("closes");
    QTest::newRow("runs to its end") << Ending::Runs << true << false;
    QTest::newRow("Cancel") << Ending::CancelButton << false << false;
    QTest::newRow("Escape") << Ending::Escape << false << false;
    QTest::newRow("window closed, cancel agreed") << Ending::CloseWindowYes << false << true;
    QTest::newRow("window closed, cancel refused") << Ending::CloseWindowNo << true << false;
}

void tst_Progress::loadEnds()
{
    QFETCH(Ending, ending);
    QFETCH(bool, loads);
    QFETCH(bool, closes);
    MessageRecorder boxes;
    JobEnder ender(ending);
    TestForm form(m_large);
    form.show();
    QVERIFY(form.isLoading());
    QVERIFY(waitLoaded(form));

    QCOMPARE(ender.shown, 1);
    QVERIFY2(ender.texts.value(0).contains(u"Large.xml"), qPrintable(ender.texts.value(0)));
    QVERIFY2(ender.texts.value(0).contains(u" MB"), qPrintable(ender.texts.value(0)));
    QVERIFY(!form.findChild<QProgressDialog *>());
    QCOMPARE(ender.questions.size(), int(ending == Ending::CloseWindowYes || ending == Ending::CloseWindowNo));

    auto *list = form.child<GridTableView>("tvPatientTypes");
    auto *count = form.child<QLineEdit>("edtNewPatients");
    if (loads) {
        QCOMPARE(list->recordCount(), m_largeTypes);
        QCOMPARE(form.patientTypeIndex(), 0);
        QVERIFY(form.catalogue().isActive());
        QVERIFY(list->horizontalHeader()->isHidden());
        QVERIFY(boxes.boxes.isEmpty());
    } else {
        // As when the catalogue cannot be loaded, with the reason told, unless the window
        // was closing anyway.
        QCOMPARE(list->recordCount(), 0);
        QCOMPARE(form.patientTypeIndex(), -1);
        QVERIFY(!form.catalogue().isActive());
        QVERIFY(!list->horizontalHeader()->isHidden());
        QCOMPARE(boxes.errors(), QStringList());
        if (closes) {
            QVERIFY(boxes.messages().isEmpty());
        } else {
            QCOMPARE(boxes.messages().size(), 1);
            QVERIFY2(boxes.messages().value(0).contains(u"was cancelled"), qPrintable(boxes.messages().value(0)));
        }
    }
    // The window closes after the cancelled job, or takes input again.
    QTRY_COMPARE(form.isVisible(), !closes);
    if (!closes) {
        count->setFocus();
        count->clear();
        QTest::keyClicks(count, QStringLiteral("42"));
        QCOMPARE(count->text(), QStringLiteral("42"));
    }
}

void tst_Progress::printoutEnds_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("previewStays");
    for (const bool print : {false, true}) {
        const char *job = print ? "print to a file: " : "Save as PDF: ";
        const auto row = [job](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QLatin1String(job) + QLatin1String(name))); };
        row("runs to its end") << print << Ending::Runs << QString() << true << true;
        row("Cancel while laying out") << print << Ending::CancelButton << QString() << false << true;
        row("Cancel while painting") << print << Ending::CancelButton << QStringLiteral("pages") << false << true;
        row("Escape while painting") << print << Ending::Escape << QStringLiteral("pages") << false << true;
        // Every page painted, the file still being written to the disk.
        row("Cancel while the file is written") << print << Ending::CancelButton << QStringLiteral("\\b(\\S+) of \\1 pages") << false << true;
        row("preview closed, cancel agreed") << print << Ending::CloseWindowYes << QStringLiteral("pages") << false << false;
        row("preview closed, cancel refused") << print << Ending::CloseWindowNo << QStringLiteral("pages") << true << true;
    }
}

void tst_Progress::printoutEnds()
{
    QFETCH(bool, print);
    QFETCH(Ending, ending);
    QFETCH(QString, stage);
    QFETCH(bool, written);
    QFETCH(bool, previewStays);
    ReportWindow window;
    const QString path = m_dir.filePath(QStringLiteral("report.pdf"));
    const QString reference = m_dir.filePath(QStringLiteral("reference.pdf"));
    writeFile(path, "an older file");
    int pages = 0;

    JobEnder ender(ending, stage);
    bool stayed = false;
    window.inPreview([&](ReportPreviewDialog &dialog) {
        QPointer<ReportPreviewDialog> open = &dialog;
        // The same pages (the report, then the order list) written at once, on the same page
        // layout and resolution.
        SystemPrinter &printer = dialog.printer();
        const std::vector<std::unique_ptr<ReportBuilder>> printout = window.printer->printout(*window.link);
        writeReportPdf(reference, printer.pageLayout(), ComponentPrinter::partsOf(printout), nullptr, print ? printer.resolution() : 300);
        pages = pdfPageCount(readFile(reference));
        if (print) {
            // The print dialog offers the file and is answered with OK.
            printer.setOutputFileName(path);
            QTimer::singleShot(0, &window.form, [] {
                auto *printDialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(printDialog && !qobject_cast<ReportPreviewDialog *>(printDialog));
                printDialog->accept();
            });
            dialog.findChild<QAction *>(QStringLiteral("actionPrint"))->trigger();
        } else {
            window.printer->saveAsPdf(path);
        }
        QVERIFY(!dialog.findChild<QProgressDialog *>());
        // The preview closes after its cancelled job, or works on.
        QTest::qWait(1);
        stayed = open && open->isVisible();
        if (stayed) {
            dialog.setCurrentPage(1);
            QCOMPARE(dialog.currentPage(), 1);
        }
    });
    QVERIFY(pages > 20);
    QCOMPARE(ender.shown, 1);
    QVERIFY2(ender.texts.value(0).startsWith(print ? u"Printing the report|" : u"Saving the report as PDF|"),
             qPrintable(ender.texts.value(0)));
    if (!stage.isEmpty())
        QVERIFY2(ender.texts.value(1).contains(QStringLiteral("of %1 pages").arg(pages)), qPrintable(ender.texts.join(u'\n')));
    QCOMPARE(stayed, previewStays);
    QCOMPARE(window.boxes.boxes.size(), 0);

    // Nothing is left beside the file; the file is whole, or the older one.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("report.pdf*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("report.pdf")});
    const QByteArray bytes = readFile(path);
    if (written) {
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(pdfPageCount(bytes), pages);
    } else {
        QCOMPARE(bytes, QByteArray("an older file"));
    }
    // The window works on.
    window.click("btnReportGridBack");
    QVERIFY(window.form.child<QWidget>("TabSheet1")->isVisible());
}

void tst_Progress::smallLoadShowsNoDialog()
{
    // A catalogue under the size loads at once as the window is shown.
    JobEnder ender(Ending::Runs);
    ShownWindow window(generateCatalogue({3, 2, 1, 4}));
    QVERIFY(!window.form.isLoading());
    QCOMPARE(window.form.patientTypeIndex(), 0);
    QCOMPARE(ender.shown, 0);
}

void tst_Progress::sliceKeepsWindowAnswering()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();

    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, &window, [&ticks] { ++ticks; });
    ticker.start();

    // 30 steps of 10 ms: the timer ticks between slices, typing reaches nothing.
    {
        JobProgress job(&window, QStringLiteral("Busy"), QStringLiteral("%1 of %2 steps"), 30);
        for (int i = 1; i <= 30; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (i == 10)
                QTest::keyClicks(edit, QStringLiteral("x"));
            job.step(i);
        }
    }
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    QCOMPARE(edit->text(), QString());
    QTest::keyClicks(edit, QStringLiteral("y"));
    QCOMPARE(edit->text(), QStringLiteral("y"));
}

void tst_Progress::titleShownWhole()
{
    // The label's two short lines would make a dialog narrower than its title.
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    JobEnder ender(Ending::Runs);
    const QString name = QStringLiteral("Building the summary report");
    JobProgress job(&window, name, QStringLiteral("%1 of %2"), 2);
    job.step(1);
    QProgressDialog *dialog = job.dialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), name);
    QFont bold = dialog->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The title and, beside it, an icon and three buttons of a line's height or so.
    QVERIFY2(dialog->width() >= metrics.horizontalAdvance(name) + 4 * metrics.height(),
             qPrintable(QString::number(dialog->width())));
}

void tst_Progress::finishEnds_data()
{
    QTest::addColumn<bool>("again");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("builds");
    QTest::addColumn<bool>("closes");
    for (const bool again : {false, true}) {
        // Again: a report was built before, and Back led to the wizard.
        const char *when = again ? "again: " : "first: ";
        const auto row = [when](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QLatin1String(when) + QLatin1String(name))); };
        row("runs to its end") << again << Ending::Runs << true << false;
        row("Cancel") << again << Ending::CancelButton << false << false;
        row("Escape") << again << Ending::Escape << false << false;
        row("window closed, cancel agreed") << again << Ending::CloseWindowYes << false << true;
        row("window closed, cancel refused") << again << Ending::CloseWindowNo << true << false;
    }
}

void tst_Progress::finishEnds()
{
    QFETCH(bool, again);
    QFETCH(Ending, ending);
    QFETCH(bool, builds);
    QFETCH(bool, closes);
    // Enough rows for the build to take a step or two.
    ShownWindow window(generateCatalogue({60, 12, 2, 23}));
    TestForm &form = window.form;
    walkToLast(window);
    QCOMPARE(form.patientTypeIndex(), 59);
    auto *report = form.child<QWidget>("TabSheet2");
    if (again) {
        window.click("btnNext");
        QVERIFY(report->isVisible());
        window.click("btnReportGridBack");
    }

    {
        JobEnder ender(ending);
        window.click("btnNext"); // Finish
        QCOMPARE(ender.shown, 1);
        QVERIFY2(ender.texts.value(0).startsWith(u"Building the summary report|"), qPrintable(ender.texts.value(0)));
        QVERIFY2(ender.texts.value(0).contains(u"of 60 patient types read"), qPrintable(ender.texts.value(0)));
        QCOMPARE(ender.questions.size(), int(ending == Ending::CloseWindowYes || ending == Ending::CloseWindowNo));
    }
    QVERIFY(!form.findChild<QProgressDialog *>());
    QCOMPARE(window.boxes.boxes.size(), 0);
    if (builds) {
        QVERIFY(report->isVisible());
        checkReport(form);
        QCOMPARE(form.child<QAbstractButton>("btnExpand")->text(), QStringLiteral("Show Details"));
        return;
    }
    if (closes) {
        QTRY_VERIFY(!form.isVisible());
        return;
    }
    // The wizard stays on the last type, as it was, and takes input again.
    QVERIFY(form.child<QWidget>("TabSheet1")->isVisible());
    QVERIFY(!report->isVisible());
    QCOMPARE(form.patientTypeIndex(), 59);
    QCOMPARE(form.child<QAbstractButton>("btnNext")->text(), QStringLiteral("Finish"));
    QVERIFY(form.child<QAbstractButton>("btnPrev")->isEnabled());
    auto *count = form.child<QLineEdit>(form.child<QLineEdit>("edtNewPatients")->isHidden() ? "edtExistingPatients" : "edtNewPatients");
    // The count has the focus again, its text selected: what is typed replaces it.
    QTRY_VERIFY(count->hasFocus());
    QTest::keyClicks(count, QStringLiteral("7"));
    QCOMPARE(count->text(), QStringLiteral("7"));
    // The next Finish builds the whole report.
    window.click("btnNext");
    QVERIFY(report->isVisible());
    checkReport(form);
    QCOMPARE(window.boxes.boxes.size(), 0);
}

QVCALC_TEST_MAIN(tst_Progress)
#include "tst_progress.moc"
