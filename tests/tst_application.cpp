// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"
#include "core/Errors.h"
#include "testsupport.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// An object whose event handler fails.
class Failing : public QObject
{
public:
    // Has to be set before a User event arrives, since calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> fail;
    int handled = 0;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            // Counted before fail() runs, because the throw skips everything after it.
            ++handled;
            fail();
        }
        return QObject::event(e);
    }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void errorLeavingAHandlerIsShown_data();
    void errorLeavingAHandlerIsShown();
    void boxesAreModalWithOneOkButton_data();
    void boxesAreModalWithOneOkButton();
    void errorsAreWrittenToStandardError();
    void windowsCarryTheProgramIcon();
};

// The kind selects the exception that the handler throws, and the text is what its box must say.
// For kind 2, a std::bad_alloc, that is "Out of memory".
void TestApplication::errorLeavingAHandlerIsShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("our error") << 0 << "No active document";
    QTest::newRow("standard error") << 1 << "bad thing";
    QTest::newRow("out of memory") << 2 << "Out of memory";
}

// The exception has to be turned into a box before sendEvent returns. If it came through to this
// function, the checks below would never run.
void TestApplication::errorLeavingAHandlerIsShown()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    MessageRecorder boxes;
    Failing object;
    object.fail = [kind] {
        if (kind == 0)
            throw AppException(QStringLiteral("No active document"));
        if (kind == 1)
            throw std::runtime_error("bad thing");
        throw std::bad_alloc();
    };
    // sendEvent delivers at once and does not take ownership, so this event can live on the stack.
    // The posted one below must come from the heap, as the queue deletes it.
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    QCOMPARE(boxes.errors(), QStringList{text});
    // The program keeps running: the next event is handled as usual.
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    // One event sent and one posted make 2. The same exception is thrown both times, so there are
    // two error boxes as well.
    QCOMPARE(object.handled, 2);
    QCOMPARE(boxes.errors().size(), 2);
}

void TestApplication::boxesAreModalWithOneOkButton_data()
{
    QTest::addColumn<bool>("error");
    QTest::newRow("message") << false;
    QTest::newRow("error") << true;
}

// No MessageRecorder lives here, so a real box opens and blocks the call that shows it. What the
// box looks like is therefore read from inside its own event loop and compared after it has
// closed.
void TestApplication::boxesAreModalWithOneOkButton()
{
    QFETCH(bool, error);
    QWidget mainWindow;
    mainWindow.show();
    ErrorReporter::setMainWindow(&mainWindow);
    QString seenText;
    QWidget *seenParent = nullptr;
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Queued before the box is opened, since nothing after the blocking call runs until the box is
    // answered. The zero timer fires once the box's event loop is running.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenText = box->text();
        seenParent = box->parentWidget();
        buttons = int(box->buttons().size());
        icon = box->icon();
        // Pressing OK ends the box's loop and lets the show call return.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    if (error)
        showErrorBox(QStringLiteral("It failed."));
    else
        showMessage(QStringLiteral("Please enter it."));
    QCOMPARE(seenText, error ? QStringLiteral("It failed.") : QStringLiteral("Please enter it."));
    QCOMPARE(seenParent, &mainWindow);
    QCOMPARE(buttons, 1);
    QCOMPARE(icon, error ? QMessageBox::Critical : QMessageBox::NoIcon);
    // mainWindow is a local variable, so the reporter must let go of it before it is destroyed.
    ErrorReporter::setMainWindow(nullptr);
}

namespace {

struct LoggedMessage {
    QtMsgType type;
    QString category;
    QString text;
};
// At file level because a Qt message handler is a plain function pointer and cannot capture a
// local list.
QList<LoggedMessage> loggedMessages;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    loggedMessages.append({type, QString::fromLatin1(context.category), text});
}

} // namespace

// Three boxes are raised, two errors and one plain message, while recordMessage stands in for the
// message handler. The log must hold exactly the two errors, in the order they were raised.
void TestApplication::errorsAreWrittenToStandardError()
{
    loggedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    {
        MessageRecorder boxes;
        const QString error = QStringLiteral("Cannot open file \"Documents.xml\".\nNo such file");
        showErrorBox(error);
        showMessage(QStringLiteral("Please enter a number."));
        // The exception must not leave guarded(): it is reported as an error box like the one
        // shown directly.
        ErrorReporter::guarded([] { throw AppException(QStringLiteral("No active document")); });
        QCOMPARE(boxes.errors(), (QStringList{error, QStringLiteral("No active document")}));
    }
    // The previous handler comes back before the list is checked, so nothing more is added to it.
    qInstallMessageHandler(previous);
    // Errors only, each with the box's text, as critical messages of the program's category.
    QCOMPARE(loggedMessages.size(), 2);
    for (const LoggedMessage &m : loggedMessages) {
        QCOMPARE(m.type, QtCriticalMsg);
        QCOMPARE(m.category, QStringLiteral("qvcalc"));
    }
    QCOMPARE(loggedMessages[0].text, QStringLiteral("Cannot open file \"Documents.xml\".\nNo such file"));
    QCOMPARE(loggedMessages[1].text, QStringLiteral("No active document"));
}

void TestApplication::windowsCarryTheProgramIcon()
{
    QWidget window;
    // This widget sets no icon of its own, so Qt gives it the application's.
    const QIcon icon = window.windowIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // QIcon can scale a larger drawing down, so a pixmap of the right size alone would not
        // prove that this size is present.
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    }
    // Desktop environments use this name to match a window to its desktop entry.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("com.quorvex.qvcalc"));
    QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
    // No application title: boxes keep the default one, the program's name.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

QVCALC_TEST_MAIN(TestApplication)
#include "tst_application.moc"
