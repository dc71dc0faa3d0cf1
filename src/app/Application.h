// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/ErrorReporter.h"

#include <QApplication>
#include <QLocale>

// The application object. An exception that leaves an event handler is shown by the default
// error handling (ErrorReporter), and the program keeps running.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The program's version and desktop file name (its application id on Wayland). The
    // application object sets them itself; this is for a core application that only prints.
    static void setProgramIdentity();

    // Speaks the locale's language from now on: numbers are written its way, the program's
    // own catalogue and Qt's (for the standard dialogs) are loaded for its languages,
    // replacing those loaded before, and windows are laid out in its writing direction.
    // A language without a catalogue keeps the English texts. Windows made afterwards see it.
    static void setLanguage(const QLocale &locale);
};
