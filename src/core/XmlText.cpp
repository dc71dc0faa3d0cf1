// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/XmlText.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace XmlText {

namespace {

using uchar = unsigned char;

// ---- Errors ------------------------------------------------------------------------------

QString quotedName(const QString &name)
{
    // The leading blank belongs to the result, so that the caller can put it straight after
    // "document"; an empty name leaves no gap and no empty quotes.
    return name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name);
}

// The start of the line that holds offset, trimmed and cut to a readable length.
QString sourceLine(QByteArrayView text, qint64 offset)
{
    const char *s = text.data();
    const qint64 size = text.size();
    // Clamping lets an offset at or past the end name the last line, and keeps both loops below
    // inside the buffer. It also covers an empty text, where begin and end stay 0.
    offset = qBound<qint64>(0, offset, size);
    qint64 begin = offset;
    while (begin > 0 && s[begin - 1] != '\n' && s[begin - 1] != '\r')
        --begin;
    qint64 end = begin;
    // Counted in bytes, this limit keeps a document written as one huge line from being converted
    // whole just to show its first 60 characters.
    while (end < size && s[end] != '\n' && s[end] != '\r' && end - begin < 400)
        ++end;
    QString line = QString::fromUtf8(s + begin, end - begin).trimmed();
    constexpr int MaxShown = 60;
    if (line.size() > MaxShown)
        line = line.left(MaxShown) + QStringLiteral("...");
    return line;
}

