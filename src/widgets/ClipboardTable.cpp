// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ClipboardTable.h"

#include <QMimeData>

namespace {

// The result ends in a semicolon so that callers can append further declarations: depth 2 gives
// "padding-left:3em;", while 0 or less gives an empty string.
QString indent(int depth)
{
    return depth > 0 ? QStringLiteral("padding-left:%1em;").arg(1.5 * depth) : QString();
}

QString lookStyle(ClipboardTable::Look look)
{
    switch (look) {
    case ClipboardTable::Look::Bold:
        return QStringLiteral("font-weight:bold;");
    case ClipboardTable::Look::Struck:
        return QStringLiteral("text-decoration:line-through;");
    case ClipboardTable::Look::Plain:
        break;
    }
    return QString();
}

} // namespace

void ClipboardTable::addTextCell(const QString &cell)
{
    const qsizetype start = m_text.size();
    m_text += cell;
    // Only the cell just appended is scanned: the tabs and newlines before start are the table's
    // real separators and must stay. A "\r\n" inside a cell becomes two spaces, as each character
    // is replaced on its own.
    for (qsizetype i = start; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            m_text[i] = u' ';
    }
}

// Only the cell text is escaped; tag and style go into the markup as they are, so they must be
// literals or values built from numbers.
void ClipboardTable::addHtmlCell(const QString &cell, const char *tag, const QString &style, int span)
{
    m_rows += u'<';
    m_rows += QLatin1StringView(tag);
    if (span > 1)
        m_rows += QStringLiteral(" colspan=\"%1\"").arg(span);
    if (!style.isEmpty()) {
        m_rows += QLatin1StringView(" style=\"");
        m_rows += style;
        m_rows += u'"';
    }
    m_rows += u'>';
    m_rows += cell.toHtmlEscaped();
    m_rows += QLatin1StringView("</");
    m_rows += QLatin1StringView(tag);
    m_rows += u'>';
}

void ClipboardTable::addHeader(const QString &first, const QString &second)
{
    addTextCell(first);
    m_text += u'\t';
    addTextCell(second);
    m_text += u'\n';
    m_rows += QLatin1StringView("<tr>");
    addHtmlCell(first, "th", QStringLiteral("text-align:left;"));
    addHtmlCell(second, "th", QStringLiteral("text-align:right;"));
    m_rows += QLatin1StringView("</tr>\n");
}

// Depth and look reach the HTML form alone; the text form carries just the two cells.
void ClipboardTable::addRow(const QString &first, const QString &second, int depth, Look look)
{
    addTextCell(first);
    m_text += u'\t';
    addTextCell(second);
    m_text += u'\n';
    const QString strike = lookStyle(look);
    m_rows += QLatin1StringView("<tr>");
    addHtmlCell(first, "td", indent(depth) + strike);
    addHtmlCell(second, "td", QStringLiteral("text-align:right;") + strike);
    m_rows += QLatin1StringView("</tr>\n");
}

// The text line has no tab, so it pastes as a single field, while the HTML cell takes both columns
// through colspan 2.
void ClipboardTable::addSpannedRow(const QString &text, int depth, Look look)
{
    addTextCell(text);
    m_text += u'\n';
    m_rows += QLatin1StringView("<tr>");
    addHtmlCell(text, "td", indent(depth) + lookStyle(look), 2);
    m_rows += QLatin1StringView("</tr>\n");
}

// The frame is put around m_rows on each call and not stored, so rows can still be added
// afterwards.
QString ClipboardTable::html() const
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>\n") + m_rows
           + QStringLiteral("</table></body></html>");
}

// The object has no parent, so the caller owns it until it is handed on, for example to
// QClipboard::setMimeData, which takes ownership.
QMimeData *ClipboardTable::mimeData() const
{
    auto *data = new QMimeData;
    data->setText(m_text);
    data->setHtml(html());
    return data;
}
