// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program. The program takes no configuration: it answers
// the platform's conventional --help and --version, and ignores every other argument.
struct CommandLineRequest
{
    enum class Action { Run, ShowHelp, ShowVersion };
    Action action = Action::Run;
    // The arguments the program does not take, as given; empty unless the action is Run.
    QStringList ignored;
};

// Reads the arguments, the program's name first. The toolkit's own options (-platform,
// -style, -reverse, ...) are expected to be taken out already by the application object.
CommandLineRequest parseCommandLine(const QStringList &arguments);

// What --help or --version prints; the program's name and version come from the
// application object, which must exist.
QString commandLineOutput(CommandLineRequest::Action action);

// The one-line warning for arguments that are ignored.
QString ignoredArgumentsWarning(const QStringList &ignored);

// Whether the arguments choose the toolkit's platform plug-in (-platform NAME), so that the
// program can start without a display.
bool choosesPlatform(const QStringList &arguments);