// ---- Characters --------------------------------------------------------------------------

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The ranges leave out 0xD7 and 0xF7, the multiplication and division signs that stand among the
// accented letters. ASCII is covered here too, though name() looks ASCII up in Classes and calls
// this for longer characters.
bool isNameStartChar(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Digits, "-", "." and combining marks may continue a name but not begin one, so "a-1" is a name
// and "1a" is not.
bool isNameChar(char32_t c)
{
    return isNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Just the four blanks of XML. A no-break space or another Unicode blank counts as text, which is
// why std::isspace with its locale and its vertical tab would not do here.
bool isSpace(uchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Byte classes for the scanning loops: a byte that is not "plain" needs a closer look.
enum : std::uint8_t {
    // The flags are separate bits, so one table lookup answers a question for any of the scans. A
    // byte may carry several: "<" stops both text and attribute values but not a comment.
    TextStop = 1,      // character data: markup, references, "]]>", controls, non-ASCII
    AttrStop = 2,      // attribute values: quotes, "<", references, controls, non-ASCII
    CharStop = 4,      // any text: controls and non-ASCII
    NameStart = 8,     // ASCII name start characters
    NameMore = 16,     // ASCII name characters
};

// Built at compile time from the rules below. For example "]" gets TextStop alone, "a" gets
// NameStart | NameMore, "7" gets NameMore, and 0x01 gets the three stop flags.
constexpr std::array<std::uint8_t, 256> makeClasses()
{
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        std::uint8_t k = 0;
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
        // Tab, line feed and carriage return are the controls XML allows, so they stay plain.
        // Bytes from 0x80 up stop the scans because they need decoding before anything can be said
        // about them.
        if (control || c >= 0x80)
            k |= TextStop | AttrStop | CharStop;
        if (c == '<' || c == '&' || c == ']')
            k |= TextStop;
        if (c == '<' || c == '&' || c == '"' || c == '\'')
            k |= AttrStop;
        // These two rules must agree with isNameStartChar and isNameChar for ASCII, as name() uses
        // the table below 0x80 and the functions above it.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':')
            k |= NameStart | NameMore;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            k |= NameMore;
        t[size_t(c)] = k;
    }
    return t;
}

constexpr std::array<std::uint8_t, 256> Classes = makeClasses();

// ---- The well-formedness check -----------------------------------------------------------

struct Failure
{
    // Thrown inside Checker and turned into an AppException by checkWellFormed, which knows the
    // document's name. The offset counts bytes from the start of the UTF-8 text; the line is
    // worked out from it only once there is an error.
    ErrorKind kind;
    QString reason;
    qint64 offset;
};

// A single pass over the UTF-8 text with one cursor, m_p, that every parsing method moves forward.
// A method starts with m_p on the first byte of its construct and leaves it just after the last,
// or throws Failure. Nesting is kept in m_open rather than by recursion, so deep documents do not
// use up the call stack. The text is not copied: names are views into it, so it must outlive the
// checker.
class Checker
{
public:
    Checker(const uchar *text, qint64 size)
        : m_begin(text), m_p(text), m_end(text + size)
    {
    }

    Counts run();

private:
    [[noreturn]] void fail(const QString &reason, const uchar *at, ErrorKind kind = ErrorKind::NotWellFormed) const
    {
        throw Failure{kind, reason, qint64(at - m_begin)};
    }
    [[noreturn]] void failChar(const uchar *at) const;
    // The argument is the source text of a phrase marked with QT_TRANSLATE_NOOP at the call, and
    // is translated here. Passing an already translated string would look it up a second time.
    [[noreturn]] void failEnd(const char *inside) const
    {
        fail(QCoreApplication::translate("XmlText", "The text ends inside %1").arg(QCoreApplication::translate("XmlText", inside)), m_p);
    }

    bool atEnd() const { return m_p >= m_end; }
    bool lookingAt(std::string_view s) const
    {
        // The length is compared first, so memcmp does not read past the end when fewer bytes are
        // left than s has.
        return qint64(m_end - m_p) >= qint64(s.size()) && std::memcmp(m_p, s.data(), s.size()) == 0;
    }
    // Takes one character at m_p that is a stop byte of the scan: a valid non-ASCII
    // character is stepped over; anything else fails.
    void stepOverChar();
    char32_t decodeChar(const uchar *at, int *length) const;
    bool skipSpace()
    {
        const uchar *start = m_p;
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        // Tells whether a blank was there at all, since several constructs need one as a separator
        // while others merely allow it.
        return m_p != start;
    }
    // As in failEnd, the phrase comes in untranslated and is translated here.
    void expect(std::string_view s, const char *what)
    {
        if (!lookingAt(s))
            fail(QCoreApplication::translate("XmlText", "Expected %1").arg(QCoreApplication::translate("XmlText", what)), m_p);
        m_p += s.size();
    }
    std::string_view name(const char *what);
    void charsUntil(std::string_view terminator, uchar stop, const char *inside);
    void comment();
    void processingInstruction();
    void xmlDeclaration();
    void documentType();
    void quotedLiteral(bool publicId);
    void reference();
    void attributeValue();
    void startTag();
    void endTag();
    void content();
    void misc(bool beforeRoot);

    const uchar *m_begin;
    const uchar *m_p;
    const uchar *m_end;
    // Set once a document type was met. It refuses a second one, and it changes how reference()
    // reports an unknown entity.
    bool m_documentType = false;
    Counts m_counts;
    struct Open
    {
        // Pointing at the "<" serves two uses: the name starts one byte later, for the comparison
        // in endTag, and an element left open is reported at this place.
        const uchar *tag; // the "<" of the start tag
        std::uint32_t nameLength;
    };
    // Start tags not closed yet, outermost first. Empty again means that the document element has
    // ended, which is what stops content().
    std::vector<Open> m_open;
    // Names seen in the current tag. Both containers are members so that startTag can clear and
    // refill them instead of building new ones for each tag.
    std::vector<std::string_view> m_attributes;
    std::unordered_set<std::string_view> m_attributeSet;
};

// Decodes the multi-byte character at the given place without moving m_p, and sets the length on
// success. Bytes E2 82 AC give 2, then 2 << 6 | 0x02 = 0x82, then 0x82 << 6 | 0x2C = 0x20AC, with
// length 3. It expects a byte from 0x80 up; an ASCII byte would end in the encoding error.
char32_t Checker::decodeChar(const uchar *at, int *length) const
{
    const uchar c = *at;
    int n = 0;
    char32_t code = 0, lowest = 0;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they are refused with the stray
    // continuation bytes 0x80 to 0xBF. Bytes past 0xF4 would go beyond U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, code = c & 0x1F, lowest = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, code = c & 0x0F, lowest = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, code = c & 0x07, lowest = 0x10000;
    } else {
        fail(QCoreApplication::translate("XmlText", "The text is not valid UTF-8"), at, ErrorKind::BadEncoding);
    }
    // Must come before the loop, which reads up to n - 1 bytes after the first: a character cut
    // off by the end of the text fails here instead.
    if (m_end - at < n)
        fail(QCoreApplication::translate("XmlText", "The text is not valid UTF-8"), at, ErrorKind::BadEncoding);
    for (int k = 1; k < n; ++k) {
        if ((at[k] & 0xC0) != 0x80)
            fail(QCoreApplication::translate("XmlText", "The text is not valid UTF-8"), at, ErrorKind::BadEncoding);
        code = (code << 6) | (at[k] & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below the 0x800 that
    // three bytes must reach; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        fail(QCoreApplication::translate("XmlText", "The text is not valid UTF-8"), at, ErrorKind::BadEncoding);
    *length = n;
    return code;
}

void Checker::failChar(const uchar *at) const
{
    if (*at == 0)
        fail(QCoreApplication::translate("XmlText", "The text holds a NUL character"), at);
    // For a control character the byte is the code point. A longer character is decoded again to
    // show its number, and broken UTF-8 fails there with its own message.
    char32_t code = *at;
    if (code >= 0x80) {
        int length = 0;
        code = decodeChar(at, &length);
    }
    // Padded to four digits, so 0x1 shows as U+0001 and 0xFFFE as U+FFFE.
    fail(QCoreApplication::translate("XmlText", "The text holds a character that XML does not allow (U+%1)")
             .arg(QString::number(uint(code), 16).toUpper().rightJustified(4, u'0')),
         at);
}

void Checker::stepOverChar()
{
    // The callers deal with markup, quotes and terminators first, so an ASCII byte that gets here
    // is a control character.
    if (*m_p < 0x80)
        failChar(m_p);
    int length = 0;
    // Correct UTF-8 can still hold a character XML forbids, such as U+FFFE.
    if (!isXmlChar(decodeChar(m_p, &length)))
        failChar(m_p);
    m_p += length;
}

// Reads the longest name at m_p and returns it as a view of the text, valid as long as the text.
// At least one character is needed; what is the untranslated phrase for the error. The character
// that ends the name is left for the caller to judge.
std::string_view Checker::name(const char *what)
{
    const uchar *start = m_p;
    bool first = true;
    while (m_p < m_end) {
        const uchar c = *m_p;
        if (c < 0x80) {
            // The first character is tested against the narrower set. If it fails, the loop ends
            // with m_p still at start, which the check after the loop reports.
            if (!(Classes[c] & (first ? NameStart : NameMore)))
                break;
            ++m_p;
        } else {
            int length = 0;
            const char32_t code = decodeChar(m_p, &length);
            if (!(first ? isNameStartChar(code) : isNameChar(code)))
                break;
            m_p += length;
        }
        first = false;
    }
    if (m_p == start)
        fail(QCoreApplication::translate("XmlText", "Expected %1").arg(QCoreApplication::translate("XmlText", what)), m_p);
    return {reinterpret_cast<const char *>(start), size_t(m_p - start)};
}

// Steps over characters up to and over the terminator, whose first byte is stop.
void Checker::charsUntil(std::string_view terminator, uchar stop, const char *inside)
{
    // Each round skips plain bytes quickly, then looks at the one that stopped the scan.
    for (;;) {
        while (m_p < m_end && !(Classes[*m_p] & CharStop) && *m_p != stop)
            ++m_p;
        if (atEnd())
            failEnd(inside);
        if (*m_p == stop) {
            if (lookingAt(terminator)) {
                m_p += terminator.size();
                return;
            }
            // One byte only, because the terminator may begin at the next one: in "]]]>" the first
            // "]" does not start "]]>", but the second does.
            ++m_p;
        } else {
            stepOverChar();
        }
    }
}

void Checker::comment()
{
    const uchar *start = m_p;
    // Going past the whole opening first means its dashes cannot count towards the end, so "<!-->"
    // does not close itself.
    m_p += 4; // "<!--"
    for (;;) {
        while (m_p < m_end && !(Classes[*m_p] & CharStop) && *m_p != '-')
            ++m_p;
        if (atEnd())
            failEnd(QT_TRANSLATE_NOOP("XmlText", "a comment"));
        if (*m_p != '-') {
            stepOverChar();
            continue;
        }
        // Two dashes must be followed by ">" at once, so "--->" is refused as well. A single dash
        // is ordinary text and is stepped over below.
        if (m_p + 1 < m_end && m_p[1] == '-') {
            if (m_p + 2 < m_end && m_p[2] == '>') {
                m_p += 3;
                return;
            }
            // When the text stops right after the two dashes, the comment was probably never
            // closed, so its start is the more useful place to show.
            fail(QCoreApplication::translate("XmlText", "A comment may not hold \"--\""), m_p + 2 >= m_end ? start : m_p);
        }
        ++m_p;
    }
}

void Checker::processingInstruction()
{
    const uchar *start = m_p;
    m_p += 2; // "<?"
    const std::string_view target = name(QT_TRANSLATE_NOOP("XmlText", "the target of a processing instruction"));
    // Setting bit 0x20 folds ASCII letters to lower case, so "XML" and "Xml" are refused too. The
    // size test lets longer targets such as "xml-stylesheet" through.
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
        fail(QCoreApplication::translate("XmlText", "An XML declaration is allowed only at the very start of the document"), start);
    if (lookingAt("?>")) {
        m_p += 2;
        return;
    }
    // Without "?>" right after the target, a blank must part it from the data; otherwise a
    // character that cannot belong to a name would pass as data.
    if (!skipSpace())
        fail(QCoreApplication::translate("XmlText", "Error parsing a processing instruction"), m_p);
    charsUntil("?>", '?', QT_TRANSLATE_NOOP("XmlText", "a processing instruction"));
}

// Called by run() once "<?xml" and a blank are known to be there. The order version, encoding,
// standalone is fixed and only version is required. The encoding's name is checked for its form,
// not compared with the bytes, since the text has been converted to UTF-8 by now.
void Checker::xmlDeclaration()
{
    m_p += 5; // "<?xml"
    const auto equals = [this] {
        skipSpace();
        expect("=", QT_TRANSLATE_NOOP("XmlText", "\"=\" in the XML declaration"));
        skipSpace();
    };
    // Reads a quoted value and hands its inside to the given test. Any fault in the value is
    // reported at its first character.
    const auto quoted = [this](const auto &valid) {
        if (atEnd() || (*m_p != '"' && *m_p != '\''))
            fail(QCoreApplication::translate("XmlText", "Error parsing the XML declaration"), m_p);
        const uchar quote = *m_p++;
        const uchar *start = m_p;
        // Stopping at "?", ">" and control characters, line ends included, keeps a missing closing
        // quote from swallowing the document up to some later quote.
        while (m_p < m_end && *m_p != quote && *m_p != '?' && *m_p != '>' && *m_p >= 0x20)
            ++m_p;
        if (atEnd() || *m_p != quote
            || !valid(std::string_view(reinterpret_cast<const char *>(start), size_t(m_p - start))))
            fail(QCoreApplication::translate("XmlText", "Error parsing the XML declaration"), start);
        ++m_p;
    };
    if (!skipSpace() || !lookingAt("version"))
        fail(QCoreApplication::translate("XmlText", "The XML declaration has no version"), m_p);
    m_p += 7;
    equals();
    quoted([](std::string_view v) {
        // Accepts "1." with one or more digits: "1.0" and "1.10" pass, while "1." is too short and
        // "2.0" has the wrong start.
        if (v.size() < 3 || v[0] != '1' || v[1] != '.')
            return false;
        for (char c : v.substr(2))
            if (c < '0' || c > '9')
                return false;
        return true;
    });
    // Remembers whether a blank came before the next part. With none, as in
    // version="1.0"encoding="...", neither branch below is taken and the check for "?>" fails.
    bool space = skipSpace();
    if (space && lookingAt("encoding")) {
        m_p += 8;
        equals();
        quoted([](std::string_view v) {
            if (v.empty() || !std::isalpha(uchar(v[0])))
                return false;
            for (char c : v)
                if (!std::isalnum(uchar(c)) && c != '.' && c != '_' && c != '-')
                    return false;
            return true;
        });
        space = skipSpace();
    }
    if (space && lookingAt("standalone")) {
        m_p += 10;
        equals();
        quoted([](std::string_view v) { return v == "yes" || v == "no"; });
        skipSpace();
    }
    if (!lookingAt("?>"))
        fail(QCoreApplication::translate("XmlText", "Error parsing the XML declaration"), m_p);
    m_p += 2;
}

// Reads the quoted system or public identifier of a document type. A public one is limited to a
// small set of ASCII characters; a system one may hold any XML character except its own quote.
void Checker::quotedLiteral(bool publicId)
{
    if (atEnd() || (*m_p != '"' && *m_p != '\''))
        fail(QCoreApplication::translate("XmlText", "Error parsing the document type declaration"), m_p);
    const uchar quote = *m_p++;
    for (;;) {
        while (m_p < m_end && !(Classes[*m_p] & CharStop) && *m_p != quote) {
            // NUL cannot get as far as strchr, which would find it as the end of the list, because
            // CharStop has ended the loop before it.
            if (publicId && !std::isalnum(*m_p) && !std::strchr(" \r\n-'()+,./:=?;!*#@$_%", *m_p))
                fail(QCoreApplication::translate("XmlText", "A public identifier may not hold this character"), m_p);
            ++m_p;
        }
        if (atEnd())
            failEnd(QT_TRANSLATE_NOOP("XmlText", "the document type declaration"));
        if (*m_p == quote) {
            ++m_p;
            return;
        }
        // What stopped the scan is a control character or not ASCII, and neither is in the public
        // set.
        if (publicId)
            fail(QCoreApplication::translate("XmlText", "A public identifier may not hold this character"), m_p);
        stepOverChar();
    }
}

void Checker::documentType()
{
    const uchar *start = m_p;
    // Reached from misc() before the document element, which may call this more than once; the
    // flag turns the second call into an error.
    if (m_documentType)
        fail(QCoreApplication::translate("XmlText", "A document has one document type declaration"), start);
    m_documentType = true;
    m_p += 9; // "<!DOCTYPE"
    if (!skipSpace())
        fail(QCoreApplication::translate("XmlText", "Error parsing the document type declaration"), m_p);
    name(QT_TRANSLATE_NOOP("XmlText", "the document type's name"));
    bool space = skipSpace();
    // The blank after the name is required before an identifier but not before "[" or ">", so the
    // flag matters just here.
    if (space && (lookingAt("SYSTEM") || lookingAt("PUBLIC"))) {
        const bool isPublic = lookingAt("PUBLIC");
        m_p += 6;
        if (!skipSpace())
            fail(QCoreApplication::translate("XmlText", "Error parsing the document type declaration"), m_p);
        if (isPublic) {
            quotedLiteral(true);
            // A public identifier must be followed by a system one, with a blank between them.
            if (!skipSpace())
                fail(QCoreApplication::translate("XmlText", "Error parsing the document type declaration"), m_p);
        }
        quotedLiteral(false);
        skipSpace();
    }
    if (!atEnd() && *m_p == '[') {
        // Only blanks, comments and processing instructions: declarations would have to be
        // applied (default attributes, entities), which this program never does.
        ++m_p;
        for (;;) {
            skipSpace();
            if (atEnd())
                failEnd(QT_TRANSLATE_NOOP("XmlText", "the document type declaration"));
            if (*m_p == ']')
                break;
            // Both helpers consume their construct whole, so a "]" inside a comment or an
            // instruction does not end the subset.
            if (lookingAt("<!--"))
                comment();
            else if (lookingAt("<?"))
                processingInstruction();
            else if (lookingAt("<!") || *m_p == '%')
                fail(QCoreApplication::translate("XmlText", "Declarations in a document type are not supported"), m_p, ErrorKind::Unsupported);
            else
                fail(QCoreApplication::translate("XmlText", "Error parsing the document type declaration"), m_p);
        }
        ++m_p;
        skipSpace();
    }
    if (atEnd())
        failEnd(QT_TRANSLATE_NOOP("XmlText", "the document type declaration"));
    if (*m_p != '>')
        fail(QCoreApplication::translate("XmlText", "Error parsing the document type declaration"), m_p);
    ++m_p;
}

void Checker::reference()
{
    // Keeps the place of the "&", where most faults below are reported, and steps past it.
    const uchar *start = m_p++;
    if (!atEnd() && *m_p == '#') {
        ++m_p;
        // Only a small "x" marks hexadecimal, so "&#X41;" fails for lack of a digit.
        const bool hex = !atEnd() && *m_p == 'x';
        if (hex)
            ++m_p;
        char32_t value = 0;
        const uchar *digits = m_p;
        while (m_p < m_end) {
            const uchar c = *m_p;
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
                digit = (c | 0x20) - 'a' + 10;
            else
                break;
            // For "&#x41;" the value goes 4, then 4 * 16 + 1 = 65, the letter A.
            value = value * (hex ? 16 : 10) + char32_t(digit);
            if (value > 0x10FFFF)
                value = 0x110000; // stays out of range, and cannot overflow
            ++m_p;
        }
        // Refuses a reference without digits, one cut off by the end of the text, and one with a
        // foreign character before the ";".
        if (m_p == digits || atEnd() || *m_p != ';')
            fail(QCoreApplication::translate("XmlText", "Error parsing a character reference"), start);
        ++m_p;
        // Writing a forbidden character as a number does not make it allowed, so "&#0;" and
        // "&#xFFFE;" fail here, as does a value held at 0x110000.
        if (!isXmlChar(value))
            fail(QCoreApplication::translate("XmlText", "A character reference names a character that XML does not allow"), start);
        return;
    }
    // A bare "&", as in "a & b", is the usual slip and gets the message that tells how to write
    // it. Non-ASCII bytes are left to name(), which decodes them.
    if (atEnd() || (*m_p < 0x80 && !(Classes[*m_p] & NameStart)))
        fail(QCoreApplication::translate("XmlText", "Error parsing an entity reference: \"&\" must be written \"&amp;\""), start);
    const std::string_view entity = name(QT_TRANSLATE_NOOP("XmlText", "an entity name after \"&\""));
    if (atEnd() || *m_p != ';')
        fail(QCoreApplication::translate("XmlText", "Error parsing an entity reference"), start);
    ++m_p;
    if (entity == "lt" || entity == "gt" || entity == "amp" || entity == "apos" || entity == "quot")
        return;
    const QString reference = QStringLiteral("&%1;").arg(QString::fromUtf8(entity.data(), qsizetype(entity.size())));
    // With a document type the entity might be declared in an external subset, so the fault is one
    // of support; without one it cannot have been declared.
    if (m_documentType)
        fail(QCoreApplication::translate("XmlText", "The entity reference %1 is not supported").arg(reference), start, ErrorKind::Unsupported);
    fail(QCoreApplication::translate("XmlText", "The entity %1 is not declared").arg(reference), start);
}

void Checker::attributeValue()
{
    if (atEnd() || (*m_p != '"' && *m_p != '\''))
        fail(QCoreApplication::translate("XmlText", "Error parsing start element tag: an attribute value is not quoted"), m_p);
    const uchar quote = *m_p++;
    for (;;) {
        while (m_p < m_end && !(Classes[*m_p] & AttrStop))
            ++m_p;
        if (atEnd())
            failEnd(QT_TRANSLATE_NOOP("XmlText", "an attribute value"));
        const uchar c = *m_p;
        if (c == quote) {
            ++m_p;
            return;
        }
        // The scan stops at both kinds of quote; the one that did not open the value is plain text
        // in it, as in "it's".
        if (c == '"' || c == '\'')
            ++m_p;
        else if (c == '<')
            fail(QCoreApplication::translate("XmlText", "An attribute value may not hold \"<\""), m_p);
        else if (c == '&')
            reference();
        else
            stepOverChar();
    }
}

// Reads a tag from its "<" up to and over ">" or "/>". Only a tag ending in ">" goes onto m_open;
// an empty-element tag is complete in itself and leaves the stack as it was.
void Checker::startTag()
{
    const uchar *tag = m_p++;
    const std::string_view element = name(QT_TRANSLATE_NOOP("XmlText", "an element name"));
    ++m_counts.elements;
    m_attributes.clear();
    m_attributeSet.clear();
    for (;;) {
        // Must be remembered before looking at what follows: a blank is optional before ">" and
        // "/>", but an attribute without one, as in a="1"b="2", is an error.
        const bool space = skipSpace();
        if (atEnd())
            failEnd(QT_TRANSLATE_NOOP("XmlText", "a start tag"));
        if (*m_p == '>') {
            ++m_p;
            m_open.push_back({tag, std::uint32_t(element.size())});
            return;
        }
        if (*m_p == '/') {
            if (m_p + 1 < m_end && m_p[1] == '>') {
                m_p += 2;
                return;
            }
            fail(QCoreApplication::translate("XmlText", "Error parsing start element tag"), m_p);
        }
        if (!space)
            fail(QCoreApplication::translate("XmlText", "Error parsing start element tag"), m_p);
        const uchar *at = m_p;
        const std::string_view attribute = name(QT_TRANSLATE_NOOP("XmlText", "an attribute name"));
        skipSpace();
        if (atEnd() || *m_p != '=')
            fail(QCoreApplication::translate("XmlText", "Error parsing start element tag: an attribute has no value"), m_p);
        ++m_p;
        skipSpace();
        attributeValue();
        ++m_counts.attributes;

        // Few attributes are compared one by one; many go through a set, so that a tag
        // with a million attributes is checked in linear time.
        constexpr size_t Linear = 16;
        bool duplicate = false;
        // The first 16 names go through the loop. Storing the 16th also fills the set with all of
        // them, so that the 17th, and any later one, is compared with every earlier name by a
        // single insert.
        if (m_attributes.size() < Linear) {
            for (std::string_view seen : m_attributes)
                duplicate = duplicate || seen == attribute;
            m_attributes.push_back(attribute);
            if (m_attributes.size() == Linear)
                m_attributeSet.insert(m_attributes.begin(), m_attributes.end());
        } else {
            // insert reports false in second when the name was there already.
            duplicate = !m_attributeSet.insert(attribute).second;
        }
        if (duplicate)
            fail(QCoreApplication::translate("XmlText", "The attribute \"%1\" appears twice in one tag")
                     .arg(QString::fromUtf8(attribute.data(), qsizetype(attribute.size()))),
                 at);
    }
}

// content() calls this only while an element is open, so m_open has a last entry.
void Checker::endTag()
{
    const uchar *at = m_p;
    m_p += 2; // "</"
    const std::string_view element = name(QT_TRANSLATE_NOOP("XmlText", "an element name"));
    const Open &open = m_open.back();
    // The sizes are compared first, so that "</ab>" does not match "<a>" and memcmp stays within
    // the name of the start tag.
    if (element.size() != open.nameLength || std::memcmp(element.data(), open.tag + 1, element.size()) != 0)
        fail(QCoreApplication::translate("XmlText", "Start-end tags mismatch"), at);
    skipSpace();
    if (atEnd() || *m_p != '>')
        fail(QCoreApplication::translate("XmlText", "Error parsing end element tag"), m_p);
    ++m_p;
    m_open.pop_back();
}

// The document element, from its start tag to its end tag.
void Checker::content()
{
    startTag();
    // True once the current stretch of text holds something other than blanks. Indentation between
    // elements is thus not counted as a text.
    bool inText = false;
    // An empty-element tag as document element, "<a/>", leaves the stack empty, and the loop does
    // not run at all.
    while (!m_open.empty()) {
        const uchar *run = m_p;
        // Character data runs until markup or a byte that needs a closer look.
        while (m_end - m_p >= 4 && !(Classes[m_p[0]] & TextStop) && !(Classes[m_p[1]] & TextStop)
               && !(Classes[m_p[2]] & TextStop) && !(Classes[m_p[3]] & TextStop))
            m_p += 4;
        while (m_p < m_end && !(Classes[*m_p] & TextStop))
            ++m_p;
        if (m_p != run) {
            // Stops at the first character that is not a blank, and does not look again until the
            // next markup resets the flag.
            for (const uchar *q = run; q < m_p && !inText; ++q)
                inText = !isSpace(*q);
        }
        if (atEnd())
            fail(QCoreApplication::translate("XmlText", "Start-end tags mismatch: an element is not closed"), m_open.back().tag);
        switch (*m_p) {
        case '<':
            // Markup of any kind ends a text, comments included: "a<!--c-->b" counts as two. No
            // text can be missed at the end, since the last element needs its end tag.
            if (inText)
                ++m_counts.texts;
            inText = false;
            if (lookingAt("</"))
                endTag();
            else if (lookingAt("<!--"))
                comment();
            else if (lookingAt("<![CDATA[")) {
                m_p += 9;
                charsUntil("]]>", ']', QT_TRANSLATE_NOOP("XmlText", "a CDATA section"));
                // Each CDATA section counts as a text of its own, even an empty one, so
                // "x<![CDATA[y]]>z" adds three.
                ++m_counts.texts;
            } else if (lookingAt("<?"))
                processingInstruction();
            else if (m_p + 1 < m_end && m_p[1] < 0x80 && !(Classes[m_p[1]] & NameStart))
                fail(QCoreApplication::translate("XmlText", "Error parsing start element tag: \"<\" must be written \"&lt;\" in text"), m_p);
            else
                startTag();
            break;
        case '&':
            reference();
            // A reference counts as text even when it stands for a blank, as "&#32;" does.
            inText = true;
            break;
        case ']':
            // A single "]" is ordinary text; just the full "]]>" is forbidden outside a CDATA
            // section.
            if (lookingAt("]]>"))
                fail(QCoreApplication::translate("XmlText", "Text may not hold \"]]>\""), m_p);
            ++m_p;
            inText = true;
            break;
        default:
            stepOverChar();
            inText = true;
        }
    }
}

// Blanks, comments and processing instructions before or after the document element.
void Checker::misc(bool beforeRoot)
{
    for (;;) {
        skipSpace();
        if (atEnd()) {
            if (beforeRoot)
                fail(QCoreApplication::translate("XmlText", "No document element found"), m_p);
            return;
        }
        if (lookingAt("<!--")) {
            comment();
        } else if (lookingAt("<?")) {
            processingInstruction();
        } else if (beforeRoot && lookingAt("<!DOCTYPE")) {
            // Tried only before the document element; afterwards "<!DOCTYPE" falls through to the
            // start tag error below.
            documentType();
        } else if (*m_p == '<' && m_p + 1 < m_end && (m_p[1] >= 0x80 || (Classes[m_p[1]] & NameStart))) {
            // Leaves m_p on the "<", because content() begins by taking a start tag without
            // testing for one.
            if (beforeRoot)
                return;
            fail(QCoreApplication::translate("XmlText", "Only one top level element is allowed in an XML document"), m_p);
        } else if (*m_p == '<') {
            fail(QCoreApplication::translate("XmlText", "Error parsing start element tag"), m_p);
        } else {
            if (*m_p < 0x20 && !isSpace(*m_p))
                failChar(m_p);
            if (*m_p >= 0x80) {
                int length = 0;
                decodeChar(m_p, &length); // invalid UTF-8 is told as such
            }
            fail(beforeRoot ? QCoreApplication::translate("XmlText", "No document element found: text before it")
                            : QCoreApplication::translate("XmlText", "Text after the document element"),
                 m_p);
        }
    }
}

Counts Checker::run()
{
    // The blank after "<?xml" tells the declaration from an instruction such as
    // "<?xml-stylesheet", which misc() reads.
    if (lookingAt("<?xml") && m_end - m_p > 5 && isSpace(m_p[5]))
        xmlDeclaration();
    // The three steps share m_p and must run in this order; the last one makes sure that nothing
    // but blanks, comments and instructions follows the document element.
    misc(true);
    content();
    misc(false);
    return m_counts;
}

// ---- Encodings ---------------------------------------------------------------------------

// The code points of windows-1252's bytes 0x80 to 0x9F; the five unassigned bytes keep
// their C1 control code.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Appends one code point in one to four bytes: 0xE9 becomes 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
// Nothing is checked here, so surrogates and values past U+10FFFF have to be kept out by the
// caller, as wideToUtf8 does.
void appendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

QByteArray singleByteToUtf8(const QByteArray &bytes, bool cp1252)
{
    QByteArray out;
    // An eighth more is a guess for text that is mostly ASCII; the array grows by itself when more
    // is needed.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char b : bytes) {
        const auto c = uchar(b);
        // Outside 0x80 to 0x9F both encodings have the byte equal to the code point. Byte 0x80
        // becomes the euro sign U+20AC in windows-1252 but U+0080 in ISO 8859-1.
        appendUtf8(out, (cp1252 && c >= 0x80 && c <= 0x9F) ? char32_t(Cp1252High[c - 0x80]) : char32_t(c));
    }
    return out;
}

enum class Wide { Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// 16- and 32-bit text to UTF-8, strictly: a lone surrogate, a code point past U+10FFFF or
// a cut-off last unit is an error at the line where it stands.
QByteArray wideToUtf8(const QByteArray &bytes, qsizetype start, Wide form, const QString &name)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    const bool is16 = form == Wide::Utf16LE || form == Wide::Utf16BE;
    const int unit = is16 ? 2 : 4;
    // Puts one unit together from single bytes, so neither the machine's byte order nor the
    // alignment of the buffer matters. The caller makes sure that a whole unit is left at i.
    const auto read = [&](qsizetype i) -> char32_t {
        switch (form) {
        case Wide::Utf16LE: return char32_t(b[i] | (b[i + 1] << 8));
        case Wide::Utf16BE: return char32_t((b[i] << 8) | b[i + 1]);
        case Wide::Utf32LE: return char32_t(b[i]) | char32_t(b[i + 1]) << 8 | char32_t(b[i + 2]) << 16 | char32_t(b[i + 3]) << 24;
        case Wide::Utf32BE: return char32_t(b[i]) << 24 | char32_t(b[i + 1]) << 16 | char32_t(b[i + 2]) << 8 | char32_t(b[i + 3]);
        }
        return 0;
    };
    QByteArray out;
    out.reserve((n - start) / unit + 16);
    // Throws with the UTF-8 made so far as the text and its end as the offset, so the error shows
    // the line on which conversion stopped.
    const auto bad = [&](const char *what) {
        throw loadError(ErrorKind::BadEncoding, name,
                        QCoreApplication::translate("XmlText", "The text is not valid %1: %2").arg(QLatin1String(is16 ? "UTF-16" : "UTF-32"), QCoreApplication::translate("XmlText", what)),
                        out, out.size());
    };
    qsizetype i = start;
    for (; i + unit <= n; i += unit) {
        char32_t c = read(i);
        if (is16 && c >= 0xD800 && c <= 0xDBFF) {
            // The loop has only made sure of the first unit; the second needs two more bytes.
            if (i + 4 > n)
                bad(QT_TRANSLATE_NOOP("XmlText", "a high surrogate ends the text"));
            const char32_t low = read(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                bad(QT_TRANSLATE_NOOP("XmlText", "a high surrogate without a low one"));
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            // Skips the low surrogate; the loop's own step covers the high one.
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            bad(QT_TRANSLATE_NOOP("XmlText", "a surrogate stands alone"));
        } else if (c > 0x10FFFF) {
            bad(QT_TRANSLATE_NOOP("XmlText", "a code point past U+10FFFF"));
        }
        appendUtf8(out, c);
    }
    // Bytes left over are fewer than one unit, such as the fifth byte of UTF-16 text.
    if (i != n)
        bad(QT_TRANSLATE_NOOP("XmlText", "the last character is cut short"));
    return out;
}

// The encoding named in an XML declaration at the start of 8-bit text, lower-cased; the
// declaration may be of any length.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    // Returns an empty name whenever the declaration is absent or cannot be read here;
    // decodeToUtf8 then takes the text as UTF-8 and leaves faults in the declaration to the
    // checker.
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    // The view ends before "?>", so the searches below cannot run on into the document.
    const std::string_view declaration(bytes.constData(), size_t(end));
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at += 8;
    const auto skipBlanks = [&] {
        while (at < declaration.size() && isSpace(uchar(declaration[at])))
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
    QByteArray encoding(declaration.data() + at, qsizetype(close - at));
    for (char c : encoding) {
        if (!std::isalnum(uchar(c)) && c != '.' && c != '_' && c != ':' && c != '-')
            return {};
    }
    return encoding.toLower();
}

} // namespace

// ---- Public ------------------------------------------------------------------------------

ErrorPosition positionOf(QByteArrayView text, qint64 offset)
{
    const char *s = text.data();
    offset = qBound<qint64>(0, offset, text.size());
    qint64 line = 1;
    qint64 lineBegin = 0;
    for (qint64 i = 0; i < offset; ++i) {
        const char c = s[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || s[i + 1] != '\n'))) {
            ++line;
            lineBegin = i + 1;
        }
    }
    qint64 column = 1;
    // Continuation bytes, 10xxxxxx, add nothing, so the column counts characters from 1: for the
    // offset after "éx", three bytes, it is 3.
    for (qint64 i = lineBegin; i < offset; ++i)
        column += (uchar(s[i]) & 0xC0) != 0x80;
    return {line, column, offset};
}

