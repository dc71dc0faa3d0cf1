// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program: the layout that `cmake --install` makes in a temporary DESTDIR, the
// catalogue in the configuration folder with its link beside the program, and the launcher
// started through its link, as a desktop or a user at a terminal starts it.
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const QString prefix = QStringLiteral("/usr");
const QString sysconfdir = QStringLiteral(QVCALC_INSTALL_SYSCONFDIR);

// Installs this build with `cmake --install` into DESTDIR; the error output when it fails.
QString install(const QString &destdir, const QString &prefix, QString *out = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), destdir);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QVCALC_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(QVCALC_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    if (!process.waitForFinished(120000))
        return QStringLiteral("cmake --install did not finish");
    if (out)
        *out = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError()) + QStringLiteral(" (cmake --install failed)");
    return QString();
}

QString linkText(const QString &link)
{
    char target[4096] = {};
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), target, sizeof target - 1);
    return n > 0 ? QFile::decodeName(QByteArray(target, n)) : QString();
}

struct Run {
    int exitCode = -1;
    bool shown = false; // the window was shown and the program was then ended
    QString out;
    QString err;
};

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void layout_data();
    void layout();
    void launcherIsRelativeLink();
    void catalogueIsLinkedFromConfiguration_data();
    void catalogueIsLinkedFromConfiguration();
    void administratorsCatalogueIsKept_data();
    void administratorsCatalogueIsKept();
    void libraryPathIsTheProgramsOwn_data();
    void libraryPathIsTheProgramsOwn();
    void missingCatalogueIsReported();
    void startsThroughLauncher_data();
    void startsThroughLauncher();
    void printsWithoutDisplay_data();
    void printsWithoutDisplay();

private:
    QString installed(const QString &relative) const { return m_root.path() + prefix + u'/' + relative; }
    QString launcher() const { return installed(QStringLiteral(QVCALC_INSTALL_BINDIR "/qvcalc")); }
    QString program() const { return installed(QStringLiteral(QVCALC_INSTALL_LIBDIR "/qvcalc/QvCalc")); }
    Run run(const QString &program, const QStringList &arguments, bool offscreen);

    QTemporaryDir m_root;
    QTemporaryDir m_runtime;
    QString m_catalogueLink; // as installed, before the run tests point it into m_root
};

void TestInstall::initTestCase()
{
    QVERIFY(m_root.isValid());
    const QString failed = install(m_root.path(), prefix);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // The catalogue link names /etc/qvcalc/Documents.xml, outside this staging folder: the
    // programs started here read it where a chroot into the folder would find it.
    const QString link = installed(QStringLiteral(QVCALC_INSTALL_LIBDIR "/qvcalc/Documents.xml"));
    m_catalogueLink = linkText(link);
    QVERIFY(QDir::isAbsolutePath(m_catalogueLink));
    QVERIFY(QFile::remove(link));
    QVERIFY(QFile::link(QDir(QFileInfo(link).path()).relativeFilePath(m_root.path() + m_catalogueLink), link));
}

void TestInstall::layout_data()
{
    QTest::addColumn<QString>("path");
    const QString lib = QStringLiteral(QVCALC_INSTALL_LIBDIR "/qvcalc/");
    QTest::newRow("program") << lib + "QvCalc";
    QTest::newRow("catalogue beside the program") << lib + "Documents.xml";
    QTest::newRow("sample catalogue") << "share/doc/qvcalc/Documents.xml";
    QTest::newRow("copyright") << "share/doc/qvcalc/copyright";
    QTest::newRow("changelog") << "share/doc/qvcalc/changelog.gz";
    QTest::newRow("manual page") << QStringLiteral(QVCALC_INSTALL_MANDIR "/man1/qvcalc.1.gz");
    QTest::newRow("desktop file") << "share/applications/com.quorvex.qvcalc.desktop";
    QTest::newRow("metainfo") << "share/metainfo/com.quorvex.qvcalc.metainfo.xml";
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/com.quorvex.qvcalc.svg";
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("icon %d", size) << QStringLiteral("share/icons/hicolor/%1x%1/apps/com.quorvex.qvcalc.png").arg(size);
}

void TestInstall::layout()
{
    QFETCH(QString, path);
    const QFileInfo file(installed(path));
    QVERIFY2(file.isFile() && file.size() > 0, qPrintable(file.filePath()));
    if (path.endsWith(QLatin1String(".png"))) {
        const QString size = path.section(u'/', 3, 3);
        QImage icon(file.filePath());
        QCOMPARE(QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height()), size);
    }
    // The catalogue is the sample one.
    if (path.endsWith(QLatin1String("qvcalc/Documents.xml")))
        QCOMPARE(readFile(file.filePath()), readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE)));
}

