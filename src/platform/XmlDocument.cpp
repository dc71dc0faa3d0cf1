/*
 * Turns the bytes of an XML file or buffer into a pugixml tree and hands out light node handles
 * that walk elements only. Loading clears the old document, decodes the bytes to UTF-8, checks
 * that text and then parses it in its own buffer; the members are set only once all of that has
 * succeeded, so a failure leaves the document inactive. Errors quote the start of the offending
 * line, which is taken from an untouched text because the parser writes into its buffer. Node
 * operations first ask the document whether it is active, so a node must not outlive its
 * XmlDocument.
 */
#include "XmlDocument.h"

#include "Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Only marked for translation here; both checkActive methods translate it when they throw, and
// must use this same context to find the entry.
const char *const NoActiveDocument = QT_TRANSLATE_NOOP("XmlDocument", "No active document");

bool isElement(pugi::xml_node n)
{
    return n.type() == pugi::node_element;
}

// A null node gives a null node, since pugixml's navigation accepts null handles; the walks below
// rely on that to end.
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

// The code points of windows-1252's bytes 0x80 to 0x9F; the five unassigned bytes keep
// their C1 control code.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Each byte becomes exactly one UTF-16 unit, as the table holds no code point above U+FFFF. The
// string can therefore be sized up front and left uninitialized until the loop fills it.
QString fromCp1252(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Byte 0x80 takes entry 0, U+20AC, and 0x9F takes entry 31, U+0178; any other byte is its
        // own code point, so 0xE9 gives U+00E9.
        d[i] = (b >= 0x80 && b <= 0x9F) ? Cp1252High[b - 0x80] : char16_t(b);
    }
    return out;
}

// The encoding named in an XML declaration at the start of 8-bit text, lower-cased.
bool isOneOf(char c, const char *set)
{
    // strchr also finds the terminating NUL of the set, so a NUL character has to be ruled out
    // first.
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// Gives an empty name when there is no declaration, no encoding in it, or one that is malformed;
// decodeToUtf8 then takes the bytes as UTF-8. The declaration must start at the first byte and its
// "?>" must begin within the first 1024 bytes or so, otherwise it is ignored.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0 || end > 1024)
        return {};
    const std::string_view declaration(bytes.constData(), size_t(end));
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    // Steps over the eight letters of "encoding"; blanks may stand on either side of the equals
    // sign.
    at += 8;
    const auto skipBlanks = [&] {
        while (at < declaration.size() && isOneOf(declaration[at], " \t\r\n"))
            ++at;
    };
    skipBlanks();
    if (at >= declaration.size() || declaration[at] != '=')
        return {};
    ++at;
    skipBlanks();
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const char quote = declaration[at++];
    const size_t close = declaration.find(quote, at);
    if (close == std::string_view::npos || close == at)
        return {};
    QByteArray name(declaration.data() + at, qsizetype(close - at));
    // One character outside this set discards the whole name, so what reaches the decoder lookup
    // and the error message is plain ASCII letters, digits and these marks.
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && !isOneOf(c, "._:-"))
            return {};
    }
    return name.toLower();
}

// The byte-order mark is cut off before decoding. bomSize must not exceed the size of the bytes,
// which decodeToUtf8 checks before each call.
QByteArray unicodeToUtf8(const QByteArray &bytes, qsizetype bomSize, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder(QByteArrayView(bytes).sliced(bomSize)).operator QString().toUtf8();
}

