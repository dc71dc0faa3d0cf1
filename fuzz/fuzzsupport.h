// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the fuzz targets: one headless application for the whole run, and a trap that
// libFuzzer reports as a crash with the input that caused it.

#include "app/Application.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

// Creates the application once, on the offscreen platform. Call from LLVMFuzzerInitialize.
inline void startHeadlessApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argc > 0) ? (*argv)[0] : const_cast<char *>("fuzz"), nullptr};
    static Application *app = new Application(qtArgc, qtArgv);
    (void)app;
}

// Ends the run with a report when a property that must hold for every input does not.
#define FUZZ_CHECK(condition, ...)                                                  \
    do {                                                                            \
        if (!(condition)) {                                                         \
            std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s\n", __FILE__,    \
                         __LINE__, #condition);                                     \
            std::fprintf(stderr, "" __VA_ARGS__);                                   \
            std::fprintf(stderr, "\n");                                             \
            std::abort();                                                           \
        }                                                                           \
    } while (false)
