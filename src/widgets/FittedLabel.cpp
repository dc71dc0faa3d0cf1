// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FittedLabel.h"

#include <QEvent>
#include <QStyle>
#include <QPainter>
#include <QTextLayout>

FittedLabel::FittedLabel(QWidget *parent)
    : QLabel(parent)
{
}

// QLabel::setText is not virtual, so the call has to go through FittedLabel for the old fit to be
// dropped.
void FittedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    refit();
}

void FittedLabel::setShrinkable(const QString &part)
{
    if (part == m_shrinkable)
        return;
    m_shrinkable = part;
    refit();
}

QStringList FittedLabel::shownLines() const
{
    return fit().lines;
}

bool FittedLabel::isShortened() const
{
    return fit().shortened;
}

// Places the block of fitted lines by the label's alignment. The width is that of the widest line,
// the height the number of lines times the line height.
QRect FittedLabel::shownTextRect() const
{
    const Fit &f = fit();
    const QRect area = contentsRect();
    const QFontMetrics fm = fontMetrics();
    int width = 0;
    // Spaces at a line's end take no room: the line wraps there.
    for (QString line : f.lines) {
        while (line.endsWith(u' '))
            line.chop(1);
        width = std::max(width, fm.horizontalAdvance(line));
    }
    const int height = int(f.lines.size()) * f.lineHeight;
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    // QRect::right() is left + width - 1, hence the + 1. In an area from 0 with width 100, a text
    // 40 wide starts at 60 when right-aligned and at 30 when centred.
    const int x = align & Qt::AlignRight ? area.right() + 1 - width
                  : align & Qt::AlignHCenter ? area.left() + (area.width() - width) / 2
                                             : area.left();
    // Without a top or bottom flag the block is centred vertically.
    const int y = align & Qt::AlignBottom ? area.bottom() + 1 - height
                  : align & Qt::AlignTop   ? area.top()
                                           : area.top() + (area.height() - height) / 2;
    return QRect(x, y, width, height);
}

// Counts whole lines only: a height of 50 with a line spacing of 16 gives 3. The result is at
// least 1 even in a label lower than one line, and computeFit() relies on that to have a last line
// to elide.
int FittedLabel::maxLines() const
{
    if (!wordWrap())
        return 1;
    return std::max(1, contentsRect().height() / fontMetrics().lineSpacing());
}

// The lines are consecutive slices of the text and keep their trailing spaces, so their lengths
// add up to positions in the text. When the text does not fit, the result holds one line more than
// the limit and not the whole text.
QStringList FittedLabel::layoutLines(const QString &text, bool *fits) const
{
    const int width = contentsRect().width();
    if (!wordWrap()) {
        *fits = fontMetrics().horizontalAdvance(text) <= width;
        return {text};
    }
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    const int limit = maxLines();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // One line past the limit is enough to know that the text does not fit.
        if (lines.size() > limit)
            break;
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    *fits = lines.size() <= limit;
    return lines;
}

// The fit is a cache filled on demand from const methods, which is why its members are mutable.
// Whatever changes the text, the font or the area has to call refit(), or the old lines are drawn
// again.
const FittedLabel::Fit &FittedLabel::fit() const
{
    if (m_valid)
        return m_fit;
    m_valid = true;
    computeFit();
    // The tooltip follows the fit; it is set here, where the fit is known, so that text,
    // font and size may change many times before the label is drawn or asked.
    auto *self = const_cast<FittedLabel *>(this);
    self->setToolTip(m_fit.shortened ? text() : QString());
    return m_fit;
}

// Tries three forms in order: the whole text, the text with its shrinkable part cut, and the
// leading lines with the last one elided. m_fit.lines keeps the uncut layout until a later step
// replaces it.
void FittedLabel::computeFit() const
{
    m_fit = Fit();
    m_fit.lineHeight = fontMetrics().lineSpacing();
    const QString full = text();
    bool fits = false;
    m_fit.lines = layoutLines(full, &fits);
    if (fits)
        return;
    m_fit.shortened = true;

    // Cut the shrinkable part to the longest beginning that lets the whole text fit.
    const qsizetype at = m_shrinkable.isEmpty() ? -1 : full.indexOf(m_shrinkable);
    if (at >= 0) {
        auto shortened = [&](qsizetype keep) {
            // Cutting between the two halves of a surrogate pair would leave half a character, so
            // the whole pair is dropped.
            if (keep > 0 && m_shrinkable.at(keep - 1).isHighSurrogate())
                --keep;
            QString t = full;
            t.replace(at, m_shrinkable.size(), m_shrinkable.left(keep) + QChar(0x2026));
            return t;
        };
        // A binary search for the largest number of characters to keep, which takes it that a
        // longer beginning needs no less room. The full size is left out, as it would only add "…"
        // to a text already too long. With 10 characters of which 4 fit, it tries 4 (fits), 7 and
        // 5 (both too long) and ends with best at 4.
        qsizetype low = 0, high = m_shrinkable.size() - 1, best = -1;
        QStringList bestLines;
        while (low <= high) {
            const qsizetype mid = (low + high) / 2;
            bool ok = false;
            const QStringList lines = layoutLines(shortened(mid), &ok);
            if (ok) {
                best = mid;
                bestLines = lines;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        // A best of -1 means that the text is too long even with the part cut down to a bare "…".
        if (best >= 0) {
            m_fit.lines = bestLines;
            return;
        }
    }

    // Nothing left to cut: the lines that fit, the last one ending in "…".
    const int limit = maxLines();
    QStringList lines = m_fit.lines.mid(0, limit);
    // Takes the text from the start of the last kept line to the end, so that the elision sees
    // what follows that line. With the lines "aaa ", "bbb " and "ccc" and a limit of 2, the offset
    // is 8 - 4 = 4 and the rest is "bbb ccc".
    const QString rest = full.mid(lines.join(QString()).size() - lines.constLast().size());
    lines.last() = fontMetrics().elidedText(rest, Qt::ElideRight, contentsRect().width());
    m_fit.lines = lines;
    return;
}

void FittedLabel::refit()
{
    m_valid = false;
    update();
}

bool FittedLabel::event(QEvent *event)
{
    // The tooltip is brought up to date before it is shown.
    if (event->type() == QEvent::ToolTip)
        fit();
    return QLabel::event(event);
}

// Only the top of the text rectangle is used here: each line is drawn across the full content
// width and aligned on its own, so lines of different lengths centre or right-align correctly.
void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const Fit &f = fit();
    const QRect box = shownTextRect();
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    const QRect area = contentsRect();
    int y = box.top();
    for (const QString &line : f.lines) {
        painter.drawText(QRect(area.left(), y, area.width(), f.lineHeight), int(horizontal | Qt::AlignTop), line);
        y += f.lineHeight;
    }
}

void FittedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refit();
}

void FittedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange)
        refit();
}
