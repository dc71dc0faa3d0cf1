// The benchmarks of the Document Calculator. Every figure sets an operation of the program
// against a reference measured in the same run, and is printed as the ratio of the two with
// its target.
//
// Times are processor time: the benchmark thread's own, or for a whole process the user
// and system time it used, so that the other work of a shared machine does not count. Each
// is the best of several repetitions, and the repetitions of all benchmarks run in random
// order, so that a slow spell hits both sides of a ratio alike. Google Benchmark prints the
// wall-clock times beside them.
//
//   qvcalc_bench [Google Benchmark flags]    runs every benchmark and prints the figures
//
// The program also runs itself as a child process in these modes:
//   --startup-form              builds the main window on Documents.xml beside the program,
//                               shows the first patient type, paints and exits
//   --startup-empty             shows one empty widget, paints and exits
//   --peak-memory FILE [--report]  shows the main window on FILE (and finishes: the summary
//                               report), then prints its peak resident memory in kB
#include "Application.h"
#include "CatalogueGenerator.h"
#include "GridModel.h"
#include "GridView.h"
#include "Catalogue.h"
#include "Main.h"
#include "ReportPrinter.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

// The main window on a catalogue of the benchmark's choosing.
class BenchForm : public TForm1
{
public:
    using TForm1::TForm1;

    template<typename T>
    T *child(const char *name) const
    {
        T *w = findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no child named %s", name);
        return w;
    }
    GridModel *reportModel() const { return child<GridTreeView>("cxGrid4")->gridModel(); }
    GridReportLink *reportLink() const { return child<GridReportLink>("Link1"); }
    bool onReport() const { return child<QTabWidget>("vekPageControl1")->currentWidget() == child<QWidget>("TabSheet2"); }
    void click(const char *button) { child<QAbstractButton>(button)->click(); }

    // Next through every patient type, and Finish: the report built on its page.
    void finish()
    {
        for (int i = 0; i <= child<GridTableView>("tvPatientTypes")->recordCount() && !onReport(); ++i)
            click("btnNext");
    }
};

// A message or error box would wait for a click that never comes: end the run instead.
void failOnMessageBoxes()
{
    setMessageObserver([](MessageKind kind, const QString &text) -> bool {
        std::fprintf(stderr, "qvcalc_bench: unexpected %s box: %s\n", kind == MessageKind::Error ? "error" : "message",
                     qPrintable(text));
        std::fflush(stderr);
        std::_Exit(3);
    });
}

