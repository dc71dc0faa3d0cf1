/*
 * Turns exceptions and plain texts into modal boxes, with one private function as the common way
 * out. An exception is first reduced to a kind and a text by rethrowing it; the text is then
 * logged if it is an error, offered to the observer, and shown in a box only if the observer did
 * not answer it. The main window and the observer are shared static state, as is the kind of the
 * error being shown, which is valid only during that call.
 */
#include "widgets/ErrorReporter.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>
#include <new>

Q_LOGGING_CATEGORY(lcQvCalc, "qvcalc", QtInfoMsg)

QPointer<QWidget> ErrorReporter::s_mainWindow;

namespace {

ErrorKind g_shownErrorKind = ErrorKind::Other;

// A function-local static is built on first use, so an observer can be installed even while other
// static objects are being initialised.
MessageObserver &observer()
{
    static MessageObserver o;
    return o;
}

void showBox(MessageKind kind, const QString &text)
{
    // Logging comes before the observer, so an error whose box is suppressed is still written.
    if (kind == MessageKind::Error)
        qCCritical(lcQvCalc).noquote() << text;
    if (observer() && observer()(kind, text))
        return;
    // The QPointer turns null once the window is destroyed; the box then opens without a parent.
    QWidget *parent = ErrorReporter::mainWindow();
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.setObjectName(kind == MessageKind::Error ? QStringLiteral("errorBox") : QStringLiteral("messageBox"));
    box.exec();
}

} // namespace

void ErrorReporter::setMainWindow(QWidget *window)
{
    s_mainWindow = window;
}

QWidget *ErrorReporter::mainWindow()
{
    return s_mainWindow.data();
}

void ErrorReporter::showException(std::exception_ptr error)
{
    // What the failed action allocated is freed by now; should the box itself find no
    // memory, the error is told on the standard error stream and the program goes on.
    try {
        // The kind is stored before the text is built, because both shownErrorKind() and the
        // handler below read it.
        g_shownErrorKind = exceptionKind(error);
        showErrorBox(exceptionMessage(error));
    } catch (...) {
        std::fputs(g_shownErrorKind == ErrorKind::OutOfMemory ? "Out of memory\n" : "An error could not be shown\n", stderr);
    }
    g_shownErrorKind = ErrorKind::Other;
}

ErrorKind shownErrorKind()
{
    return g_shownErrorKind;
}

// The exception_ptr must not be null, as std::rethrow_exception requires one that holds an
// exception.
ErrorKind exceptionKind(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.kind();
    } catch (const std::bad_alloc &) {
        return ErrorKind::OutOfMemory;
    } catch (...) {
        return ErrorKind::Other;
    }
}

QString exceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message();
    } catch (const std::bad_alloc &) {
        // This handler has to precede the std::exception one, which would otherwise catch
        // bad_alloc and show its what() text.
        return QCoreApplication::translate("Application", "Out of memory");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("Application", "Unknown error");
    }
}

void setMessageObserver(MessageObserver o)
{
    observer() = std::move(o);
}

void showMessage(const QString &text)
{
    showBox(MessageKind::Message, text);
}

void showErrorBox(const QString &text)
{
    showBox(MessageKind::Error, text);
}
