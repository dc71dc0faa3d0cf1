// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks of the Document Calculator: what users click, and what grows with the
// size of the catalogue or the position in it, each set against a reference.
//
// Every figure is measured in pairs: one run of the measured side and one of its reference,
// their order alternating from pair to pair, so that a slow spell of the shared machine
// falls on both sides alike. A figure is the median of the pairs' ratios with their range
// (min–max), beside the medians of the two sides. Times are processor time: this process's
// own, or for a whole process the user and system time it used. Memory is the peak resident
// size (VmHWM) of a child process. The start-up pairs keep to one processor: the processors
// of a shared or virtual machine may differ in speed (here, by a third, the slow one changing
// over time), and a pair of two short processes split across two of them would measure the
// processors. (Longer figures are left free to move: kept to one processor, a run of many
// seconds takes whatever speed that processor has then.)
//
//   qvcalc_bench [--quick] [--readme FILE] [FIGURE...]
//                         runs the figures (all, or those whose names start with one of
//                         the words given), prints the table, and writes it with the
//                         machine and date into FILE (bench/README.md)
//
// The program also runs itself as a child process for the memory figures:
//   --memory FILE STAGE   opens the window on FILE, goes as far as STAGE (loaded, details,
//                         pdf, preview), then prints its peak resident memory in kB
//   --walk FILE           opens the window on FILE and walks through it to the report
//   --details FILE        opens the window on FILE, walks to the report, and shows and hides
//                         its details, printing the times: a program to profile
//   --orderlist FILE [N]  opens the window on FILE, walks to the report, then N times goes
//                         back, finishes, opens the order list, shows its details and
//                         copies it, printing the times
//   --generate FILE TYPES DOCUMENTS RECURRING SEED   writes a generated catalogue
//   --open FILE [N]       opens the window on FILE N times (default 1): a program to profile
//   --preview FILE [N]    opens the window on FILE, walks to the report, shows its details
//                         and opens the print preview N times: a program to profile
#include "app/Application.h"
#include "core/Catalogue.h"
#include "core/ReportExport.h"
#include "CatalogueGenerator.h"
#include "widgets/GridModel.h"
#include "widgets/GridTableView.h"
#include "widgets/GridTreeView.h"
#include "app/Main.h"
#include "report/ComponentPrinter.h"
#include "report/GridReportLink.h"
#include "report/ReportPreviewDialog.h"
#include "report/ReportRender.h"
#include "report/SystemPrinter.h"
#include "widgets/JobProgress.h"
#include "painted.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <pugixml.hpp>

#include <malloc.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

// ---- Measuring -------------------------------------------------------------------------

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The processor time fn takes.
double timed(const std::function<void()> &fn)
{
    const double start = processSeconds();
    fn();
    return processSeconds() - start;
}

// Gives the memory freed so far back to the system, so that the next step pays for fresh
// pages as a new session does, rather than reusing what an earlier run left warm.
void coldHeap()
{
    malloc_trim(0);
}

// Handles what the last step left pending: delayed layouts, then the repaint they ask for.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Spread
{
    double median = 0, min = 0, max = 0;
};

Spread spread(const std::vector<double> &v)
{
    return {median(v), *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
}

// Runs n pairs of the two sides, alternating which goes first. Each side returns what it
// measured; the result holds both sides' values, pair by pair.
struct Pairs
{
    std::vector<double> a, b;
};

Pairs pairs(int n, const std::function<double()> &a, const std::function<double()> &b)
{
    Pairs p;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            p.a.push_back(a());
            p.b.push_back(b());
        } else {
            p.b.push_back(b());
            p.a.push_back(a());
        }
    }
    return p;
}

// ---- The table ---------------------------------------------------------------------------

enum class Unit { Seconds, Megabytes, PerItem };

std::string format(double v, Unit unit)
{
    char buf[48];
    switch (unit) {
    case Unit::Megabytes:
        std::snprintf(buf, sizeof buf, "%.1f MB", v / 1e6);
        break;
    case Unit::PerItem:
        std::snprintf(buf, sizeof buf, "%.2f us", v * 1e6);
        break;
    case Unit::Seconds:
        if (v >= 1)
            std::snprintf(buf, sizeof buf, "%.2f s", v);
        else if (v >= 1e-3)
            std::snprintf(buf, sizeof buf, "%.2f ms", v * 1e3);
        else
            std::snprintf(buf, sizeof buf, "%.1f us", v * 1e6);
        break;
    }
    return buf;
}

std::string format(const Spread &s, Unit unit)
{
    return format(s.median, unit) + " (" + format(s.min, unit) + "–" + format(s.max, unit) + ")";
}

struct Figure
{
    std::string what;
    std::string against;
    std::string measured;  // the measured side, median (min–max)
    std::string reference; // the reference side
    Spread ratio;
    double target = 0;
    bool strictlyBelow = false;
    std::string error;
    int runs = 0;

    // A figure is judged on its ratio as the table prints it, to two decimals: a ratio that
    // prints as 1.00 is at most 1. (Two sides that do the same work give a median a hair
    // above or below 1 from run to run.)
    bool met() const
    {
        const double shown = std::round(ratio.median * 100) / 100;
        return strictlyBelow ? shown < target : shown <= target;
    }
};

std::vector<Figure> g_figures;

void addFigure(std::string what, std::string against, const Pairs &p, Unit unit, double target, bool strictlyBelow = false)
{
    Figure f;
    f.what = std::move(what);
    f.against = std::move(against);
    f.measured = format(spread(p.a), unit);
    f.reference = format(spread(p.b), unit);
    std::vector<double> ratios;
    for (size_t i = 0; i < p.a.size(); ++i)
        ratios.push_back(p.b[i] > 0 ? p.a[i] / p.b[i] : 0);
    f.ratio = spread(ratios);
    f.target = target;
    f.strictlyBelow = strictlyBelow;
    f.runs = int(p.a.size());
    g_figures.push_back(f);
    std::printf("  %s: %.2f (%.2f–%.2f) %s; %s against %s\n", f.what.c_str(), f.ratio.median, f.ratio.min, f.ratio.max,
                target <= 0 ? "for information" : f.met() ? "met" : "NOT MET",
                f.measured.c_str(), f.reference.c_str());
    std::fflush(stdout);
}

void addError(std::string what, std::string against, std::string error)
{
    Figure f;
    f.what = std::move(what);
    f.against = std::move(against);
    f.error = std::move(error);
    std::printf("  %s: %s\n", f.what.c_str(), f.error.c_str());
    g_figures.push_back(f);
}

