// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>

class QIODevice;

// Writes comma-separated values as spreadsheets read them: UTF-8 with a byte-order mark,
// rows ending in CR LF, a field quoted when it holds a comma, a quote or a line break, a
// quote inside doubled. A text that begins with "=", "+", "-", "@", a tab or a carriage
// return is written with a leading "'" and quoted, so that a spreadsheet shows it as text
// and never reads it as a formula. Numbers are written as plain digits.
class CsvWriter
{
public:
    // Writes the byte-order mark at once.
    explicit CsvWriter(QIODevice *device);
    ~CsvWriter();
    CsvWriter(const CsvWriter &) = delete;
    CsvWriter &operator=(const CsvWriter &) = delete;

    // One row. Each cell is a text, a whole number, or null for an empty field.
    void writeRow(const QList<QVariant> &cells);
    // Hands what is buffered to the device.
    void flush();

    // One field as it is written.
    static QByteArray field(const QVariant &cell);

private:
    QIODevice *m_device;
    QByteArray m_buffer;
};
