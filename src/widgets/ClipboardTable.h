// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMimeData;

// A table for the clipboard, written row by row: tab-separated text (one line per row) and
// an HTML table, in one entry, so that a spreadsheet and a word processor both paste cells.
// Cells are plain text; a tab or a line break inside a cell becomes a space in the text
// form. Each row costs time in proportion to its text.
class ClipboardTable
{
public:
    // How a row's text is drawn in the HTML form.
    enum class Look { Plain, Bold, Struck };

    // A row of header cells.
    void addHeader(const QString &first, const QString &second);
    // A row of two cells. depth indents the first cell in the HTML form (rows under rows).
    void addRow(const QString &first, const QString &second, int depth = 0, Look look = Look::Plain);
    // A row whose one cell spans both columns.
    void addSpannedRow(const QString &text, int depth = 0, Look look = Look::Plain);

    QString text() const { return m_text; }
    QString html() const;
    // A new clipboard entry holding both forms.
    QMimeData *mimeData() const;

private:
    void addTextCell(const QString &cell);
    void addHtmlCell(const QString &cell, const char *tag, const QString &style, int span = 1);

    QString m_text;
    QString m_rows; // the HTML rows
};
