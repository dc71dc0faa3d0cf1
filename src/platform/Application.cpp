/*
 * Turns exceptions that escape event handlers into error boxes, and sets up the application's
 * identity, icon, language and main window. An exception caught in notify goes to showException,
 * which records its kind, extracts its text and passes it to showBox, the path plain messages take
 * too. There an observer may take the message before a modal box opens over the main window. The
 * recorded kind, the observer and the window pointer are state shared by the whole process.
 */
#include "Application.h"

#include "Errors.h"
#include "Fonts.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <new>

Q_LOGGING_CATEGORY(lcQvCalc, "qvcalc", QtInfoMsg)

QPointer<QWidget> Application::s_mainWindow;

namespace {

// Differs from Other only while showException is at work, so code that runs while the box is up,
// the observer included, can ask for the kind through shownErrorKind.
ErrorKind g_shownErrorKind = ErrorKind::Other;

MessageObserver &observer()
{
    static MessageObserver o;
    return o;
}

void showBox(MessageKind kind, const QString &text)
{
    // Logged before the observer is asked, so an error it takes still reaches the log.
    if (kind == MessageKind::Error)
        qCCritical(lcQvCalc).noquote() << text;
    // An observer that returns true has dealt with the message and no box opens; false lets the
    // box follow.
    if (observer() && observer()(kind, text))
        return;
    QWidget *parent = Application::mainWindow();
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.setObjectName(kind == MessageKind::Error ? QStringLiteral("errorBox") : QStringLiteral("messageBox"));
    box.exec();
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The design's 8-point font is the main window's own; message boxes, the print preview
    // and the file and print dialogs keep the desktop's font.
    setProgramIdentity();
    // No application title is set: message boxes keep the platform's default title.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/qvcalc-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
}

void Application::setProgramIdentity()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(QVCALC_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QVCALC_APP_ID));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Qt does not support exceptions passing through its event loop, so they stop here. The event
    // then counts as not handled.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

void Application::setMainWindow(QWidget *window)
{
    s_mainWindow = window;
}

QWidget *Application::mainWindow()
{
    // Null before a window is set and again once it is destroyed, as the QPointer clears itself; a
    // box then opens without a parent.
    return s_mainWindow.data();
}

void Application::setLanguage(const QLocale &locale)
{
    static QPointer<QTranslator> own, qt;
    for (QPointer<QTranslator> *t : {&own, &qt}) {
        // The old translators go first, which also empties both slots. If no file for the new
        // locale loads, its slot stays null and the source texts show.
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete t->data();
        }
    }
    QLocale::setDefault(locale);
    const auto load = [&locale](QPointer<QTranslator> &slot, const QString &name, const QString &folder) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(locale, name, QStringLiteral("_"), folder) && QCoreApplication::installTranslator(translator))
            slot = translator;
        else
            delete translator;
    };
    load(own, QStringLiteral("qvcalc"), QStringLiteral(":/i18n"));
    load(qt, QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QGuiApplication::setLayoutDirection(locale.textDirection());
}

void Application::showException(std::exception_ptr error)
{
    // What the failed action allocated is freed by now; should the box itself find no
    // memory, the error is told on the standard error stream and the program goes on.
    try {
        // Set before the box opens, and still the original error's kind if showing it throws: a
        // failed box for an AppException of another kind does not print "Out of memory".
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

ErrorKind exceptionKind(std::exception_ptr error)
{
    try {
        // Rethrowing is the way to get at the type behind the pointer, which must not be null.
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
        // The handlers run from specific to general: AppException and bad_alloc are both
        // std::exception, so that handler placed first would hide them.
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message();
    } catch (const std::bad_alloc &) {
        return QCoreApplication::translate("Application", "Out of memory");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("Application", "Unknown error");
    }
}

void setMessageObserver(MessageObserver o)
{
    // Replaces the previous observer; an empty one brings the boxes back.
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