// The table of every figure measured, in Markdown.
std::string figureTable()
{
    std::string table = "| Figure | Against | Measured | Reference | Ratio, median (min–max) | Target | Result |\n"
                        "| --- | --- | --- | --- | --- | --- | --- |\n";
    const auto append = [&table](const char *format, auto... values) {
        char line[2048];
        std::snprintf(line, sizeof line, format, values...);
        table += line;
    };
    for (const Figure &f : g_figures) {
        char target[32];
        std::snprintf(target, sizeof target, "%s %g", f.strictlyBelow ? "under" : "at most", f.target);
        const bool informational = f.target <= 0;
        if (informational)
            std::snprintf(target, sizeof target, "none");
        if (!f.error.empty()) {
            append("| %s | %s | – | – | – | %s | not measured: %s |\n", f.what.c_str(), f.against.c_str(), target,
                   f.error.c_str());
            continue;
        }
        const bool met = f.met();
        append("| %s | %s | %s | %s | %.2f (%.2f–%.2f), %d pairs | %s | %s |\n", f.what.c_str(), f.against.c_str(),
               f.measured.c_str(), f.reference.c_str(), f.ratio.median, f.ratio.min, f.ratio.max, f.runs, target,
               informational ? "for information" : met ? "met" : "**not met**");
    }
    return table;
}

// The first line of /proc/cpuinfo that names the processor.
QString processorName()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : info.readAll().split('\n')) {
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
        }
    }
    return QStringLiteral("unknown processor");
}

// bench/README.md: how the figures are measured, and the table of this run with its machine
// and date. Written by the run, so that the figures there are always those of the last run.
void writeReadme(const QString &path, const std::string &table, const QDateTime &start, const QDateTime &end,
                 const double (&loadBefore)[3], const double (&loadAfter)[3], const std::vector<std::string> &wanted, bool quick)
{
    QString figures = QStringLiteral("every figure");
    if (!wanted.empty()) {
        QStringList names;
        for (const std::string &w : wanted)
            names << QString::fromStdString(w);
        figures = QStringLiteral("the figures `%1`").arg(names.join(QStringLiteral("`, `")));
    }
    QString text = QStringLiteral(R"(<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<!-- Written by qvcalc_bench --readme; a benchmark run replaces it. -->
# Benchmarks

Build Release in `build-bench/` and run every benchmark, headless, writing this file:

    sh scripts/setup.sh bench

`qvcalc_bench` drives the real window and the catalogue on catalogues that
`CatalogueGenerator` writes to a temporary folder (patient types of long, non-ASCII names,
some with recurring sections), and prints a table of figures. Each figure sets what users
click, or what grows with the catalogue or the position in it, against a reference: a
separate program that shows one empty `QWidget` for start-up (`startup_empty.cpp`, against
`startup_window.cpp`, which opens the window as the calculator does), a bare pugixml
`load_file` with a walk of every `Name` and `Pages` for the catalogue load, or the same step
on a smaller catalogue. Both sides run in pairs, their order alternating from pair to pair;
a figure is the median of the pairs' ratios with its range (min–max), beside the median
(min–max) of each side, and it is judged on that median as the table prints it, to two
decimals. Times are processor time (for whole processes, the user and system time of the
child); memory is the peak resident size (VmHWM) of a child process. The start-up pairs keep
to one processor.

`qvcalc_bench --quick` runs fewer pairs; names of figures run only those (see
`qvcalc_bench.cpp` for the list and the profiling modes).

## The last run

%1 to %2 UTC, %3 (%4), a %11 build, on %5 with %6 processors and %7 GiB of memory; load
average %8 at the start and %9 at the end; Qt %10.

)")
                       .arg(start.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm")), end.toUTC().toString(QStringLiteral("HH:mm")),
                            figures, quick ? QStringLiteral("--quick: one pair each") : QStringLiteral("full pairs"),
                            processorName(), QString::number(sysconf(_SC_NPROCESSORS_ONLN)),
                            QString::number(double(sysconf(_SC_PHYS_PAGES)) * double(sysconf(_SC_PAGESIZE)) / double(1LL << 30), 'f', 0),
                            QString::number(loadBefore[0], 'f', 2), QString::number(loadAfter[0], 'f', 2))
                       .arg(QString::fromLatin1(qVersion()), QStringLiteral(QVCALC_BUILD_TYPE));
    text += QString::fromStdString(table);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        qFatal("cannot write %s", qPrintable(path));
}

// ---- The window --------------------------------------------------------------------------

// A message or error box would wait for a click that never comes: end the run instead.
void failOnMessageBoxes()
{
    setMessageObserver([](MessageKind kind, const QString &text) -> bool {
        std::fprintf(stderr, "qvcalc_bench: unexpected %s box: %s\n", kind == MessageKind::Error ? "error" : "message",
                     qPrintable(text.left(300)));
        std::fflush(stderr);
        std::_Exit(3);
    });
}

class Window : public TForm1
{
public:
    using TForm1::TForm1;

    template<typename T = QWidget>
    T *child(const char *name) const
    {
        T *w = findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no child named %s", name);
        return w;
    }
    void click(const char *button) { child<QAbstractButton>(button)->click(); }
    bool onReport() const { return child<QTabWidget>("vekPageControl1")->currentWidget() == child("TabSheet2"); }
    int types() const { return child<GridTableView>("tvPatientTypes")->recordCount(); }
    GridModel *report() const { return child<GridTreeView>("cxGrid4")->gridModel(); }

    // Next through every type and Finish, as a user does.
    void walkToReport()
    {
        const int n = types();
        for (int i = 0; i <= n && !onReport(); ++i)
            click("btnNext");
        if (!onReport())
            qFatal("the wizard did not reach the report");
    }
    // Next up to the last type, without Finish.
    void walkToLast()
    {
        for (int i = patientTypeIndex(); i < types() - 1; ++i)
            click("btnNext");
    }
    // Opens the print preview and closes it once its first page is drawn, or once every
    // page is counted as well; returns the processor time from the click to that moment.
    enum class PreviewUntil { FirstPage, Counted };
    double openPreview(PreviewUntil until = PreviewUntil::FirstPage)
    {
        struct Watch : QObject
        {
            PreviewUntil until;
            ReportPreviewDialog *dialog = nullptr;
            double end = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint && dialog) // the page view's, the one object watched
                    QTimer::singleShot(0, this, &Watch::painted); // runs once the paint is done
                return false;
            }
            void painted()
            {
                if (!dialog)
                    return;
                if (until == PreviewUntil::Counted && !dialog->pages().counted()) {
                    QTimer::singleShot(0, this, &Watch::painted);
                    return;
                }
                end = processSeconds();
                dialog->removeEventFilter(this);
                std::exchange(dialog, nullptr)->close();
            }
        } watch;
        watch.until = until;
        QTimer::singleShot(0, this, [&watch] {
            watch.dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
            if (!watch.dialog)
                qFatal("no print preview");
            watch.dialog->findChild<QWidget *>("previewPage")->installEventFilter(&watch);
        });
        const double start = processSeconds();
        click("mxTPButton1");
        if (watch.end == 0)
            qFatal("the print preview drew no page");
        return watch.end - start;
    }
};

