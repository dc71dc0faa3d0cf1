// SPDX-License-Identifier: GPL-3.0-or-later
// The report printed the way a user prints it, through a CUPS print server of the test's own
// with a virtual PDF printer as the default queue: the preview, Print, the print dialog
// accepted with Return, the job through the spooler, and the pages that come out.
#include "printserver.h"
#include "report/ComponentPrinter.h"
#include "report/PageZoomView.h"
#include "report/ReportPages.h"
#include "report/ReportPreviewDialog.h"
#include "widgets/GridModel.h"
#include "widgets/GridTreeView.h"
#include "widgets/JobProgress.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

const QString Queue = QStringLiteral("ClinicPDF");
const QString LetterQueue = QStringLiteral("FrontDeskPDF");
const QString TwoSidedQueue = QStringLiteral("OfficePDF");
const QString LongName = QStringLiteral("Cardiothoracic and Vascular Surgery Outpatients in Long-Term Follow-Up after Discharge");
constexpr int JobTime = 90000; // ms for a job to go through the spooler and ghostscript

// Twenty patient types of seven documents each, one of them with a long name: a few pages
// with the details shown.
QByteArray clinic()
{
    QByteArray xml = "<PatientTypes>\n";
    for (int t = 0; t < 20; ++t) {
        const QString name = t == 7 ? LongName : QStringLiteral("Patient type %1").arg(t + 1);
        xml += QStringLiteral(R"(<T Name="%1"><OneTimeDocuments PatientCount="%2" Period="Month">)").arg(name).arg(t + 3).toUtf8();
        for (int d = 0; d < 7; ++d)
            xml += QStringLiteral(R"(<D Name="Form %1-%2" Pages="%3"/>)").arg(t + 1).arg(d + 1).arg(d + 2).toUtf8();
        xml += "</OneTimeDocuments></T>\n";
    }
    return xml + "</PatientTypes>";
}

// Sixteen patient types of 150 documents: well over a hundred pages with the details shown,
// long enough in the painting to be cancelled halfway.
QByteArray largeClinic()
{
    QByteArray xml = "<PatientTypes>\n";
    for (int t = 0; t < 16; ++t) {
        xml += QStringLiteral(R"(<T Name="Patient type %1"><OneTimeDocuments PatientCount="%2" Period="Month">)").arg(t + 1).arg(t % 9 + 1).toUtf8();
        for (int d = 0; d < 1000; ++d)
            xml += QStringLiteral(R"(<D Name="Form %1-%2" Pages="%3"/>)").arg(t + 1).arg(d + 1).arg(d % 12 + 1).toUtf8();
        xml += "</OneTimeDocuments></T>\n";
    }
    return xml + "</PatientTypes>";
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of a PDF, its blanks folded.
QStringList pdfText(const QString &path)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page = page.simplified();
    return pages;
}

QStringList words(const QString &text)
{
    QStringList all = text.split(u' ', Qt::SkipEmptyParts);
    all.sort();
    return all;
}

// The pages of a PDF rendered at 72 dots per inch, one pixel a point.
QList<QImage> pdfImages(const QString &path, const QString &folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), path, prefix});
    QList<QImage> images;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
        images << QImage(dir.filePath(name));
    return images;
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

// The window on the clinic's catalogue, walked to the report page with every detail shown.
class Report : public ShownWindow
{
public:
    explicit Report(const QByteArray &catalogue = clinic())
        : ShownWindow(catalogue)
    {
        for (int guard = 0; guard <= 20 && form.child<QWidget>("TabSheet2")->isHidden(); ++guard)
            click("btnNext");
        if (form.child<QWidget>("TabSheet2")->isHidden())
            qFatal("the wizard did not reach the report");
        click("btnExpand");
        printer = form.child<ComponentPrinter>("dxComponentPrinter1");
        const GridRecordSet &records = form.child<GridTreeView>("cxGrid4")->gridModel()->records();
        for (int c = 0; c < records.columnCount(); ++c)
            total += GridModel::shownText(records.cell(0, c)) + u' ';
        total = total.simplified();
    }

    // Opens the preview and runs `inPreview` while it is open; closes it afterwards.
    void withPreview(const std::function<void(ReportPreviewDialog *)> &inPreview)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            inPreview(dialog);
            ran = true;
            dialog->reject();
        });
        click("mxTPButton1");
        QVERIFY(ran);
    }

    ComponentPrinter *printer = nullptr;
    QString total; // the grand total's row as the grid shows it
};

