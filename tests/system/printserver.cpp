// SPDX-License-Identifier: GPL-3.0-or-later
#include "printserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <signal.h>
#include <unistd.h>

namespace {

// Searched only when PATH has no match; an ordinary user's PATH often leaves out the sbin folders,
// where cupsd usually lies.
const QStringList SystemFolders = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin"),
                                   QStringLiteral("/bin")};
const QString BackendFolder = QStringLiteral("/usr/lib/cups/backend");
const QString PdfDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString BackendConfigFolder = QStringLiteral("/etc/cups");

// PATH wins over SystemFolders. The result is empty when neither has the tool: unavailable() takes
// that as missing, while in tool() the process then fails to start and a null string comes back.
QString findTool(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, SystemFolders) : found;
}

// Replaces any earlier file and writes UTF-8. On failure the reason goes to *error, which is
// dereferenced unchecked and so must not be null.
bool writeText(const QString &path, const QString &text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// The ids in the first column of lpstat -o's lines.
QStringList jobIds(const QString &listing)
{
    QStringList ids;
    for (const QString &line : listing.split(u'\n', Qt::SkipEmptyParts)) {
        // A job's own line starts with its id; indented lines carry further details of the job
        // above and are skipped. "Queue-12  root  1024" yields "Queue-12", and an empty or null
        // listing yields an empty list.
        if (!line.startsWith(u' ') && !line.startsWith(u'\t'))
            ids << line.section(u' ', 0, 0, QString::SectionSkipEmpty);
    }
    return ids;
}

} // namespace

// QTemporaryDir replaces the XXXXXX and creates the folder here. The configuration is written only
// at the first start().
PrintServer::PrintServer()
    : m_dir(QDir(QDir::tempPath()).filePath(QStringLiteral("qvcalc-cups-XXXXXX")))
{
    // The filters run as the server's user (lp) and must reach the spool folders inside.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    // cupsd's complaints on standard error must land in what start() reads with readAll() when the
    // server ends early.
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // Settings left behind by a run that crashed, named after its process.
    const QDir configs(BackendConfigFolder);
    for (const QString &name : configs.entryList({QStringLiteral("cups-pdf-qvcalctest*.conf")}, QDir::Files)) {
        // For cups-pdf-qvcalctest4321-A4.conf, the part at index 2 between hyphens is
        // "qvcalctest4321"; dropping the 10 characters of the prefix leaves the process id "4321".
        // addPdfQueue() builds the names, so both must change together.
        const QString pid = name.section(u'-', 2, 2).mid(int(qstrlen("qvcalctest")));
        // The file of a process that still exists is kept, so that test runs going on side by side
        // do not lose their settings.
        if (!QFileInfo::exists(QStringLiteral("/proc/") + pid))
            QFile::remove(configs.filePath(name));
    }
}

PrintServer::~PrintServer()
{
    // The server has to end before its settings files go, and before m_dir, destroyed after this
    // body, removes the folder it works in.
    stop();
    for (const QString &file : std::as_const(m_backendConfigs))
        QFile::remove(file);
}

// Returns the first obstacle found, looking at files and the user id only; nothing is started.
// Being static, it can be asked before a server is constructed.
QString PrintServer::unavailable()
{
    if (findTool(QStringLiteral("cupsd")).isEmpty())
        return QStringLiteral("no CUPS print server here (cupsd not found): install the packages cups and "
                              "printer-driver-cups-pdf (sh scripts/setup.sh test does)");
    if (!QFileInfo::exists(BackendFolder + QStringLiteral("/cups-pdf")) || !QFileInfo::exists(PdfDriver))
        return QStringLiteral("the virtual PDF printer is not installed: install the package printer-driver-cups-pdf");
    for (const char *name : {"lpadmin", "lpstat", "cupsdisable", "cupsenable", "cupsreject", "cupsaccept", "cancel"}) {
        if (findTool(QString::fromLatin1(name)).isEmpty())
            return QStringLiteral("CUPS' command %1 is missing: install the package cups-client").arg(QLatin1String(name));
    }
    // The backend is run as root only by a server that runs as root, and reads its settings
    // from /etc/cups only.
    if (::geteuid() != 0)
        return QStringLiteral("the PDF printer's backend (cups-pdf) runs only under a print server started as root: "
                              "run this test as root");
    return QString();
}

QString PrintServer::path(const QString &name) const
{
    return m_dir.filePath(name);
}

