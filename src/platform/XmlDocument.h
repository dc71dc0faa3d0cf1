#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <pugixml.hpp>

class XmlDocument;

// An element (or the document node) of an XmlDocument. Cheap to copy; valid while its
// document stays loaded. Every operation fails with "No active document" when the
// document is inactive. Only element children count: text, comments and processing
// instructions between elements are not children.
class XmlNode
{
public:
    XmlNode() = default;

    bool isNull() const { return !m_node; }
    QString nodeName() const;

    // Number of child elements.
    int childCount() const;
    // The i-th child element, from 0; fails when there is none.
    XmlNode child(int i) const;
    // First and next child element, for walking the children in order; null at the end.
    XmlNode firstChild() const;
    XmlNode nextSibling() const;

    // The first child element of that name; when there is none, an empty element of that
    // name is appended and returned. The document node refuses a second document element.
    XmlNode childByName(const char *name) const;
    // The first child element of that name, or a null node.
    XmlNode findChild(const char *name) const;

    // The attribute's text, or a null QVariant when it is absent.
    QVariant attribute(const char *name) const;
    // The attribute's text; an absent attribute reads as the empty text.
    QString attributeText(const char *name) const;
    bool hasAttribute(const char *name) const;
    // Creates or replaces the attribute with the value's text (whole numbers in plain
    // decimal); a null value removes it.
    void setAttribute(const char *name, const QVariant &value) const;

    pugi::xml_node raw() const { return m_node; }

private:
    friend class XmlDocument;
    XmlNode(const XmlDocument *doc, pugi::xml_node node)
        : m_doc(doc), m_node(node)
    {
    }
    void checkActive() const;

    const XmlDocument *m_doc = nullptr;
    pugi::xml_node m_node;
};

// The in-memory catalogue document. Created empty and inactive; loading a file makes it
// active. It is never saved.
class XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    bool isActive() const { return m_active; }
    // Discards the tree; the document becomes inactive.
    void clear();

    // Parses the whole file in the encoding its XML declaration (or byte-order mark)
    // states. On failure throws an error that names the parser's reason, the line and the
    // start of that line, and leaves the document inactive.
    void loadFromFile(const QString &fileName);
    // The same for bytes in memory; name is used in error messages.
    void loadFromData(QByteArray bytes, const QString &name = QString());

    // The node above the document element.
    XmlNode documentNode() const;

    // The bytes turned into UTF-8 text by their byte-order mark or declared encoding.
    // Throws when the declared encoding is unknown.
    static QByteArray decodeToUtf8(const QByteArray &bytes);

private:
    friend class XmlNode;
    void checkActive() const;
    static QByteArray readFile(const QString &fileName);
    static QByteArray decode(const QByteArray &bytes, const QString &name);
    // Parses UTF-8 text in place and keeps it; on failure, original() gives the text as it
    // was, for the line that the error shows.
    void parse(QByteArray utf8, const QString &name, const std::function<QByteArray()> &original);

    QByteArray m_text; // the parsed text, which the tree's names and values point into; outlives m_doc
    std::unique_ptr<pugi::xml_document> m_doc;
    bool m_active = false;
};
