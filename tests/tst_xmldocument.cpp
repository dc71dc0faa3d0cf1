// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Errors.h"
#include "core/XmlDocument.h"
#include "testsupport.h"

#include <functional>

namespace {

// Runs fn and returns the message of the AppException it throws. An empty string stands for
// "nothing was thrown", so callers test it with isEmpty(). Exceptions of other types pass through
// and fail the test.
QString errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const AppException &e) {
        return e.message();
    }
    return QString();
}

// The error's kind and position; kind Other with no position when there is no error.
struct Failure
{
    ErrorKind kind = ErrorKind::Other;
    ErrorPosition position;
    QString message;
    // Needed beside kind because Other is also the default: only this flag tells a run without an
    // error from an error of kind Other.
    bool failed = false;
};

// Like errorOf, but keeps the kind and position too. The caller's work runs inside fn, setup
// included, so an error in the setup is caught as well and shows up as an unexpected kind.
Failure failureOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const AppException &e) {
        // The values follow the order in which Failure declares its fields, so reordering the
        // fields breaks this line.
        return {e.kind(), e.position(), e.message(), true};
    }
    return {};
}

// Three element children, with a comment, a processing instruction and line breaks between them
// that must not be counted. C is left empty so that a test can add a first child to it.
const QByteArray Sample = R"(<?xml version="1.0"?>
<PatientTypes>
  <!-- a comment between elements is not a child -->
  <A Name="first" DocumentCount="3"/>
  <?pi is not a child either?>
  <B Name="second"/>
  <C/>
</PatientTypes>
)";

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without that ending, which then runs once per row and reads the row
// through QFETCH by column name and type. Each test builds its own documents, so no state passes
// between tests. A failed QCOMPARE or QVERIFY returns from the slot at once and skips the checks
// after it.
class TestXmlDocument : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void childrenByPositionAndName();
    void attributes();
    void inactiveDocumentRefusesEveryUse_data();
    void inactiveDocumentRefusesEveryUse();
    void secondDocumentElementRefused();
    void loadErrorNamesReasonLineAndSource_data();
    void loadErrorNamesReasonLineAndSource();
    void wellFormedness_data();
    void wellFormedness();
    void failedLoadLeavesDocumentInactive();
    void missingFile();
    void encodings_data();
    void encodings();
    void encodingErrors_data();
    void encodingErrors();
    void declarationOfAnyLength();
    void entitiesAreRefusedNotExpanded();
};