// The offset of the first byte that is a NUL or does not belong to well-formed UTF-8
// (overlong forms, surrogates and code points past U+10FFFF included), or -1.
qsizetype firstInvalidUtf8(const QByteArray &text)
{
    const auto *s = reinterpret_cast<const unsigned char *>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Plain ASCII without a NUL, eight bytes at a time: most catalogues are nearly all
        // ASCII.
        if (n - i >= 8) {
            std::uint64_t w;
            // Copied rather than read through a cast pointer, as s + i need not be aligned for a
            // 64-bit read.
            std::memcpy(&w, s + i, 8);
            constexpr std::uint64_t High = 0x8080808080808080ULL, Ones = 0x0101010101010101ULL;
            // The first test finds a byte of 0x80 or more, the second a zero byte: 0x00 minus 0x01
            // wraps to 0xFF and sets its top bit, while 0x41 gives 0x40 and leaves it clear. If
            // either hits, the code below takes one character and the next round tries eight bytes
            // again.
            if ((w & High) == 0 && ((w - Ones) & ~w & High) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            if (c == 0)
                return i;
            ++i;
            continue;
        }
        qsizetype length = 0;
        char32_t code = 0;
        char32_t lowest = 0;
        // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards only code points past
        // U+10FFFF; like stray continuation bytes, they fall to the last branch.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
            lowest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
            lowest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
            lowest = 0x10000;
        } else {
            return i;
        }
        // A sequence cut short by the end of the text is reported at its lead byte, and the loop
        // below never reads past the end.
        if (n - i < length)
            return i;
        for (qsizetype k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // The lead byte alone does not settle it: E0 80 80 decodes to 0, below 0x800 and so
        // overlong; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

// Finds the line that holds the byte offset, stores its number, counted from 1, and returns the
// beginning of that line, not the text around the offset. Only line feeds count as line ends.
QString lineStart(const char *text, size_t size, ptrdiff_t offset, int *lineNumber)
{
    // The offset may be -1 when pugixml does not know it, or lie past the end when the text could
    // not be read again; both are brought into range.
    if (offset < 0)
        offset = 0;
    if (size_t(offset) > size)
        offset = ptrdiff_t(size);
    int line = 1;
    size_t begin = 0;
    for (size_t i = 0; i < size_t(offset); ++i) {
        if (text[i] == '\n') {
            ++line;
            begin = i + 1;
        }
    }
    size_t end = begin;
    // The limit of 400 bytes keeps a document written as one huge line from being converted whole
    // just to show 60 characters.
    while (end < size && text[end] != '\n' && text[end] != '\r' && end - begin < 400)
        ++end;
    *lineNumber = line;
    QString s = QString::fromUtf8(text + begin, qsizetype(end - begin)).trimmed();
    constexpr int MaxShown = 60;
    if (s.size() > MaxShown)
        s = s.left(MaxShown) + QStringLiteral("...");
    return s;
}

// Brings its own leading blank, so that "document%1." reads properly both with a name and without
// one.
QString quotedName(const QString &name)
{
    return name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name);
}

} // namespace

QString XmlNode::nodeName() const
{
    checkActive();
    return QString::fromUtf8(m_node.name());
}

int XmlNode::childCount() const
{
    checkActive();
    int n = 0;
    for (pugi::xml_node c = firstElement(m_node); c; c = nextElement(c))
        ++n;
    return n;
}

// Walks from the first child on every call, so a loop over all indexes takes quadratic time;
// firstChild and nextSibling walk the same children in linear time.
XmlNode XmlNode::child(int i) const
{
    checkActive();
    pugi::xml_node c = firstElement(m_node);
    for (int k = 0; c && k < i; ++k)
        c = nextElement(c);
    // A negative index skips the loop and leaves c at the first child, so it needs its own test.
    if (i < 0 || !c)
        throw AppException(QCoreApplication::translate("XmlDocument", "List index out of bounds (%1)").arg(i));
    return XmlNode(m_doc, c);
}

XmlNode XmlNode::firstChild() const
{
    checkActive();
    return XmlNode(m_doc, firstElement(m_node));
}

XmlNode XmlNode::nextSibling() const
{
    checkActive();
    return XmlNode(m_doc, nextElement(m_node));
}

XmlNode XmlNode::childByName(const char *name) const
{
    // findChild also checks that the document is active, before m_node is used below.
    XmlNode found = findChild(name);
    if (!found.isNull())
        return found;
    if (m_node.type() == pugi::node_document && firstElement(m_node))
        throw AppException(QCoreApplication::translate("XmlDocument", "Only one top level element is allowed in an XML document"));
    // append_child is not a const method, so it is called on a copy of the handle; the copy refers
    // to the same node, and the tree itself changes.
    pugi::xml_node node = m_node;
    return XmlNode(m_doc, node.append_child(name));
}

// Names are compared byte for byte as UTF-8, so case matters.
XmlNode XmlNode::findChild(const char *name) const
{
    checkActive();
    for (pugi::xml_node c = firstElement(m_node); c; c = nextElement(c)) {
        if (std::strcmp(c.name(), name) == 0)
            return XmlNode(m_doc, c);
    }
    return XmlNode(m_doc, pugi::xml_node());
}

// Unlike attributeText, this tells an absent attribute from an empty one: the latter gives a
// QVariant holding an empty string.
QVariant XmlNode::attribute(const char *name) const
{
    checkActive();
    const pugi::xml_attribute a = m_node.attribute(name);
    return a ? QVariant(QString::fromUtf8(a.value())) : QVariant();
}

