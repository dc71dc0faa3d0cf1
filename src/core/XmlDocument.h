// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class JobControl;
class XmlDocument;
namespace pugi {
struct xml_node_struct;
}

// An element (or the document node) of an XmlDocument. Cheap to copy; valid while its
// document stays loaded. Every operation fails with "No active document" when the
// document is inactive. Only element children count: text, comments and processing
// instructions between elements are not children.
class XmlNode
{
public:
    XmlNode() = default;

    bool isNull() const { return !m_node; }
    // The same element of the same document.
    bool operator==(const XmlNode &other) const { return m_doc == other.m_doc && m_node == other.m_node; }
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
    // The attribute's text in UTF-8 as the document holds it, or nullptr when it is absent;
    // valid until the attribute changes or the document goes.
    const char *attributeUtf8(const char *name) const;
    bool hasAttribute(const char *name) const;
    // Creates or replaces the attribute with the value's text (whole numbers in plain
    // decimal); a null value removes it.
    void setAttribute(const char *name, const QVariant &value) const;

private:
    friend class XmlDocument;
    XmlNode(const XmlDocument *doc, pugi::xml_node_struct *node)
        : m_doc(doc), m_node(node)
    {
    }
    void checkActive() const;

    const XmlDocument *m_doc = nullptr;
    pugi::xml_node_struct *m_node = nullptr;
};

// The in-memory catalogue document. Created empty and inactive; loading a file makes it
// active. It is never saved.
class XmlDocument
{
public:
    // The largest file loadFromFile reads: 1 GiB, ten times a large catalogue. Whether the
    // memory for a file of that size is there is checked as well, before it is read.
    static constexpr qint64 MaxFileSize = 1024LL * 1024 * 1024;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    bool isActive() const;
    // Discards the tree; the document becomes inactive.
    void clear();

    // Reads the file, which must be a regular file of at most MaxFileSize bytes (checked
    // before reading; a folder, device or pipe is refused), once, and parses it in the
    // encoding its byte-order mark or XML declaration states. A file whose first bytes
    // cannot start an XML document is refused before the rest is read. Only a well-formed
    // document loads, and only when its tree takes no more memory than its size allows. On failure throws an error that names the file, the reason and, where the text
    // is at fault, the line and the start of that line, as read; the document is left
    // inactive. With a job, tells it the bytes of text checked out of the file's and stops
    // with its Canceled error once it is cancelled; the parse itself, the last step, runs
    // to its end.
    void loadFromFile(const QString &fileName, JobControl *job = nullptr);
    // The same for bytes in memory; name is used in error messages.
    void loadFromData(QByteArray bytes, const QString &name = QString());

    // The node above the document element.
    XmlNode documentNode() const;

    // The elements and the bytes of text the document was loaded with (0 when inactive):
    // what a job that copies the document's content can expect to need.
    qint64 elementCount() const;
    qint64 textSize() const;
    // The memory the loaded document was estimated to take, text and tree; a load refuses
    // a document whose estimate is over MemoryCost::MaxPerFileByte times its file's size.
    qint64 memoryEstimate() const;

private:
    friend class XmlNode;
    struct Private;
    void checkActive() const;
    void parse(QByteArray utf8, const QString &name, qint64 sourceSize, JobControl *job = nullptr);

    std::unique_ptr<Private> d;
};