// Waits until the window has loaded its catalogue: a large one loads once the window is shown.
void waitLoaded(const TForm1 &w)
{
    while (w.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();
}

std::unique_ptr<Window> openWindow(const QString &catalogue)
{
    auto w = std::make_unique<Window>(catalogue);
    ErrorReporter::setMainWindow(w.get());
    showPainted(*w);
    waitLoaded(*w);
    return w;
}

// The longest time the event loop went without turning while the watch ran: the gaps
// between the ticks of a timer that asks to tick every millisecond, in wall-clock time,
// which is what a user waits.
class GapWatch
{
public:
    GapWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
    }
    void start()
    {
        m_longest = 0;
        m_last.start();
        m_timer.start();
    }
    // The longest gap, in seconds.
    double stop()
    {
        tick();
        m_timer.stop();
        return double(m_longest) / 1e9;
    }

private:
    void tick()
    {
        m_longest = std::max(m_longest, m_last.nsecsElapsed());
        m_last.restart();
    }
    QTimer m_timer;
    QElapsedTimer m_last;
    qint64 m_longest = 0;
};

// ---- Child processes -----------------------------------------------------------------

std::string g_selfDir; // the folder of this program and of its companions

// Runs a program with the arguments and waits for it. Returns its exit status, or -1 when it
// did not exit normally; its standard output goes to out when given, and the processor
// time it used (user and system, all its threads) to cpuSeconds.
int runChild(const std::string &program, const std::vector<std::string> &args, std::string *out = nullptr,
             double *cpuSeconds = nullptr)
{
    std::vector<char *> argv;
    std::string path = g_selfDir + "/" + program;
    argv.push_back(path.data());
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
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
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

// A figure of /proc/self/status in kB, such as VmHWM (the peak resident size) or VmRSS.
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key) && line.size() > qsizetype(std::strlen(key)) && line[qsizetype(std::strlen(key))] == ':')
            return line.mid(qsizetype(std::strlen(key)) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak resident size afresh from the present size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak resident size");
}

// Goes as far as the stage and prints two figures in kB: the peak resident size of the
// whole run, and the stage's own last step: its peak above the resident size before it.
int memoryChild(int argc, char **argv)
{
    Application app(argc, argv);
    failOnMessageBoxes();
    const QString catalogue = QString::fromLocal8Bit(argv[2]);
    const std::string stage = argv[3];
    qint64 before = 0;
    const auto lastStep = [&before] {
        settle();
        coldHeap();
        before = statusKb("VmRSS");
        resetPeak();
    };
    if (stage == "loaded")
        lastStep();
    auto window = openWindow(catalogue);
    // A catalogue that fails to load has no report to reach: its window stays on the wizard's page.
    if (stage != "loaded" && window->types() > 0) {
        window->walkToLast();
        if (stage == "details")
            lastStep();
        window->click("btnNext"); // Finish
        if (!window->onReport())
            qFatal("the wizard did not reach the report");
        settle();
        window->click("btnExpand"); // Show Details
        settle();
    }
    if (stage == "pdf") {
        lastStep();
        QTemporaryDir dir;
        auto *link = window->child<GridReportLink>("Link1");
        writeReportPdf(dir.filePath(QStringLiteral("report.pdf")), link->pageLayout, link->build());
    }
    if (stage == "preview") {
        lastStep();
        window->openPreview(Window::PreviewUntil::Counted);
    }
    settle();
    const qint64 peak = statusKb("VmHWM");
    std::printf("%lld %lld\n", static_cast<long long>(peak), static_cast<long long>(peak - before));
    return 0;
}

// Opens the window on a catalogue and walks through it to the report: a program to profile.
int walkChild(int argc, char **argv)
{
    Application app(argc, argv);
    failOnMessageBoxes();
    auto window = openWindow(QString::fromLocal8Bit(argv[2]));
    QElapsedTimer clock;
    clock.start();
    window->walkToReport();
    settle();
    std::printf("%d types walked in %.2f s\n", window->types(), double(clock.elapsed()) / 1e3);
    return 0;
}

int orderListChild(int argc, char **argv)
{
    Application app(argc, argv);
    failOnMessageBoxes();
    auto window = openWindow(QString::fromLocal8Bit(argv[2]));
    window->walkToReport();
    settle();
    const int times = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 1;
    for (int i = 0; i < times; ++i) {
        window->click("btnReportGridBack");
        settle();
        const double finish = timed([&] {
            window->click("btnNext");
            settle();
        });
        const double open = timed([&] {
            window->click("btnOrderList");
            settle();
        });
        const double details = timed([&] {
            window->click("btnExpand"); // every document open
            settle();
        });
        auto *copy = window->child<QTreeView>("tvOrderList")->findChild<QAction *>("tvOrderListCopy");
        const double copied = timed([&] { copy->trigger(); });
        window->click("btnExpand");
        window->click("btnOrderList");
        settle();
        std::printf("finish %.1f ms, order list %.1f ms, its details %.1f ms, copy %.1f ms\n", finish * 1e3, open * 1e3,
                    details * 1e3, copied * 1e3);
    }
    return 0;
}

int detailsChild(int argc, char **argv)
{
    Application app(argc, argv);
    failOnMessageBoxes();
    auto window = openWindow(QString::fromLocal8Bit(argv[2]));
    window->walkToLast();
    settle();
    const double finish = timed([&] {
        window->click("btnNext");
        settle();
    });
    for (int i = 0; i < 2; ++i) {
        const double show = timed([&] {
            window->click("btnExpand");
            settle();
        });
        const double hide = timed([&] {
            window->click("btnExpand");
            settle();
        });
        std::printf("finish %.1f ms, details %.1f ms, hide %.1f ms\n", finish * 1e3, show * 1e3, hide * 1e3);
    }
    return 0;
}

