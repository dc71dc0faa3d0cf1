// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ImageManager.h"

#include "core/Errors.h"
#include "core/Memory.h"
#include "core/StrUtil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace {

// Pictures are glyphs and small artwork. A few bytes of run-length coded data can announce
// an image of any size, so larger ones are refused instead of decoded: no side above 16384
// pixels and no more than 16 Mpixel (64 MB as 32-bit pixels, below the decoder's own
// allocation limit so that this rule is the one that decides). The pictures of one data
// file together hold no more than 32 Mpixel (128 MB as 32-bit pixels), however many there
// are.
constexpr qint64 MaxBitmapSide = 16384;
constexpr qint64 MaxBitmapPixels = 16LL * 1024 * 1024;
constexpr qint64 MaxDataFilePixels = 32LL * 1024 * 1024;

constexpr qint64 BmpFileHeaderSize = 14;

// Errors of the data file carry the offset of the record they stopped in.
qint64 g_recordOffset = -1;

ErrorPosition recordPosition()
{
    ErrorPosition position;
    position.offset = g_recordOffset;
    return position;
}

[[noreturn]] void throwReadError()
{
    throw AppException(ErrorKind::StreamRead, QCoreApplication::translate("ImageManager", "Stream read error"),
                       recordPosition());
}

[[noreturn]] void throwInvalidBitmap()
{
    throw AppException(ErrorKind::InvalidImage,
                       QCoreApplication::translate("ImageManager", "Bitmap image is not valid"), recordPosition());
}

[[noreturn]] void throwOpenError(const QFile &file)
{
    throw AppException(ErrorKind::FileAccess, QCoreApplication::translate("ImageManager", "Cannot open file \"%1\". %2")
                           .arg(QFileInfo(file.fileName()).absoluteFilePath(), file.errorString()));
}

bool fileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Appends a separator only when base does not already end with one.
QString joinPath(const QString &base, const QString &name)
{
    return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

// The folder of an absolute file name, without a trailing separator except for the root.
QString folderOf(const QString &fileName)
{
    const qsizetype cut = fileName.lastIndexOf(u'/');
    return cut <= 0 ? QStringLiteral("/") : fileName.left(cut);
}

QString withExtension(const QString &fileName, const QString &extension)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > fileName.lastIndexOf(u'/') ? fileName.left(dot) + extension : fileName + extension;
}

// The value of the first OutputDir= line of the [Directories] section of a project options
// file, or nothing when the section or the key is missing.
std::optional<QString> readOutputDir(const QString &optionsPath)
{
    QFile file(optionsPath);
    if (!file.open(QIODevice::ReadOnly))
        throwOpenError(file);
    QString text = QString::fromLatin1(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');

    qsizetype i = 0;
    while (i < lines.size() && !StrEqualsNoCase(StrTrimBlanks(lines[i]), u"[Directories]"))
        ++i;
    for (++i; i < lines.size(); ++i) {
        const QString line = StrTrimBlanks(lines[i]);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'['))
            return std::nullopt;
        if (StrEqualsNoCase(QStringView(line).left(10), u"OutputDir="))
            return StrTrimBlanks(line.mid(10));
    }
    return std::nullopt;
}

// Where a data file that is neither at its own path nor beside the project lies: in the
// output folder that the project's options file names, relative to the project's folder.
QString designTimePath(const QString &dataFile)
{
    QString project = GetActiveProjectFileName();
    if (project.isEmpty() || !fileExists(project))
        return dataFile;
    project = QFileInfo(project).absoluteFilePath();
    QString dir = folderOf(project);
    const QString beside = joinPath(dir, dataFile);
    if (fileExists(beside))
        return beside;

    const QString options = withExtension(project, QStringLiteral(".dof"));
    if (!fileExists(options))
        return dataFile;
    const std::optional<QString> outputDir = readOutputDir(options);
    if (!outputDir)
        return dataFile;

    // Options files written on Windows use "\"; both separators are accepted. Going up
    // stops at the root: a folder without a separator left stays as it is.
    QString value = *outputDir;
    for (;;) {
        if (value.startsWith(QLatin1String(".\\")) || value.startsWith(QLatin1String("./"))) {
            value.remove(0, 2);
        } else if (value.startsWith(QLatin1String("..\\")) || value.startsWith(QLatin1String("../"))) {
            value.remove(0, 3);
            const qsizetype cut = dir.lastIndexOf(u'/');
            if (cut >= 0)
                dir.truncate(cut);
        } else {
            break;
        }
    }
    value.replace(u'\\', u'/');
    return value.isEmpty() ? joinPath(dir, dataFile) : joinPath(joinPath(dir, value), dataFile);
}

