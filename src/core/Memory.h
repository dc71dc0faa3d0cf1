// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// How much memory the process may still take, for refusing a job up front that would not
// fit instead of running out halfway (where Qt itself cannot always recover).

// Bytes the process can still allocate: the lesser of what its address-space limit leaves
// beside what it has mapped and what the machine has available; -1 when neither is known.
qint64 availableMemory();

// Fails with an OutOfMemory error "Out of memory. <job> needs about N MB, but only M MB are
// available." when a job estimated to need `bytes` more would leave less than a small
// reserve for the program to go on with.
void ensureMemoryFor(qint64 bytes, const QString &job);
