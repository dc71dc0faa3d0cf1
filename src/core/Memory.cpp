// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Memory.h"

#include "core/Errors.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// What the program keeps back for itself after a job: an error box, a repaint.
constexpr qint64 Reserve = 48LL * 1024 * 1024;

#ifdef Q_OS_LINUX
// One "Key:   N kB" figure of a /proc file, in bytes; -1 when absent.
qint64 procFigure(const char *file, const char *key)
{
    std::FILE *f = std::fopen(file, "re");
    if (!f)
        return -1;
    char line[256];
    qint64 value = -1;
    const size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        // The colon must follow at once, so a longer key that merely begins with this one does not
        // match.
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            long long kb = 0;
            // "VmSize:   2048 kB" gives 2048 * 1024 = 2097152 bytes; a figure that does not parse
            // leaves -1.
            if (std::sscanf(line + keyLength + 1, "%lld", &kb) == 1)
                value = qint64(kb) * 1024;
            break;
        }
    }
    std::fclose(f);
    return value;
}
#endif

} // namespace

qint64 availableMemory()
{
    // Outside Linux this stays -1, and ensureMemoryFor() then lets every job through.
    qint64 available = -1;
#ifdef Q_OS_LINUX
    // Keeps the smallest figure seen; a negative one means unknown and is skipped.
    const auto least = [&available](qint64 v) {
        if (v >= 0 && (available < 0 || v < available))
            available = v;
    };
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const qint64 mapped = procFigure("/proc/self/status", "VmSize");
        // Clamped to 0 because least() would skip a negative difference as unknown, losing a limit
        // that is already used up.
        if (mapped >= 0)
            least(qMax<qint64>(0, qint64(limit.rlim_cur) - mapped));
    }
    const qint64 machine = procFigure("/proc/meminfo", "MemAvailable");
    const qint64 swap = procFigure("/proc/meminfo", "SwapFree");
    // Free swap counts as available too; when its figure is absent, the -1 is taken as 0.
    if (machine >= 0)
        least(machine + qMax<qint64>(0, swap));
#endif
    return available;
}

void shareAllocatorArenas()
{
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
    // glibc's allocator gives each thread that allocates an arena of its own, up to eight a
    // processor, and each arena reserves 64 MB of address space whether it is used or not.
    // Under an address-space limit (ulimit -v) that reserve counts as used: Qt's painting
    // threads, half as many as there are processors, took 0.5 GB of it on 15 processors and
    // left no room for the print preview. The program runs one job at a time in the
    // background and its painting threads allocate little: the main thread keeps its arena,
    // and every other thread shares a second one.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void ensureMemoryFor(qint64 bytes, const QString &job)
{
    const qint64 available = availableMemory();
    if (available < 0 || bytes + Reserve <= available)
        return;
    constexpr qint64 MB = 1024 * 1024;
    // The need is rounded up and the available figure, less the reserve, down, so the message
    // always shows a need above what is available. With 100 MB available, a 60 MB job fails since
    // 60 + 48 is over 100, and the user reads 60 MB against 52 MB.
    throw AppException(ErrorKind::OutOfMemory,
                       //: %1 is the job, such as "Loading "Documents.xml"", %2 and %3 sizes in megabytes
                       QCoreApplication::translate("Memory", "Out of memory. %1 needs about %2 MB, but only %3 MB are available.")
                           .arg(job)
                           .arg((bytes + MB - 1) / MB)
                           .arg(qMax<qint64>(0, available - Reserve) / MB));
}
