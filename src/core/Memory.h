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

// Has the threads other than the main one share one allocator arena, so that the address
// space the process maps does not grow with the number of threads it runs, and so with the
// number of processors (the painting threads). Call once, at start-up.
void shareAllocatorArenas();

// What the program's data takes in memory, item by item: the one place the estimates made
// before a job take their sizes from.
namespace MemoryCost {
// An element, or a run of text inside one, in a parsed XML tree.
constexpr qint64 XmlNode = 64;
// An attribute in a parsed XML tree.
constexpr qint64 XmlAttribute = 40;
// A record of two cells in the summary report, with its share of the report's texts.
constexpr qint64 ReportRecord = 160;
// A row the report view keeps while its details are shown.
constexpr qint64 ShownRow = 96;
// A page a device that writes a file records until it ends.
constexpr qint64 PrintedPage = 1024;

// A loaded XML document: its text, held once, and its tree in the parser's pages.
constexpr qint64 xmlDocument(qint64 textBytes, qint64 elements, qint64 attributes, qint64 texts)
{
    const qint64 tree = (elements + texts + 1) * XmlNode + attributes * XmlAttribute;
    return textBytes + tree + tree / 8;
}

// The most a loaded document may take per byte of its file: a catalogue as people write
// them takes about 3 times its size (long names, two attributes a document), a file of
// nothing but empty elements 17 times. Below AllowedAnyway every file may load.
constexpr qint64 MaxPerFileByte = 12;
constexpr qint64 AllowedAnyway = 16LL * 1024 * 1024;
} // namespace MemoryCost
