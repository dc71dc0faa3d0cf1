// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// Shows a window and returns once it has been painted, with what the paint left pending
// handled; ends the process when no paint comes.
inline void showPainted(QWidget &window)
{
    struct PaintWatch : QObject
    {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } watch;
    window.installEventFilter(&watch);
    window.show();
    const QDeadlineTimer deadline(20000);
    while (!watch.painted && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    window.removeEventFilter(&watch);
    if (!watch.painted) {
        std::fputs("the window was not painted\n", stderr);
        std::exit(5);
    }
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
