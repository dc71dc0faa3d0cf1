// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A printer of the system's print server (CUPS) as the server sees it now.
struct PrintQueueState
{
    enum Kind {
        Ready,       // accepts jobs and prints them
        Stopped,     // accepts jobs and keeps them until it is started again
        Rejecting,   // accepts no jobs
        Unreachable, // the print server does not answer, or knows no such printer
    };
    Kind kind = Ready;
    // Why: the reason given by whoever stopped the printer or the server's own words; for an
    // unreachable server, what the connection met.
    QString reason;
};

// Asks the print server about one of its printers, by name; Ready where nothing can be known
// (no CUPS client library).
PrintQueueState printQueueState(const QString &printer);

// What the print server answered when the last job was handed to it on this thread; empty
// when the job was taken. Qt's printer hands the job over when its painting ends and does not
// pass the answer on.
QString lastJobError();
