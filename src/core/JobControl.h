// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Errors.h"

#include <QString>

#include <atomic>

// How far a long job has got and whether the user cancelled it: shared between the job, in
// whichever thread it runs, and the window that shows its progress. Every member may be used
// from any thread.
class JobControl
{
public:
    explicit JobControl(QString name = QString())
        : m_name(std::move(name))
    {
    }
    JobControl(const JobControl &) = delete;
    JobControl &operator=(const JobControl &) = delete;

    // The job's name as the user reads it ("Saving the report as PDF").
    const QString &name() const { return m_name; }

    qint64 total() const { return m_total.load(std::memory_order_relaxed); }
    void setTotal(qint64 total) { m_total.store(total, std::memory_order_relaxed); }
    qint64 done() const { return m_done.load(std::memory_order_relaxed); }
    void setDone(qint64 done) { m_done.store(done, std::memory_order_relaxed); }

    bool isCanceled() const { return m_canceled.load(std::memory_order_acquire); }
    void cancel() { m_canceled.store(true, std::memory_order_release); }

    // Fails with the job's Canceled error once the job is cancelled.
    void checkCanceled() const
    {
        if (isCanceled())
            throw canceledError();
    }
    // The job has done `done` units: recorded, then checkCanceled().
    void advance(qint64 done)
    {
        setDone(done);
        checkCanceled();
    }

    // "<name> was cancelled.", of kind Canceled.
    AppException canceledError() const;

private:
    const QString m_name;
    std::atomic<qint64> m_total{0};
    std::atomic<qint64> m_done{0};
    std::atomic<bool> m_canceled{false};
};

// Whether an exception is a job's Canceled error.
bool isCanceledError(std::exception_ptr error);