QString PrintServer::socket() const
{
    return path(QStringLiteral("cups.sock"));
}

// Every tool started through tool() gets this, so that it talks to the private socket rather than
// the machine's own print server. LPDEST and PRINTER are removed because they would take
// precedence over the default queue set by addPdfQueue().
QProcessEnvironment PrintServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket());
    env.remove(QStringLiteral("LPDEST"));
    env.remove(QStringLiteral("PRINTER"));
    return env;
}

bool PrintServer::writeConfiguration(QString *error)
{
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return false;
    }
    // A local socket's path has room for 107 bytes.
    if (QFile::encodeName(socket()).size() > 100) {
        *error = QStringLiteral("the temporary folder's path is too long for a local socket: %1").arg(m_dir.path());
        return false;
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("conf"));
    QDir(m_dir.path()).mkpath(QStringLiteral("log"));
    QDir(m_dir.path()).mkpath(QStringLiteral("printed"));
    // The temporary folder must exist; within the spool folder, cupsd gives it (and the spool,
    // cache and state folders it makes) the owners and modes it wants. Filters run as lp, root
    // keeps the rest.
    QDir(m_dir.path()).mkpath(QStringLiteral("spool/tmp"));
    // arg() replaces each %1 with the temporary folder, so all that cupsd writes under these
    // settings stays inside it.
    const QString files = QStringLiteral(
        "ServerRoot %1/conf\n"
        "RequestRoot %1/spool\n"
        "CacheDir %1/cache\n"
        "StateDir %1/state\n"
        "TempDir %1/spool/tmp\n"
        "ErrorLog %1/log/error_log\n"
        "AccessLog %1/log/access_log\n"
        "PageLog %1/log/page_log\n"
        "Printcap %1/printcap\n"
        "User lp\n"
        "Group lp\n"
        "SystemGroup root\n"
        "FileDevice No\n"
        "Sandboxing relaxed\n").arg(m_dir.path());
    // No network, no sharing, no web pages; every operation allowed on the private socket.
    const QString daemon = QStringLiteral(
        "LogLevel debug\n"
        "Listen %1\n"
        "Browsing Off\n"
        "WebInterface No\n"
        "DefaultAuthType None\n"
        "JobRetryLimit 0\n"
        "PreserveJobHistory Yes\n"
        "<Location />\n  Order deny,allow\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n").arg(socket());
    // cupsd.conf is written last, and only if the other file succeeded: start() takes its presence
    // as the sign that the configuration is complete.
    return writeText(path(QStringLiteral("conf/cups-files.conf")), files, error)
           && writeText(path(QStringLiteral("conf/cupsd.conf")), daemon, error);
}

bool PrintServer::start(QString *error)
{
    if (isRunning())
        return true;
    // Written once only; a server stopped and started again finds the same folders and the queues
    // it had saved there.
    if (!QFileInfo::exists(path(QStringLiteral("conf/cupsd.conf"))) && !writeConfiguration(error))
        return false;
    // A socket file left by an earlier run would make the wait below believe that the new server
    // already listens.
    QFile::remove(socket());
    m_daemon.setProcessEnvironment(environment());
    // -f keeps cupsd in the foreground. If it went into the background, m_daemon would see its
    // child end, and isRunning(), stop() and hold() would have lost the server's process id.
    m_daemon.start(findTool(QStringLiteral("cupsd")),
                   {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("conf/cupsd.conf")),
                    QStringLiteral("-s"), path(QStringLiteral("conf/cups-files.conf"))});
    if (!m_daemon.waitForStarted(10000)) {
        *error = QStringLiteral("cupsd did not start: %1").arg(m_daemon.errorString());
        return false;
    }
    // It answers once its socket listens.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        // waitForFinished() also serves as the loop's pause of up to 50 ms. It returns false for a
        // process that has already ended, hence the second test.
        if (m_daemon.waitForFinished(50) || !isRunning()) {
            *error = QStringLiteral("cupsd ended at start: %1\n%2").arg(QString::fromLocal8Bit(m_daemon.readAll()), logTail());
            return false;
        }
        // The socket is looked for first so that no lpstat is run in vain. The reply "scheduler is
        // not running" does not contain "is running", so it does not match.
        if (QFileInfo::exists(socket()) && tool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("is running")))
            return true;
    }
    *error = QStringLiteral("cupsd does not answer on %1\n%2").arg(socket(), logTail());
    // A start that fails by timeout must not leave a child behind. The message above is built
    // first, while the log shows the state at the timeout.
    stop();
    return false;
}

