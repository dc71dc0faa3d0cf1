// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JobControl.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// A long job of a window, run in slices in the window's thread or on a worker thread, while
// the window keeps repainting. Once the job has run for half a second a progress dialog
// shows its name, "n of m" units done and Cancel (Escape cancels too). Meanwhile the window
// takes no input: only the dialog does. Closing the window asks whether to cancel the job;
// when the user agrees, the job is cancelled and the window closes once the job has ended.
//
// In the window's thread, the job calls step() after each small piece of work (a page, a few
// thousand rows); step() lets the windows answer their events every few hundredths of a
// second and fails with the job's Canceled error once the user cancelled. On a worker thread,
// run() takes the work, which reports through the JobControl it is handed and stops at its
// next checkCanceled() once cancelled; the work must touch no widget.
//
// A cancelled job ends by the Canceled error (isCanceledError()); the caller undoes what the
// job began and shows nothing more, or a message where the user needs one.
class JobProgress : public QObject
{
    Q_OBJECT
public:
    // A job of `total` units in the window of `widget`. `units` tells the units done, with
    // %1 for the units done and %2 for the total, such as tr("%1 of %2 pages"). The numbers
    // shown are counted in `shownUnit`s (1024 * 1024 for "%1 of %2 MB" of a job in bytes).
    JobProgress(QWidget *widget, const QString &name, const QString &units, qint64 total, qint64 shownUnit = 1);
    // Takes the dialog down and gives the window its input back.
    ~JobProgress() override;

    const QString &name() const { return m_state->control.name(); }
    JobControl &control() { return m_state->control; }
    void setTotal(qint64 total);
    // A new stage of the job, counted in other units from 0.
    void setUnits(const QString &units, qint64 total);
    bool isCanceled() const { return m_state->control.isCanceled(); }
    // Cancels the job: the dialog goes at once, the job stops at its next step.
    void cancel();
    // Whether the user asked to close the window; it closes once the job has ended.
    bool closeRequested() const { return m_closeRequested; }

    // In the window's thread: the job has done `done` units. Fails with the Canceled error
    // once cancelled.
    void step(qint64 done);

    // Runs the work on a worker thread and returns when it has ended, the window answering
    // meanwhile; rethrows what the work threw. Cancelled, it fails with the Canceled error
    // at once; the work goes on until its next checkCanceled() and is dropped then, so it
    // must own (or share) everything it uses.
    void run(std::function<void(JobControl &)> work);

    // The dialog, once it has been made (it is made when it is first shown).
    QProgressDialog *dialog() const { return m_dialog; }
    // The job running in the program, or null.
    static JobProgress *current();

    // How long a job runs before its dialog shows, 500 ms unless set (for tests).
    static void setMinimumDuration(int milliseconds);
    static int minimumDuration();
    // Called with each job whose dialog has just been shown (for tests); none unless set.
    static void setShownHook(std::function<void(JobProgress &)> hook);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct State
    {
        explicit State(const QString &name)
            : control(name)
        {
        }
        JobControl control;
    };
    // Shows or updates the dialog, as far as the job has got.
    void update();
    void showDone();
    // The width that shows the job's name whole in the dialog's title bar.
    int titleWidth(const QWidget &dialog) const;
    QString doneText() const;
    bool blocks(QObject *receiver, QEvent *event) const;
    bool askToClose();

    std::shared_ptr<State> m_state;
    QPointer<QWidget> m_window;
    QString m_units;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_started;
    QElapsedTimer m_slice;
    qint64 m_shownUnit = 1;
    class QEventLoop *m_loop = nullptr; // run()'s, while it waits
    bool m_closeRequested = false;
    JobProgress *m_outer = nullptr;
};