// A length field: negative, or more than the rest of the stream holds, is a read error.
qint32 readLength(QIODevice &stream)
{
    char bytes[4];
    if (stream.read(bytes, 4) != 4)
        throwReadError();
    const qint32 length = qFromLittleEndian<qint32>(bytes);
    if (length < 0 || length > stream.size() - stream.pos())
        throwReadError();
    return length;
}

void readExactly(QIODevice &stream, QByteArray &buffer, qint32 length)
{
    buffer.resize(length);
    qint64 done = 0;
    while (done < length) {
        const qint64 n = stream.read(buffer.data() + done, length - done);
        if (n <= 0)
            throwReadError();
        done += n;
    }
}

// A top-down picture reports a negative height.
bool withinCap(QSize size)
{
    const qint64 width = qAbs(qint64(size.width()));
    const qint64 height = qAbs(qint64(size.height()));
    return width <= MaxBitmapSide && height <= MaxBitmapSide && width * height <= MaxBitmapPixels;
}

// Whether the headers of the BMP file in block announce no more bytes than the block holds.
// The decoder would otherwise turn a short block into a full-size image of garbage.
bool headersFitBlock(const QByteArray &block)
{
    const qint64 size = block.size();
    if (size < BmpFileHeaderSize + 4)
        return false;
    const char *d = block.constData();
    const qint64 fileSize = qFromLittleEndian<quint32>(d + 2);
    const qint64 pixelOffset = qFromLittleEndian<quint32>(d + 10);
    const qint64 infoSize = qFromLittleEndian<quint32>(d + 14);
    if (fileSize > size || pixelOffset > size || BmpFileHeaderSize + infoSize > size)
        return false;

    qint64 width = 0;
    qint64 height = 0;
    qint64 bitCount = 0;
    quint32 compression = 0;
    qint64 imageSize = 0;
    if (infoSize == 12) { // OS/2 core header: 16-bit sizes, never compressed
        width = qFromLittleEndian<quint16>(d + 18);
        height = qFromLittleEndian<quint16>(d + 20);
        bitCount = qFromLittleEndian<quint16>(d + 24);
    } else if (infoSize >= 16) {
        width = qAbs(qint64(qFromLittleEndian<qint32>(d + 18)));
        height = qAbs(qint64(qFromLittleEndian<qint32>(d + 22)));
        bitCount = qFromLittleEndian<quint16>(d + 28);
        if (infoSize >= 20)
            compression = qFromLittleEndian<quint32>(d + 30);
        if (infoSize >= 24)
            imageSize = qFromLittleEndian<quint32>(d + 34);
    } else {
        return false;
    }

    const qint64 room = size - pixelOffset;
    enum : quint32 { Rgb = 0, BitFields = 3, AlphaBitFields = 6 };
    if (compression != Rgb && compression != BitFields && compression != AlphaBitFields)
        return imageSize <= room; // compressed data states its own size
    // Rows are padded to 4 bytes; divide rather than multiply so that no size overflows.
    const qint64 stride = (width * bitCount + 31) / 32 * 4;
    return stride == 0 || height <= room / stride;
}

