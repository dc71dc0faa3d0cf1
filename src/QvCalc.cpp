// The program block: the application object, the main window, the event loop.
#include "Application.h"
#include "Main.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
#if defined(Q_OS_LINUX)
    // Without a display Qt aborts in its platform plugin; say what to do instead.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fputs("QvCalc: no display found; run it under a virtual X server: xvfb-run -a QvCalc\n", stderr);
        return 1;
    }
#endif
    Application app(argc, argv);
    Application::setLanguage(QLocale::system());
    TForm1 form;
    Application::setMainWindow(&form);
    form.show();
    return app.exec();
}
