// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue loader's verdict on arbitrary bytes against a conformant parser's (libxml2,
// reading no external entity and expanding none). Where both read the bytes as UTF-8 they
// must agree: well-formed text loads, anything else fails as not well-formed or as bytes
// invalid in their encoding. Where both accept it, the loaded tree holds the same elements
// and attribute values in the same order. The loader refuses, as unsupported, well-formed
// text that needs declarations of a document type applied or entities expanded; those
// inputs are only checked to be refused. A byte-order mark that names another encoding than
// the declaration is refused as bytes in the wrong encoding.

#include "core/Errors.h"
#include "core/XmlDocument.h"
#include "fuzzsupport.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstring>

namespace {

// The encoding a byte-order mark at the start of the bytes names, and its length; none when
// there is no mark.
std::pair<QStringConverter::Encoding, int> byteOrderMark(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QStringConverter::Utf8, 3};
    if (bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4)))
        return {QStringConverter::Utf32LE, 4};
    if (bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4)))
        return {QStringConverter::Utf32BE, 4};
    if (bytes.startsWith("\xFF\xFE"))
        return {QStringConverter::Utf16LE, 2};
    if (bytes.startsWith("\xFE\xFF"))
        return {QStringConverter::Utf16BE, 2};
    return {QStringConverter::System, 0};
}

// The encoding a well-formed XML declaration at the start of the text names, lower-cased
// and without "-" and "_"; empty when there is none.
QString declaredEncoding(const QString &text)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^<\?xml[ \t\r\n]+version[ \t\r\n]*=[ \t\r\n]*(["'])[0-9.]*\1[ \t\r\n]+encoding[ \t\r\n]*=[ \t\r\n]*(["'])([A-Za-z][A-Za-z0-9._-]*)\2)"));
    const QRegularExpressionMatch m = declaration.match(text);
    if (!m.hasMatch() || text.indexOf(QStringLiteral("?>")) < m.capturedEnd())
        return QString();
    return m.captured(3).toLower().remove(u'-').remove(u'_');
}

// Whether a declared encoding (as declaredEncoding gives it) is the one a mark names.
bool agrees(QStringConverter::Encoding marked, const QString &declared)
{
    switch (marked) {
    case QStringConverter::Utf8:
        return declared == u"utf8";
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
        return declared == u"utf16" || declared == u"ucs2" || declared == u"iso10646ucs2"
            || declared == (marked == QStringConverter::Utf16LE ? u"utf16le" : u"utf16be");
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        return declared == u"utf32" || declared == u"ucs4" || declared == u"iso10646ucs4"
            || declared == (marked == QStringConverter::Utf32LE ? u"utf32le" : u"utf32be");
    default:
        return false;
    }
}

// Whether both parsers take the bytes as UTF-8: no byte-order mark other than UTF-8's, no
// zero bytes of a wider form, and no declared encoding other than UTF-8.
bool readAsUtf8(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE") || (bytes.size() >= 2 && (bytes[0] == 0 || bytes[1] == 0)))
        return false;
    if (!bytes.startsWith("<?xml"))
        return true;
    const qsizetype end = bytes.indexOf("?>");
    const QByteArray declaration = bytes.left(end < 0 ? bytes.size() : end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return true;
    const QByteArray rest = declaration.mid(at + 8).simplified().toLower();
    return rest.startsWith("=\"utf-8\"") || rest.startsWith("='utf-8'") || rest.startsWith("= \"utf-8\"")
        || rest.startsWith("= 'utf-8'");
}

QString text(const xmlChar *s)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(s));
}

