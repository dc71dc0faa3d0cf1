// SPDX-License-Identifier: GPL-3.0-or-later
// A whole session on a large catalogue in a process whose address space is limited, as on a
// small or busy machine: it completes, or ends its actions with an "Out of memory" box and
// goes on, and the process exits cleanly. It never hangs, crashes or aborts.
//
// The test runs itself as the child: `tst_lowmemory --child CATALOGUE PDF` opens the
// window on the catalogue, walks the wizard to Finish, shows the details, opens the print
// preview and saves the report as PDF from it, then closes the window. It prints a line per
// step and per box on standard output. `tst_lowmemory --threads N` starts N threads that
// each allocate a little and prints how much the address space mapped grew meanwhile.
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "report/ComponentPrinter.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QTabWidget>
#include <QProcess>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define QVCALC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QVCALC_ASAN 1
#endif
#endif

namespace {

constexpr qint64 MB = 1024 * 1024;

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The address space mapped and the peak resident size, for the record of each step.
QByteArray memoryFigures()
{
    QByteArray out;
    for (const QByteArray &line : readFile(QStringLiteral("/proc/self/status")).split('\n'))
        if (line.startsWith("VmSize:") || line.startsWith("VmHWM:"))
            out += ' ' + line.simplified();
    return out;
}

void step(const char *name)
{
    say(QByteArray("step: ") + name + " (" + memoryFigures().trimmed() + ')');
}

// The address space the process maps, in bytes; -1 when unknown.
qint64 mappedBytes()
{
    for (const QByteArray &line : readFile(QStringLiteral("/proc/self/status")).split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Threads of small stacks that each hold a few small blocks, all at once, as the painting
// threads do; the growth of the address space mapped is printed as "grown: BYTES".
int threads(int count)
{
    const qint64 before = mappedBytes();
    QSemaphore allocated;
    QSemaphore release;
    QList<QThread *> started;
    for (int i = 0; i < count; ++i) {
        QThread *thread = QThread::create([&] {
            QList<void *> blocks;
            for (int b = 0; b < 64; ++b)
                blocks << std::malloc(1024);
            allocated.release();
            release.acquire();
            for (void *block : std::as_const(blocks))
                std::free(block);
        });
        thread->setStackSize(256 * 1024);
        thread->start();
        started << thread;
    }
    allocated.acquire(count);
    const qint64 during = mappedBytes();
    release.release(count);
    for (QThread *thread : std::as_const(started)) {
        thread->wait();
        delete thread;
    }
    say("grown: " + QByteArray::number(during - before));
    return 0;
}

// Patient types of many short documents each: 20 x 50,000 come to about 36 MB.
QByteArray manyDocuments(int types, int documents)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PatientTypes>\n";
    xml.reserve(qsizetype(types) * documents * 40);
    for (int t = 0; t < types; ++t) {
        xml += "<PatientType Name=\"Patient type " + QByteArray::number(t + 1) + "\" DocumentCount=\""
               + QByteArray::number(t * 37) + "\">\n<OneTimeDocuments PatientCount=\"" + QByteArray::number(t % 7 + 1)
               + "\" Period=\"Month\">\n";
        for (int d = 0; d < documents; ++d)
            xml += "<D Name=\"Document " + QByteArray::number(d) + "\" Pages=\"" + QByteArray::number(d % 12) + "\"/>\n";
        xml += "</OneTimeDocuments>\n</PatientType>\n";
    }
    return xml + "</PatientTypes>\n";
}

int session(const QString &catalogue, const QString &pdf)
{
    // Every box is answered at once and reported; a real box would wait for a click.
    setMessageObserver([](MessageKind kind, const QString &text) {
        say((kind == MessageKind::Error ? "error: " : "message: ") + text.toUtf8());
        return true;
    });
    TestForm form(catalogue);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    step("opened");

    // Next to the last patient type, then Finish once: a refused report leaves the window
    // on the wizard's page, and the session goes on to its end there.
    auto *tabs = form.child<QWidget>("TabSheet2");
    auto *next = form.child<QAbstractButton>("btnNext");
    const int types = form.child<GridTableView>("tvPatientTypes")->recordCount();
    if (types == 0) { // the catalogue was refused
        say("no catalogue");
        form.close();
        say("done");
        return 0;
    }
    for (int i = 1; i < types; ++i)
        next->click();
    next->click();
    QCoreApplication::processEvents();
    if (tabs->isHidden()) {
        say("no report");
        form.close();
        say("done");
        return 0;
    }
    step("finished");

    form.child<QAbstractButton>("btnExpand")->click();
    QCoreApplication::processEvents();
    step("details");

    auto *printer = form.child<ComponentPrinter>("dxComponentPrinter1");
    bool previewed = false;
    QTimer::singleShot(0, &form, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        previewed = true;
        if (!QTest::qWaitForWindowExposed(dialog))
            return;
        dialog->repaint(); // the first page, painted
        step("preview");
        printer->saveAsPdf(pdf); // the preview's Save as PDF
        if (QFileInfo(pdf).size() > 0)
            step("pdf");
        dialog->close();
    });
    form.child<QAbstractButton>("mxTPButton1")->click();
    if (!previewed)
        say("no preview");
    form.close();
    QCoreApplication::processEvents();
    say("done");
    return 0;
}

// The address space a process may still map is lowered to what it maps now and the room
// given, for as long as the limit lives.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(qint64 room)
    {
        getrlimit(RLIMIT_AS, &m_saved);
        const qint64 mapped = mappedBytes();
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(mapped + room);
        m_set = mapped > 0 && setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_saved); }
    bool isSet() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
};

