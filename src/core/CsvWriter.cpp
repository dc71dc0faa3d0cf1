// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CsvWriter.h"

#include <QIODevice>

namespace {

// Written to the device in pieces of about this size.
constexpr qsizetype FlushSize = 64 * 1024;

// Goes by the type the variant holds, not by its text: a QString of digits is no number here and
// takes the text path of field().
bool isNumber(const QVariant &cell)
{
    switch (cell.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

CsvWriter::CsvWriter(QIODevice *device)
    : m_device(device)
{
    m_buffer.reserve(FlushSize + 1024);
    m_buffer.append("\xEF\xBB\xBF");
}

CsvWriter::~CsvWriter()
{
    // Sends the last rows on, so the device has to outlive the writer.
    flush();
}

QByteArray CsvWriter::field(const QVariant &cell)
{
    if (cell.isNull())
        return QByteArray();
    // The number -5 leaves here as it is, ahead of the check for a leading sign below, while the
    // text "-5" is written as "'-5" with its quotes. Unsigned types have a conversion of their own
    // because values above 2^63 - 1 do not fit a qint64.
    if (isNumber(cell))
        return cell.typeId() == QMetaType::ULongLong || cell.typeId() == QMetaType::UInt ? QByteArray::number(cell.toULongLong())
                                                                                         : QByteArray::number(cell.toLongLong());
    QString text = cell.toString();
    bool quote = false;
    if (!text.isEmpty()) {
        const QChar first = text.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r') {
            text.prepend(u'\'');
            quote = true;
        }
    }
    for (const QChar c : std::as_const(text)) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') {
            quote = true;
            break;
        }
    }
    if (!quote)
        return text.toUtf8();
    // Inner quotes are doubled before the outer pair goes on, or that pair would be doubled too:
    // =A"B becomes "'=A""B".
    text.replace(u'"', QStringLiteral("\"\""));
    return '"' + text.toUtf8() + '"';
}

void CsvWriter::writeRow(const QList<QVariant> &cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            m_buffer.append(',');
        m_buffer.append(field(cells[i]));
    }
    m_buffer.append("\r\n");
    // Tested after a whole row, so a piece can exceed FlushSize but ends where a row ends.
    if (m_buffer.size() >= FlushSize)
        flush();
}

void CsvWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    m_device->write(m_buffer);
    m_buffer.clear();
}