void TestXmlDocument::childrenByPositionAndName()
{
    XmlDocument doc;
    doc.loadFromData(Sample);
    // The element exists, so this lookup finds it. On a document node that already has another
    // element, the same call throws, as secondDocumentElementRefused shows.
    const XmlNode root = doc.documentNode().childByName("PatientTypes");
    QCOMPARE(root.nodeName(), QStringLiteral("PatientTypes"));
    QCOMPARE(root.childCount(), 3);
    QCOMPARE(root.child(0).nodeName(), QStringLiteral("A"));
    QCOMPARE(root.child(2).nodeName(), QStringLiteral("C"));
    // Valid positions are 0 to 2. The two calls try the first position past the end and the first
    // below zero, and both must throw rather than return a null node.
    QCOMPARE(failureOf([&] { root.child(3); }).kind, ErrorKind::IndexOutOfRange);
    QCOMPARE(failureOf([&] { root.child(-1); }).kind, ErrorKind::IndexOutOfRange);

    int walked = 0;
    // The sibling walk ends on a null node and must visit the same three elements that
    // childCount() reports.
    for (XmlNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        ++walked;
    QCOMPARE(walked, 3);

    // Finding never creates; the creating lookup appends once and then finds it.
    const XmlNode c = root.child(2);
    // This has to come before childByName: it shows that the failed search left C empty, so the
    // count of 1 further down can only come from the creating lookup.
    QVERIFY(c.findChild("OneTimeDocuments").isNull());
    QCOMPARE(c.childCount(), 0);
    const XmlNode created = c.childByName("OneTimeDocuments");
    QCOMPARE(c.childCount(), 1);
    // Equality is about which node a handle refers to: two separate lookups of one element are
    // equal, while the element and its parent are not.
    QVERIFY(c.childByName("OneTimeDocuments") == created);
    QVERIFY(c.findChild("OneTimeDocuments") == created);
    QVERIFY(!(c == created));
    // Names are case-sensitive.
    QVERIFY(root.findChild("patienttypes").isNull());
    // findChild is used because childByName would try to append the differently cased name, and a
    // document node refuses a second element.
    QVERIFY(doc.documentNode().findChild("patienttypes").isNull());
}

void TestXmlDocument::attributes()
{
    XmlDocument doc;
    doc.loadFromData(R"(<PatientTypes><T Name="" Pages="007"/></PatientTypes>)");
    const XmlNode t = doc.documentNode().childByName("PatientTypes").child(0);

    // attribute() tells an empty value from an absent one through isNull(), while attributeText()
    // gives empty text for both. Code that cares about the difference must use attribute() or
    // hasAttribute().
    QVERIFY(!t.attribute("Name").isNull()); // present but empty
    QCOMPARE(t.attributeText("Name"), QString());
    QVERIFY(t.attribute("Missing").isNull());
    QCOMPARE(t.attributeText("Missing"), QString());
    // Values stay text as loaded, so the leading zeros survive. Writing the number 7 over them
    // below gives plain "7".
    QCOMPARE(t.attribute("Pages").toString(), QStringLiteral("007"));

    t.setAttribute("Pages", QVariant(qint64(7)));
    QCOMPARE(t.attributeText("Pages"), QStringLiteral("7"));
    // This number has more digits than a double can hold: converted through one it would come back
    // ending in 608 instead of 609. The exact match shows that 64-bit integers are written without
    // that detour.
    t.setAttribute("DocumentCount", QVariant(qint64(-4611686014132420609LL)));
    QCOMPARE(t.attributeText("DocumentCount"), QStringLiteral("-4611686014132420609"));
    // An empty string still writes the attribute, with empty text. Only the invalid QVariant used
    // further down removes it.
    t.setAttribute("PatientCount", QString());
    QVERIFY(t.hasAttribute("PatientCount"));
    QCOMPARE(t.attributeText("PatientCount"), QString());
    // Characters that are markup in a file are handed over and read back as plain text, so callers
    // do not escape them.
    t.setAttribute("Text", QString::fromUtf8("Größe <&> \"x\""));
    QCOMPARE(t.attributeText("Text"), QString::fromUtf8("Größe <&> \"x\""));
    t.setAttribute("Pages", QVariant());
    QVERIFY(!t.hasAttribute("Pages"));
    t.setAttribute("Pages", QVariant()); // removing an absent attribute is no error
    QVERIFY(!t.hasAttribute("Pages"));
}

void TestXmlDocument::inactiveDocumentRefusesEveryUse_data()
{
    // The number selects the call to make: 0 is handled by the early return in the test, 1 to 4 by
    // its switch. A new row needs a matching case there, or nothing is called and no error arises.
    QTest::addColumn<int>("operation");
    QTest::newRow("document node") << 0;
    QTest::newRow("child count") << 1;
    QTest::newRow("child by name") << 2;
    QTest::newRow("attribute") << 3;
    QTest::newRow("set attribute") << 4;
}

void TestXmlDocument::inactiveDocumentRefusesEveryUse()
{
    QFETCH(int, operation);
    XmlDocument doc;
    QVERIFY(!doc.isActive());
    // If the chosen call does not throw, the kind stays Other and the comparison below fails, so a
    // missing refusal is noticed too.
    const Failure failure = failureOf([&] {
        if (operation == 0) {
            doc.documentNode();
            return;
        }
        // A node kept from an earlier load is refused once the document is inactive.
        XmlDocument loaded;
        loaded.loadFromData("<PatientTypes><T/></PatientTypes>");
        const XmlNode t = loaded.documentNode().childByName("PatientTypes").child(0);
        // The document object is still in scope here. What is tested is a node whose document was
        // cleared, not one whose document was destroyed.
        loaded.clear();
        switch (operation) {
        case 1: t.childCount(); break;
        case 2: t.childByName("X"); break;
        case 3: t.attribute("Name"); break;
        case 4: t.setAttribute("Name", QStringLiteral("x")); break;
        }
    });
    QCOMPARE(failure.kind, ErrorKind::NoActiveDocument);
    QCOMPARE(failure.message, QStringLiteral("No active document"));
}

void TestXmlDocument::secondDocumentElementRefused()
{
    XmlDocument doc;
    doc.loadFromData("<Other/>");
    // The lookup finds no PatientTypes and would append it, but Other already takes the single
    // place for a document element.
    const Failure failure = failureOf([&] { doc.documentNode().childByName("PatientTypes"); });
    QCOMPARE(failure.kind, ErrorKind::InvalidArgument);
    QVERIFY2(failure.message.contains(QStringLiteral("one top level element")), qPrintable(failure.message));
    // The refusal must come before any change to the tree, so the count is still 1.
    QCOMPARE(doc.documentNode().childCount(), 1);
}

void TestXmlDocument::loadErrorNamesReasonLineAndSource_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("source");
    const auto nwf = ErrorKind::NotWellFormed;
    QTest::newRow("tag mismatch") << QByteArray("<PatientTypes>\n  <T Name=\"a\">\n  </X>\n</PatientTypes>")
                                  << nwf << 3 << "</X>";
    QTest::newRow("bad attribute") << QByteArray("<PatientTypes>\n<T Name=\"a\" Pages=3/>\n</PatientTypes>")
                                   << nwf << 2 << "<T Name=\"a\" Pages=3/>";
    QTest::newRow("empty file") << QByteArray() << nwf << 1 << "";
    QTest::newRow("not XML") << QByteArray("just some text\n") << nwf << 1 << "just some text";
    QTest::newRow("truncated") << QByteArray("<PatientTypes>\n<T Name=\"a\">\n") << nwf << 2 << "<T Name=\"a\">";
    // The literal is split after \xE9 because the following b is a hex digit and would be read as
    // part of the escape. In the message the broken byte appears as one U+FFFD.
    QTest::newRow("invalid UTF-8") << QByteArray("<PatientTypes>\n<T Name=\"a\xE9" "b\"/>\n</PatientTypes>")
                                   << ErrorKind::BadEncoding << 2 << QString::fromUtf8("<T Name=\"a\uFFFDb\"/>");
    // These three bytes are the UTF-8 pattern for the surrogate U+D800, which UTF-8 does not
    // allow. Each byte becomes its own U+FFFD in the quoted line.
    QTest::newRow("UTF-8 surrogate") << QByteArray("<PatientTypes>\n\n<T Name=\"\xED\xA0\x80\"/></PatientTypes>")
                                     << ErrorKind::BadEncoding << 3 << QString::fromUtf8("<T Name=\"\uFFFD\uFFFD\uFFFD\"/></PatientTypes>");
    // The length is given because the constructor would otherwise stop at the NUL: 15 bytes for
    // the element, 1 for the line break, 1 for the NUL and 4 for "<T/>" make 21.
    QTest::newRow("NUL byte") << QByteArray("<PatientTypes/>\n\0<T/>", 21) << nwf << 2 << QString(QChar(0)) + "<T/>";
    QTest::newRow("two document elements") << QByteArray("<PatientTypes/>\n  <PatientTypes/>\n") << nwf << 2 << "<PatientTypes/>";
    // Every kind of line end counts, mixed in one file.
    QTest::newRow("CRLF lines") << QByteArray("<PatientTypes>\r\n<T>\r\n<U Name=\"x\" =/>\r\n</T></PatientTypes>")
                                << nwf << 3 << "<U Name=\"x\" =/>";
    QTest::newRow("CR lines") << QByteArray("<PatientTypes>\r<T>\r\r<U Name=\"x\" =/>\r</T></PatientTypes>")
                              << nwf << 4 << "<U Name=\"x\" =/>";
    QTest::newRow("mixed line ends") << QByteArray("<P>\n<T>\r\n<T>\r<T>\n\r<U a='1' a='2'/></T></T></T></P>")
                                     << nwf << 6 << "<U a='1' a='2'/></T></T></T></P>";
    QTest::newRow("UTF-16 lone surrogate")
        << QByteArray("\xFF\xFE<\0P\0/\0>\0\n\0\x00\xD8 \0", 16) << ErrorKind::BadEncoding << 2 << "";
}