// Opens the window on a catalogue, walks to the report, shows its details and opens the
// print preview n times, printing the times: a program to profile.
int previewChild(int argc, char **argv)
{
    Application app(argc, argv);
    failOnMessageBoxes();
    auto window = openWindow(QString::fromLocal8Bit(argv[2]));
    const int times = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 1;
    window->walkToReport();
    window->click("btnExpand");
    settle();
    for (int i = 0; i < times; ++i) {
        const double first = window->openPreview();
        settle();
        const double counted = window->openPreview(Window::PreviewUntil::Counted);
        settle();
        std::printf("preview: first page drawn %.1f ms, every page counted %.1f ms\n", first * 1e3, counted * 1e3);
    }
    return 0;
}

// Opens the window on a catalogue and closes it again, n times: a program to profile.
int openChild(int argc, char **argv)
{
    Application app(argc, argv);
    failOnMessageBoxes();
    const int times = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 1;
    double seconds = 0;
    for (int i = 0; i < times; ++i) {
        std::unique_ptr<Window> w;
        coldHeap();
        seconds += timed([&] { w = openWindow(QString::fromLocal8Bit(argv[2])); });
        w.reset();
        settle();
    }
    std::printf("opened %d times, %.2f ms each\n", times, seconds / times * 1e3);
    return 0;
}

// What a child on a catalogue at a stage took, in bytes: its peak resident size, and the
// last step's own (its peak above the resident size before it).
struct Memory
{
    double peak = 0, own = 0;
};

std::optional<Memory> childMemory(const QString &catalogue, const char *stage)
{
    std::string out;
    if (runChild("qvcalc_bench", {"--memory", catalogue.toStdString(), stage}, &out) != 0)
        return std::nullopt;
    const QList<QByteArray> kb = QByteArray::fromStdString(out).trimmed().split(' ');
    if (kb.size() != 2 || kb[0].toLongLong() <= 0)
        return std::nullopt;
    return Memory{double(kb[0].toLongLong()) * 1024, double(kb[1].toLongLong()) * 1024};
}

// ---- Catalogues ------------------------------------------------------------------------

QTemporaryDir *g_dir = nullptr;
std::map<std::string, QString> g_catalogues;

QString catalogue(const std::string &name, const CatalogueShape &shape)
{
    auto it = g_catalogues.find(name);
    if (it != g_catalogues.end())
        return it->second;
    const QString path = g_dir->filePath(QString::fromStdString(name) + QStringLiteral(".xml"));
    const QByteArray bytes = generateCatalogue(shape);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    g_catalogues[name] = path;
    return path;
}

double fileSize(const QString &path)
{
    return double(QFileInfo(path).size());
}

std::string megabytes(const QString &path)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", fileSize(path) / 1e6);
    return buf;
}

// ---- The figures -------------------------------------------------------------------------

int g_pairs = 1; // a multiplier of the pairs each figure runs; --quick makes it small

int n(int pairs)
{
    return std::max(1, pairs * g_pairs / 4);
}

// While it lives, this process and the processes it starts keep to the processor it runs on.
class OneProcessor
{
public:
    OneProcessor()
    {
        const int processor = sched_getcpu();
        CPU_ZERO(&m_saved);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        m_kept = processor >= 0 && sched_getaffinity(0, sizeof m_saved, &m_saved) == 0
                 && sched_setaffinity(0, sizeof one, &one) == 0;
        std::printf("  (%s)\n", m_kept ? qPrintable(QStringLiteral("on processor %1").arg(processor)) : "on any processor");
    }
    ~OneProcessor()
    {
        if (m_kept)
            sched_setaffinity(0, sizeof m_saved, &m_saved);
    }
    OneProcessor(const OneProcessor &) = delete;
    OneProcessor &operator=(const OneProcessor &) = delete;

private:
    cpu_set_t m_saved;
    bool m_kept = false;
};

void startupFigure()
{
    const OneProcessor oneProcessor;
    auto run = [](const char *program) {
        return [program] {
            double cpu = 0;
            if (runChild(program, {}, nullptr, &cpu) != 0)
                qFatal("%s failed", program);
            return cpu;
        };
    };
    addFigure("Start-up: the calculator's window on the sample catalogue, first type painted",
              "a separate program showing one empty QWidget", pairs(n(61), run("qvcalc_startup_window"), run("qvcalc_startup_empty")),
              Unit::Seconds, 1.5);
    // An empty widget draws no text, so Qt never loads its fonts there: this figure tells
    // how much of the above is the fonts that any window with text pays for.
    addFigure("Start-up: the calculator's window on the sample catalogue, first type painted",
              "a separate program showing one label with a line of text",
              pairs(n(61), run("qvcalc_startup_window"), run("qvcalc_startup_text")), Unit::Seconds, 0);
}

void loadFigure()
{
    const QString path = catalogue("load", {2000, 100, 3, 1});
    const QByteArray file = QFile::encodeName(path);
    auto ours = [&] {
        coldHeap();
        return timed([&] {
            Catalogue c;
            c.loadFromFile(path);
            if (c.patientTypeCount() != 2000)
                qFatal("the catalogue did not load");
        });
    };
    auto pugi = [&] {
        coldHeap();
        return timed([&] {
            pugi::xml_document doc;
            if (!doc.load_file(file.constData()))
                qFatal("pugixml did not load the catalogue");
            size_t touched = 0;
            for (pugi::xml_node type : doc.child("PatientTypes").children()) {
                touched += std::strlen(type.attribute("Name").value());
                for (pugi::xml_node section : type.children())
                    for (pugi::xml_node d : section.children())
                        touched += std::strlen(d.attribute("Name").value()) + std::strlen(d.attribute("Pages").value());
            }
            if (touched == 0)
                qFatal("nothing read");
        });
    };
    addFigure("Catalogue load: 2,000 types of 100 documents per section (" + megabytes(path) + ")",
              "pugixml load_file and a walk of every Name and Pages", pairs(n(11), ours, pugi), Unit::Seconds, 1.5);
}

void openingFigure()
{
    const QString many = catalogue("types-100000", {100000, 1, 0, 3});
    // The reference holds the same bytes in 1,000 types: as many documents per type as
    // make the file as large, so that the figure shows what the window pays per type.
    const double perDocument = double(generateCatalogue({1000, 200, 0, 3}).size() - generateCatalogue({1000, 100, 0, 3}).size()) / 100;
    const double base = double(generateCatalogue({1000, 100, 0, 3}).size()) - 100 * perDocument;
    const int documents = std::max(1, int((fileSize(many) - base) / perDocument + 0.5));
    const QString few = catalogue("types-1000-same-size", {1000, documents, 0, 3});
    auto open = [](const QString &path) {
        return [path] {
            coldHeap();
            std::unique_ptr<Window> w;
            const double t = timed([&] { w = openWindow(path); });
            w.reset();
            settle();
            return t;
        };
    };
    addFigure("Opening the window: 100,000 types of one document (" + megabytes(many) + ")",
              "the same bytes as 1,000 types of " + std::to_string(documents) + " documents (" + megabytes(few) + ")", pairs(n(5), open(many), open(few)), Unit::Seconds, 1.3);
}

