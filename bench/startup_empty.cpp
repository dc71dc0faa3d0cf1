// SPDX-License-Identifier: GPL-3.0-or-later
// The reference of the start-up figure: a process that shows one empty widget, waits for
// its first paint and exits.
#include "painted.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget widget;
    showPainted(widget);
    return 0;
}