void TestXmlDocument::loadErrorNamesReasonLineAndSource()
{
    QFETCH(QByteArray, xml);
    QFETCH(ErrorKind, kind);
    QFETCH(int, line);
    QFETCH(QString, source);
    // From memory and from a file.
    CatalogueFile file(xml);
    XmlDocument doc;
    // Both loads run on the same document before any check. Index 0 is the load from memory and
    // index 1 the load from the file, which the last two checks rely on.
    const QList<Failure> failures{failureOf([&] { doc.loadFromData(xml, QStringLiteral("Documents.xml")); }),
                                  failureOf([&] { doc.loadFromFile(file.path()); })};
    for (const Failure &f : failures) {
        QVERIFY(f.failed);
        QCOMPARE(f.kind, kind);
        QCOMPARE(f.position.line, line);
        QVERIFY2(f.message.contains(QStringLiteral(" at line %1:\n").arg(line)), qPrintable(f.message));
        // Including the colon and line break in the suffix proves that the quoted line stands
        // alone, with no blanks before it and nothing after it. For an empty source the message
        // must end right after the line break.
        QVERIFY2(f.message.endsWith(QStringLiteral(":\n") + source), qPrintable(f.message));
        QVERIFY(!doc.isActive());
    }
    QVERIFY2(failures[0].message.startsWith(QStringLiteral("Cannot load the XML document \"Documents.xml\".\n")),
             qPrintable(failures[0].message));
    QVERIFY2(failures[1].message.startsWith(QStringLiteral("Cannot load the XML document \"%1\".\n").arg(file.path())),
             qPrintable(failures[1].message));
}

