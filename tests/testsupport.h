// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Application.h"

#include <QByteArray>
#include <QList>
#include <QStandardPaths>
#include <QString>
#include <QTest>

// Headless runs (QT_QPA_PLATFORM=offscreen) get a screen described by a file in
// tests/data/screens, so that the window has the room of a desktop, or of a small screen.
void useOffscreenScreen(const char *configFile);

// Runs a Qt Test object under our Application, so that error handling is the program's,
// on a desktop-sized screen when run headless. Settings go to a folder of the tests' own.
#define QVCALC_TEST_MAIN(TestObject) QVCALC_TEST_MAIN_ON_SCREEN(TestObject, "desktop.json")

#define QVCALC_TEST_MAIN_ON_SCREEN(TestObject, screenFile)            \
    int main(int argc, char **argv)                                   \
    {                                                                 \
        useOffscreenScreen(QVCALC_TEST_DATA "/screens/" screenFile);  \
        QStandardPaths::setTestModeEnabled(true);                     \
        Application app(argc, argv);                                  \
        TestObject tc;                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                    \
        return QTest::qExec(&tc, argc, argv);                         \
    }

// Records every message and error box while it lives; the boxes are answered at once
// instead of opening.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();

    struct Box {
        MessageKind kind;
        QString text;
        ErrorKind errorKind; // of the exception behind an error box; Other otherwise
    };
    QList<Box> boxes;

    QStringList messages() const;
    QStringList errors() const;
    QList<ErrorKind> errorKinds() const;
    void clear() { boxes.clear(); }
};

// Writes bytes to a file, creating or replacing it; fails the test when it cannot.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// The files mapped into a process, this one by default: its libraries and the plugins
// loaded so far, by path.
QStringList mappedFiles(qint64 pid = 0);

#include "app/Main.h"

#include <QTemporaryDir>

// The main window on a catalogue file of the test's choosing, with its named children at hand.
class TestForm : public TForm1
{
public:
    using TForm1::TForm1;

    // The named child; ends the run when there is none.
    template<typename T = QWidget>
    T *child(const char *name) const
    {
        T *w = findChild<T *>(QString::fromLatin1(name));
        if (!w) {
            // The report page's parts are built when the window first needs them.
            reportPage();
            w = findChild<T *>(QString::fromLatin1(name));
        }
        if (!w)
            qFatal("no child named %s", name);
        return w;
    }
};

// A catalogue file in a temporary folder.
class CatalogueFile
{
public:
    explicit CatalogueFile(const QByteArray &xml);
    QString path() const { return m_path; }
    QByteArray bytes() const { return readFile(m_path); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The main window on a catalogue file of its own, shown, with every message box recorded.
class ShownWindow
{
public:
    explicit ShownWindow(const QByteArray &xml);

    // Clicks the named button as a user does.
    void click(const char *button);

    CatalogueFile file;
    MessageRecorder boxes;
    TestForm form;
};