void TestInstall::launcherIsRelativeLink()
{
    const QString link = launcher();
    QVERIFY(QFileInfo(link).isSymLink());
    // Relative, so that the installed tree (and a package's staging folder) can move.
    const QString target = linkText(link);
    QVERIFY2(QDir::isRelativePath(target), qPrintable(target));
    QCOMPARE(QFileInfo(link).canonicalFilePath(), QFileInfo(program()).canonicalFilePath());
}

// The catalogue lies where the prefix keeps its configuration; the program's folder links to
// it, by its full path where the link leaves the prefix, else relatively, so that an installed
// folder of its own can be moved as a whole.
void TestInstall::catalogueIsLinkedFromConfiguration_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<bool>("absolute");
    const auto row = [](const char *name, const QString &prefix, const QString &catalogue, bool absolute) {
        // A build configured with a full configuration folder (a distribution's /etc) uses it
        // for every prefix.
        if (QDir::isAbsolutePath(sysconfdir))
            QTest::newRow(name) << prefix << sysconfdir + "/qvcalc/Documents.xml" << true;
        else
            QTest::newRow(name) << prefix << catalogue << absolute;
    };
    row("system", "/usr", "/etc/qvcalc/Documents.xml", true);
    row("add-on under /opt", "/opt/qvcalc", "/etc/opt/qvcalc/qvcalc/Documents.xml", true);
    row("local", "/usr/local", "/usr/local/etc/qvcalc/Documents.xml", false);
    row("a folder of its own", "/srv/clinic/qvcalc", "/srv/clinic/qvcalc/etc/qvcalc/Documents.xml", false);
}

void TestInstall::catalogueIsLinkedFromConfiguration()
{
    QFETCH(QString, prefix);
    QFETCH(QString, catalogue);
    QFETCH(bool, absolute);
    QTemporaryDir root;
    const QString failed = install(root.path(), prefix);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(readFile(root.path() + catalogue), readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE)));
    const QString link = root.path() + prefix + QStringLiteral("/" QVCALC_INSTALL_LIBDIR "/qvcalc/Documents.xml");
    QVERIFY(QFileInfo(link).isSymLink());
    const QString target = linkText(link);
    if (absolute) {
        QCOMPARE(target, catalogue);
    } else {
        QVERIFY2(QDir::isRelativePath(target), qPrintable(target));
        QCOMPARE(QFileInfo(link).canonicalFilePath(), QFileInfo(root.path() + catalogue).canonicalFilePath());
    }
}

// Installing again keeps a catalogue that an administrator edited, also one that an earlier
// install's layout had beside the program.
void TestInstall::administratorsCatalogueIsKept_data()
{
    QTest::addColumn<bool>("besideProgram");
    QTest::newRow("edited in the configuration folder") << false;
    QTest::newRow("replaced beside the program") << true;
}

void TestInstall::administratorsCatalogueIsKept()
{
    QFETCH(bool, besideProgram);
    QTemporaryDir root;
    QString failed = install(root.path(), prefix);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const QString catalogue = root.path() + m_catalogueLink;
    const QString link = root.path() + prefix + QStringLiteral("/" QVCALC_INSTALL_LIBDIR "/qvcalc/Documents.xml");
    const QByteArray clinic = "<PatientTypes><PatientType Name=\"Clinic\"/></PatientTypes>\n";
    if (besideProgram) {
        QVERIFY(QFile::remove(catalogue));
        QVERIFY(QFile::remove(link));
        writeFile(link, clinic);
    } else {
        writeFile(catalogue, clinic);
    }
    QString out;
    failed = install(root.path(), prefix, &out);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(readFile(catalogue), clinic);
    QCOMPARE(linkText(link), m_catalogueLink);
    // The sample is still at hand.
    QCOMPARE(readFile(root.path() + prefix + "/share/doc/qvcalc/Documents.xml"),
             readFile(QStringLiteral(QVCALC_SAMPLE_CATALOGUE)));
    QVERIFY2(out.contains(besideProgram ? QLatin1String("Moved the catalogue") : QLatin1String("Kept: ")), qPrintable(out));
}

void TestInstall::libraryPathIsTheProgramsOwn_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("built") << QStringLiteral(QVCALC_BUILD_DIR "/QvCalc");
    QTest::newRow("installed") << program();
}