const QByteArray SmallCatalogue = R"(<PatientTypes>
  <T Name="Respiratory Patients">
    <OneTimeDocuments PatientCount="10" Period="Month"><D Name="Intake" Pages="3"/><D Name="Consent" Pages="2"/></OneTimeDocuments>
  </T>
  <T Name="Day Surgery Patients">
    <OneTimeDocuments PatientCount="7" Period="Month"><D Name="Checklist" Pages="5"/></OneTimeDocuments>
  </T>
</PatientTypes>)";

} // namespace

class TestLowMemory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void jobsRefusedUpFront();
    void addressSpaceIndependentOfThreads();
    void sessionUnderAddressSpaceLimit_data();
    void sessionUnderAddressSpaceLimit();

private:
    QTemporaryDir m_dir;
    QString m_catalogue;
};

void TestLowMemory::initTestCase()
{
#ifdef QVCALC_ASAN
    QSKIP("The address sanitizer reserves terabytes of address space: no limit can be set under it");
#endif
    // 20 patient types of 50,000 documents each: about 36 MB.
    m_catalogue = m_dir.filePath(QStringLiteral("Documents.xml"));
    writeFile(m_catalogue, manyDocuments(20, 50000));
    QVERIFY(QFileInfo(m_catalogue).size() > 30 * MB);
}

void TestLowMemory::jobsRefusedUpFront()
{
    ShownWindow w(SmallCatalogue);
    auto *tabs = w.form.child<QTabWidget>("vekPageControl1");
    auto *report = w.form.child<QWidget>("TabSheet2");
    auto *grid = w.form.child<GridTreeView>("cxGrid4");
    auto *printer = w.form.child<ComponentPrinter>("dxComponentPrinter1");
    w.click("btnNext"); // to the last patient type
    QVERIFY(tabs->currentWidget() != report);

    // With less room than the program keeps for itself, each job is refused with a box that
    // names it, and what was there before stays.
    const auto refused = [&](const char *job, const std::function<void()> &step) {
        w.boxes.clear();
        {
            AddressSpaceLimit limit(16 * MB);
            QVERIFY(limit.isSet());
            step();
        }
        QCOMPARE(w.boxes.errorKinds(), QList<ErrorKind>{ErrorKind::OutOfMemory});
        const QString box = w.boxes.errors().value(0);
        QVERIFY2(box.startsWith(QStringLiteral("Out of memory. %1 needs about ").arg(QLatin1String(job))), qPrintable(box));
    };
    refused("Building the summary report", [&] { w.click("btnNext"); });
    QVERIFY(tabs->currentWidget() != report);
    w.click("btnNext"); // Finish, with room
    QVERIFY(tabs->currentWidget() == report);

    refused("Showing the details", [&] { w.click("btnExpand"); });
    QVERIFY(!grid->isRowOpen(grid->model()->index(1, 0)));
    QCOMPARE(w.form.child<QAbstractButton>("btnExpand")->text(), QStringLiteral("Show Details"));

    bool previewShown = false;
    QTimer::singleShot(0, &w.form, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            previewShown = true;
            dialog->close();
        }
    });
    refused("Opening the print preview", [&] { w.click("mxTPButton1"); });
    QVERIFY(!previewShown);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    refused("Printing the report", [&] { printer->saveAsPdf(pdf); });
    QVERIFY(!QFileInfo::exists(pdf));

    // With room, the same jobs go through.
    w.boxes.clear();
    {
        AddressSpaceLimit limit(512 * MB);
        QVERIFY(limit.isSet());
        w.click("btnExpand");
        printer->saveAsPdf(pdf);
    }
    QVERIFY(w.boxes.boxes.isEmpty());
    QVERIFY(grid->isRowOpen(grid->model()->index(1, 0)));
    QVERIFY(QFileInfo(pdf).size() > 0);
}

