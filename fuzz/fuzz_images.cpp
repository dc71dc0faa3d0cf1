// SPDX-License-Identifier: GPL-3.0-or-later
// TImageManager::ReadImages on arbitrary bytes. Besides crashes, leaks and sanitizer
// reports, each input is checked against a walk of the record layout done here:
// a load either succeeds with one entry per record and calls the change handlers once, or
// fails with a read error, a bad picture, pictures past the data file's cap or out of memory, keeps the entries of the records before the failing
// one and calls no handler. Every picture kept stays within the size cap.

#include "core/Errors.h"
#include "controls/ImageManager.h"
#include "fuzzsupport.h"

#include <QBuffer>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

struct Layout {
    int records = 0;        // complete records before the first broken one
    bool wellFormed = true; // every record's lengths fit the data
};

Layout walk(const uint8_t *data, size_t size)
{
    Layout out;
    size_t pos = 0;
    auto length = [&](int64_t &value) {
        if (size - pos < 4)
            return false;
        uint32_t raw = 0;
        for (int i = 3; i >= 0; --i)
            raw = (raw << 8) | data[pos + size_t(i)];
        pos += 4;
        value = int32_t(raw);
        return value >= 0 && uint64_t(value) <= size - pos;
    };
    while (pos < size) {
        int64_t n = 0;
        int64_t m = 0;
        if (!length(n)) {
            out.wellFormed = false;
            return out;
        }
        pos += size_t(n);
        if (!length(m)) {
            out.wellFormed = false;
            return out;
        }
        pos += size_t(m);
        ++out.records;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startHeadlessApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Layout layout = walk(data, size);

    QBuffer stream;
    stream.setData(reinterpret_cast<const char *>(data), qsizetype(size));
    stream.open(QIODevice::ReadOnly);

    TImageManager manager;
    int changes = 0;
    manager.addChangeHandler([&changes](TImageManager *) { ++changes; });
    std::optional<ErrorKind> error;
    try {
        manager.ReadImages(stream);
    } catch (const AppException &e) {
        error = e.kind();
    }

    if (!error) {
        FUZZ_CHECK(layout.wellFormed, "a broken record layout loaded without an error");
        FUZZ_CHECK(manager.imageCount() == layout.records, "%d entries for %d records", manager.imageCount(), layout.records);
        FUZZ_CHECK(changes == 1);
    } else {
        FUZZ_CHECK(*error == ErrorKind::StreamRead || *error == ErrorKind::InvalidImage || *error == ErrorKind::FileTooLarge
                       || *error == ErrorKind::OutOfMemory,
                   "unexpected error kind %d", int(*error));
        if (*error == ErrorKind::StreamRead) {
            // Only a broken layout fails to read, and only once every complete record before
            // the broken one has loaded.
            FUZZ_CHECK(!layout.wellFormed);
            FUZZ_CHECK(manager.imageCount() == layout.records, "%d entries for %d records", manager.imageCount(), layout.records);
        } else {
            // A picture fails only once its record has been read whole.
            FUZZ_CHECK(manager.imageCount() < layout.records, "%d entries for %d records", manager.imageCount(), layout.records);
        }
        FUZZ_CHECK(changes == 0);
    }
    for (int i = 0; i < manager.imageCount(); ++i) {
        const QImage &picture = manager.imageAt(i).Bitmap;
        FUZZ_CHECK(picture.width() <= 16384 && picture.height() <= 16384
                   && qint64(picture.width()) * picture.height() <= 16 * 1024 * 1024);
    }
    return 0;
}
