// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A CUPS print server of the test's own: a cupsd started as a child process in the foreground,
// with its configuration, spool, cache, state and log folders in a temporary folder, listening
// on a local socket in that folder only, and stopped by its process id. Its PDF queues print
// with the cups-pdf backend into a folder of that temporary folder.
//
// cups-pdf runs as root and reads its settings only from /etc/cups: each queue gets a file
// /etc/cups/cups-pdf-<queue's device name>.conf there, removed when the server is destroyed.
class PrintServer
{
public:
    PrintServer();
    ~PrintServer();
    PrintServer(const PrintServer &) = delete;
    PrintServer &operator=(const PrintServer &) = delete;

    // Why no server of ours can run on this machine, empty when one can.
    static QString unavailable();

    // Starts cupsd and waits until it answers; the error and the end of its log otherwise.
    bool start(QString *error);
    // Stops cupsd by its process id and waits for it to end.
    void stop();
    bool isRunning() const { return m_daemon.state() == QProcess::Running; }
    // Holds the server still (SIGSTOP) or lets it go on (SIGCONT); a client's request waits
    // for its answer meanwhile.
    void hold(bool still);

    // The socket clients reach the server on: the value of CUPS_SERVER.
    QString socket() const;
    // The environment of the server's command-line tools.
    QProcessEnvironment environment() const;

    // Adds a queue printing to PDF files, on paper of the given PPD size ("A4", "Letter"),
    // enabled and accepting jobs; the default destination when asked.
    // With `twoSided`, the queue's driver offers two-sided printing too.
    bool addPdfQueue(const QString &name, const QString &pageSize, bool makeDefault, QString *error, bool twoSided = false);

    // Runs one of CUPS' command-line tools (lpstat, lpadmin, cupsdisable…) against this
    // server; its standard output, or a null string with *error set when it fails.
    QString tool(const QString &name, const QStringList &arguments, QString *error = nullptr) const;

    // The queue's jobs that are not completed, and those completed, by id ("Queue-12").
    QStringList pendingJobs(const QString &queue) const;
    QStringList completedJobs(const QString &queue) const;
    // The state of a job ("Queue-12"): "pending", "held", "processing", "stopped", "canceled",
    // "aborted" or "completed"; empty when the server knows no such job.
    QString jobState(const QString &job) const;
    // The attributes of a job ("Queue-12") as the server keeps them, by name, their values as
    // text ("copies" "2", "media" "A4"); empty when the server knows no such job.
    QMap<QString, QString> jobAttributes(const QString &job) const;
    // Waits until no job of the queue is left to do, for up to the time given.
    bool waitUntilIdle(const QString &queue, int milliseconds) const;

    // The PDF files the queues have printed so far, by path, and how to clear them.
    QStringList printedFiles() const;
    void clearPrintedFiles();

    // The last lines of the server's error log, for a failure's message.
    QString logTail(int lines = 30) const;

private:
    QString path(const QString &name) const;
    bool writeConfiguration(QString *error);

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QStringList m_backendConfigs; // the cups-pdf settings files written into /etc/cups
};