class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Handles what the last step left pending: delayed layouts, then the repaint they ask for.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Shows the window and returns once it has been painted.
void showPainted(QWidget &window)
{
    PaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    const QDeadlineTimer deadline(10000);
    while (!watch.painted && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    window.removeEventFilter(&watch);
    if (!watch.painted)
        qFatal("the window was not painted");
    settle();
}

// ---- Child modes -------------------------------------------------------------------

int startupForm(int argc, char **argv)
{
    Application app(argc, argv);
    failOnMessageBoxes();
    TForm1 form;
    Application::setMainWindow(&form);
    showPainted(form);
    return form.patientTypeIndex() == 0 ? 0 : 4;
}

int startupEmpty(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget widget;
    showPainted(widget);
    return 0;
}

qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

int peakMemory(int argc, char **argv, const QString &catalogue, bool report)
{
    Application app(argc, argv);
    failOnMessageBoxes();
    BenchForm form(catalogue);
    Application::setMainWindow(&form);
    showPainted(form); // the first show loads the catalogue
    if (report)
        form.finish();
    settle();
    std::printf("%lld\n", static_cast<long long>(peakResidentKb()));
    return 0;
}

// ---- Parent side ---------------------------------------------------------------------

std::string g_self; // this program's path, for its child modes

// Runs this program with the arguments and waits for it. Returns its exit status, or -1
// when it did not exit normally; its standard output goes to out when given, and the
// processor time it used (user and system, all its threads) to cpuSeconds.
int runChild(const std::vector<std::string> &args, std::string *out = nullptr, double *cpuSeconds = nullptr)
{
    std::vector<char *> argv;
    argv.push_back(g_self.data());
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out) {
        if (pipe(pipeFds) != 0)
            return -1;
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (out) {
        close(pipeFds[1]);
        char buffer[4096];
        ssize_t n;
        while (spawned == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            out->append(buffer, size_t(n));
        close(pipeFds[0]);
    }
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return -1;
    if (cpuSeconds) {
        auto secs = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        *cpuSeconds = secs(usage.ru_utime) + secs(usage.ru_stime);
    }
    return WEXITSTATUS(status);
}

QString g_emptyCatalogue;
QString g_bigCatalogue;   // 2,000 patient types, 100 documents per section
QByteArray g_bigBytes;
std::map<int, QString> g_pageCatalogues; // documents per type -> two types of that size
std::map<int, QString> g_reportCatalogues; // rows of the expanded report -> catalogue
QString g_pdfFile;

void writeCatalogue(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A whole process, timed by the processor time it used; its wall-clock time is shown beside.
void startup(benchmark::State &state, const char *mode)
{
    double wall = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        double cpu = 0;
        const int rc = runChild({mode}, nullptr, &cpu);
        wall += double(clock.nsecsElapsed()) / 1e9;
        if (rc != 0) {
            state.SkipWithError(rc < 0 ? "the child process crashed" : "the child process failed");
            break;
        }
        state.SetIterationTime(cpu);
    }
    state.counters["wall_ms"] = benchmark::Counter(wall * 1e3, benchmark::Counter::kAvgIterations);
}

// Gives the memory freed so far back to the system, so that the next step pays for fresh
// pages as the one load of a new process does, rather than reusing what a previous
// repetition left warm.
void coldHeap()
{
    malloc_trim(0);
}

void load(benchmark::State &state)
{
    int types = 0;
    for (auto _ : state) {
        auto catalogue = std::make_unique<Catalogue>();
        catalogue->loadFromFile(g_bigCatalogue);
        state.PauseTiming();
        types = catalogue->patientTypeCount();
        catalogue.reset();
        coldHeap();
        state.ResumeTiming();
    }
    if (types != 2000)
        state.SkipWithError("the catalogue did not load");
    state.SetBytesProcessed(state.iterations() * g_bigBytes.size());
}

void pugixmlParse(benchmark::State &state)
{
    for (auto _ : state) {
        auto doc = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result result = doc->load_buffer(g_bigBytes.constData(), size_t(g_bigBytes.size()));
        state.PauseTiming();
        if (!result)
            state.SkipWithError(result.description());
        doc.reset();
        coldHeap();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * g_bigBytes.size());
}

// Switches the page between two patient types of the same size, painting each.
void pageFill(benchmark::State &state, int documents)
{
    BenchForm form(g_pageCatalogues.at(documents));
    showPainted(form);
    GridTableView *grid = form.child<GridTableView>("tvOneTimeDocuments");
    int next = 1;
    for (auto _ : state) {
        form.click(next ? "btnNext" : "btnPrev");
        settle();
        next = 1 - next;
    }
    if (grid->recordCount() != documents)
        state.SkipWithError("the page does not show the documents");
    state.SetItemsProcessed(state.iterations() * documents);
}

// A page showing the patient type of 100,000 documents.
struct BigPage
{
    BenchForm form{g_pageCatalogues.at(100000)};
    QLineEdit *newPatients = nullptr;
    GridModel *model = nullptr;
    BigPage()
    {
        showPainted(form);
        newPatients = form.child<QLineEdit>("edtNewPatients");
        model = form.child<GridTableView>("tvOneTimeDocuments")->gridModel();
    }
};

void keystroke(benchmark::State &state)
{
    BigPage page;
    if (page.newPatients->isHidden() || page.model->rowCount() != 100000) {
        state.SkipWithError("the page does not show the new-patient count of 100,000 documents");
        return;
    }
    int n = 0;
    const qint64 before = page.form.monthlyTotal();
    for (auto _ : state) {
        page.newPatients->setText(QString::number(1000 + (++n & 1)));
        settle();
    }
    if (page.form.monthlyTotal() == before && n > 0)
        state.SkipWithError("the count change did not reach the total");
}

void readCountCells(benchmark::State &state)
{
    BigPage page;
    const int rows = page.model->rowCount();
    qint64 sum = 0;
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r)
            sum += page.model->data(page.model->index(r, 1), Qt::EditRole).toLongLong();
        benchmark::DoNotOptimize(sum);
    }
}

void report(benchmark::State &state)
{
    BenchForm form(g_bigCatalogue);
    showPainted(form);
    form.finish();
    settle();
    GridModel *model = form.reportModel();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every build starts from an empty report and fresh memory, as the first Finish of
        // a session does.
        form.click("btnReportGridBack");
        model->records().setRecordCount(0);
        settle();
        coldHeap();
        state.ResumeTiming();

        form.click("btnNext"); // Finish
        settle();

        state.PauseTiming();
        rows = model->rowCount();
        state.ResumeTiming();
    }
    if (rows != 2001)
        state.SkipWithError("the report does not hold the patient types");
}

// The report opened with Show Details, taken from the grid and written to a PDF file.
void printout(benchmark::State &state, int rows)
{
    BenchForm form(g_reportCatalogues.at(rows));
    showPainted(form);
    form.finish();
    form.child<QAbstractButton>("btnExpand")->click();
    settle();
    std::size_t printed = 0;
    for (auto _ : state) {
        const ReportSnapshot snapshot = form.reportLink()->build();
        writeReportPdf(g_pdfFile, form.reportLink()->pageLayout, snapshot);
        printed = snapshot.rows.size();
    }
    if (printed != std::size_t(rows) || QFileInfo(g_pdfFile).size() == 0)
        state.SkipWithError("the printout does not hold every row of the report");
    state.SetItemsProcessed(state.iterations() * rows);
}