void PrintServer::stop()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    // SIGTERM to its process id; it saves its queues and ends.
    m_daemon.terminate();
    // A server held by hold(true) does not act on SIGTERM until it is continued, so stopping it
    // takes the full 15 seconds and then the kill, which works on a held process too.
    if (!m_daemon.waitForFinished(15000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

void PrintServer::hold(bool still)
{
    // Without this test a process id of 0 could reach kill(), which would signal the test's own
    // process group. A held server still counts as running.
    if (m_daemon.state() == QProcess::Running)
        ::kill(pid_t(m_daemon.processId()), still ? SIGSTOP : SIGCONT);
}

// Writes the backend's settings, then the driver if it needs a choice of sides, then creates the
// queue, and last makes it the default. The server must be running, because lpadmin sends it the
// requests. The first step that fails ends the call with *error set; earlier steps are not undone.
bool PrintServer::addPdfQueue(const QString &name, const QString &pageSize, bool makeDefault, QString *error, bool twoSided)
{
    // cups-pdf reads /etc/cups/cups-pdf-<device name>.conf for a device cups-pdf:/<device name>.
    const QString device = QStringLiteral("qvcalctest%1-%2").arg(QCoreApplication::applicationPid()).arg(name);
    const QString config = QStringLiteral("%1/cups-pdf-%2.conf").arg(BackendConfigFolder, device);
    // Noted before writing, so that the destructor also removes a file whose writing failed
    // halfway.
    m_backendConfigs << config;
    const QString out = path(QStringLiteral("printed"));
    // Out and AnonDirName both name the folder that printedFiles() lists, so a PDF is found there
    // whichever of the two the backend uses.
    const QString settings = QStringLiteral(
        "Out %1\n"
        "AnonDirName %1\n"
        "Spool %2\n"
        "Log %3\n"
        "LogType 7\n"
        "Grp root\n"
        "Label 1\n").arg(out, path(QStringLiteral("cups-pdf-spool")), path(QStringLiteral("log")));
    if (!writeText(config, settings, error))
        return false;
    QString driver = PdfDriver;
    if (twoSided) {
        // The PDF printer's driver with a choice of sides, which the PDF that comes out ignores.
        QFile base(PdfDriver);
        if (!base.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(PdfDriver, base.errorString());
            return false;
        }
        // Each two-sided queue gets its own copy in the temporary folder; the installed driver is
        // only read.
        driver = path(QStringLiteral("conf/%1.ppd").arg(name));
        const QString sides = QStringLiteral(
            "*OpenUI *Duplex/Two-Sided Printing: PickOne\n"
            "*OrderDependency: 50 AnySetup *Duplex\n"
            "*DefaultDuplex: None\n"
            "*Duplex None/Off: \"<</Duplex false>>setpagedevice\"\n"
            "*Duplex DuplexNoTumble/Long Edge: \"<</Duplex true/Tumble false>>setpagedevice\"\n"
            "*Duplex DuplexTumble/Short Edge: \"<</Duplex true/Tumble true>>setpagedevice\"\n"
            "*CloseUI: *Duplex\n");
        if (!writeText(driver, QString::fromLatin1(base.readAll()) + sides, error))
            return false;
    }
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, before -p it
    // would ask for encryption.
    QStringList arguments = {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                             QStringLiteral("cups-pdf:/") + device, QStringLiteral("-P"), driver,
                             QStringLiteral("-o"), QStringLiteral("PageSize=") + pageSize,
                             // The queue turns the PDF it is sent into PostScript for cups-pdf;
                             // cairo's keeps the characters of the text, so that the PDF that
                             // comes out can be read back.
                             QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")};
    // isNull(), not isEmpty(): lpadmin normally prints nothing when it succeeds, and tool()
    // returns that as an empty string that is not null.
    if (tool(QStringLiteral("lpadmin"), arguments, error).isNull())
        return false;
    if (makeDefault && tool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}, error).isNull())
        return false;
    return true;
}

// Blocks until the tool ends, for up to 30 seconds. A tool still running then counts as failed and
// is killed when p is destroyed.
QString PrintServer::tool(const QString &name, const QStringList &arguments, QString *error) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(findTool(name), arguments);
    // A tool that asks for input gets end of file at once instead of waiting for an answer.
    p.closeWriteChannel();
    const bool done = p.waitForFinished(30000);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    if (!done || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error) {
            *error = QStringLiteral("%1 %2 failed: %3 %4").arg(name, arguments.join(u' '), p.errorString(),
                                                               QString::fromLocal8Bit(p.readAllStandardError()));
        }
        return QString();
    }
    // Reading no output can give a null string, which callers take for failure, so success without
    // output is turned into an empty one.
    return out.isNull() ? QStringLiteral("") : out;
}

