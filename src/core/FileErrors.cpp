// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileErrors.h"

#include <QFileDevice>
#include <QSaveFile>

QString systemReason(const QFileDevice &file)
{
    if (file.error() == QFileDevice::NoError)
        return QString();
    // Qt words the error as the system does (strerror) for every failed open, read, write,
    // flush, resize and rename; a save file keeps the first error of its writes until commit.
    return file.errorString();
}

QString withSystemReason(const QString &message, const QFileDevice &file)
{
    const QString reason = systemReason(file);
    return reason.isEmpty() ? message : message + u'\n' + reason;
}

bool commitWhole(QSaveFile &file)
{
    return file.flush() && file.commit();
}