// ---- Figures ---------------------------------------------------------------------------

double minimum(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// Keeps the best time of every benchmark, in seconds, while the console shows the runs.
class Collector : public benchmark::ConsoleReporter
{
public:
    // The least processor time of one iteration over the repetitions: the benchmark
    // thread's own, or for whole processes the time measured by hand.
    std::map<std::string, double> best;
    std::map<std::string, std::string> errors;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const std::string &name = run.run_name.function_name;
            if (run.error_occurred) {
                errors[name] = run.error_message;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
                const bool manual = run.run_name.time_type.find("manual_time") != std::string::npos;
                const double t = manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
                best[name] = t / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Figure
{
    std::string what;
    std::string against;
    std::optional<double> ratio;
    double target;
    bool strictlyBelow = false; // "under" rather than "at most"
    std::string detail;
    std::string error;
};

std::string seconds(double s)
{
    char buf[32];
    if (s >= 1)
        std::snprintf(buf, sizeof buf, "%.2f s", s);
    else if (s >= 1e-3)
        std::snprintf(buf, sizeof buf, "%.2f ms", s * 1e3);
    else
        std::snprintf(buf, sizeof buf, "%.1f us", s * 1e6);
    return buf;
}

Figure timeRatio(const Collector &c, std::string what, std::string against, const std::string &num,
                 const std::string &den, double target)
{
    Figure f{std::move(what), std::move(against), std::nullopt, target};
    for (const std::string &name : {num, den}) {
        if (auto e = c.errors.find(name); e != c.errors.end())
            f.error = name + ": " + e->second;
    }
    const auto n = c.best.find(num), d = c.best.find(den);
    if (f.error.empty() && n != c.best.end() && d != c.best.end() && d->second > 0) {
        f.ratio = n->second / d->second;
        f.detail = seconds(n->second) + " / " + seconds(d->second);
    } else if (f.error.empty()) {
        f.error = "not measured in this run";
    }
    return f;
}

// Peak resident memory, in kB, of the child mode on a catalogue: the least of three runs.
std::optional<qint64> peakMemoryKb(const QString &catalogue, bool report)
{
    std::optional<qint64> best;
    for (int i = 0; i < 3; ++i) {
        std::string out;
        std::vector<std::string> args{"--peak-memory", catalogue.toStdString()};
        if (report)
            args.push_back("--report");
        if (runChild(args, &out) != 0)
            return std::nullopt;
        const qint64 kb = QByteArray::fromStdString(out).trimmed().toLongLong();
        if (kb <= 0)
            return std::nullopt;
        best = best ? std::min(*best, kb) : kb;
    }
    return best;
}

Figure memoryFigure(std::string what, bool report)
{
    Figure f{std::move(what), "the file's size", std::nullopt, 8.0, true};
    const std::optional<qint64> empty = peakMemoryKb(g_emptyCatalogue, report);
    const std::optional<qint64> full = peakMemoryKb(g_bigCatalogue, report);
    if (!empty || !full) {
        f.error = "the child process failed";
        return f;
    }
    const double extra = double(*full - *empty) * 1024.0;
    f.ratio = extra / double(g_bigBytes.size());
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.1f MB over %.1f MB empty; file %.1f MB", extra / 1e6, double(*empty) * 1024 / 1e6,
                  double(g_bigBytes.size()) / 1e6);
    f.detail = buf;
    return f;
}

void printFigures(const std::vector<Figure> &figures)
{
    std::printf("\n%-52s %8s  %-8s %-8s  %s\n", "Figure (measured / reference)", "ratio", "target", "result", "times");
    for (const Figure &f : figures) {
        const std::string title = f.what + " / " + f.against;
        char target[16];
        std::snprintf(target, sizeof target, "%s %g", f.strictlyBelow ? "<" : "<=", f.target);
        if (!f.ratio) {
            std::printf("%-52s %8s  %-8s %-8s  %s\n", title.c_str(), "-", target, "ERROR", f.error.c_str());
            continue;
        }
        const bool met = f.strictlyBelow ? *f.ratio < f.target : *f.ratio <= f.target;
        std::printf("%-52s %8.2f  %-8s %-8s  %s\n", title.c_str(), *f.ratio, target, met ? "OK" : "NOT MET",
                    f.detail.c_str());
    }
    std::fflush(stdout);
}

int runBenchmarks(int argc, char **argv)
{
    // Interleaved repetitions by default; flags on the command line come later and win.
    std::vector<char *> args{argv[0]};
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int benchArgc = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data()))
        return 2;

    Application app(benchArgc, args.data());
    failOnMessageBoxes();
    g_self = QCoreApplication::applicationFilePath().toStdString();

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    g_emptyCatalogue = dir.filePath(QStringLiteral("empty.xml"));
    writeCatalogue(g_emptyCatalogue, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PatientTypes/>\n");
    g_bigCatalogue = dir.filePath(QStringLiteral("big.xml"));
    g_bigBytes = generateCatalogue({2000, 100, 3, 1});
    writeCatalogue(g_bigCatalogue, g_bigBytes);
    for (int documents : {1000, 10000, 100000}) {
        const QString path = dir.filePath(QStringLiteral("page-%1.xml").arg(documents));
        writeCatalogue(path, generateCatalogue({2, documents, 0, 7}));
        g_pageCatalogues[documents] = path;
    }
    // The expanded report holds the total row, then per type its row, one title and 98
    // documents: 10,001 and 100,001 rows.
    for (int types : {100, 1000}) {
        const int rows = 1 + types * 100;
        const QString path = dir.filePath(QStringLiteral("report-%1.xml").arg(rows));
        writeCatalogue(path, generateCatalogue({types, 98, 0, 11}));
        g_reportCatalogues[rows] = path;
    }
    g_pdfFile = dir.filePath(QStringLiteral("report.pdf"));

    auto timed = [](benchmark::internal::Benchmark *b, int repetitions) {
        b->Unit(benchmark::kMillisecond)
            ->Repetitions(repetitions)
            ->DisplayAggregatesOnly(true)
            ->ComputeStatistics("min", minimum);
    };
    timed(benchmark::RegisterBenchmark("startup/main_window", startup, "--startup-form")->UseManualTime(), 10);
    timed(benchmark::RegisterBenchmark("startup/empty_widget", startup, "--startup-empty")->UseManualTime(), 10);
    timed(benchmark::RegisterBenchmark("load/LoadPatientTypes", load), 5);
    timed(benchmark::RegisterBenchmark("load/pugixml_parse", pugixmlParse), 5);
    for (int documents : {1000, 10000, 100000}) {
        const std::string name = "page_fill/" + std::to_string(documents);
        timed(benchmark::RegisterBenchmark(name.c_str(), pageFill, documents), 5);
    }
    timed(benchmark::RegisterBenchmark("keystroke/new_patients", keystroke), 5);
    timed(benchmark::RegisterBenchmark("keystroke/read_count_cells", readCountCells), 5);
    timed(benchmark::RegisterBenchmark("report/BuildSummaryReport", report), 5);
    for (int rows : {10001, 100001}) {
        const std::string name = "printout/" + std::to_string(rows);
        timed(benchmark::RegisterBenchmark(name.c_str(), printout, rows), 5);
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::vector<Figure> figures;
    figures.push_back(timeRatio(collector, "Start-up: main window", "empty widget", "startup/main_window",
                                "startup/empty_widget", 1.5));
    figures.push_back(timeRatio(collector, "Catalogue load 2,000 x 100", "pugixml parse", "load/LoadPatientTypes",
                                "load/pugixml_parse", 2.0));
    figures.push_back(timeRatio(collector, "Page fill 100,000 documents", "10,000", "page_fill/100000",
                                "page_fill/10000", 12.0));
    figures.push_back(timeRatio(collector, "Keystroke on 100,000 documents", "reading the cells",
                                "keystroke/new_patients", "keystroke/read_count_cells", 3.0));
    figures.push_back(timeRatio(collector, "Report 2,000 x 100", "catalogue load", "report/BuildSummaryReport",
                                "load/LoadPatientTypes", 2.0));
    figures.push_back(timeRatio(collector, "Printout 100,000 rows to PDF", "10,000 rows", "printout/100001",
                                "printout/10001", 12.0));
    std::printf("\nPeak memory: running the child processes...\n");
    std::fflush(stdout);
    figures.push_back(memoryFigure("Memory: loaded", false));
    figures.push_back(memoryFigure("Memory: loaded and reported", true));
    printFigures(figures);
    return 0;
}

QtMessageHandler g_qtMessages = nullptr;

// Drops two notes that every headless Qt process prints and that say nothing about the run.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message.startsWith(u"This plugin does not support propagateSizeHints")
            || message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_qtMessages)
        g_qtMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char **argv)
{
    g_qtMessages = qInstallMessageHandler(quietMessages);
    // The benchmarks drive the window headless unless a platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    if (argc >= 2 && std::strcmp(argv[1], "--startup-form") == 0)
        return startupForm(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--startup-empty") == 0)
        return startupEmpty(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--peak-memory") == 0)
        return peakMemory(argc, argv, QString::fromLocal8Bit(argv[2]), argc >= 4 && std::strcmp(argv[3], "--report") == 0);
    return runBenchmarks(argc, argv);
}