void TestXmlDocument::wellFormedness_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<ErrorKind>("kind"); // Other: loads
    // Columns count from 1 and point at the start of the offending piece. In the duplicate
    // attribute row that is the name of the second a, at column 16.
    QTest::addColumn<int>("column");     // of the error, on line 1; 0 when it loads
    const auto nwf = ErrorKind::NotWellFormed, ok = ErrorKind::Other;
    // Allowed forms, each beside the rule it must not trip.
    QTest::newRow("declaration, all parts") << QByteArray("<?xml version='1.0' encoding='UTF-8' standalone='yes' ?><P/>") << ok << 0;
    // Each piece is close to an error: a single dash inside a comment, an empty comment, and a
    // CDATA section whose content "<&]]" runs straight into its closing "]]>".
    QTest::newRow("comments, PIs, CDATA") << QByteArray("<!--a-b--><?pi x?><P><![CDATA[<&]]]]><!---->x&lt;&#x41;&#65;</P><?q?> <!--z-->\n") << ok << 0;
    QTest::newRow("predefined entities") << QByteArray("<P a='&quot;&apos;&amp;&gt;&lt;\"'/>") << ok << 0;
    QTest::newRow("non-ASCII names") << QByteArray("<Größe ñ='1' _x.y-z:w='2'><Größe/></Größe>") << ok << 0;
    QTest::newRow("top character") << QByteArray("<P a='\xF4\x8F\xBF\xBD &#x10FFFD;'/>") << ok << 0;
    QTest::newRow("empty internal subset") << QByteArray("<!DOCTYPE P [ <!-- c --> ]><P/>") << ok << 0;
    QTest::newRow("17 attributes") << QByteArray("<P a='' b='' c='' d='' e='' f='' g='' h='' i='' j='' k='' l='' m='' n='' o='' p='' q=''/>") << ok << 0;

    QTest::newRow("duplicate attribute") << QByteArray("<P a='1' b='2' a='3'/>") << nwf << 16;
    // Each attribute takes five characters after "<P", so the name of the eighteenth, the repeated
    // h, starts at 2 + 17 * 5 + 2 = 89. The row of 17 distinct names above must still load.
    QTest::newRow("duplicate among many") << QByteArray("<P a='' b='' c='' d='' e='' f='' g='' h='' i='' j='' k='' l='' m='' n='' o='' p='' q='' h=''/>") << nwf << 89;
    QTest::newRow("< in attribute") << QByteArray("<P a='x<y'/>") << nwf << 8;
    QTest::newRow("& alone in attribute") << QByteArray("<P a='x & y'/>") << nwf << 9;
    QTest::newRow("& alone in text") << QByteArray("<P>a & b</P>") << nwf << 6;
    QTest::newRow("text after root") << QByteArray("<P/>tail") << nwf << 5;
    QTest::newRow("text before root") << QByteArray("head<P/>") << nwf << 1;
    QTest::newRow("element after root") << QByteArray("<P/><Q/>") << nwf << 5;
    QTest::newRow("&#0;") << QByteArray("<P a='Cardio&#0;logy'/>") << nwf << 13;
    QTest::newRow("&#x0; in text") << QByteArray("<P>1&#x0;00</P>") << nwf << 5;
    QTest::newRow("surrogate reference") << QByteArray("<P a='&#xD800;'/>") << nwf << 7;
    // 57343 is 0xDFFF, the last surrogate, so the decimal form is held to the same range as the
    // hexadecimal one.
    QTest::newRow("low surrogate reference") << QByteArray("<P>&#57343;</P>") << nwf << 4;
    QTest::newRow("reference past U+10FFFF") << QByteArray("<P>&#x110000;</P>") << nwf << 4;
    // The number does not fit in 64 bits. It must be refused as out of range and not wrap round to
    // some valid character.
    QTest::newRow("reference overflowing") << QByteArray("<P>&#99999999999999999999999;</P>") << nwf << 4;
    QTest::newRow("reference to U+FFFE") << QByteArray("<P>&#xFFFE;</P>") << nwf << 4;
    QTest::newRow("reference to a control") << QByteArray("<P>&#1;</P>") << nwf << 4;
    QTest::newRow("reference without digits") << QByteArray("<P>&#x;</P>") << nwf << 4;
    QTest::newRow("control character") << QByteArray("<P>a\x01</P>") << nwf << 5;
    // The bytes are correct UTF-8, but XML does not allow the character. The kind is therefore
    // NotWellFormed and not BadEncoding.
    QTest::newRow("U+FFFF as UTF-8") << QByteArray("<P>\xEF\xBF\xBF</P>") << nwf << 4;
    QTest::newRow("undeclared entity") << QByteArray("<P>&nbsp;</P>") << nwf << 4;
    QTest::newRow("]]> in text") << QByteArray("<P>a]]>b</P>") << nwf << 5;
    QTest::newRow("-- in comment") << QByteArray("<P><!-- a -- b --></P>") << nwf << 11;
    QTest::newRow("comment ending --->") << QByteArray("<P><!-- a ---></P>") << nwf << 11;
    QTest::newRow("declaration not first") << QByteArray(" <?xml version='1.0'?><P/>") << nwf << 2;
    QTest::newRow("declaration without version") << QByteArray("<?xml encoding='UTF-8'?><P/>") << nwf << 7;
    QTest::newRow("declaration, bad version") << QByteArray("<?xml version='2.0'?><P/>") << nwf << 16;
    QTest::newRow("declaration, bad standalone") << QByteArray("<?xml version='1.0' standalone='maybe'?><P/>") << nwf << 33;
    QTest::newRow("PI named xml inside") << QByteArray("<P><?XmL x?></P>") << nwf << 4;
    QTest::newRow("unquoted attribute") << QByteArray("<P a=1/>") << nwf << 6;
    QTest::newRow("attributes without a blank") << QByteArray("<P a='1'b='2'/>") << nwf << 9;
    // The error is placed at the "<" in column 4, not at the digit after it.
    QTest::newRow("name starting with a digit") << QByteArray("<P><1a/></P>") << nwf << 4;
    // The section is searched for its end up to the end of the 17 characters, so the column is 18,
    // one past the last.
    QTest::newRow("unclosed CDATA") << QByteArray("<P><![CDATA[x</P>") << nwf << 18;
    QTest::newRow("end tag with attribute") << QByteArray("<P></P a='1'>") << nwf << 8;
    QTest::newRow("two document types") << QByteArray("<!DOCTYPE P><!DOCTYPE P><P/>") << nwf << 13;
    QTest::newRow("document type after root") << QByteArray("<P/><!DOCTYPE P>") << nwf << 5;
    // Well-formed, but entities would have to be expanded or declarations applied.
    QTest::newRow("entity declaration") << QByteArray("<!DOCTYPE P [<!ENTITY e 'x'>]><P>&e;</P>") << ErrorKind::Unsupported << 14;
    QTest::newRow("attribute defaults") << QByteArray("<!DOCTYPE P [<!ATTLIST P a CDATA 'x'>]><P/>") << ErrorKind::Unsupported << 14;
    // The same kind of reference is NotWellFormed in the "undeclared entity" row. Here the
    // external subset might declare it, so the document is refused as Unsupported, at the
    // reference itself.
    QTest::newRow("entity of an external subset") << QByteArray("<!DOCTYPE P SYSTEM 'p.dtd'><P>&e;</P>") << ErrorKind::Unsupported << 31;
}

