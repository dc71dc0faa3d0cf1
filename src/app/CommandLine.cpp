// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

const QCommandLineOption &helpOption()
{
    static const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                           QStringLiteral("Shows this help and exits."));
    return option;
}

const QCommandLineOption &versionOption()
{
    static const QCommandLineOption option({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Shows the version and exits."));
    return option;
}

// Qt's own options are written with one dash (-platform, -style): read such words whole, so
// that they are not taken for a bundle of one-letter options.
void setUp(QCommandLineParser &parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Quorvex Document Calculator: how many documents a clinic must provide each month, per "
        "patient type.\n"
        "It reads the document catalogue Documents.xml from its own folder and takes no other "
        "input or settings.\nThe toolkit's own options, such as -platform, -style and -reverse, "
        "work as in every Qt program."));
    parser.addOption(helpOption());
    parser.addOption(versionOption());
}

} // namespace

CommandLineRequest parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    setUp(parser);
    // Unknown options make parse() report an error; they are ignored like any other argument,
    // and the options it knows are still read.
    parser.parse(arguments);
    CommandLineRequest request;
    if (parser.isSet(helpOption()))
        request.action = CommandLineRequest::Action::ShowHelp;
    else if (parser.isSet(versionOption()))
        request.action = CommandLineRequest::Action::ShowVersion;
    else
        request.ignored = arguments.mid(1);
    return request;
}

QString commandLineOutput(CommandLineRequest::Action action)
{
    switch (action) {
    case CommandLineRequest::Action::ShowHelp: {
        QCommandLineParser parser;
        setUp(parser);
        return parser.helpText();
    }
    case CommandLineRequest::Action::ShowVersion:
        return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
    case CommandLineRequest::Action::Run:
        break;
    }
    return {};
}

QString ignoredArgumentsWarning(const QStringList &ignored)
{
    if (ignored.isEmpty())
        return {};
    QStringList quoted;
    for (const QString &argument : ignored) {
        // One line whatever the arguments hold.
        QString shown = argument;
        shown.replace(u'\n', u' ').replace(u'\r', u' ');
        quoted.append(u'"' + shown + u'"');
    }
    return QStringLiteral("ignoring %1 %2 (the program takes no arguments; see --help)")
        .arg(ignored.size() == 1 ? QStringLiteral("argument") : QStringLiteral("arguments"), quoted.join(u' '));
}

bool choosesPlatform(const QStringList &arguments)
{
    // Qt reads -platform and --platform alike, and takes the next argument as the plug-in.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-platform") || arguments[i] == QLatin1String("--platform"))
            return true;
    }
    return false;
}
