// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up figure's program: as the calculator starts, with the main window on the
// Documents.xml beside this program; it exits once the first patient type is painted.
#include "app/Application.h"
#include "app/Main.h"
#include "painted.h"

#include <cstdio>

int main(int argc, char **argv)
{
    Application app(argc, argv);
    setMessageObserver([](MessageKind, const QString &text) -> bool {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(text));
        std::exit(3);
    });
    TForm1 form;
    ErrorReporter::setMainWindow(&form);
    showPainted(form);
    return form.patientTypeIndex() == 0 ? 0 : 4;
}