// Answers the print dialog when it opens, as a user does: `choose` picks in it, then Return
// prints. Returns whether the dialog was shown.
class PrintDialogAnswer
{
public:
    explicit PrintDialogAnswer(std::function<void(QDialog *)> choose = {})
        : m_choose(std::move(choose))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->inherits("QPrintDialog") || !modal->isVisible())
                return;
            m_timer.stop();
            shown = true;
            printerName = modal->findChild<QComboBox *>(QStringLiteral("printers"))->currentText();
            if (m_choose)
                m_choose(static_cast<QDialog *>(modal));
            QTest::keyClick(modal, Qt::Key_Return);
        });
        m_timer.start();
    }

    bool shown = false;
    QString printerName; // the printer the dialog offered first

private:
    std::function<void(QDialog *)> m_choose;
    QTimer m_timer;
};

// Presses the print dialog's Properties button and, in the dialog that opens, chooses the
// page size, then OK.
void choosePageSize(QDialog *printDialog, QPageSize::PageSizeId size)
{
    QTimer::singleShot(0, [size] {
        QWidget *properties = QApplication::activeModalWidget();
        QVERIFY(properties && !properties->inherits("QPrintDialog"));
        auto *sizes = properties->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
        QVERIFY(sizes);
        int index = -1;
        for (int i = 0; i < sizes->count(); ++i) {
            if (sizes->itemData(i).value<QPageSize>().id() == size)
                index = i;
        }
        QVERIFY2(index >= 0, "the printer offers no such paper");
        sizes->setCurrentIndex(index);
        QTest::keyClick(properties, Qt::Key_Return);
    });
    auto *button = printDialog->findChild<QPushButton *>(QStringLiteral("properties"));
    QVERIFY(button && button->isEnabled());
    button->click();
}

// Cancels the printout from its progress dialog, by its Cancel button, once the dialog says
// that a few of its pages are painted; records how far it had got.
class CancelWhilePainting
{
public:
    CancelWhilePainting()
    {
        JobProgress::setMinimumDuration(0);
        JobProgress::setShownHook([this](JobProgress &job) {
            QProgressDialog *dialog = job.dialog();
            auto *watch = new QTimer(dialog);
            // Looked at whenever the job lets events through.
            QObject::connect(watch, &QTimer::timeout, dialog, [this, &job, dialog, watch] {
                const QString text = dialog->findChild<QLabel *>(QStringLiteral("jobProgressText"))->text();
                if (!text.contains(QStringLiteral("pages")) || job.control().done() < 3)
                    return;
                watch->stop();
                painted = job.control().done();
                total = job.control().total();
                dialog->findChild<QPushButton *>(QStringLiteral("jobCancel"))->click();
            });
            watch->start(0);
        });
    }
    ~CancelWhilePainting()
    {
        JobProgress::setShownHook({});
        JobProgress::setMinimumDuration(500);
    }

    qint64 painted = 0; // pages painted when Cancel was pressed, of
    qint64 total = 0;
};

void print(ReportPreviewDialog *preview)
{
    preview->findChild<QAction *>(QStringLiteral("actionPrint"))->trigger();
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void previewShowsTheQueuesPaper();
    void printsThroughTheQueue();
    void paperChosenInThePrintDialog();
    void dialogChoices_data();
    void dialogChoices();
    void cancelledWhilePainting();
    void cancelledWhileSent();
    void queueThatCannotPrint_data();
    void queueThatCannotPrint();

private:
    // The one PDF printed since the test began, once the queue is done.
    QString printedFile(const QString &queue);

    std::unique_ptr<PrintServer> m_server;
    QTemporaryDir m_dir;
};