// Decodes one picture block; pixels counts what the file's pictures hold so far.
QImage decodeBitmap(const QByteArray &block, qint64 &pixels)
{
    if (block.isEmpty())
        return QImage();
    if (!block.startsWith("BM") || !headersFitBlock(block))
        throwInvalidBitmap();

    QBuffer device;
    device.setData(block);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "bmp");
    reader.setAutoDetectImageFormat(false);
    // The size the decoder itself will allocate, checked before it does.
    const QSize size = reader.size();
    if (size == QSize() || !withinCap(size))
        throwInvalidBitmap();
    const qint64 count = qAbs(qint64(size.width())) * qAbs(qint64(size.height()));
    if (pixels + count > MaxDataFilePixels)
        throw AppException(ErrorKind::FileTooLarge,
                           QCoreApplication::translate("ImageManager", "The pictures of the data file hold more than %1 Mpixel in all")
                               .arg(MaxDataFilePixels / (1024 * 1024)),
                           recordPosition());
    pixels += count;
    // As 32-bit pixels, the most any of the decoder's formats takes.
    ensureMemoryFor(count * 4, QCoreApplication::translate("ImageManager", "Reading a picture of %1 x %2 pixels").arg(size.width()).arg(size.height()));
    QImage image;
    if (!reader.read(&image)) {
        // The decoder tells a failed allocation as a bad picture; a picture of that size
        // that cannot be had tells which it was.
        if (QImage(qAbs(size.width()), qAbs(size.height()), QImage::Format_ARGB32).isNull())
            throw AppException(ErrorKind::OutOfMemory, QCoreApplication::translate("ImageManager", "Out of memory"), recordPosition());
        throwInvalidBitmap();
    }
    return image;
}

std::function<QString()> &activeProjectHook()
{
    static std::function<QString()> hook;
    return hook;
}

} // namespace

QString GetActiveProjectFileName()
{
    const auto &hook = activeProjectHook();
    return hook ? hook() : QString();
}

void setActiveProjectFileNameHook(std::function<QString()> hook)
{
    activeProjectHook() = std::move(hook);
}

TImageManager::TImageManager(QObject *owner)
    : QObject(owner), Component(this)
{
}

TImageManager::~TImageManager()
{
    markDestroying();
    ClearImages();
    FChangeHandlers.clear();
}

void TImageManager::SetDataFile(const QString &value)
{
    FDataFile = value;
    if (fileExists(GetDataFilePath()))
        LoadFromDataFile();
}

const TImageInfo *TImageManager::FindImage(QStringView name) const
{
    for (const auto &info : FImages)
        if (StrEqualsNoCase(info->Name, name))
            return info.get();
    return nullptr;
}

QString TImageManager::GetDataFilePath() const
{
    if (FDataFile.isEmpty() || fileExists(FDataFile))
        return FDataFile;
    if (!isDesigning())
        return joinPath(QCoreApplication::applicationDirPath(), FDataFile);
    return designTimePath(FDataFile);
}

void TImageManager::LoadFromDataFile()
{
    QFile file(GetDataFilePath());
    if (!file.open(QIODevice::ReadOnly))
        throwOpenError(file);
    ReadImages(file);
}

void TImageManager::ReadImages(QIODevice &stream)
{
    ClearImages();
    QByteArray buffer; // one buffer serves the name and picture of every record
    qint64 pixels = 0;
    while (stream.pos() < stream.size()) {
        g_recordOffset = stream.pos();
        auto entry = std::make_unique<TImageInfo>();
        readExactly(stream, buffer, readLength(stream));
        entry->Name = QString::fromLatin1(buffer);
        readExactly(stream, buffer, readLength(stream));
        entry->Bitmap = decodeBitmap(buffer, pixels);
        FImages.push_back(std::move(entry));
    }
    g_recordOffset = -1;
    NotifyChanged();
}

void TImageManager::ClearImages()
{
    while (!FImages.empty())
        FImages.pop_back();
}

void TImageManager::NotifyChanged()
{
    // A handler may add or remove handlers; one removed before its turn is not called.
    std::vector<int> ids;
    ids.reserve(FChangeHandlers.size());
    for (const HandlerSlot &slot : FChangeHandlers)
        ids.push_back(slot.id);
    for (int id : ids) {
        const auto it = std::find_if(FChangeHandlers.begin(), FChangeHandlers.end(),
                                     [id](const HandlerSlot &slot) { return slot.id == id; });
        if (it == FChangeHandlers.end() || !it->handler)
            continue;
        const ChangeHandler handler = it->handler;
        handler(this);
    }
}

int TImageManager::addChangeHandler(ChangeHandler handler)
{
    const int id = FNextHandlerId++;
    FChangeHandlers.push_back({id, std::move(handler)});
    return id;
}

void TImageManager::removeChangeHandler(int id)
{
    std::erase_if(FChangeHandlers, [id](const HandlerSlot &slot) { return slot.id == id; });
}

void TImageManager::loaded()
{
    Component::loaded();
    if (FImages.empty() && fileExists(GetDataFilePath()))
        LoadFromDataFile();
}
