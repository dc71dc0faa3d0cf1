#pragma once

#include "core/Errors.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

// The program's messages on standard error (and so in the journal): every error shown in a
// box is written there too, with the same text.
Q_DECLARE_LOGGING_CATEGORY(lcQvCalc)

// The default error handling: an exception that leaves an event handler is shown in a modal
// error box parented to the main window, and the program keeps running.
class ErrorReporter
{
public:
    // The window that error and message boxes are parented to.
    static void setMainWindow(QWidget *window);
    static QWidget *mainWindow();

    // Shows the error that `error` holds in a modal error box.
    static void showException(std::exception_ptr error);

    // Runs fn and shows any exception it raises, as the default error handling does.
    template<typename Fn>
    static void guarded(Fn &&fn)
    {
        try {
            fn();
        } catch (...) {
            showException(std::current_exception());
        }
    }

private:
    static QPointer<QWidget> s_mainWindow;
};

// The text of an exception as the error box shows it.
QString exceptionMessage(std::exception_ptr error);
// Its kind: an AppException's own, OutOfMemory for a failed allocation, otherwise Other.
ErrorKind exceptionKind(std::exception_ptr error);
// While an error box raised by an exception is being shown (or observed), the kind of that
// exception; Other at any other time.
ErrorKind shownErrorKind();

enum class MessageKind { Message, Error };

// Every message and error box goes through here. A test may install an observer; it sees
// each box before it is shown and may answer it (return true) so that no box opens.
using MessageObserver = std::function<bool(MessageKind kind, const QString &text)>;
void setMessageObserver(MessageObserver observer);

// A modal message box with the text and one OK button.
void showMessage(const QString &text);

// A modal error box with the text and one OK button.
void showErrorBox(const QString &text);