void TestCupsPrint::initTestCase()
{
    const QString why = PrintServer::unavailable();
    if (!why.isEmpty())
        QSKIP(qPrintable(QStringLiteral("Not printed through CUPS: ") + why));
    for (const char *tool : {"pdftotext", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), "poppler-utils is needed to read the printed pages");
    m_server = std::make_unique<PrintServer>();
    QString error;
    QVERIFY2(m_server->start(&error), qPrintable(error));
    QVERIFY2(m_server->addPdfQueue(Queue, QStringLiteral("A4"), true, &error), qPrintable(error));
    QVERIFY2(m_server->addPdfQueue(LetterQueue, QStringLiteral("Letter"), false, &error), qPrintable(error));
    QVERIFY2(m_server->addPdfQueue(TwoSidedQueue, QStringLiteral("A4"), false, &error, true), qPrintable(error));
    // This process finds the server as any program does: through CUPS_SERVER, with no
    // destination chosen by the user's or the machine's settings.
    qputenv("CUPS_SERVER", QFile::encodeName(m_server->socket()));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    qputenv("CUPS_SERVERROOT", QFile::encodeName(m_dir.path()));
}

void TestCupsPrint::init()
{
    QString error;
    QVERIFY2(m_server->start(&error), qPrintable(error));
    m_server->clearPrintedFiles();
}

QString TestCupsPrint::printedFile(const QString &queue)
{
    if (!m_server->waitUntilIdle(queue, JobTime))
        return QStringLiteral("(the queue is not done: %1)\n%2").arg(m_server->pendingJobs(queue).join(u' '), m_server->logTail(60));
    const QStringList files = m_server->printedFiles();
    return files.size() == 1 ? files.first()
                             : QStringLiteral("(%1 files printed)\n%2").arg(files.size()).arg(m_server->logTail());
}

// Before anything is printed, the preview lays the report out on the default queue's paper.
void TestCupsPrint::previewShowsTheQueuesPaper()
{
    Report r;
    r.withPreview([](ReportPreviewDialog *preview) {
        const QPageLayout layout = preview->pages().pageLayout();
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        QCOMPARE(layout.margins(QPageLayout::Inch), QMarginsF(0.5, 0.5, 0.5, 0.5));
    });
    QVERIFY(r.boxes.boxes.isEmpty());
}

void TestCupsPrint::printsThroughTheQueue()
{
    Report r;
    int previewPages = 0;
    QStringList previewText;
    PrintDialogAnswer answer;
    r.withPreview([&](ReportPreviewDialog *preview) {
        preview->showLastPage();
        previewPages = preview->pageCount();
        const QString saved = m_dir.filePath(QStringLiteral("preview.pdf"));
        r.printer->saveAsPdf(saved);
        previewText = pdfText(saved);
        print(preview);
    });
    QVERIFY(answer.shown);
    QCOMPARE(answer.printerName, Queue);
    QVERIFY2(r.boxes.boxes.isEmpty(), qPrintable(r.boxes.messages().join(u'\n')));

    const QString file = printedFile(Queue);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    QVERIFY(previewPages >= 3);
    // Every page, on A4 (595 by 842 points), with ink on it.
    QTemporaryDir images;
    const QList<QImage> pages = pdfImages(file, images.path());
    QCOMPARE(pages.size(), previewPages);
    for (const QImage &page : pages) {
        QCOMPARE(page.size(), QSize(595, 842));
        QVERIFY(hasInk(page));
    }
    // The pages carry what the preview showed: the grand total on the first, the long name
    // whole, every row in its place.
    const QStringList text = pdfText(file);
    QCOMPARE(text.size(), previewPages);
    QVERIFY2(text[0].contains(r.total), qPrintable(r.total + u'\n' + text[0]));
    QVERIFY2(text.join(u' ').contains(LongName), qPrintable(text.join(u'\n')));
    // The same words on each page as the preview's (a row wrapped over two lines may be read
    // out in another order once the spooler has turned the PDF into PostScript and back).
    QCOMPARE(text.size(), previewText.size());
    for (qsizetype page = 0; page < text.size(); ++page)
        QVERIFY2(words(text[page]) == words(previewText[page]), qPrintable(text[page] + u'\n' + previewText[page]));
}

// Letter chosen in the print dialog: the preview is laid out on it before the report is
// printed, and the pages come out on it.
void TestCupsPrint::paperChosenInThePrintDialog()
{
    Report r;
    QPageSize shownAfter;
    int previewPages = 0;
    PrintDialogAnswer answer([](QDialog *dialog) { choosePageSize(dialog, QPageSize::Letter); });
    r.withPreview([&](ReportPreviewDialog *preview) {
        QCOMPARE(preview->pages().pageLayout().pageSize().id(), QPageSize::A4);
        print(preview);
        shownAfter = preview->pages().pageLayout().pageSize();
        QCOMPARE(preview->findChild<PageZoomView *>(QStringLiteral("previewPage"))->paperSize(), QSizeF(612, 792));
        preview->showLastPage();
        previewPages = preview->pageCount();
    });
    QVERIFY(answer.shown);
    QCOMPARE(shownAfter.id(), QPageSize::Letter);
    const QString file = printedFile(Queue);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    QTemporaryDir images;
    const QList<QImage> pages = pdfImages(file, images.path());
    QCOMPARE(pages.size(), previewPages);
    for (const QImage &page : pages)
        QCOMPARE(page.size(), QSize(612, 792));
}

