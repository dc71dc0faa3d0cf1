// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include <QAbstractButton>
#include <QFile>

// Support shared by the test programs: screen setup for headless runs, recording of message boxes,
// small file helpers and a list of the files mapped into a process. ShownWindow combines them,
// writing its catalogue first and then building and showing the form on that path. A headless
// run's platform setting is extended only when it is exactly "offscreen", and this has to happen
// before the application object picks its platform plugin.
void useOffscreenScreen(const char *configFile)
{
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + configFile);
}

MessageRecorder::MessageRecorder()
{
    setMessageObserver([this](MessageKind kind, const QString &text) {
        boxes.append({kind, text, shownErrorKind()});
        return true;
    });
}

MessageRecorder::~MessageRecorder()
{
    // Installs an empty observer, not the earlier one, so recorders must not be nested.
    setMessageObserver({});
}

QStringList MessageRecorder::messages() const
{
    QStringList out;
    for (const Box &b : boxes)
        if (b.kind == MessageKind::Message)
            out << b.text;
    return out;
}

QStringList MessageRecorder::errors() const
{
    QStringList out;
    for (const Box &b : boxes)
        if (b.kind == MessageKind::Error)
            out << b.text;
    return out;
}

QList<ErrorKind> MessageRecorder::errorKinds() const
{
    QList<ErrorKind> out;
    for (const Box &b : boxes)
        if (b.kind == MessageKind::Error)
            out << b.errorKind;
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unreadable file gives the same empty result as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

CatalogueFile::CatalogueFile(const QByteArray &xml)
    : m_path(m_dir.filePath(QStringLiteral("Documents.xml")))
{
    writeFile(m_path, xml);
}

// Members are built in declared order, so the recorder is already listening when the form loads
// the catalogue.
ShownWindow::ShownWindow(const QByteArray &xml)
    : file(xml), form(file.path())
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qWarning("window not exposed");
}

void ShownWindow::click(const char *button)
{
    QTest::mouseClick(form.child<QAbstractButton>(button), Qt::LeftButton);
}

QStringList mappedFiles(qint64 pid)
{
    QFile maps(pid ? QStringLiteral("/proc/%1/maps").arg(pid) : QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("%s is unreadable", qPrintable(maps.fileName()));
    QStringList files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // address perms offset device inode path
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[5].startsWith('/')) {
            // A path with spaces was split into several fields and is joined again here.
            const QString file = QString::fromLocal8Bit(fields.mid(5).join(' '));
            if (!files.contains(file))
                files << file;
        }
    }
    return files;
}
