// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/XmlDocument.h"

#include "core/Errors.h"
#include "core/JobControl.h"
#include "core/Memory.h"
#include "core/XmlText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <new>
#include <pugixml.hpp>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const char *const NoActiveDocument = QT_TRANSLATE_NOOP("XmlDocument", "No active document");

bool isElement(pugi::xml_node n)
{
    return n.type() == pugi::node_element;
}

pugi::xml_node firstElement(pugi::xml_node n)
{
    n = n.first_child();
    while (n && !isElement(n))
        n = n.next_sibling();
    return n;
}

pugi::xml_node nextElement(pugi::xml_node n)
{
    n = n.next_sibling();
    while (n && !isElement(n))
        n = n.next_sibling();
    return n;
}

} // namespace

QString XmlNode::nodeName() const
{
    checkActive();
    return QString::fromUtf8(pugi::xml_node(m_node).name());
}

int XmlNode::childCount() const
{
    checkActive();
    int n = 0;
    for (pugi::xml_node c = firstElement(pugi::xml_node(m_node)); c; c = nextElement(c))
        ++n;
    return n;
}

XmlNode XmlNode::child(int i) const
{
    checkActive();
    pugi::xml_node c = firstElement(pugi::xml_node(m_node));
    for (int k = 0; c && k < i; ++k)
        c = nextElement(c);
    if (i < 0 || !c)
        throw AppException(ErrorKind::IndexOutOfRange, QCoreApplication::translate("XmlDocument", "List index out of bounds (%1)").arg(i));
    return XmlNode(m_doc, c.internal_object());
}

XmlNode XmlNode::firstChild() const
{
    checkActive();
    return XmlNode(m_doc, firstElement(pugi::xml_node(m_node)).internal_object());
}

XmlNode XmlNode::nextSibling() const
{
    checkActive();
    return XmlNode(m_doc, nextElement(pugi::xml_node(m_node)).internal_object());
}

XmlNode XmlNode::childByName(const char *name) const
{
    XmlNode found = findChild(name);
    if (!found.isNull())
        return found;
    pugi::xml_node node(m_node);
    if (node.type() == pugi::node_document && firstElement(node))
        throw AppException(ErrorKind::InvalidArgument,
                           QCoreApplication::translate("XmlDocument", "Only one top level element is allowed in an XML document"));
    return XmlNode(m_doc, node.append_child(name).internal_object());
}

XmlNode XmlNode::findChild(const char *name) const
{
    checkActive();
    for (pugi::xml_node c = firstElement(pugi::xml_node(m_node)); c; c = nextElement(c)) {
        if (std::strcmp(c.name(), name) == 0)
            return XmlNode(m_doc, c.internal_object());
    }
    return XmlNode(m_doc, nullptr);
}

QVariant XmlNode::attribute(const char *name) const
{
    checkActive();
    const pugi::xml_attribute a = pugi::xml_node(m_node).attribute(name);
    return a ? QVariant(QString::fromUtf8(a.value())) : QVariant();
}

QString XmlNode::attributeText(const char *name) const
{
    checkActive();
    const pugi::xml_attribute a = pugi::xml_node(m_node).attribute(name);
    return a ? QString::fromUtf8(a.value()) : QString();
}

const char *XmlNode::attributeUtf8(const char *name) const
{
    checkActive();
    const pugi::xml_attribute a = pugi::xml_node(m_node).attribute(name);
    return a ? a.value() : nullptr;
}

bool XmlNode::hasAttribute(const char *name) const
{
    checkActive();
    return bool(pugi::xml_node(m_node).attribute(name));
}

void XmlNode::setAttribute(const char *name, const QVariant &value) const
{
    checkActive();
    if (value.isNull()) {
        pugi::xml_node(m_node).remove_attribute(name);
        return;
    }
    QByteArray text;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        text = QByteArray::number(value.toLongLong());
        break;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        text = QByteArray::number(value.toULongLong());
        break;
    default:
        text = value.toString().toUtf8();
    }
    pugi::xml_attribute a = pugi::xml_node(m_node).attribute(name);
    if (!a)
        a = pugi::xml_node(m_node).append_attribute(name);
    a.set_value(text.constData());
}

void XmlNode::checkActive() const
{
    if (!m_doc || !m_doc->isActive())
        throw AppException(ErrorKind::NoActiveDocument, QCoreApplication::translate("XmlDocument", NoActiveDocument));
}

struct XmlDocument::Private
{
    QByteArray text; // the parsed text, which the tree's names and values point into; outlives doc
    pugi::xml_document doc;
    qint64 elements = 0;
    qint64 memory = 0;
};

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

bool XmlDocument::isActive() const
{
    return d != nullptr;
}

void XmlDocument::clear()
{
    d.reset();
}

void XmlDocument::checkActive() const
{
    if (!d)
        throw AppException(ErrorKind::NoActiveDocument, QCoreApplication::translate("XmlDocument", NoActiveDocument));
}

