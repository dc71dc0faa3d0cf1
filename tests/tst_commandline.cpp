// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "testsupport.h"

// Checks how the program's arguments are turned into an action, a list of ignored arguments, a
// text to print and a warning. Two tables feed parseCommandLine and choosesPlatform with whole
// argument lists, program name included; the other tests call the text functions directly. No test
// starts the program or keeps state for the next one.
class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void request_data();
    void request();
    void helpAndVersionText();
    void warningIsOneLine();
    void platformChoice_data();
    void platformChoice();
};

void TestCommandLine::request_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("ignored");
    // The action is carried as a plain int, which QTest can store in a column and print on a
    // mismatch.
    const int run = int(CommandLineRequest::Action::Run), help = int(CommandLineRequest::Action::ShowHelp),
              version = int(CommandLineRequest::Action::ShowVersion);
    QTest::newRow("none") << QStringList{"qvcalc"} << run << QStringList{};
    QTest::newRow("--help") << QStringList{"qvcalc", "--help"} << help << QStringList{};
    QTest::newRow("-h") << QStringList{"qvcalc", "-h"} << help << QStringList{};
    QTest::newRow("-?") << QStringList{"qvcalc", "-?"} << help << QStringList{};
    QTest::newRow("--version") << QStringList{"qvcalc", "--version"} << version << QStringList{};
    QTest::newRow("-v") << QStringList{"qvcalc", "-v"} << version << QStringList{};
    // Version stands first here, so the row shows that help wins by rank and not by position.
    QTest::newRow("help wins over version") << QStringList{"qvcalc", "--version", "--help"} << help << QStringList{};
    // The ignored list stays empty although --frob is unknown: when the version is asked for,
    // nothing is reported as ignored.
    QTest::newRow("unknown options do not hide --version")
        << QStringList{"qvcalc", "--frob", "-platform", "offscreen", "--version"} << version << QStringList{};
    QTest::newRow("a file") << QStringList{"qvcalc", "Other.xml"} << run << QStringList{"Other.xml"};
    QTest::newRow("unknown options")
        << QStringList{"qvcalc", "--catalogue=/tmp/x.xml", "-x"} << run << QStringList{"--catalogue=/tmp/x.xml", "-x"};
    // One dash and a word is one unknown option, not -v followed by other letters.
    QTest::newRow("word after one dash") << QStringList{"qvcalc", "-verbose"} << run << QStringList{"-verbose"};
    // Behind the -- separator --help is an ordinary argument, so the program runs, and the
    // separator itself is listed as ignored too.
    QTest::newRow("after --") << QStringList{"qvcalc", "--", "--help"} << run << QStringList{"--", "--help"};
}

void TestCommandLine::request()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, ignored);
    const CommandLineRequest r = parseCommandLine(arguments);
    QCOMPARE(int(r.action), action);
    QCOMPARE(r.ignored, ignored);
}

void TestCommandLine::helpAndVersionText()
{
    const QString help = commandLineOutput(CommandLineRequest::Action::ShowHelp);
    QVERIFY2(help.startsWith(QStringLiteral("Usage: ")), qPrintable(help));
    for (const char *option : {"--help", "--version", "-platform", "Documents.xml"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    QCOMPARE(commandLineOutput(CommandLineRequest::Action::ShowVersion),
             QCoreApplication::applicationName() + u' ' + QStringLiteral(QVCALC_VERSION) + u'\n');
    // Run has nothing to print, so its text is empty.
    QVERIFY(commandLineOutput(CommandLineRequest::Action::Run).isEmpty());
}

void TestCommandLine::warningIsOneLine()
{
    QCOMPARE(ignoredArgumentsWarning({}), QString());
    QCOMPARE(ignoredArgumentsWarning({"a.xml"}),
             QStringLiteral("ignoring argument \"a.xml\" (the program takes no arguments; see --help)"));
    // The line feed inside the second argument and the carriage return at its end both become a
    // blank, giving "two lines ". Left as they are, they would spread one warning over several
    // lines.
    const QString two = ignoredArgumentsWarning({"--x", "two\nlines\r"});
    QVERIFY2(two.startsWith(QStringLiteral("ignoring arguments \"--x\" \"two lines \"")), qPrintable(two));
    QVERIFY(!two.contains(u'\n') && !two.contains(u'\r'));
}

void TestCommandLine::platformChoice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("chooses");
    QTest::newRow("none") << QStringList{"qvcalc"} << false;
    QTest::newRow("-platform") << QStringList{"qvcalc", "-platform", "offscreen"} << true;
    QTest::newRow("--platform") << QStringList{"qvcalc", "-reverse", "--platform", "xcb"} << true;
    // The option is the last argument, so there is no value after it and no platform is chosen.
    QTest::newRow("without a name") << QStringList{"qvcalc", "-platform"} << false;
    // Element 0 is the program's own name and must be skipped, or x would be taken for a platform.
    QTest::newRow("program named -platform") << QStringList{"-platform", "x"} << false;
}

void TestCommandLine::platformChoice()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, chooses);
    QCOMPARE(choosesPlatform(arguments), chooses);
}

QVCALC_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