void nextFigures()
{
    // Two windows on 100,000 types: one at the first type, one walked to the last.
    const QString path = catalogue("types-100000", {100000, 1, 0, 3});
    auto first = openWindow(path);
    auto last = openWindow(path);
    last->walkToLast();
    last->click("btnPrev");
    settle();
    auto atFirst = [&] {
        const double t = timed([&] {
            first->click("btnNext");
            settle();
        });
        first->click("btnPrev");
        settle();
        return t;
    };
    auto atLast = [&] {
        const double t = timed([&] {
            last->click("btnNext"); // to the last type
            settle();
        });
        last->click("btnPrev");
        settle();
        return t;
    };
    addFigure("One Next to the last of 100,000 types", "one Next from the first", pairs(n(15), atLast, atFirst), Unit::Seconds,
              1.2);
}

void passFigures()
{
    // A full pass: Next through every type and Finish, per type.
    auto pass = [](int types) {
        const QString path = catalogue("pass-" + std::to_string(types), {types, 3, 2, 5});
        return [path, types] {
            auto w = openWindow(path);
            const double t = timed([&] {
                w->walkToReport();
                settle();
            });
            w.reset();
            settle();
            return t / types;
        };
    };
    addFigure("Full wizard pass per type: 10,000 types", "1,000 types", pairs(n(3), pass(10000), pass(1000)), Unit::PerItem,
              1.2);
    addFigure("Full wizard pass per type: 100,000 types", "1,000 types", pairs(n(3), pass(100000), pass(1000)), Unit::PerItem,
              1.2);
}

void reportFigures()
{
    // 10,000 types of 100 one-time documents: 1,000,000 documents.
    const QString path = catalogue("documents-1000000", {10000, 100, 0, 7});
    auto w = openWindow(path);
    w->walkToReport();
    settle();
    std::vector<double> finish, details, load;
    Pairs finishVsLoad, detailsVsFinish;
    for (int i = 0; i < n(3); ++i) {
        w->click("btnReportGridBack");
        settle();
        coldHeap();
        const double f = timed([&] {
            w->click("btnNext"); // Finish
            settle();
        });
        const double d = timed([&] {
            w->click("btnExpand"); // Show Details
            settle();
        });
        w->click("btnExpand"); // Hide Details
        settle();
        coldHeap();
        const double l = timed([&] {
            Catalogue c;
            c.loadFromFile(path);
        });
        finishVsLoad.a.push_back(f);
        finishVsLoad.b.push_back(l);
        detailsVsFinish.a.push_back(d);
        detailsVsFinish.b.push_back(f);
    }
    if (w->report()->rowCount() != 10001)
        qFatal("the report does not hold the types");
    addFigure("Finish on 1,000,000 documents (" + megabytes(path) + ")", "the catalogue load of the same file", finishVsLoad,
              Unit::Seconds, 1.5);
    addFigure("Show Details on 1,000,000 documents", "the Finish that built the report", detailsVsFinish, Unit::Seconds, 0.5);
}

// Each run's longest gap against the 100 ms that a window may go without answering.
void addGapFigure(std::string what, const std::vector<double> &gaps)
{
    Pairs p;
    p.a = gaps;
    p.b.assign(gaps.size(), 0.1);
    addFigure(std::move(what), "100 ms", p, Unit::Seconds, 1.0);
}

// The window's longest gap during Finish and during Show Details on the report's catalogue,
// the Finish after a report was built before (whose rows go first).
void finishGapFigures()
{
    const QString path = catalogue("documents-1000000", {10000, 100, 0, 7});
    auto w = openWindow(path);
    w->walkToReport();
    settle();
    std::vector<double> finish, details;
    for (int i = 0; i < n(3); ++i) {
        w->click("btnReportGridBack");
        settle();
        coldHeap();
        GapWatch watch;
        watch.start();
        w->click("btnNext"); // Finish
        settle();
        finish.push_back(watch.stop());
        watch.start();
        w->click("btnExpand"); // Show Details
        settle();
        details.push_back(watch.stop());
        w->click("btnExpand"); // Hide Details
        settle();
    }
    if (!w->onReport() || w->report()->rowCount() != 10001)
        qFatal("Finish did not build the report");
    addGapFigure("Longest time the window does not answer during Finish on 1,000,000 documents", finish);
    addGapFigure("Longest time the window does not answer during Show Details on 1,000,000 documents", details);
}

// The window's longest gap during Show Details and during Hide Details on 1,000,000
// one-document types: 3,000,001 rows shown with every detail open.
void detailsGapFigures()
{
    const QString path = catalogue("types-1000000", {1000000, 1, 0, 9});
    auto w = openWindow(path);
    w->walkToReport();
    settle();
    auto *grid = w->child<GridTreeView>("cxGrid4");
    std::vector<double> show, hide;
    for (int i = 0; i < n(3); ++i) {
        GapWatch watch;
        watch.start();
        w->click("btnExpand"); // Show Details
        settle();
        show.push_back(watch.stop());
        if (!grid->allExpanded() || !grid->isRowOpen(grid->gridModel()->index(1000000, 0)))
            qFatal("Show Details did not open the rows");
        watch.start();
        w->click("btnExpand"); // Hide Details
        settle();
        hide.push_back(watch.stop());
        if (grid->isRowOpen(grid->gridModel()->index(1000000, 0)))
            qFatal("Hide Details did not close the rows");
    }
    if (w->report()->rowCount() != 1000001)
        qFatal("the report does not hold the types");
    addGapFigure("Longest time the window does not answer during Show Details on 1,000,000 one-document types", show);
    addGapFigure("Longest time the window does not answer during Hide Details on 1,000,000 one-document types", hide);
}

