// SPDX-License-Identifier: GPL-3.0-or-later
// Beside the start-up figure, for information: a process that shows one label with a line of
// text, so that it pays for the fonts any first text needs, waits for its first paint and
// exits.
#include "painted.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("How many documents your patients need each month"));
    showPainted(label);
    return 0;
}