void TestCupsPrint::dialogChoices_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("from"); // the pages chosen, 0 for all
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("paper"); // the chosen printer's
    QTest::addColumn<QString>("sides"); // the two-sided choice's button, or none
    QTest::addColumn<QString>("sidesOption"); // as the job has it
    QTest::newRow("two copies") << Queue << 2 << 0 << 0 << "A4" << "" << "one-sided";
    QTest::newRow("pages 2 to 3") << Queue << 1 << 2 << 3 << "A4" << "" << "one-sided";
    QTest::newRow("pages 2 to 3, three copies") << Queue << 3 << 2 << 3 << "A4" << "" << "one-sided";
    QTest::newRow("another printer, on Letter") << LetterQueue << 1 << 0 << 0 << "Letter" << "" << "one-sided";
    QTest::newRow("another printer, page 1") << LetterQueue << 1 << 1 << 1 << "Letter" << "" << "one-sided";
    QTest::newRow("two-sided, long edge") << TwoSidedQueue << 1 << 0 << 0 << "A4" << "duplexLong" << "two-sided-long-edge";
    QTest::newRow("two-sided, short edge, two copies") << TwoSidedQueue << 2 << 0 << 0 << "A4" << "duplexShort" << "two-sided-short-edge";
}

// What is chosen in the print dialog is what comes out: the printer and its paper (the
// preview laid out on it before the report is sent), the copies and the pages.
void TestCupsPrint::dialogChoices()
{
    QFETCH(QString, printer);
    QFETCH(int, copies);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, paper);
    QFETCH(QString, sides);
    QFETCH(QString, sidesOption);
    const QSizeF paperPoints = paper == QLatin1String("A4") ? QSizeF(595, 842) : QSizeF(612, 792);
    Report r;
    QStringList previewText;
    QPageLayout shownAfter;
    QSizeF viewPaper;
    PrintDialogAnswer answer([&](QDialog *dialog) {
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        printers->setCurrentIndex(printers->findText(printer));
        QCOMPARE(printers->currentText(), printer);
        dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(copies);
        if (!sides.isEmpty()) {
            auto *button = dialog->findChild<QRadioButton *>(sides);
            QVERIFY(button->isEnabled());
            button->click();
        }
        if (from > 0) {
            dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->click();
            dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(to);
            dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(from);
        }
    });
    r.withPreview([&](ReportPreviewDialog *preview) {
        print(preview);
        shownAfter = preview->pages().pageLayout();
        viewPaper = preview->findChild<PageZoomView *>(QStringLiteral("previewPage"))->paperSize();
        // The pages as the preview now lays them out.
        const QString saved = m_dir.filePath(QStringLiteral("preview.pdf"));
        r.printer->saveAsPdf(saved);
        previewText = pdfText(saved);
    });
    QVERIFY(answer.shown);
    QVERIFY2(r.boxes.boxes.isEmpty(), qPrintable(r.boxes.messages().join(u'\n')));
    QCOMPARE(shownAfter.fullRectPoints().size(), paperPoints.toSize());
    QCOMPARE(viewPaper, paperPoints);
    QVERIFY(previewText.size() >= 3);

    const QString file = printedFile(printer);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    const QStringList chosen = from > 0 ? previewText.mid(from - 1, to - from + 1) : previewText;
    QStringList expected;
    for (int copy = 0; copy < copies; ++copy)
        expected << chosen;
    const QStringList text = pdfText(file);
    QCOMPARE(text.size(), expected.size());
    for (qsizetype page = 0; page < text.size(); ++page)
        QVERIFY2(words(text[page]) == words(expected[page]), qPrintable(text[page] + u'\n' + expected[page]));
    QTemporaryDir images;
    for (const QImage &page : pdfImages(file, images.path()))
        QCOMPARE(QSizeF(page.size()), paperPoints);
    // The job as the print server took it.
    const QStringList jobs = m_server->completedJobs(printer);
    QVERIFY(!jobs.isEmpty());
    const auto byId = [](const QString &job) { return job.section(u'-', -1).toInt(); };
    const QMap<QString, QString> job = m_server->jobAttributes(
        *std::max_element(jobs.begin(), jobs.end(), [&](const QString &a, const QString &b) { return byId(a) < byId(b); }));
    QCOMPARE(job.value(QStringLiteral("media")), paper);
    QCOMPARE(job.value(QStringLiteral("sides")), sidesOption);
    QCOMPARE(job.value(QStringLiteral("copies"), QStringLiteral("1")), QString::number(copies));
    // The job holds the pages chosen, and only them: a range for the server to apply on top
    // would pick among them again.
    QCOMPARE(job.value(QStringLiteral("page-ranges")), QString());
}