QString XmlNode::attributeText(const char *name) const
{
    checkActive();
    const pugi::xml_attribute a = m_node.attribute(name);
    return a ? QString::fromUtf8(a.value()) : QString();
}

bool XmlNode::hasAttribute(const char *name) const
{
    checkActive();
    return bool(m_node.attribute(name));
}

void XmlNode::setAttribute(const char *name, const QVariant &value) const
{
    checkActive();
    if (value.isNull()) {
        // Removing an attribute that does not exist does nothing.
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
    pugi::xml_attribute a = m_node.attribute(name);
    if (!a)
        a = pugi::xml_node(m_node).append_attribute(name);
    // pugixml keeps its own copy of the value, so the local text may go out of scope.
    a.set_value(text.constData());
}

// A default-made node has no document and fails here too. The test asks only whether some tree is
// loaded, so nodes taken before a clear or a reload must be dropped.
void XmlNode::checkActive() const
{
    if (!m_doc || !m_doc->isActive())
        throw AppException(QCoreApplication::translate("XmlDocument", NoActiveDocument));
}

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

void XmlDocument::clear()
{
    m_doc.reset();
    m_text = QByteArray(); // after the tree, whose strings point into it
    m_active = false;
}

void XmlDocument::checkActive() const
{
    if (!m_active)
        throw AppException(QCoreApplication::translate("XmlDocument", NoActiveDocument));
}

XmlNode XmlDocument::documentNode() const
{
    checkActive();
    return XmlNode(this, *m_doc);
}

void XmlDocument::loadFromFile(const QString &fileName)
{
    clear();
    QByteArray utf8;
    {
        // For plain UTF-8, decode returns the same shared buffer. Letting bytes go at the end of
        // this block leaves utf8 its only owner, so that parse does not trigger a copy when it
        // asks for writable data.
        QByteArray bytes = readFile(fileName);
        utf8 = decode(bytes, fileName);
    } // UTF-8 text is now held once, in utf8, and can be parsed where it lies
    // A failed parse has cut the text up, so its source line is read from the file again.
    parse(std::move(utf8), fileName, [&fileName] {
        try {
            return decodeToUtf8(readFile(fileName));
        } catch (const AppException &) {
            return QByteArray();
        }
    });
}

QByteArray XmlDocument::readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(QCoreApplication::translate("XmlDocument", "Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got, without a sign of failure, so a broken read shows only in
    // the file's error state.
    if (file.error() != QFileDevice::NoError)
        throw AppException(QCoreApplication::translate("XmlDocument", "Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    return bytes;
}

QByteArray XmlDocument::decodeToUtf8(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return bytes.sliced(3);
    // Must come before the UTF-16 test, as FF FE 00 00 also begins with the UTF-16 little-endian
    // mark FF FE.
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
        return unicodeToUtf8(bytes, 4, QStringConverter::Utf32LE);
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
        return unicodeToUtf8(bytes, 4, QStringConverter::Utf32BE);
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return unicodeToUtf8(bytes, 2, QStringConverter::Utf16LE);
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return unicodeToUtf8(bytes, 2, QStringConverter::Utf16BE);
    // Without a byte-order mark, 16- and 32-bit text shows itself by the zero bytes around
    // its first character, be it the opening "<" or a blank before it. No 8-bit XML text
    // holds a NUL.
    if (n >= 4 && b[0] != 0 && b[1] == 0 && b[2] == 0 && b[3] == 0)
        return unicodeToUtf8(bytes, 0, QStringConverter::Utf32LE);
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] != 0)
        return unicodeToUtf8(bytes, 0, QStringConverter::Utf32BE);
    // Comes after the four-byte tests: "<" in UTF-32 little-endian is 3C 00 00 00, which would
    // match here as well, whereas UTF-16 "<?" is 3C 00 3F 00.
    if (n >= 2 && b[0] != 0 && b[1] == 0)
        return unicodeToUtf8(bytes, 0, QStringConverter::Utf16LE);
    if (n >= 2 && b[0] == 0 && b[1] != 0)
        return unicodeToUtf8(bytes, 0, QStringConverter::Utf16BE);

    const QByteArray enc = declaredEncoding(bytes);
    if (enc.isEmpty() || enc == "utf-8" || enc == "utf8" || enc == "us-ascii" || enc == "ascii"
        || enc.startsWith("utf-16") || enc.startsWith("utf-32"))
        return bytes; // UTF-16/32 declared over 8-bit bytes: read as UTF-8 like any other
    if (enc == "iso-8859-1" || enc == "latin1" || enc == "latin-1" || enc == "iso_8859-1" || enc == "l1")
        return QString::fromLatin1(bytes).toUtf8();
    if (enc == "windows-1252" || enc == "cp1252" || enc == "x-cp1252")
        return fromCp1252(bytes).toUtf8();
    QStringDecoder decoder(enc.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        throw AppException(QCoreApplication::translate("XmlDocument", "The encoding \"%1\" is not supported").arg(QString::fromLatin1(enc)));
    return QString(decoder(bytes)).toUtf8();
}

// Wraps decodeToUtf8 for both loaders: adds the document's name to its error, and refuses text the
// parser would misread.
QByteArray XmlDocument::decode(const QByteArray &bytes, const QString &name)
{
    QByteArray utf8;
    try {
        utf8 = decodeToUtf8(bytes);
    } catch (const AppException &e) {
        throw AppException(QCoreApplication::translate("XmlDocument", "Cannot load the XML document%1.\n%2").arg(quotedName(name), e.message()));
    }
    // The parser takes any bytes as UTF-8 and stops at a NUL; both would pass unnoticed.
    if (const qsizetype bad = firstInvalidUtf8(utf8); bad >= 0) {
        int line = 1;
        const QString source = lineStart(utf8.constData(), size_t(utf8.size()), bad, &line);
        throw AppException(QCoreApplication::translate("XmlDocument", "Cannot load the XML document%1.\n%2 at line %3:\n%4")
                               .arg(quotedName(name),
                                    utf8.at(bad) == 0 ? QCoreApplication::translate("XmlDocument", "The text holds a NUL character")
                                                      : QCoreApplication::translate("XmlDocument", "The text is not valid UTF-8"))
                               .arg(line)
                               .arg(source));
    }
    return utf8;
}

void XmlDocument::loadFromData(QByteArray bytes, const QString &name)
{
    clear();
    const QByteArray original = decode(bytes, name);
    // Drops this reference, so that input converted from another encoding need not stay in memory
    // during the parse, unless the caller still shares it.
    bytes = QByteArray();
    // The parse works in a copy: the caller's bytes may be shared, and a failed parse
    // needs the text as it was for its error.
    parse(QByteArray(original.constData(), original.size()), name, [&original] { return original; });
}

void XmlDocument::parse(QByteArray utf8, const QString &name, const std::function<QByteArray()> &original)
{
    // pugixml parses in place, in the text's own buffer, which the document keeps while it
    // is loaded: the file is held in memory once, not twice.
    auto doc = std::make_unique<pugi::xml_document>();
    const size_t size = size_t(utf8.size());
    // The encoding is fixed so that pugixml neither guesses nor converts. An empty text goes
    // through the copying call, and fails for want of a document element.
    const pugi::xml_parse_result result =
        size ? doc->load_buffer_inplace(utf8.data(), size, pugi::parse_default, pugi::encoding_utf8)
             : doc->load_buffer("", 0, pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        doc.reset(); // a failed parse leaves a partial tree: the document stays inactive
        // Released only after the tree that points into it, and before original() may read the
        // file again, so that two texts are not held at once.
        utf8 = QByteArray();
        const QByteArray source = original();
        int line = 1;
        const QString text = lineStart(source.constData(), size_t(source.size()), result.offset, &line);
        throw AppException(QCoreApplication::translate("XmlDocument", "Cannot load the XML document%1.\n%2 at line %3:\n%4")
                               .arg(quotedName(name), QString::fromLatin1(result.description()))
                               .arg(line)
                               .arg(text));
    }
    // The parser takes a run of elements at the top; a document has one.
    const pugi::xml_node first = firstElement(*doc);
    if (const pugi::xml_node second = first ? nextElement(first) : pugi::xml_node()) {
        // Has to be read while the tree and its buffer still exist.
        const ptrdiff_t offset = second.offset_debug();
        doc.reset();
        utf8 = QByteArray();
        const QByteArray source = original();
        int line = 1;
        const QString text = lineStart(source.constData(), size_t(source.size()), offset, &line);
        throw AppException(QCoreApplication::translate("XmlDocument", "Cannot load the XML document%1.\nOnly one top level element is allowed in an XML document at line %2:\n%3")
                               .arg(quotedName(name))
                               .arg(line)
                               .arg(text));
    }
    // Nothing can fail from here on. Moving the byte array hands over its buffer without
    // relocating it, so the tree's pointers into the text stay valid.
    m_doc = std::move(doc);
    m_text = std::move(utf8);
    m_active = true;
}