// Builds the exception and returns it; throwing is left to the caller. The offset refers to the
// text passed along with it, which must be the UTF-8 form for the line to read properly.
AppException loadError(ErrorKind kind, const QString &name, const QString &reason, QByteArrayView text,
                       qint64 offset)
{
    QString message = QCoreApplication::translate("XmlDocument", "Cannot load the XML document%1.\n%2").arg(quotedName(name), reason);
    // A negative offset stands for an error without a place in the text, and the message then ends
    // with the reason.
    if (offset < 0)
        return AppException(kind, message);
    const ErrorPosition position = positionOf(text, offset);
    message += QCoreApplication::translate("XmlDocument", " at line %1:\n%2").arg(position.line).arg(sourceLine(text, offset));
    return AppException(kind, message, position);
}

Counts checkWellFormed(const QByteArray &utf8, const QString &name)
{
    Checker checker(reinterpret_cast<const uchar *>(utf8.constData()), utf8.size());
    try {
        // The checker and its views of the text end with this call; only the counts, or the
        // exception made below, leave it.
        return checker.run();
    } catch (const Failure &f) {
        throw loadError(f.kind, name, f.reason, utf8, f.offset);
    }
}

// Looks for a byte-order mark, then for zero bytes, then at the declaration, and the first that
// answers decides. The result has no byte-order mark from the branches that recognise one. UTF-8
// text passes through without being checked, so checkWellFormed has to follow.
QByteArray decodeToUtf8(const QByteArray &bytes, const QString &name)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return bytes.sliced(3);
    // Must be tested before UTF-16: FF FE 00 00 also begins with the UTF-16 mark FF FE.
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
        return wideToUtf8(bytes, 4, Wide::Utf32LE, name);
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
        return wideToUtf8(bytes, 4, Wide::Utf32BE, name);
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return wideToUtf8(bytes, 2, Wide::Utf16LE, name);
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return wideToUtf8(bytes, 2, Wide::Utf16BE, name);
    // Without a byte-order mark, 16- and 32-bit text shows itself by the zero bytes around
    // its first character, be it the opening "<" or a blank before it. No 8-bit XML text
    // holds a NUL.
    if (n >= 4 && b[0] != 0 && b[1] == 0 && b[2] == 0 && b[3] == 0)
        return wideToUtf8(bytes, 0, Wide::Utf32LE, name);
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] != 0)
        return wideToUtf8(bytes, 0, Wide::Utf32BE, name);
    // The 32-bit tests come first for the same reason: "<" is 3C 00 00 00 in UTF-32LE and 3C 00 in
    // UTF-16LE, so this test would match both.
    if (n >= 2 && b[0] != 0 && b[1] == 0)
        return wideToUtf8(bytes, 0, Wide::Utf16LE, name);
    if (n >= 2 && b[0] == 0 && b[1] != 0)
        return wideToUtf8(bytes, 0, Wide::Utf16BE, name);

    const QByteArray encoding = declaredEncoding(bytes);
    if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8" || encoding == "us-ascii" || encoding == "ascii")
        return bytes; // checked as UTF-8 by the well-formedness check
    // Real 16- or 32-bit text was recognised above by its mark or its zero bytes, so here the
    // declaration contradicts the bytes.
    if (encoding.startsWith("utf-16") || encoding.startsWith("utf-32") || encoding.startsWith("ucs-")) {
        throw loadError(ErrorKind::BadEncoding, name,
                        QCoreApplication::translate("XmlText", "The text declares the encoding \"%1\" but is stored in 8-bit characters")
                            .arg(QString::fromLatin1(encoding)),
                        bytes, 0);
    }
    if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "latin-1" || encoding == "iso_8859-1" || encoding == "l1")
        return singleByteToUtf8(bytes, false);
    if (encoding == "windows-1252" || encoding == "cp1252" || encoding == "x-cp1252")
        return singleByteToUtf8(bytes, true);
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would keep it
    // and wait for more input.
    QStringDecoder decoder(encoding.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        throw loadError(ErrorKind::UnknownEncoding, name,
                        QCoreApplication::translate("XmlText", "The encoding \"%1\" is not supported").arg(QString::fromLatin1(encoding)));
    }
    const QString text = decoder(bytes);
    QByteArray utf8 = text.toUtf8();
    if (decoder.hasError()) {
        // The decoder marks what it could not read with U+FFFD, or U+001A for some
        // encodings; the first of them shows the line.
        qsizetype at = utf8.indexOf("\xEF\xBF\xBD");
        const qsizetype sub = utf8.indexOf('\x1A');
        // Takes whichever mark comes first. When neither is found, at stays negative and the error
        // points to the start of the text.
        if (at < 0 || (sub >= 0 && sub < at))
            at = sub;
        throw loadError(ErrorKind::BadEncoding, name,
                        QCoreApplication::translate("XmlText", "The text is not valid %1").arg(QString::fromLatin1(encoding)), utf8,
                        at < 0 ? 0 : at);
    }
    return utf8;
}

} // namespace XmlText