// Started from any folder, the program loads no library from there: its library path, if it
// has one, names no empty (the current folder) or relative folder.
void TestInstall::libraryPathIsTheProgramsOwn()
{
    QFETCH(QString, program);
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    QVERIFY2(!readelf.isEmpty(), "readelf (binutils) is needed to read the program's library path");
    QProcess process;
    process.start(readelf, {QStringLiteral("-d"), program});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    static const QRegularExpression path(QStringLiteral("Library r(?:un)?path: \\[(.*)\\]"));
    for (auto m = path.globalMatch(QString::fromLocal8Bit(process.readAllStandardOutput())); m.hasNext();) {
        const QString entries = m.next().captured(1);
        for (const QString &folder : entries.split(u':')) {
            QVERIFY2(QDir::isAbsolutePath(folder) || folder.startsWith(QLatin1String("$ORIGIN")),
                     qPrintable(QStringLiteral("\"%1\" in %2").arg(entries, program)));
        }
    }
}

void TestInstall::missingCatalogueIsReported()
{
    // The same program in a folder without a catalogue: the error box's text goes to stderr.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(program(), dir.filePath(QStringLiteral("QvCalc"))));
    const Run r = run(dir.filePath(QStringLiteral("QvCalc")), {}, true);
    QVERIFY2(r.err.startsWith(QStringLiteral("critical qvcalc: ")) && r.err.contains(QLatin1String("Documents.xml")),
             qPrintable(r.err));
    QVERIFY(!r.shown);
}

// Starts the program and, when it runs a window, ends it once the window has been shown (the
// program says so in a debug message) or an error was reported (its box would wait for a
// click); standard error is everything else it wrote until then.
Run TestInstall::run(const QString &program, const QStringList &arguments, bool offscreen)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_LOGGING_RULES", "QT_MESSAGE_PATTERN"})
        env.remove(QLatin1String(name));
    if (offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qvcalc.debug=true"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type} %{category}: %{message}"));
    // A desktop session has a runtime folder; without one Qt warns about it.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run r;
    if (!process.waitForStarted(30000))
        return r;
    const QByteArray shownLine = "debug qvcalc: window shown\n";
    QByteArray err;
    QDeadlineTimer deadline(60000);
    while (process.state() == QProcess::Running && !deadline.hasExpired() && !err.contains(shownLine)
           && !err.contains("critical ")) {
        process.waitForReadyRead(200);
        err += process.readAllStandardError();
    }
    r.shown = err.contains(shownLine);
    if (process.state() == QProcess::Running) {
        // Whatever else comes once the window is shown (nothing, when all is well).
        process.waitForReadyRead(300);
        err += process.readAllStandardError();
        process.kill();
    }
    process.waitForFinished(30000);
    err += process.readAllStandardError();
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    // The offscreen platform plug-in says that it cannot pass on size hints; no display does.
    r.err = QString::fromLocal8Bit(err)
                .remove(QString::fromLatin1(shownLine))
                .remove(QStringLiteral("warning default: This plugin does not support propagateSizeHints()\n"));
    return r;
}

void TestInstall::startsThroughLauncher_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("offscreen");
    QTest::addColumn<QString>("err");
    QTest::newRow("plain") << QStringList{} << true << QString();
    QTest::newRow("Qt's -platform without a display")
        << QStringList{"-platform", "offscreen"} << false << QString();
    QTest::newRow("Qt's -style and -reverse") << QStringList{"-style", "Fusion", "-reverse"} << true << QString();
    QTest::newRow("other arguments warned about")
        << QStringList{"--catalogue", "x.xml"} << true
        << "warning qvcalc: ignoring arguments \"--catalogue\" \"x.xml\" (the program takes no arguments; see --help)\n";
}

void TestInstall::startsThroughLauncher()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, offscreen);
    QFETCH(QString, err);
    const Run r = run(launcher(), arguments, offscreen);
    // The catalogue was found beside the program: no error reached a box (and so stderr).
    QCOMPARE(r.err, err);
    QVERIFY(r.shown);
}

void TestInstall::printsWithoutDisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("start");
    QTest::newRow("--version") << "--version" << QStringLiteral("qvcalc " QVCALC_VERSION "\n");
    QTest::newRow("--help") << "--help" << "Usage: ";
}

void TestInstall::printsWithoutDisplay()
{
    QFETCH(QString, argument);
    QFETCH(QString, start);
    const Run r = run(launcher(), {argument}, false);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QVERIFY2(r.out.startsWith(start), qPrintable(r.out));
    QVERIFY(!r.shown);
}

QVCALC_TEST_MAIN(TestInstall)
#include "tst_install.moc"
