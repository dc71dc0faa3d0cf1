#include "Errors.h"
#include "XmlDocument.h"
#include "testsupport.h"

#include <functional>

namespace {

QString errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const AppException &e) {
        return e.message();
    }
    return QString();
}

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
    void failedLoadLeavesDocumentInactive();
    void missingFile();
    void encodings_data();
    void encodings();
    void unknownEncodingIsAnError();
    void entitiesAreNotExpanded();
};

void TestXmlDocument::childrenByPositionAndName()
{
    XmlDocument doc;
    doc.loadFromData(Sample);
    const XmlNode root = doc.documentNode().childByName("PatientTypes");
    QCOMPARE(root.nodeName(), QStringLiteral("PatientTypes"));
    QCOMPARE(root.childCount(), 3);
    QCOMPARE(root.child(0).nodeName(), QStringLiteral("A"));
    QCOMPARE(root.child(2).nodeName(), QStringLiteral("C"));
    QVERIFY(errorOf([&] { root.child(3); }).contains(QStringLiteral("out of bounds")));
    QVERIFY(errorOf([&] { root.child(-1); }).contains(QStringLiteral("out of bounds")));

    int walked = 0;
    for (XmlNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        ++walked;
    QCOMPARE(walked, 3);

    // Finding never creates; the creating lookup appends once and then finds it.
    const XmlNode c = root.child(2);
    QVERIFY(c.findChild("OneTimeDocuments").isNull());
    QCOMPARE(c.childCount(), 0);
    const XmlNode created = c.childByName("OneTimeDocuments");
    QCOMPARE(c.childCount(), 1);
    QCOMPARE(c.childByName("OneTimeDocuments").raw(), created.raw());
    QCOMPARE(c.findChild("OneTimeDocuments").raw(), created.raw());
    // Names are case-sensitive.
    QVERIFY(root.findChild("patienttypes").isNull());
    QVERIFY(doc.documentNode().findChild("patienttypes").isNull());
}

void TestXmlDocument::attributes()
{
    XmlDocument doc;
    doc.loadFromData(R"(<PatientTypes><T Name="" Pages="007"/></PatientTypes>)");
    const XmlNode t = doc.documentNode().childByName("PatientTypes").child(0);

    QVERIFY(!t.attribute("Name").isNull()); // present but empty
    QCOMPARE(t.attributeText("Name"), QString());
    QVERIFY(t.attribute("Missing").isNull());
    QCOMPARE(t.attributeText("Missing"), QString());
    QCOMPARE(t.attribute("Pages").toString(), QStringLiteral("007"));

    t.setAttribute("Pages", QVariant(qint64(7)));
    QCOMPARE(t.attributeText("Pages"), QStringLiteral("7"));
    t.setAttribute("DocumentCount", QVariant(qint64(-4611686014132420609LL)));
    QCOMPARE(t.attributeText("DocumentCount"), QStringLiteral("-4611686014132420609"));
    t.setAttribute("PatientCount", QString());
    QVERIFY(t.hasAttribute("PatientCount"));
    QCOMPARE(t.attributeText("PatientCount"), QString());
    t.setAttribute("Text", QString::fromUtf8("Größe <&> \"x\""));
    QCOMPARE(t.attributeText("Text"), QString::fromUtf8("Größe <&> \"x\""));
    t.setAttribute("Pages", QVariant());
    QVERIFY(!t.hasAttribute("Pages"));
    t.setAttribute("Pages", QVariant()); // removing an absent attribute is no error
    QVERIFY(!t.hasAttribute("Pages"));
}

void TestXmlDocument::inactiveDocumentRefusesEveryUse_data()
{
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
    const QString error = errorOf([&] {
        if (operation == 0) {
            doc.documentNode();
            return;
        }
        // A node kept from an earlier load is refused once the document is inactive.
        XmlDocument loaded;
        loaded.loadFromData("<PatientTypes><T/></PatientTypes>");
        const XmlNode t = loaded.documentNode().childByName("PatientTypes").child(0);
        loaded.clear();
        switch (operation) {
        case 1: t.childCount(); break;
        case 2: t.childByName("X"); break;
        case 3: t.attribute("Name"); break;
        case 4: t.setAttribute("Name", QStringLiteral("x")); break;
        }
    });
    QCOMPARE(error, QStringLiteral("No active document"));
}

void TestXmlDocument::secondDocumentElementRefused()
{
    XmlDocument doc;
    doc.loadFromData("<Other/>");
    const QString error = errorOf([&] { doc.documentNode().childByName("PatientTypes"); });
    QVERIFY2(error.contains(QStringLiteral("one top level element")), qPrintable(error));
    QCOMPARE(doc.documentNode().childCount(), 1);
}

void TestXmlDocument::loadErrorNamesReasonLineAndSource_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("source");
    QTest::newRow("tag mismatch") << QByteArray("<PatientTypes>\n  <T Name=\"a\">\n  </X>\n</PatientTypes>")
                                  << "Start-end tags mismatch" << 3 << "</X>";
    QTest::newRow("bad attribute") << QByteArray("<PatientTypes>\n<T Name=\"a\" Pages=3/>\n</PatientTypes>")
                                   << "attribute" << 2 << "<T Name=\"a\" Pages=3/>";
    QTest::newRow("empty file") << QByteArray() << "No document element found" << 1 << "";
    QTest::newRow("not XML") << QByteArray("just some text\n") << "No document element found" << 1 << "just some text";
    QTest::newRow("truncated") << QByteArray("<PatientTypes>\n<T Name=\"a\">\n") << "Start-end tags mismatch" << 2 << "<T Name=\"a\">";
    QTest::newRow("invalid UTF-8") << QByteArray("<PatientTypes>\n<T Name=\"a\xE9" "b\"/>\n</PatientTypes>")
                                   << "not valid UTF-8" << 2 << QString::fromUtf8("<T Name=\"a\uFFFDb\"/>");
    QTest::newRow("UTF-8 surrogate") << QByteArray("<PatientTypes>\n\n<T Name=\"\xED\xA0\x80\"/></PatientTypes>")
                                     << "not valid UTF-8" << 3 << QString::fromUtf8("<T Name=\"\uFFFD\uFFFD\uFFFD\"/></PatientTypes>");
    QTest::newRow("NUL byte") << QByteArray("<PatientTypes/>\n\0<T/>", 21) << "NUL character" << 2 << QString(QChar(0)) + "<T/>";
    QTest::newRow("two document elements") << QByteArray("<PatientTypes/>\n  <PatientTypes/>\n")
                                           << "Only one top level element" << 2 << "<PatientTypes/>";
    QTest::newRow("CRLF lines") << QByteArray("<PatientTypes>\r\n<T>\r\n<U Name=\"x\" =/>\r\n</T></PatientTypes>")
                                << "start element tag" << 3 << "<U Name=\"x\" =/>";
}