void TestLowMemory::addressSpaceIndependentOfThreads()
{
    // Each thread that allocates must not reserve address space of its own beyond its stack:
    // otherwise a machine with more processors, running more painting threads, has less room
    // under the same limit. One arena shared by the threads (64 MB) may be reserved on the way.
    constexpr int Threads = 12;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--threads"), QString::number(Threads)});
    QVERIFY(child.waitForFinished(60 * 1000));
    const QByteArray out = child.readAllStandardOutput().trimmed();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && out.startsWith("grown: "), out.constData());
    bool ok = false;
    const qint64 grown = out.mid(7).toLongLong(&ok);
    QVERIFY2(ok, out.constData());
    QVERIFY2(grown < 2 * 64 * MB, qPrintable(QStringLiteral("%1 threads grew the address space by %2 MB").arg(Threads).arg(grown / MB)));
}

void TestLowMemory::sessionUnderAddressSpaceLimit_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("mustComplete");
    // At 1 GiB every step fits; below it the steps that do not fit are refused with a box.
    QTest::newRow("1 GiB") << 1024 * MB << true;
    QTest::newRow("720 MiB") << 720 * MB << false;
    QTest::newRow("600 MiB") << 600 * MB << false;
    QTest::newRow("400 MiB") << 400 * MB << false;
    QTest::newRow("300 MiB") << 300 * MB << false;
}

void TestLowMemory::sessionUnderAddressSpaceLimit()
{
    QFETCH(qint64, limit);
    QFETCH(bool, mustComplete);
    const QString pdf = m_dir.filePath(QStringLiteral("report-%1.pdf").arg(limit / MB));

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setChildProcessModifier([limit] {
        const rlimit l{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_AS, &l);
    });
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), m_catalogue, pdf});
    QVERIFY(child.waitForStarted());
    const bool ended = child.waitForFinished(4 * 60 * 1000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(ended, qPrintable(QStringLiteral("the session hung:\n") + out));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QStringLiteral("the session did not exit cleanly (%1):\n").arg(child.exitCode()) + out));

    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(QStringLiteral("done")), qPrintable(out));
    QStringList boxes;
    for (const QString &line : lines)
        if (line.startsWith(u"error: ") || line.startsWith(u"message: "))
            boxes << line;
    // Every box says plainly that memory ran out.
    for (const QString &box : boxes)
        QVERIFY2(box.startsWith(u"error: Out of memory"), qPrintable(out));
    if (mustComplete) {
        QVERIFY2(boxes.isEmpty(), qPrintable(out));
        for (const char *step : {"opened", "finished", "details", "preview", "pdf"})
            QVERIFY2(out.contains(QStringLiteral("step: %1 (").arg(QLatin1String(step))), qPrintable(out));
        QVERIFY(QFileInfo(pdf).size() > 0);
    } else {
        // A refused step is told, not skipped in silence.
        QVERIFY2(out.contains(QStringLiteral("step: pdf (")) || !boxes.isEmpty(), qPrintable(out));
    }
}

int main(int argc, char **argv)
{
    useOffscreenScreen(QVCALC_TEST_DATA "/screens/desktop.json");
    Application app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return session(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--threads") == 0)
        return threads(std::atoi(argv[2]));
    TestLowMemory tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_lowmemory.moc"
