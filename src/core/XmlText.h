// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text of an XML document before it becomes a tree: its encoding, its well-formedness,
// and load errors that quote it. Every error is an AppException whose message begins
// "Cannot load the XML document", names the document, the reason and, where the text is
// at fault, the line and the start of that line; its position holds the line, the column
// and the offset in the UTF-8 text.
namespace XmlText {

// What a well-formed text holds: enough to estimate the tree it parses into.
struct Counts
{
    qint64 elements = 0;
    qint64 attributes = 0;
    qint64 texts = 0; // runs of character data and CDATA sections inside elements
};

// The bytes turned into UTF-8 by their byte-order mark or declared encoding (UTF-8 when
// neither says otherwise). Bytes that are not valid in that encoding fail with BadEncoding,
// a declared encoding we cannot read with UnknownEncoding. name is the document's name in
// errors.
QByteArray decodeToUtf8(const QByteArray &bytes, const QString &name = QString());

// Checks that UTF-8 text is a well-formed XML 1.0 document, as a non-validating processor
// that reads no external entity sees it: valid UTF-8 of characters that XML allows, one
// document element, tags that match, unique attributes, no "<" in attribute values,
// character references to allowed characters only, nothing but comments, processing
// instructions and blanks around the document element. Fails with NotWellFormed or
// BadEncoding; a well-formed text that needs entities expanded (any reference other than
// the five predefined ones where a document type is declared) or declarations of a
// document type applied fails with Unsupported, since neither is done. The text must be
// followed by a NUL byte, as a QByteArray's is.
Counts checkWellFormed(const QByteArray &utf8, const QString &name = QString());

// Where byte offset lies in text: lines end at LF, CR LF or CR and count from 1; the
// column counts characters from 1.
ErrorPosition positionOf(QByteArrayView text, qint64 offset);

// The error for a document that cannot be loaded: "Cannot load the XML document "name"."
// and the reason; with text and an offset in it, also the line number and the start of
// that line.
AppException loadError(ErrorKind kind, const QString &name, const QString &reason, QByteArrayView text = {},
                       qint64 offset = -1);

} // namespace XmlText
