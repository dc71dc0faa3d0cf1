// SPDX-License-Identifier: GPL-3.0-or-later
// The program block: the application object, the main window, the event loop.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Main.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    const CommandLineRequest asked = parseCommandLine(arguments);
    if (asked.action != CommandLineRequest::Action::Run) {
        // --help and --version need no display: a core application names the program.
        QCoreApplication core(argc, argv);
        Application::setProgramIdentity();
        std::fputs(commandLineOutput(asked.action).toLocal8Bit().constData(), stdout);
        return 0;
    }

#if defined(Q_OS_LINUX)
    // Without a display Qt aborts in its platform plugin; say what to do instead.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")
        && !choosesPlatform(arguments)) {
        std::fputs("QvCalc: no display found; run it under a virtual X server: xvfb-run -a QvCalc\n", stderr);
        return 1;
    }
#endif
    Application app(argc, argv);
    Application::setLanguage(QLocale::system());
    // The application object has taken its own options out; whatever is left is ignored.
    const CommandLineRequest request = parseCommandLine(QCoreApplication::arguments());
    if (!request.ignored.isEmpty())
        qCWarning(lcQvCalc).noquote() << ignoredArgumentsWarning(request.ignored);

    TForm1 form;
    ErrorReporter::setMainWindow(&form);
    form.show();
    // Showing the window has loaded the catalogue, or shown why it could not.
    qCDebug(lcQvCalc) << "window shown";
    return app.exec();
}