void orderListFigures()
{
    // The report's catalogue: 10,000 types of 100 one-time documents.
    const QString path = catalogue("documents-1000000", {10000, 100, 0, 7});
    {
        auto w = openWindow(path);
        w->walkToReport();
        settle();
        Pairs openVsFinish;
        for (int i = 0; i < n(5); ++i) {
            w->click("btnReportGridBack");
            settle();
            coldHeap();
            const double f = timed([&] {
                w->click("btnNext"); // Finish
                settle();
            });
            coldHeap();
            const double o = timed([&] {
                w->click("btnOrderList"); // built anew after each Finish
                settle();
            });
            if (w->child<QTreeView>("tvOrderList")->model()->rowCount() < 2)
                qFatal("the order list holds no documents");
            w->click("btnOrderList"); // back to the report
            settle();
            openVsFinish.a.push_back(o);
            openVsFinish.b.push_back(f);
        }
        addFigure("Order list opened on 1,000,000 documents", "the Finish that built the report", openVsFinish, Unit::Seconds, 1);
    }

    // Copying the order list with every document open, per document: 1,000,000 documents
    // against 100,000.
    auto copy = [](const QString &file, int documents) {
        auto w = std::shared_ptr<Window>(openWindow(file));
        w->walkToReport();
        w->click("btnOrderList");
        w->click("btnExpand"); // every document open
        settle();
        auto *action = w->child<QTreeView>("tvOrderList")->findChild<QAction *>("tvOrderListCopy");
        if (!action)
            qFatal("no Copy on the order list");
        return [w, action, documents] {
            const double t = timed([&] { action->trigger(); });
            if (QGuiApplication::clipboard()->text().size() < documents)
                qFatal("the copy misses rows");
            return t / documents;
        };
    };
    addFigure("Copying the order list, every document open, per document: 1,000,000 documents", "the same with 100,000",
              pairs(n(5), copy(path, 1000000), copy(catalogue("documents-100000", {1000, 100, 0, 7}), 100000)), Unit::PerItem,
              1.5);

    // Export (Ctrl+E) once the file is chosen: the report and the order list written to a CSV
    // file, per document.
    auto exported = [](const QString &file, int documents) {
        auto c = std::make_shared<Catalogue>();
        c->loadFromFile(file);
        const QString csv = g_dir->filePath(QStringLiteral("export-%1.csv").arg(documents));
        return [c, csv, documents] {
            coldHeap();
            const double t = timed([&] { ReportExport::writeFile(csv, *c); });
            if (QFileInfo(csv).size() < documents * 20)
                qFatal("the export misses rows");
            return t / documents;
        };
    };
    addFigure("Export of the report and the order list to CSV, per document: 1,000,000 documents", "the same with 100,000",
              pairs(n(5), exported(path, 1000000), exported(catalogue("documents-100000", {1000, 100, 0, 7}), 100000)),
              Unit::PerItem, 1.5);
}

void previewFigure()
{
    const QString big = catalogue("documents-1000000", {10000, 100, 0, 7});
    const QString small = catalogue("documents-10000", {100, 100, 0, 7});
    // As many types as the big catalogue, of one document each: the cost of the documents.
    const QString fewDocuments = catalogue("types-10000-documents-10000", {10000, 1, 0, 7});
    // One type of all the documents: its pages are counted as far as they are shown.
    const QString oneType = catalogue("types-1-documents-1000000", {1, 1000000, 0, 7});
    const QString oneSmallType = catalogue("types-1-documents-10000", {1, 10000, 0, 7});
    auto bigWindow = openWindow(big);
    auto smallWindow = openWindow(small);
    auto fewDocumentsWindow = openWindow(fewDocuments);
    auto oneTypeWindow = openWindow(oneType);
    auto oneSmallTypeWindow = openWindow(oneSmallType);
    for (Window *w : {bigWindow.get(), smallWindow.get(), fewDocumentsWindow.get(), oneTypeWindow.get(), oneSmallTypeWindow.get()}) {
        w->walkToReport();
        w->click("btnExpand");
        settle();
    }
    auto preview = [](Window *w, Window::PreviewUntil until) {
        return [w, until] {
            coldHeap();
            const double t = w->openPreview(until);
            settle();
            return t;
        };
    };
    using enum Window::PreviewUntil;
    addFigure("Print Preview opened on 1,000,000 documents, details shown, first page drawn", "the same on 10,000 documents",
              pairs(n(41), preview(bigWindow.get(), FirstPage), preview(smallWindow.get(), FirstPage)), Unit::Seconds, 1.0);
    addFigure("Print Preview opened on one type of 1,000,000 documents, details shown, first page drawn",
              "the same on one type of 10,000 documents",
              pairs(n(41), preview(oneTypeWindow.get(), FirstPage), preview(oneSmallTypeWindow.get(), FirstPage)), Unit::Seconds, 1.0);
    // The preview counts the other pages while the user reads the first: what that takes.
    addFigure("Print Preview on 1,000,000 documents, details shown, until every page is counted", "the same on 10,000 documents",
              pairs(n(11), preview(bigWindow.get(), Counted), preview(smallWindow.get(), Counted)), Unit::Seconds, 0);
    addFigure("Print Preview on 1,000,000 documents in 10,000 types, until every page is counted",
              "the same on 10,000 types of one document",
              pairs(n(11), preview(bigWindow.get(), Counted), preview(fewDocumentsWindow.get(), Counted)), Unit::Seconds, 0);
}

void memoryFigures()
{
    const QString empty = g_dir->filePath(QStringLiteral("empty.xml"));
    {
        QFile f(empty);
        // One patient type without documents: a catalogue with none is refused at load.
        if (!f.open(QIODevice::WriteOnly)
            || f.write("<?xml version=\"1.0\"?>\n<PatientTypes><T Name=\"None\"><OneTimeDocuments PatientCount=\"0\" Period=\"Month\"/></T></PatientTypes>\n") <= 0)
            qFatal("cannot write the empty catalogue");
    }
    const QString path = catalogue("memory-2000x100", {2000, 100, 3, 1});
    const double size = fileSize(path);
    // Each pair: the window on the catalogue and on an empty one, at the same stage; the
    // figure is the difference per byte of the file.
    const char *stages[] = {"loaded", "details", "pdf", "preview"};
    std::map<std::string, std::vector<Memory>> full, none;
    for (int i = 0; i < n(2); ++i) {
        for (const char *stage : stages) {
            const std::optional<Memory> a = childMemory(path, stage);
            const std::optional<Memory> b = childMemory(empty, stage);
            if (!a || !b) {
                addError(std::string("Memory: ") + stage, "the file's size", "the child process failed");
                return;
            }
            full[stage].push_back(*a);
            none[stage].push_back(*b);
        }
    }
    auto figure = [&](const char *stage, const std::string &what, double target) {
        Pairs p;
        for (size_t i = 0; i < full[stage].size(); ++i) {
            p.a.push_back(full[stage][i].peak - none[stage][i].peak);
            p.b.push_back(size);
        }
        addFigure(what, "the file's size (" + megabytes(path) + ")", p, Unit::Megabytes, target, true);
    };
    auto own = [&](const char *stage, const std::string &what, double target) {
        Pairs p;
        for (size_t i = 0; i < full[stage].size(); ++i) {
            p.a.push_back(full[stage][i].own);
            p.b.push_back(size);
        }
        addFigure(what, "the file's size (" + megabytes(path) + ")", p, Unit::Megabytes, target, true);
    };
    std::vector<double> base;
    for (const Memory &m : none["loaded"])
        base.push_back(m.peak);
    figure("loaded", "Memory: 2,000 x 100 loaded, above the window on a catalogue without documents (" + format(spread(base).median, Unit::Megabytes) + ")", 8);
    figure("details", "Memory: after Finish and Show Details, above the same on a catalogue without documents", 8);
    figure("pdf", "Memory: after Show Details and a PDF, above the same on a catalogue without documents", 8);
    figure("preview", "Memory: after Show Details and Print Preview, above the same on a catalogue without documents", 8);
    own("details", "Memory: Finish and Show Details alone, their peak above the window before them", 0);
    own("pdf", "Memory: a PDF alone, its peak above the window with details shown", 0);
    own("preview", "Memory: Print Preview alone, its peak above the window with details shown", 2);
}