void TestXmlDocument::loadErrorNamesReasonLineAndSource()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, reason);
    QFETCH(int, line);
    QFETCH(QString, source);
    // From memory and from a file, whose text the parse cuts up where it lies.
    CatalogueFile file(xml);
    XmlDocument doc;
    const QStringList errors{errorOf([&] { doc.loadFromData(xml, QStringLiteral("Documents.xml")); }),
                             errorOf([&] { doc.loadFromFile(file.path()); })};
    for (const QString &error : errors) {
        QVERIFY2(error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("line %1").arg(line)), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral(":\n") + source), qPrintable(error));
    }
    QVERIFY2(errors[0].contains(QStringLiteral("\"Documents.xml\"")), qPrintable(errors[0]));
    QVERIFY2(errors[1].contains(QStringLiteral("\"%1\"").arg(file.path())), qPrintable(errors[1]));
}

void TestXmlDocument::failedLoadLeavesDocumentInactive()
{
    XmlDocument doc;
    doc.loadFromData("<PatientTypes/>");
    QVERIFY(doc.isActive());
    QVERIFY(!errorOf([&] { doc.loadFromData("<PatientTypes><T></PatientTypes>"); }).isEmpty());
    QVERIFY(!doc.isActive());
    QCOMPARE(errorOf([&] { doc.documentNode(); }), QStringLiteral("No active document"));
}

void TestXmlDocument::missingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Documents.xml"));
    XmlDocument doc;
    const QString error = errorOf([&] { doc.loadFromFile(path); });
    QVERIFY2(error.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(path)), qPrintable(error));
    QVERIFY(!doc.isActive());
}

void TestXmlDocument::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString name = QString::fromUtf8("Größe – “Ärzte” €");
    const QString xml = QStringLiteral("<PatientTypes><T Name=\"%1\"/></PatientTypes>").arg(name);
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
    QTest::newRow("UTF-16LE without BOM") << utf16(decl16, false, false);
    QTest::newRow("UTF-16BE without BOM") << utf16(decl16, true, false);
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
    for (const std::function<void()> &load : {std::function<void()>([&] { doc.loadFromData(bytes); }),
                                              std::function<void()>([&] { doc.loadFromFile(file.path()); })}) {
        const QString error = errorOf(load);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const XmlNode type = doc.documentNode().childByName("PatientTypes").child(0);
        QCOMPARE(type.attributeText("Name"), QString::fromUtf8("Größe – “Ärzte” €"));
        // Values written after the load live beside the text the tree was parsed in.
        type.setAttribute("Name", QStringLiteral("a longer name than the one in the file"));
        QCOMPARE(type.attributeText("Name"), QStringLiteral("a longer name than the one in the file"));
    }
}

void TestXmlDocument::unknownEncodingIsAnError()
{
    XmlDocument doc;
    doc.loadFromData("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><PatientTypes><T Name=\"\xC4\"/></PatientTypes>");
    QCOMPARE(doc.documentNode().childByName("PatientTypes").child(0).attributeText("Name"), QString::fromUtf8("Ä"));
    const QString error = errorOf([&] { doc.loadFromData("<?xml version=\"1.0\" encoding=\"x-no-such\"?><P/>"); });
    QVERIFY2(error.contains(QStringLiteral("x-no-such")), qPrintable(error));
    QVERIFY(!doc.isActive());
}

void TestXmlDocument::entitiesAreNotExpanded()
{
    // Internal entities are never expanded, so a nest of them cannot blow up.
    const QByteArray laughs = R"(<?xml version="1.0"?>
<!DOCTYPE PatientTypes [
 <!ENTITY a "aaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
 <!ENTITY ext SYSTEM "file:///etc/passwd">
]>
<PatientTypes><T Name="&c;" Other="&ext;"/></PatientTypes>)";
    XmlDocument doc;
    doc.loadFromData(laughs);
    const XmlNode t = doc.documentNode().childByName("PatientTypes").child(0);
    QCOMPARE(t.attributeText("Name"), QStringLiteral("&c;"));
    QCOMPARE(t.attributeText("Other"), QStringLiteral("&ext;"));
}

QVCALC_TEST_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
