// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/JobProgress.h"

#include "core/LocaleNumbers.h"
#include "widgets/ErrorReporter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>

#include <climits>

namespace {

// The longest the window goes without answering its events while a job runs in its thread,
// besides the piece of work under way when the time is up.
constexpr int SliceMs = 40;

int g_minimumDuration = 500;
JobProgress *g_current = nullptr;

std::function<void(JobProgress &)> &shownHook()
{
    static std::function<void(JobProgress &)> hook;
    return hook;
}

} // namespace

JobProgress::JobProgress(QWidget *widget, const QString &name, const QString &units, qint64 total, qint64 shownUnit)
    : m_state(std::make_shared<State>(name)), m_window(widget ? widget->window() : nullptr), m_units(units),
      m_shownUnit(std::max<qint64>(1, shownUnit)), m_outer(g_current)
{
    setTotal(total);
    m_started.start();
    m_slice.start();
    g_current = this;
    qApp->installEventFilter(this);
}

JobProgress::~JobProgress()
{
    qApp->removeEventFilter(this);
    g_current = m_outer;
    if (m_dialog) {
        const bool active = m_dialog->isActiveWindow();
        delete m_dialog.data();
        if (active && m_window)
            m_window->activateWindow();
    }
    if (m_closeRequested && m_window) {
        // Once the job's caller has unwound: the window must not go while it is in use.
        QTimer::singleShot(0, m_window.data(), [window = m_window] {
            if (window)
                window->close();
        });
    }
}

JobProgress *JobProgress::current()
{
    return g_current;
}

void JobProgress::setMinimumDuration(int milliseconds)
{
    g_minimumDuration = std::max(0, milliseconds);
}

int JobProgress::minimumDuration()
{
    return g_minimumDuration;
}

void JobProgress::setShownHook(std::function<void(JobProgress &)> hook)
{
    shownHook() = std::move(hook);
}

void JobProgress::setTotal(qint64 total)
{
    m_state->control.setTotal(std::max<qint64>(0, total));
}

void JobProgress::setUnits(const QString &units, qint64 total)
{
    m_units = units;
    m_state->control.setDone(0);
    setTotal(total);
    if (m_dialog)
        showDone();
}

void JobProgress::cancel()
{
    if (isCanceled())
        return;
    m_state->control.cancel();
    if (m_dialog)
        m_dialog->hide();
    if (m_loop)
        m_loop->quit();
}

QString JobProgress::doneText() const
{
    const qint64 total = m_state->control.total();
    const qint64 done = std::clamp<qint64>(m_state->control.done(), 0, total);
    return m_units.arg(localeNumber(done / m_shownUnit), localeNumber((total + m_shownUnit - 1) / m_shownUnit));
}

void JobProgress::update()
{
    if (isCanceled())
        return;
    if (!m_dialog) {
        if (m_started.elapsed() < g_minimumDuration)
            return;
        auto *dialog = new QProgressDialog(m_window);
        m_dialog = dialog;
        dialog->setObjectName(QStringLiteral("jobProgress"));
        dialog->setWindowTitle(name());
        dialog->setAccessibleName(name());
        // Names of files and catalogues are shown as they are, never read as markup.
        auto *label = new QLabel(dialog);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("jobProgressText"));
        dialog->setLabel(label);
        auto *cancelButton = new QPushButton(QCoreApplication::translate("JobProgress", "Cancel"), dialog);
        cancelButton->setObjectName(QStringLiteral("jobCancel"));
        dialog->setCancelButton(cancelButton);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        connect(dialog, &QProgressDialog::canceled, this, &JobProgress::cancel);
        // Escape rejects the dialog, where its shortcut does not take the key first.
        connect(dialog, &QDialog::rejected, this, &JobProgress::cancel);
        showDone();
        dialog->setMinimumWidth(titleWidth(*dialog));
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        cancelButton->setFocus(Qt::OtherFocusReason);
        if (shownHook())
            shownHook()(*this);
        return;
    }
    showDone();
}

int JobProgress::titleWidth(const QWidget &dialog) const
{
    // A window manager draws the title in a bold face beside its icon and buttons, each
    // about a line high: the dialog leaves room for the job's name whole.
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(name()) + 6 * metrics.height();
}

void JobProgress::showDone()
{
    // The bar counts in int: a larger total is counted in steps of a power of two units.
    const qint64 total = m_state->control.total();
    qint64 scale = 1;
    while (total / scale > INT_MAX)
        scale *= 2;
    m_dialog->setMaximum(int(total / scale));
    m_dialog->setValue(int(std::clamp<qint64>(m_state->control.done(), 0, total) / scale));
    m_dialog->setLabelText(name() + u'\n' + doneText());
}

void JobProgress::step(qint64 done)
{
    m_state->control.setDone(done);
    if (m_slice.elapsed() >= SliceMs || (!m_dialog && g_minimumDuration == 0)) {
        update();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_slice.restart();
    }
    m_state->control.checkCanceled();
}

void JobProgress::run(std::function<void(JobControl &)> work)
{
    // What the worker leaves behind: its error, read here once it has posted its end.
    struct Outcome
    {
        std::exception_ptr error;
        bool ended = false;           // this thread only
        QEventLoop *loop = nullptr;   // this thread only
    };
    auto outcome = std::make_shared<Outcome>();
    auto *notifier = new QObject; // lives in this thread until the worker has told its end
    QThreadPool::globalInstance()->start([state = m_state, outcome, notifier, work = std::move(work)] {
        std::exception_ptr error;
        try {
            work(state->control);
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            notifier,
            [outcome, notifier, error] {
                outcome->error = error;
                outcome->ended = true;
                if (outcome->loop)
                    outcome->loop->quit();
                notifier->deleteLater();
            },
            Qt::QueuedConnection);
    });

    QEventLoop loop;
    QTimer ticker;
    ticker.setInterval(SliceMs);
    connect(&ticker, &QTimer::timeout, this, &JobProgress::update);
    ticker.start();
    update();
    outcome->loop = &loop;
    m_loop = &loop;
    while (!outcome->ended && !isCanceled())
        loop.exec();
    outcome->loop = nullptr;
    m_loop = nullptr;
    if (isCanceled())
        throw m_state->control.canceledError();
    if (outcome->error)
        std::rethrow_exception(outcome->error);
}

bool JobProgress::blocks(QObject *receiver, QEvent *event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    // A shortcut or an action belongs to the widget it sits on.
    QObject *owner = receiver->isWidgetType() ? receiver : receiver->parent();
    if (!owner || !owner->isWidgetType())
        return false;
    return m_window && static_cast<QWidget *>(owner)->window() == m_window;
}

bool JobProgress::askToClose()
{
    //: %1 is the job, such as "Saving the report as PDF".
    const QString question = QCoreApplication::translate("JobProgress", "%1 is not finished. Cancel it and close the window?").arg(name());
    return askQuestion(question, m_dialog ? static_cast<QWidget *>(m_dialog) : m_window.data());
}

bool JobProgress::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == m_window && g_current == this) {
        // The window stays while the job runs; it closes when the job has ended.
        event->ignore();
        if (!m_closeRequested && (isCanceled() || askToClose())) {
            m_closeRequested = true;
            cancel();
        }
        return true;
    }
    // Escape in the dialog cancels the job. The dialog claims the key before any shortcut
    // can take it: the dialog's own and the window's would otherwise take it in turn, or
    // neither, depending on which window is active.
    if (m_dialog && event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == m_dialog
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cancel();
        event->accept();
        return true;
    }
    if (g_current == this && blocks(watched, event)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