XmlNode XmlDocument::documentNode() const
{
    checkActive();
    return XmlNode(this, d->doc.internal_object());
}

namespace {

[[noreturn]] void throwFileError(const QString &fileName, const QString &reason, ErrorKind kind = ErrorKind::FileAccess)
{
    throw XmlText::loadError(kind, fileName, reason);
}

// The whole file, read once. Only a regular file of at most XmlDocument::MaxFileSize bytes
// is read, and that is known before the first byte is: a device or pipe might never end
// (or, opened for reading, never answer), and an oversized file would be read whole before
// the parse could refuse it.
// How much of a file is read before the rest: enough for a byte-order mark, the blanks
// before the first "<" and the line they stand on.
constexpr qint64 HeadSize = 4096;

QByteArray readWholeFile(const QString &fileName, JobControl *job)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(fileName);
    // Not blocking: a pipe without a writer would otherwise hold the open for ever.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw AppException(ErrorKind::FileAccess, QCoreApplication::translate("XmlDocument", "Cannot open file \"%1\". %2")
                                                      .arg(fileName, QString::fromLocal8Bit(std::strerror(errno))));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st{};
    if (::fstat(fd, &st) != 0)
        throwFileError(fileName, QCoreApplication::translate("XmlDocument", "Cannot read the file: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISREG(st.st_mode))
        throwFileError(fileName, S_ISDIR(st.st_mode) ? QCoreApplication::translate("XmlDocument", "It is a folder, not a file.")
                                                     : QCoreApplication::translate("XmlDocument", "It is not a regular file (a device, pipe or socket)."));
    const qint64 size = qint64(st.st_size);
    if (size > XmlDocument::MaxFileSize)
        throwFileError(fileName, QCoreApplication::translate("XmlDocument", "The file holds %1 MB; at most %2 MB are read.")
                                     .arg((size + 1024 * 1024 - 1) / (1024 * 1024))
                                     .arg(XmlDocument::MaxFileSize / (1024 * 1024)),
                       ErrorKind::FileTooLarge);
    // Read in parts, so that a cancelled job stops soon.
    constexpr qint64 Part = 16 * 1024 * 1024;
    const auto readAt = [&](QByteArray &bytes, qint64 done) {
        while (done < bytes.size()) {
            if (job)
                job->checkCanceled();
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(std::min(Part, bytes.size() - done)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throwFileError(fileName, QCoreApplication::translate("XmlDocument", "Cannot read the file: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
            if (n == 0)
                break; // cut short while we read: what was there is what we parse
            done += n;
        }
        bytes.truncate(done);
    };
    // The first bytes tell whether the file can be an XML document at all, before memory
    // for the whole of it is asked for and the rest is read.
    QByteArray head(std::min(size, HeadSize), Qt::Uninitialized);
    readAt(head, 0);
    XmlText::checkStart(head, fileName);
    if (head.size() < HeadSize)
        return head;
    // The text, a decoded copy of it where it is not UTF-8, and the parsed tree.
    ensureMemoryFor(2 * size, QCoreApplication::translate("XmlDocument", "Loading \"%1\"", "the job that ran out of memory").arg(fileName));
    if (job)
        job->setTotal(size);
    QByteArray bytes(size, Qt::Uninitialized);
    std::memcpy(bytes.data(), head.constData(), size_t(head.size()));
    head = QByteArray();
    readAt(bytes, HeadSize);
    // A file that grew while it was read is read no further than its size when opened.
    return bytes;
#else
    const QFileInfo info(fileName);
    QFile file(fileName);
    if (info.exists() && !info.isFile())
        throwFileError(fileName, QCoreApplication::translate("XmlDocument", "It is not a regular file."));
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(ErrorKind::FileAccess,
                           QCoreApplication::translate("XmlDocument", "Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    if (file.size() > XmlDocument::MaxFileSize)
        throwFileError(fileName, QCoreApplication::translate("XmlDocument", "The file is larger than %1 MB.").arg(XmlDocument::MaxFileSize / (1024 * 1024)),
                       ErrorKind::FileTooLarge);
    XmlText::checkStart(file.peek(HeadSize), fileName);
    ensureMemoryFor(2 * file.size(), QCoreApplication::translate("XmlDocument", "Loading \"%1\"", "the job that ran out of memory").arg(fileName));
    if (job)
        job->setTotal(file.size());
    QByteArray bytes = file.read(XmlDocument::MaxFileSize);
    if (file.error() != QFileDevice::NoError)
        throwFileError(fileName, QCoreApplication::translate("XmlDocument", "Cannot read the file: %1").arg(file.errorString()));
    return bytes;
#endif
}

// The parser's own messages, in the user's language where they are translated.
const char *const ParserMessages[] = {
    QT_TRANSLATE_NOOP("XmlText", "Could not determine tag type"),
    QT_TRANSLATE_NOOP("XmlText", "Error parsing document declaration/processing instruction"),
    QT_TRANSLATE_NOOP("XmlText", "Error parsing comment"),
    QT_TRANSLATE_NOOP("XmlText", "Error parsing CDATA section"),
    QT_TRANSLATE_NOOP("XmlText", "Error parsing PCDATA section"),
    QT_TRANSLATE_NOOP("XmlText", "Error parsing document type declaration"),
    QT_TRANSLATE_NOOP("XmlText", "Error parsing start element tag"),
    QT_TRANSLATE_NOOP("XmlText", "Error parsing element attribute"),
    QT_TRANSLATE_NOOP("XmlText", "Error parsing end element tag"),
    QT_TRANSLATE_NOOP("XmlText", "Start-end tags mismatch"),
    QT_TRANSLATE_NOOP("XmlText", "No document element found"),
    QT_TRANSLATE_NOOP("XmlText", "Internal error occurred"),
};

QString parserMessage(const char *message)
{
    for (const char *known : ParserMessages) {
        if (std::strcmp(known, message) == 0)
            return QCoreApplication::translate("XmlText", known);
    }
    return QString::fromLatin1(message);
}

} // namespace

void XmlDocument::loadFromFile(const QString &fileName, JobControl *job)
{
    clear();
    QByteArray utf8;
    qint64 fileSize = 0;
    {
        QByteArray bytes = readWholeFile(fileName, job);
        if (job)
            job->checkCanceled();
        fileSize = bytes.size();
        utf8 = XmlText::decodeToUtf8(bytes, fileName);
    } // the text is now held once, in utf8, and is parsed where it lies
    parse(std::move(utf8), fileName, fileSize, job);
}

void XmlDocument::loadFromData(QByteArray bytes, const QString &name)
{
    clear();
    const qint64 size = bytes.size();
    QByteArray utf8 = XmlText::decodeToUtf8(bytes, name);
    bytes = QByteArray();
    // The parse works in place: a copy of its own, since the caller's bytes may be shared.
    utf8.detach();
    parse(std::move(utf8), name, size);
}

void XmlDocument::parse(QByteArray utf8, const QString &name, qint64 sourceSize, JobControl *job)
{
    if (job)
        job->setTotal(utf8.size());
    // Checked whole before the parser cuts the text up where it lies, so that an error
    // quotes the text as it was read; the parser itself is lenient where XML is not.
    const XmlText::Counts counts = XmlText::checkWellFormed(utf8, name, job);
    if (job)
        job->advance(utf8.size());
    const qint64 needed = MemoryCost::xmlDocument(utf8.size(), counts.elements, counts.attributes, counts.texts);
    // Bounded by what the file holds as well as by what the machine has: a file of little
    // but markup would take many times its size, however much memory there is.
    constexpr qint64 MB = 1024 * 1024;
    if (needed > std::max(MemoryCost::AllowedAnyway, MemoryCost::MaxPerFileByte * sourceSize)) {
        throw XmlText::loadError(ErrorKind::FileTooLarge, name,
                                 //: %1 and %2 are sizes in megabytes, %3 and %4 how many times the file's size
                                 QCoreApplication::translate("XmlDocument", "Loaded, it would take about %1 MB of memory: %3 times the %2 MB of the file, "
                                                                            "where at most %4 times is allowed.")
                                     .arg((needed + MB - 1) / MB)
                                     .arg((sourceSize + MB - 1) / MB)
                                     .arg(needed / std::max<qint64>(1, sourceSize))
                                     .arg(MemoryCost::MaxPerFileByte));
    }
    // The text is held already: what is yet to come is the tree.
    ensureMemoryFor(needed - utf8.size(), QCoreApplication::translate("XmlDocument", "Loading \"%1\"", "the job that ran out of memory").arg(name));

    auto loaded = std::make_unique<Private>();
    const size_t size = size_t(utf8.size());
    // pugixml parses in place, in the text's own buffer, which the document keeps while it
    // is loaded: the file is held in memory once, not twice.
    const pugi::xml_parse_result result =
        loaded->doc.load_buffer_inplace(utf8.data(), size, pugi::parse_default, pugi::encoding_utf8);
    if (result.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    if (!result) {
        // Only where the parser is stricter than the check: the text is cut up by now, so
        // the line is told without its source.
        const ErrorPosition position = XmlText::positionOf(utf8, result.offset);
        throw XmlText::loadError(ErrorKind::NotWellFormed, name,
                                 QCoreApplication::translate("XmlDocument", "%1 at line %2").arg(parserMessage(result.description())).arg(position.line));
    }
    loaded->text = std::move(utf8);
    loaded->elements = counts.elements;
    loaded->memory = needed;
    d = std::move(loaded);
}

qint64 XmlDocument::elementCount() const
{
    return d ? d->elements : 0;
}

qint64 XmlDocument::textSize() const
{
    return d ? d->text.size() : 0;
}

qint64 XmlDocument::memoryEstimate() const
{
    return d ? d->memory : 0;
}
