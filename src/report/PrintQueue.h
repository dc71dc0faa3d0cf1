// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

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

// Whether the print server's client library could be loaded, so that jobs can be handed to
// the server by submitPrintFile().
bool canSubmitPrintFiles();

// Hands a whole file (a PDF) to the print server as one job for the printer, named `title`,
// with the job's options (name and value, such as "copies" and "2"). Returns the server's
// answer when it refused the job, empty when it took it; the id the server gave the job goes
// to *jobId when asked (0 when it keeps none). `stop` is asked between pieces of the file:
// once it says true, the job is cancelled before it prints, and the answer is empty. Any
// thread may hand a file: each thread has a connection to the server of its own.
QString submitPrintFile(const QString &printer, const QString &fileName, const QString &title,
                        const QList<std::pair<QByteArray, QByteArray>> &options,
                        const std::function<bool()> &stop = {}, int *jobId = nullptr);

// Cancels a job the print server took for the printer; false where the server refused.
bool cancelPrintJob(const QString &printer, int jobId);
