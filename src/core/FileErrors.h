// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFileDevice;
class QSaveFile;

// Why the last operation on a file failed, in the system's own words ("Read-only file
// system", "No space left on device", "Permission denied"), for the message that tells the
// user a file could not be written or read; empty when the file reports no error. Every
// error about saving a file gives this reason after its first sentence.
QString systemReason(const QFileDevice &file);

// "<message>" followed by the system's reason on a line of its own, when there is one.
QString withSystemReason(const QString &message, const QFileDevice &file);

// Flushes and commits a save file: true when the whole file is in place. A save file does
// not remember a write that fails only as its last bytes are flushed by commit (a disk that
// fills up at the end) and would put a cut-off file in place; flushing first catches it.
// On false, systemReason(file) tells why.
bool commitWhole(QSaveFile &file);