// The same elements with the same attribute values, in the same order.
void compareTrees(const XmlNode &ours, xmlNodePtr theirs, int depth)
{
    if (depth > 200)
        return; // deep enough; a deeper walk only costs time
    FUZZ_CHECK(ours.nodeName() == (theirs->ns && theirs->ns->prefix ? text(theirs->ns->prefix) + u':' + text(theirs->name)
                                                                      : text(theirs->name)),
               "element %s", qPrintable(ours.nodeName()));
    for (xmlAttrPtr a = theirs->properties; a; a = a->next) {
        QByteArray name = reinterpret_cast<const char *>(a->name);
        if (a->ns && a->ns->prefix)
            name = reinterpret_cast<const char *>(a->ns->prefix) + (':' + name);
        xmlChar *value = xmlNodeListGetString(theirs->doc, a->children, 1);
        const QString expected = value ? text(value) : QString();
        xmlFree(value);
        FUZZ_CHECK(ours.hasAttribute(name.constData()), "attribute %s missing", name.constData());
        FUZZ_CHECK(ours.attributeText(name.constData()) == expected, "attribute %s: \"%s\" against \"%s\"",
                   name.constData(), qPrintable(ours.attributeText(name.constData())), qPrintable(expected));
    }
    XmlNode child = ours.firstChild();
    for (xmlNodePtr c = theirs->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        FUZZ_CHECK(!child.isNull(), "an element is missing below %s", qPrintable(ours.nodeName()));
        compareTrees(child, c, depth + 1);
        child = child.nextSibling();
    }
    FUZZ_CHECK(child.isNull(), "an element too many below %s", qPrintable(ours.nodeName()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    xmlInitParser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    XmlDocument ours;
    std::optional<ErrorKind> error;
    try {
        ours.loadFromData(bytes);
    } catch (const AppException &e) {
        error = e.kind();
        FUZZ_CHECK(e.kind() == ErrorKind::NotWellFormed || e.kind() == ErrorKind::BadEncoding
                       || e.kind() == ErrorKind::UnknownEncoding || e.kind() == ErrorKind::Unsupported,
                   "load failed with kind %d", int(e.kind()));
        FUZZ_CHECK(e.kind() == ErrorKind::UnknownEncoding || e.position().line >= 1, "an error without a line");
    }
    // A byte-order mark and a declaration that name different encodings: refused as bytes
    // in the wrong encoding, whatever follows.
    const auto [marked, markLength] = byteOrderMark(bytes);
    if (markLength > 0) {
        // A second mark is a character before the declaration, which then is none: the
        // decoder must keep it rather than take it for the mark.
        QStringDecoder decoder(marked, QStringConverter::Flag::ConvertInitialBom);
        const QString declared = declaredEncoding(decoder(bytes.mid(markLength, 1024)));
        if (!declared.isEmpty() && !agrees(marked, declared)) {
            FUZZ_CHECK(error && *error == ErrorKind::BadEncoding, "a mark for encoding %d and the declared \"%s\" were taken (kind %d)",
                       int(marked), qPrintable(declared), error ? int(*error) : -1);
            return 0;
        }
    }
    if (!readAsUtf8(bytes))
        return 0;
    // Declarations in a document type are refused unread; the reference parser would expand
    // their entities, which a few hundred bytes can make take minutes (and gigabytes).
    if ((error && *error == ErrorKind::Unsupported) || bytes.contains("<!ENTITY"))
        return 0;
    // XML allows no U+0000 anywhere; the reference parser takes one for the end of its input.
    if (bytes.contains('\0')) {
        FUZZ_CHECK(error, "a document holding U+0000 was loaded");
        return 0;
    }

    xmlParserCtxtPtr context = xmlNewParserCtxt();
    FUZZ_CHECK(context);
    // The reference parser is given the bytes whole: it takes a leading UTF-8 mark for one,
    // as the loader does, and only the first (one taken off here would let it take a second).
    // No network, no entity expansion, no DTD loaded; the nesting limit of libxml2's
    // default is raised so that depth alone does not decide.
    const xmlDocPtr doc = xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    const bool wellFormed = doc && context->wellFormed;
    const bool namespacesSound = context->nsWellFormed;
    const bool tooDeep = context->lastError.code == XML_ERR_INTERNAL_ERROR;

    if (!tooDeep && (!error || *error != ErrorKind::Unsupported)) {
        FUZZ_CHECK(wellFormed == !error, "libxml2 says %s, the loader %s (kind %d)",
                   wellFormed ? "well-formed" : "not well-formed", error ? "refused it" : "loaded it",
                   error ? int(*error) : -1);
    }
    if (!error && wellFormed && namespacesSound && !tooDeep) {
        const XmlNode root = ours.documentNode().firstChild();
        FUZZ_CHECK(!root.isNull() && root.nextSibling().isNull());
        compareTrees(root, xmlDocGetRootElement(doc), 0);
    }
    xmlFreeDoc(doc);
    xmlFreeParserCtxt(context);
    return 0;
}
