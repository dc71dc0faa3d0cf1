// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetricsF>
#include <QRawFont>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// Tells that a cell's text fits a width on one line of a font without laying the text out,
// so that the cell is one line high. The bound is the sum of the advances of the text's
// characters, each widened by a tenth of the font's size for kerning (the widest pair
// kerned apart in our fonts takes a twentieth), and the reach of the glyph that reaches
// furthest right of its advance, which counts when it ends the line. It holds for
// characters that the font draws itself (a fallback font has other glyphs and another line
// height), that run left to right and that shaping does not join to their neighbours:
// Latin, Greek and Cyrillic letters, digits, punctuation and spaces. Any other text
// (combining marks, right-to-left or CJK scripts, controls, characters the font lacks) is
// laid out.
class OneLineBound
{
public:
    explicit OneLineBound(const QFont &font);
    ~OneLineBound();

    // The height of one line of the font (QFontMetrics), and that of a line of its own glyphs
    // laid out.
    qreal fontHeight() const { return m_fontHeight; }
    qreal lineHeight() const { return m_lineHeight; }

    // True when the shown text of a grid cell's value surely fits width on one line: a text,
    // or a count in the locale's digits. False says nothing.
    bool fits(const QVariant &value, int width) const;

    // Characters looked at for the bound; all others are laid out.
    static constexpr char16_t Limit = 0x20c0;

private:
    static constexpr int Unknown = -2, Unsafe = -1;
    struct Glyph
    {
        int advance = Unknown; // in whole pixels, rounded up; Unsafe where the bound does not hold
        int reach = 0;         // how far the glyph reaches right of its advance
    };
    bool fits(const QString &text, int width) const;
    // c's metrics, looked up when c is first met.
    Glyph glyph(char16_t c) const;

    QFontMetricsF m_metrics;
    QRawFont m_ownGlyphs; // the font itself, without the fonts that stand in for it
    mutable std::vector<Glyph> m_glyphs; // per character below Limit
    qreal m_fontHeight = 0;
    qreal m_lineHeight = 0;
    int m_kerning = 1;
    bool m_usable = false;
    bool m_numbers = false;
    QString m_minus;
    int m_widestNumeral = 0;
    int m_numeralReach = 0;
};