QStringList PrintServer::pendingJobs(const QString &queue) const
{
    // -W must come before -o, as lpstat applies it to the listing options that follow.
    return jobIds(tool(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o"), queue}));
}

QStringList PrintServer::completedJobs(const QString &queue) const
{
    return jobIds(tool(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue}));
}

QString PrintServer::jobState(const QString &job) const
{
    // The id follows the last hyphen, so queue names may contain hyphens: "My-Queue-12" gives
    // "My-Queue" and 12.
    const QString queue = job.section(u'-', 0, -2);
    const int id = job.section(u'-', -1).toInt();
    // A host that starts with a slash is taken as a local socket, for which the port 631 has no
    // meaning. The connection attempt gives up after 5000 ms, and the result is then empty, as for
    // an unknown job.
    http_t *http = httpConnect2(QFile::encodeName(socket()).constData(), 631, nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http)
        return QString();
    cups_job_t *jobs = nullptr;
    // The 0 asks for the jobs of all users, not just the caller's, and the last argument includes
    // finished ones. On an error the count is -1, so the loop is skipped and the state stays
    // empty.
    const int count = cupsGetJobs2(http, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QString state;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].id != id)
            continue;
        switch (jobs[i].state) {
        case IPP_JSTATE_PENDING: state = QStringLiteral("pending"); break;
        case IPP_JSTATE_HELD: state = QStringLiteral("held"); break;
        case IPP_JSTATE_PROCESSING: state = QStringLiteral("processing"); break;
        case IPP_JSTATE_STOPPED: state = QStringLiteral("stopped"); break;
        case IPP_JSTATE_CANCELED: state = QStringLiteral("canceled"); break;
        case IPP_JSTATE_ABORTED: state = QStringLiteral("aborted"); break;
        case IPP_JSTATE_COMPLETED: state = QStringLiteral("completed"); break;
        }
    }
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return state;
}

QMap<QString, QString> PrintServer::jobAttributes(const QString &job) const
{
    QMap<QString, QString> attributes;
    http_t *http = httpConnect2(QFile::encodeName(socket()).constData(), 631, nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http)
        return attributes;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + job.section(u'-', -1).toLatin1();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    // cupsDoRequest() frees the request itself, so only the response is deleted below. A null
    // response gives no first attribute and leaves the map empty.
    ipp_t *response = cupsDoRequest(http, request, "/");
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // Attributes without a name separate groups, and the operation group describes the reply
        // rather than the job.
        if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB)
            continue;
        char value[1024];
        // Several values come out as one text joined by commas; text beyond 1023 bytes is cut off.
        ippAttributeString(a, value, sizeof value);
        attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
    }
    ippDelete(response);
    httpClose(http);
    return attributes;
}

// Asks lpstat again after each pause of 100 ms. With 0 milliseconds the deadline has already
// expired, so the result is false without a look at the queue.
bool PrintServer::waitUntilIdle(const QString &queue, int milliseconds) const
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (pendingJobs(queue).isEmpty())
            return true;
        // Lets the test's own events and timers go on while it waits, which a bare sleep would
        // hold up.
        QCoreApplication::processEvents();
        QThread::msleep(100);
    }
    return false;
}

QStringList PrintServer::printedFiles() const
{
    QStringList files;
    const QDir out(path(QStringLiteral("printed")));
    // Sorted by file name, which need not be the order of printing.
    for (const QString &name : out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        files << out.filePath(name);
    return files;
}

void PrintServer::clearPrintedFiles()
{
    for (const QString &file : printedFiles())
        QFile::remove(file);
}

QString PrintServer::logTail(int lines) const
{
    QFile log(path(QStringLiteral("log/error_log")));
    if (!log.open(QIODevice::ReadOnly))
        return QStringLiteral("(no log)");
    const QStringList all = QString::fromUtf8(log.readAll()).split(u'\n');
    // The newline at the log's end makes the last part empty and it counts as a line: a log of 100
    // lines splits into 101 parts, and with 30 asked for, mid(71) gives 29 lines and the empty
    // part. A shorter log is returned whole.
    return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(u'\n');
}