void TestXmlDocument::wellFormedness()
{
    QFETCH(QByteArray, xml);
    QFETCH(ErrorKind, kind);
    QFETCH(int, column);
    XmlDocument doc;
    const Failure f = failureOf([&] { doc.loadFromData(xml); });
    // Kind Other marks the rows that must load, so an error is expected exactly when the row names
    // another kind.
    QVERIFY2(f.failed == (kind != ErrorKind::Other), qPrintable(f.message));
    QCOMPARE(doc.isActive(), !f.failed);
    if (f.failed) {
        QCOMPARE(f.kind, kind);
        QCOMPARE(f.position.line, 1);
        QCOMPARE(f.position.column, column);
    }
}

void TestXmlDocument::failedLoadLeavesDocumentInactive()
{
    XmlDocument doc;
    doc.loadFromData("<PatientTypes/>");
    QVERIFY(doc.isActive());
    // The document already holds a tree here. A failed load must drop it rather than leave the old
    // content in use.
    QVERIFY(!errorOf([&] { doc.loadFromData("<PatientTypes><T></PatientTypes>"); }).isEmpty());
    QVERIFY(!doc.isActive());
    QCOMPARE(errorOf([&] { doc.documentNode(); }), QStringLiteral("No active document"));
}

void TestXmlDocument::missingFile()
{
    QTemporaryDir dir;
    // The directory is new and empty and the file is never created, so opening it is bound to
    // fail.
    const QString path = dir.filePath(QStringLiteral("Documents.xml"));
    XmlDocument doc;
    const Failure f = failureOf([&] { doc.loadFromFile(path); });
    QCOMPARE(f.kind, ErrorKind::FileAccess);
    QVERIFY2(f.message.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(path)), qPrintable(f.message));
    QVERIFY(!doc.isActive());
}

