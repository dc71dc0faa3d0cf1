// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/OneLineBound.h"

#include "widgets/TextWrap.h"

#include <QFontInfo>
#include <QLocale>
#include <QTextLayout>

#include <cmath>

// Bounds the width of a text by adding up cached per-character widths, so that a caller can skip
// laying out text that surely fits. The constructor measures one laid-out line and the locale's
// numerals, and decides whether the bound may be used at all and whether it may be used for
// counts. After that the public fits() hands a text to the private one and bounds a count by its
// number of digits. Both rest on glyph(), which fills m_glyphs as characters are met, so even
// const calls write to shared state.
OneLineBound::OneLineBound(const QFont &font)
    : m_metrics(font), m_ownGlyphs(QRawFont::fromFont(font)), m_glyphs(Limit)
{
    m_fontHeight = QFontMetrics(font).height();
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // A tenth of the size, rounded up and at least one pixel: 38 pixels give (38 + 9) / 10 = 4.
    m_kerning = std::max(1, (size + 9) / 10);
    // The height a line of the font's own glyphs is laid out in.
    QTextLayout line(QStringLiteral("x"), font);
    m_lineHeight = layOutWrapped(line, 1e6, Qt::LeftToRight);
    m_usable = glyph(u'x').advance >= 0;
    // Counts are written in the locale's digits and minus sign, without group separators.
    const QLocale locale;
    const QString zero = locale.zeroDigit();
    // A zero that takes two UTF-16 units has no single character to count up from, so counts are
    // then laid out.
    m_numbers = m_usable && zero.size() == 1;
    m_minus = locale.negativeSign();
    QString numerals = m_minus;
    for (int d = 0; m_numbers && d < 10; ++d)
        numerals += QChar(char16_t(zero[0].unicode() + d));
    for (QChar c : std::as_const(numerals)) {
        const Glyph g = glyph(c.unicode());
        m_numbers = m_numbers && g.advance >= 0;
        m_widestNumeral = std::max(m_widestNumeral, g.advance + m_kerning);
        m_numeralReach = std::max(m_numeralReach, g.reach);
    }
}

OneLineBound::~OneLineBound() = default;

bool OneLineBound::fits(const QVariant &value, int width) const
{
    if (!m_usable)
        return false;
    if (value.typeId() == QMetaType::QString)
        return fits(*static_cast<const QString *>(value.constData()), width);
    if (value.typeId() == QMetaType::LongLong && m_numbers) {
        // As many digits as the value has, after the minus sign.
        const qint64 v = value.toLongLong();
        qint64 length = (v < 0 ? m_minus.size() : 0) + 1;
        // The magnitude is taken unsigned because the smallest qint64 has no positive counterpart.
        // For -1234 with a one-character minus, length starts at 2 and 1234, 123 and 12 each add
        // one, which makes 5.
        for (quint64 rest = v < 0 ? 0 - quint64(v) : quint64(v); rest >= 10; rest /= 10)
            ++length;
        return length * m_widestNumeral + m_numeralReach <= width;
    }
    return false;
}

bool OneLineBound::fits(const QString &text, int width) const
{
    qint64 sum = 0;
    int reach = 0;
    for (QChar c : text) {
        const Glyph g = glyph(c.unicode());
        if (g.advance < 0)
            return false;
        sum += g.advance + m_kerning;
        if (sum > width)
            return false;
        reach = std::max(reach, g.reach);
    }
    return sum + reach <= width;
}

namespace {

// Whether the bound holds for c: a character of the ranges below, of a left-to-right or
// neutral direction, and not a mark, control or format character.
bool boundHolds(char16_t c)
{
    // The gaps leave out the controls from 0x7f, the soft hyphen, the combining marks from 0x300
    // and the line separators and direction controls from 0x2028.
    const bool inRange = (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c < 0x300 && c != 0xad) // Latin
                         || (c >= 0x370 && c < 0x530)                                      // Greek, Cyrillic
                         || (c >= 0x2010 && c < 0x2028) || (c >= 0x2030 && c < 0x205f) // punctuation
                         || (c >= 0x20a0 && c < OneLineBound::Limit);                      // currency signs
    if (!inRange)
        return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    switch (QChar::direction(c)) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
        return true;
    default:
        return false;
    }
}

} // namespace

OneLineBound::Glyph OneLineBound::glyph(char16_t c) const
{
    if (c >= Limit)
        return {Unsafe, 0};
    Glyph &g = m_glyphs[c];
    if (g.advance == Unknown) {
        if (boundHolds(c) && m_ownGlyphs.supportsCharacter(QChar(c))) {
            g.advance = int(std::ceil(m_metrics.horizontalAdvance(QChar(c))));
            // A negative right bearing means that the glyph sticks out past its advance: -1.3
            // becomes a reach of 2.
            g.reach = int(std::ceil(std::max(0.0, -m_metrics.rightBearing(QChar(c)))));
        } else {
            g.advance = Unsafe;
        }
    }
    return g;
}