// Print Preview's own memory on 1,000,000 and on 10,000 documents: the peak of opening it
// and showing its first page, above the window with details shown before it.
void previewMemoryFigures()
{
    const QString big = catalogue("documents-1000000", {10000, 100, 0, 7});
    const QString small = catalogue("documents-10000", {100, 100, 0, 7});
    Pairs ofFile, ofSmall;
    for (int i = 0; i < n(3); ++i) {
        std::optional<Memory> a, b;
        if (i % 2 == 0) {
            a = childMemory(big, "preview");
            b = childMemory(small, "preview");
        } else {
            b = childMemory(small, "preview");
            a = childMemory(big, "preview");
        }
        if (!a || !b) {
            addError("Memory: Print Preview on 1,000,000 documents", "the file's size", "the child process failed");
            return;
        }
        ofFile.a.push_back(a->own);
        ofFile.b.push_back(fileSize(big));
        ofSmall.a.push_back(a->own);
        ofSmall.b.push_back(b->own);
    }
    addFigure("Memory: Print Preview alone on 1,000,000 documents, above the window with details shown",
              "the file's size (" + megabytes(big) + ")", ofFile, Unit::Megabytes, 2, true);
    addFigure("Memory: Print Preview alone on 1,000,000 documents", "the same on 10,000 documents", ofSmall, Unit::Megabytes, 0);
}

// The catalogue of one-document types: every step costs the same per type at 1,000,000
// types as at 100,000. A walk through every type in the window takes minutes at this size,
// so the window's steps are timed over the first 8,192 types, and the walk through all of
// them is timed in the catalogue, which does the reading and writing of each step.
void millionTypesFigures()
{
    const QString million = catalogue("types-1000000", {1000000, 1, 0, 9});
    const QString tenth = catalogue("types-100000", {100000, 1, 0, 3});
    struct Steps
    {
        double open = 0, next = 0, catalogue = 0;
    };
    auto steps = [](const QString &path, int types) {
        return [path, types] {
            Steps s;
            coldHeap();
            {
                std::unique_ptr<Window> w;
                s.open = timed([&] { w = openWindow(path); }) / types;
                // The list measures rows ahead in batches of up to 4,096 rows at 1,000,000
                // types: the steps timed span more than one batch, so that a step's share of
                // a batch is in the figure.
                constexpr int Nexts = 8192;
                s.next = timed([&] {
                    for (int i = 0; i < Nexts; ++i)
                        w->click("btnNext");
                    settle();
                }) / Nexts;
            }
            settle();
            coldHeap();
            s.catalogue = timed([&] {
                Catalogue c;
                c.loadFromFile(path);
                for (int i = 0; i < c.patientTypeCount(); ++i) {
                    const PatientTypePage page = c.readPatientType(i);
                    PatientTypeEntries entries;
                    entries.monthlyTotal = i;
                    entries.newPatients = page.newPatients;
                    entries.period = page.period;
                    c.writePatientType(i, entries);
                }
                struct : SummaryReader
                {
                    void patientType(const QVariant &, qint64) override {}
                    void section(DocumentSection, int) override {}
                    void document(QVariant, QVariant) override {}
                } reader;
                c.readSummary(reader);
            }) / types;
            coldHeap();
            return s;
        };
    };
    Pairs open, next, walk;
    const auto big = steps(million, 1000000), small = steps(tenth, 100000);
    for (int i = 0; i < n(3); ++i) {
        Steps a, b;
        if (i % 2 == 0) {
            a = big();
            b = small();
        } else {
            b = small();
            a = big();
        }
        open.a.push_back(a.open), open.b.push_back(b.open);
        next.a.push_back(a.next), next.b.push_back(b.next);
        walk.a.push_back(a.catalogue), walk.b.push_back(b.catalogue);
    }
    const std::string size = " (" + megabytes(million) + ")";
    addFigure("1,000,000 one-document types" + size + ": opening the window, per type", "the same with 100,000", open,
              Unit::PerItem, 1.5);
    addFigure("1,000,000 one-document types: one Next, over the first 8,192", "the same with 100,000", next, Unit::PerItem, 1.5);
    addFigure("1,000,000 one-document types: load, every page read and written back, summary, per type",
              "the same with 100,000", walk, Unit::PerItem, 1.5);
}

// Runs fn while the print preview of the window is open; closes it afterwards.
void inPreview(Window &w, const std::function<void(ReportPreviewDialog &)> &fn)
{
    bool ran = false;
    QTimer::singleShot(0, &w, [&] {
        auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no print preview");
        fn(*dialog);
        ran = true;
        dialog->reject();
    });
    w.click("mxTPButton1");
    if (!ran)
        qFatal("the print preview did not run the job");
}

// Answers the print dialog that opens next with OK, printing to the file it was given.
void acceptPrintDialog()
{
    QTimer::singleShot(0, qApp, [] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->inherits("ReportPreviewDialog"))
            qFatal("no print dialog");
        dialog->accept();
    });
}