// Cancel in the progress dialog while the pages are painted: the print server never sees
// the job, nothing comes out, and the preview prints the whole report afterwards.
void TestCupsPrint::cancelledWhilePainting()
{
    Report r(largeClinic());
    qint64 painted = 0;
    qint64 total = 0;
    int previewPages = 0;
    const QStringList before = m_server->completedJobs(Queue);
    r.withPreview([&](ReportPreviewDialog *preview) {
        {
            CancelWhilePainting cancel;
            PrintDialogAnswer answer;
            print(preview);
            QVERIFY(answer.shown);
            painted = cancel.painted;
            total = cancel.total;
        }
        QVERIFY(preview->isVisible());
        QVERIFY2(r.boxes.boxes.isEmpty(), qPrintable(r.boxes.messages().join(u'\n')));
        // Whatever the spooler was sent would be through it by now.
        QVERIFY(m_server->waitUntilIdle(Queue, JobTime));
        QCOMPARE(m_server->completedJobs(Queue), before);
        QCOMPARE(m_server->printedFiles(), QStringList());

        PrintDialogAnswer answer;
        print(preview);
        QVERIFY(answer.shown);
        preview->showLastPage();
        previewPages = preview->pageCount();
    });
    QVERIFY2(painted >= 3 && painted < total, qPrintable(QStringLiteral("cancelled at %1 of %2 pages").arg(painted).arg(total)));
    QVERIFY(total > 100);
    const QString file = printedFile(Queue);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    QCOMPARE(pdfText(file).size(), previewPages);
    QCOMPARE(m_server->completedJobs(Queue).size(), before.size() + 1);
}

void TestCupsPrint::cancelledWhileSent()
{
    Report r;
    const QStringList before = m_server->completedJobs(Queue);
    const auto goOn = qScopeGuard([this] { m_server->hold(false); });
    QString cancelledAt;
    r.withPreview([&](ReportPreviewDialog *preview) {
        // The server is held still from the start of the job, so that the printout, painted
        // whole, is still on its way to it when Cancel is pressed.
        JobProgress::setMinimumDuration(0);
        JobProgress::setShownHook([&](JobProgress &job) {
            m_server->hold(true);
            QProgressDialog *dialog = job.dialog();
            auto *watch = new QTimer(dialog);
            QObject::connect(watch, &QTimer::timeout, dialog, [&job, dialog, watch, &cancelledAt] {
                const QString text = dialog->findChild<QLabel *>(QStringLiteral("jobProgressText"))->text();
                static const QRegularExpression everyPage(QStringLiteral("\\b(\\S+) of \\1 pages"));
                if (!text.contains(everyPage) || job.control().done() != job.control().total())
                    return;
                watch->stop();
                cancelledAt = text;
                dialog->findChild<QPushButton *>(QStringLiteral("jobCancel"))->click();
            });
            watch->start(0);
        });
        const auto unhook = qScopeGuard([] {
            JobProgress::setShownHook({});
            JobProgress::setMinimumDuration(500);
        });
        PrintDialogAnswer answer;
        print(preview);
        QVERIFY(answer.shown);
        QVERIFY(preview->isVisible());
    });
    QVERIFY2(!cancelledAt.isEmpty(), "the job was not cancelled with every page painted");
    QVERIFY2(r.boxes.boxes.isEmpty(), qPrintable(r.boxes.messages().join(u'\n')));
    // Let go, the server takes the job that was on its way, which is cancelled before it prints.
    m_server->hold(false);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(JobTime));
    QVERIFY(m_server->waitUntilIdle(Queue, JobTime));
    QStringList made = m_server->completedJobs(Queue);
    made.removeIf([&before](const QString &job) { return before.contains(job); });
    QCOMPARE(made.size(), 1);
    QCOMPARE(m_server->jobState(made.first()), QStringLiteral("canceled"));
    QCOMPARE(m_server->printedFiles(), QStringList());
}