void TestXmlDocument::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Beyond ASCII, the text mixes letters below U+0100 with dashes, quotes and a euro sign above
    // it. All of them exist in windows-1252, so every row can carry the same text. The test
    // repeats this literal, and both must change together.
    const QString name = QString::fromUtf8("Größe – “Ärzte” €");
    const QString xml = QStringLiteral("<PatientTypes><T Name=\"%1\"/></PatientTypes>").arg(name);
    // Writes the two bytes of each unit by hand, so the result does not depend on the byte order
    // of the machine. "<" becomes 3C 00 in little endian and 00 3C in big endian.
    auto utf16 = [](const QString &s, bool bigEndian, bool bom) {
        QByteArray out;
        if (bom)
            out += bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
        for (QChar c : s) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            out.append(bigEndian ? hi : lo);
            out.append(bigEndian ? lo : hi);
        }
        return out;
    };
    const QString decl16 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + xml;
    QTest::newRow("UTF-8") << xml.toUtf8();
    QTest::newRow("UTF-8 declared, BOM") << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>") + xml.toUtf8();
    QTest::newRow("UTF-16LE BOM") << utf16(decl16, false, true);
    QTest::newRow("UTF-16BE BOM") << utf16(decl16, true, true);
    // With no byte order mark, the order has to be recognised from where the zero bytes lie around
    // the first characters, before the declaration can be read.
    QTest::newRow("UTF-16LE without BOM") << utf16(decl16, false, false);
    QTest::newRow("UTF-16BE without BOM") << utf16(decl16, true, false);
    // No "<" comes first and there is no declaration, so the encoding must be recognised from a
    // leading CR and LF.
    QTest::newRow("UTF-16LE without BOM, blank first") << utf16("\r\n" + xml, false, false);

    // The same text in windows-1252: the euro sign and curly quotes live in 0x80-0x9F.
    QByteArray cp1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><PatientTypes><T Name=\"Gr\xF6\xDF" "e \x96 \x93\xC4rzte\x94 \x80\"/></PatientTypes>";
    QTest::newRow("windows-1252") << cp1252;
    QTest::newRow("cp1252 alias") << QByteArray(cp1252).replace("windows-1252", "CP1252");
}