void pdfProgressFigures()
{
    const QString path = catalogue("documents-1000000", {10000, 100, 0, 7});
    auto w = openWindow(path);
    w->walkToReport();
    w->click("btnExpand");
    settle();
    auto *printer = w->child<ComponentPrinter>("dxComponentPrinter1");
    auto *link = w->child<GridReportLink>("Link1");
    const QString pdf = g_dir->filePath(QStringLiteral("progress.pdf"));
    std::vector<double> pdfGaps, printGaps, cancels;
    // Save as PDF from the preview, as a user does, against the same PDF written without a
    // job, in the window's thread at once.
    auto withProgress = [&] {
        double t = 0;
        coldHeap();
        inPreview(*w, [&](ReportPreviewDialog &) {
            GapWatch watch;
            watch.start();
            const double start = processSeconds();
            printer->saveAsPdf(pdf);
            t = processSeconds() - start;
            pdfGaps.push_back(watch.stop());
        });
        return t;
    };
    // The same printout as the preview's: the report, then the order list, on the preview's
    // page layout and at its printer's resolution (the row heights are rounded to its dots).
    QPageLayout layout;
    int resolution = 0;
    inPreview(*w, [&](ReportPreviewDialog &dialog) {
        layout = dialog.printer().pageLayout();
        resolution = dialog.printer().resolution();
    });
    auto without = [&] {
        coldHeap();
        return timed([&] {
            const std::vector<std::unique_ptr<ReportBuilder>> printout = printer->printout(*link);
            writeReportPdf(pdf, layout, ComponentPrinter::partsOf(printout), nullptr, resolution);
        });
    };
    addFigure("Save as PDF on 1,000,000 documents with its progress shown", "the same PDF written at once, without progress",
              pairs(n(3), withProgress, without), Unit::Seconds, 1.1);
    addGapFigure("Longest time the window does not answer during Save as PDF on 1,000,000 documents", pdfGaps);

    // Print, to a file chosen in the print dialog.
    for (int i = 0; i < n(2); ++i) {
        coldHeap();
        inPreview(*w, [&](ReportPreviewDialog &dialog) {
            dialog.printer().setOutputFileName(pdf);
            acceptPrintDialog();
            GapWatch watch;
            watch.start();
            dialog.findChild<QAction *>(QStringLiteral("actionPrint"))->trigger();
            printGaps.push_back(watch.stop());
        });
    }
    addGapFigure("Longest time the window does not answer while printing 1,000,000 documents to a file", printGaps);

    // Cancel pressed 3 s into Save as PDF, until the job has ended and its dialog is gone.
    for (int i = 0; i < n(3); ++i) {
        inPreview(*w, [&](ReportPreviewDialog &) {
            QElapsedTimer pressed;
            QTimer::singleShot(3000, qApp, [&pressed] {
                JobProgress *job = JobProgress::current();
                if (!job || !job->dialog())
                    qFatal("no progress dialog 3 s into the job");
                pressed.start();
                job->dialog()->findChild<QPushButton *>(QStringLiteral("jobCancel"))->click();
            });
            printer->saveAsPdf(pdf);
            if (!pressed.isValid())
                qFatal("the job ended before Cancel was pressed");
            cancels.push_back(double(pressed.nsecsElapsed()) / 1e9);
        });
    }
    addGapFigure("From Cancel to the end of Save as PDF on 1,000,000 documents, its dialog gone", cancels);
}

void loadGapFigure()
{
    // The largest catalogue the figures use: 1,000,000 types of one document.
    const QString million = catalogue("types-1000000", {1000000, 1, 0, 9});
    std::vector<double> gaps;
    for (int i = 0; i < n(3); ++i) {
        coldHeap();
        Window w(million);
        ErrorReporter::setMainWindow(&w);
        GapWatch watch;
        watch.start();
        w.show();
        waitLoaded(w);
        gaps.push_back(watch.stop());
        if (w.types() != 1000000)
            qFatal("the catalogue did not load");
    }
    addGapFigure("Longest time the window does not answer while it opens a catalogue of " + megabytes(million), gaps);
}

struct Entry
{
    const char *name;
    void (*run)();
};

const Entry Figures[] = {
    {"startup", startupFigure}, {"load", loadFigure},         {"opening", openingFigure},
    {"next", nextFigures},      {"pass", passFigures},        {"report", reportFigures},
    {"preview", previewFigure}, {"previewmemory", previewMemoryFigures}, {"memory", memoryFigures},
    {"orderlist", orderListFigures},
    {"million", millionTypesFigures}, {"gapload", loadGapFigure}, {"gappdf", pdfProgressFigures},
    {"gapfinish", finishGapFigures}, {"gapdetails", detailsGapFigures},
};

int runFigures(int argc, char **argv)
{
    Application app(argc, argv);
    failOnMessageBoxes();
    g_selfDir = QCoreApplication::applicationDirPath().toStdString();
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    g_dir = &dir;

    g_pairs = 4;
    std::vector<std::string> wanted;
    QString readme;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            g_pairs = 1;
        else if (std::strcmp(argv[i], "--readme") == 0 && i + 1 < argc)
            readme = QString::fromLocal8Bit(argv[++i]);
        else
            wanted.emplace_back(argv[i]);
    }
    const QDateTime start = QDateTime::currentDateTimeUtc();
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    const double loadBefore[3] = {load[0], load[1], load[2]};
    std::printf("Machine load before the run: %.2f %.2f %.2f (1, 5, 15 minutes), %ld processors\n", load[0], load[1], load[2],
                sysconf(_SC_NPROCESSORS_ONLN));
    for (const Entry &e : Figures) {
        if (!wanted.empty()
            && std::none_of(wanted.begin(), wanted.end(), [&](const std::string &w) { return std::string(e.name).starts_with(w); }))
            continue;
        std::printf("%s...\n", e.name);
        std::fflush(stdout);
        const QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
        e.run();
        std::printf("  (%.0f s)\n", double(clock.elapsed()) / 1e3);
    }
    getloadavg(load, 3);
    const std::string table = figureTable();
    std::printf("\n%s", table.c_str());
    std::printf("\nMachine load after the run: %.2f %.2f %.2f (1, 5, 15 minutes)\n", load[0], load[1], load[2]);
    if (!readme.isEmpty())
        writeReadme(readme, table, start, QDateTime::currentDateTimeUtc(), loadBefore, load, wanted, g_pairs == 1);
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
    // The benchmarks drive the window headless unless a platform was chosen; the child
    // processes inherit the choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 4 && std::strcmp(argv[1], "--memory") == 0)
        return memoryChild(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--walk") == 0)
        return walkChild(argc, argv);
    if (argc >= 7 && std::strcmp(argv[1], "--generate") == 0) {
        const CatalogueShape shape{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), quint64(std::atoll(argv[6]))};
        const QByteArray bytes = generateCatalogue(shape);
        QFile f(QString::fromLocal8Bit(argv[2]));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() ? 0 : 1;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--details") == 0)
        return detailsChild(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--orderlist") == 0)
        return orderListChild(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--open") == 0)
        return openChild(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--preview") == 0)
        return previewChild(argc, argv);
    return runFigures(argc, argv);
}