void TestCupsPrint::queueThatCannotPrint_data()
{
    QTest::addColumn<QString>("breakWith");
    QTest::addColumn<bool>("inDialog"); // broken while the print dialog is open, else before Print
    QTest::addColumn<QString>("repairWith");
    QTest::addColumn<bool>("waits"); // the job is kept in the queue until it is repaired
    QTest::addColumn<QString>("message");
    const QString gone = QStringLiteral("The report was not printed: the printer \"ClinicPDF\" cannot be reached: its print server does not answer (");
    QTest::newRow("stopped") << "cupsdisable -r Toner_change" << false << "cupsenable" << true
                             << "The printer \"ClinicPDF\" is stopped: Toner change. The report waits in its queue and is printed when the printer is started again.";
    QTest::newRow("stopped, no reason given") << "cupsdisable" << true << "cupsenable" << true
                                              << "The printer \"ClinicPDF\" is stopped: Paused. The report waits in its queue and is printed when the printer is started again.";
    QTest::newRow("rejecting jobs") << "cupsreject -r Out_of_paper" << false << "cupsaccept" << false
                                    << "The report was not printed: the printer \"ClinicPDF\" does not accept jobs: Out of paper.";
    QTest::newRow("rejecting jobs from the open dialog") << "cupsreject" << true << "cupsaccept" << false
                                                         << "The report was not printed: the printer \"ClinicPDF\" does not accept jobs: Rejecting Jobs.";
    QTest::newRow("print server gone") << "stop" << false << "start" << false << gone;
    QTest::newRow("print server gone while the dialog is open") << "stop" << true << "start" << false << gone;
}

// A clear message, the preview still open, and nothing lost: the report prints once the
// queue is repaired.
void TestCupsPrint::queueThatCannotPrint()
{
    QFETCH(QString, breakWith);
    QFETCH(bool, inDialog);
    QFETCH(QString, repairWith);
    QFETCH(bool, waits);
    QFETCH(QString, message);
    const auto act = [this](const QString &command) {
        QString error;
        if (command == QLatin1String("stop")) {
            m_server->stop();
        } else if (command == QLatin1String("start")) {
            QVERIFY2(m_server->start(&error), qPrintable(error));
        } else {
            QStringList arguments = command.split(u' ');
            const QString tool = arguments.takeFirst();
            arguments.replaceInStrings(QStringLiteral("_"), QStringLiteral(" "));
            QVERIFY2(!m_server->tool(tool, arguments << Queue, &error).isNull(), qPrintable(error));
        }
    };
    Report r;
    r.withPreview([&](ReportPreviewDialog *preview) {
        if (!inDialog)
            act(breakWith);
        {
            PrintDialogAnswer answer([&](QDialog *) {
                if (inDialog)
                    act(breakWith);
            });
            print(preview);
            QCOMPARE(answer.shown, inDialog || breakWith != QLatin1String("stop"));
        }
        QCOMPARE(r.boxes.boxes.size(), 1);
        QVERIFY2(r.boxes.boxes[0].text.startsWith(message), qPrintable(r.boxes.boxes[0].text));
        QCOMPARE(r.boxes.boxes[0].kind, waits ? MessageKind::Message : MessageKind::Error);
        QVERIFY(preview->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), preview);
        if (waits)
            QCOMPARE(m_server->pendingJobs(Queue).size(), 1);
        act(repairWith);
        if (!waits) {
            QVERIFY(m_server->pendingJobs(Queue).isEmpty());
            PrintDialogAnswer answer;
            print(preview);
            QVERIFY(answer.shown);
            QCOMPARE(r.boxes.boxes.size(), 1);
        }
    });
    const QString file = printedFile(Queue);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    QVERIFY(pdfText(file).value(0).contains(r.total));
}

QVCALC_TEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