void TestXmlDocument::encodings()
{
    QFETCH(QByteArray, bytes);
    CatalogueFile file(bytes);
    XmlDocument doc;
    // Both loads use one document. The first pass ends by changing Name, so the second also proves
    // that a new load replaces the whole tree, changed values included.
    for (const std::function<void()> &load : {std::function<void()>([&] { doc.loadFromData(bytes); }),
                                              std::function<void()>([&] { doc.loadFromFile(file.path()); })}) {
        const QString error = errorOf(load);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Looked up again in each pass, because a node from the previous load does not belong to
        // the new tree.
        const XmlNode type = doc.documentNode().childByName("PatientTypes").child(0);
        QCOMPARE(type.attributeText("Name"), QString::fromUtf8("Größe – “Ärzte” €"));
        // Values written after the load live beside the text the tree was parsed in.
        type.setAttribute("Name", QStringLiteral("a longer name than the one in the file"));
        QCOMPARE(type.attributeText("Name"), QStringLiteral("a longer name than the one in the file"));
    }
}

void TestXmlDocument::encodingErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<int>("line");
    // The -1 means that the error carries no line: it concerns the encoding name as such and not a
    // place in decoded text.
    QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"x-no-such\"?><P/>") << ErrorKind::UnknownEncoding << -1;
    QTest::newRow("invalid Shift_JIS") << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<P a=\"\x82\xA0\"/>\n<!-- \x81\x20 -->") << ErrorKind::BadEncoding << 3;
    // The declaration itself is readable as single bytes, which contradicts the UTF-16 it names.
    QTest::newRow("UTF-16 declared over 8 bits") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><P/>") << ErrorKind::BadEncoding << 1;
    QTest::newRow("UTF-16BE high surrogate alone") << QByteArray("\xFE\xFF\0<\0P\0>\xD8\x00\0<\0/\0P\0>", 18) << ErrorKind::BadEncoding << 1;
    // After the mark and four whole units, 10 bytes, a single byte is left over. It must be
    // reported and not dropped silently.
    QTest::newRow("UTF-16LE cut in a unit") << QByteArray("\xFF\xFE<\0P\0/\0>\0\n", 11) << ErrorKind::BadEncoding << 1;
    // The third unit is 0x00110000, one more than the highest code point U+10FFFF. The encoding is
    // recognised from the three zero bytes after "<".
    QTest::newRow("UTF-32LE past U+10FFFF") << QByteArray("<\0\0\0P\0\0\0\0\0\x11\0", 12) << ErrorKind::BadEncoding << 1;
}

void TestXmlDocument::encodingErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ErrorKind, kind);
    QFETCH(int, line);
    XmlDocument doc;
    const Failure f = failureOf([&] { doc.loadFromData(bytes, QStringLiteral("c.xml")); });
    QCOMPARE(f.kind, kind);
    QCOMPARE(f.position.line, line);
    QVERIFY(!doc.isActive());
}

void TestXmlDocument::declarationOfAnyLength()
{
    // Padded far past any buffer the encoding is looked for in.
    const QByteArray xml = "<?xml version=\"1.0\"" + QByteArray(100'000, ' ') + "encoding=\"ISO-8859-1\"?><P Name=\"\xC4\"/>";
    XmlDocument doc;
    doc.loadFromData(xml);
    // The byte C4 followed by a quote is invalid UTF-8, so the load succeeds only if the declared
    // encoding was found behind the padding.
    QCOMPARE(doc.documentNode().childByName("P").attributeText("Name"), QString::fromUtf8("Ä"));
}

void TestXmlDocument::entitiesAreRefusedNotExpanded()
{
    // Internal entities are never expanded, so a nest of them cannot blow up; the document
    // is refused rather than loaded with its references as text.
    const QByteArray laughs = R"(<?xml version="1.0"?>
<!DOCTYPE PatientTypes [
 <!ENTITY a "aaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
]>
<PatientTypes><T Name="&b;"/></PatientTypes>)";
    XmlDocument doc;
    const Failure f = failureOf([&] { doc.loadFromData(laughs); });
    QCOMPARE(f.kind, ErrorKind::Unsupported);
    QCOMPARE(f.position.line, 3);
    QVERIFY(!doc.isActive());
}

QVCALC_TEST_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
