// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FittedLabel.h"

#include "widgets/PlainText.h"
#include "widgets/TextWrap.h"

#include <QEvent>
#include <QStyle>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

FittedLabel::FittedLabel(QWidget *parent)
    : QLabel(parent)
{
    // The text comes from the catalogue: it is shown as it stands, never read as markup
    // (a name holding "<img src=…>" must not make the label load a file).
    setTextFormat(Qt::PlainText);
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

QRect FittedLabel::shownTextRect() const
{
    const Fit &f = fit();
    const QRect area = contentsRect();
    const int width = f.widths.isEmpty() ? 0 : *std::max_element(f.widths.cbegin(), f.widths.cend());
    const int height = int(f.lines.size()) * f.lineHeight;
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    const int x = align & Qt::AlignRight ? area.right() + 1 - width
                  : align & Qt::AlignHCenter ? area.left() + (area.width() - width) / 2
                                             : area.left();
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

QStringList FittedLabel::layoutLines(const QString &text, bool *fits) const
{
    const int width = contentsRect().width();
    if (!wordWrap()) {
        *fits = fontMetrics().horizontalAdvance(text) <= width;
        return {text};
    }
    QTextLayout layout(text, font());
    layOutWrapped(layout, width, layoutDirection(), alignment());
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines << text.mid(line.textStart(), line.textLength());
    }
    *fits = lines.size() <= maxLines();
    return lines;
}

const FittedLabel::Fit &FittedLabel::fit() const
{
    // A resize that keeps the contents' size, or a text set again as it was, keeps the fit.
    if (m_valid && m_fit.text == text() && m_fit.area == contentsRect().size())
        return m_fit;
    m_valid = true;
    computeFit();
    layOutShownLines();
    // The tooltip follows the fit; it is set here, where the fit is known, so that text,
    // font and size may change many times before the label is drawn or asked.
    auto *self = const_cast<FittedLabel *>(this);
    self->setToolTip(m_fit.shortened ? plainToolTip(text()) : QString());
    return m_fit;
}

void FittedLabel::computeFit() const
{
    m_fit = Fit();
    m_fit.text = text();
    m_fit.area = contentsRect().size();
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
            if (keep > 0 && m_shrinkable.at(keep - 1).isHighSurrogate())
                --keep;
            QString t = full;
            t.replace(at, m_shrinkable.size(), m_shrinkable.left(keep) + QChar(0x2026));
            return t;
        };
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
        if (best >= 0) {
            m_fit.lines = bestLines;
            return;
        }
    }

    // Nothing left to cut: the lines that fit, the last one ending in "…".
    const int limit = maxLines();
    QStringList lines = m_fit.lines.mid(0, limit);
    const QString rest = full.mid(lines.join(QString()).size() - lines.constLast().size());
    lines.last() = fontMetrics().elidedText(rest, Qt::ElideRight, contentsRect().width());
    m_fit.lines = lines;
    return;
}

void FittedLabel::layOutShownLines() const
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(layoutDirection());
    for (QString line : std::as_const(m_fit.lines)) {
        // Spaces at a line's end take no room: the line wraps there.
        while (line.endsWith(u' '))
            line.chop(1);
        auto layout = std::make_shared<QTextLayout>(line, font());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine one = layout->createLine();
        if (one.isValid())
            one.setPosition(QPointF(0, 0));
        layout->endLayout();
        m_fit.widths.append(one.isValid() ? qCeil(one.naturalTextWidth()) : 0);
        m_fit.drawn.push_back(std::move(layout));
    }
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

void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const Fit &f = fit();
    const QRect box = shownTextRect();
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    const QRect area = contentsRect();
    int y = box.top();
    for (size_t i = 0; i < f.drawn.size(); ++i) {
        const int width = f.widths[qsizetype(i)];
        const int x = horizontal & Qt::AlignRight     ? area.right() + 1 - width
                      : horizontal & Qt::AlignHCenter ? area.left() + (area.width() - width) / 2
                                                      : area.left();
        f.drawn[i]->draw(&painter, QPointF(x, y));
        y += f.lineHeight;
    }
}

void FittedLabel::resizeEvent(QResizeEvent *event)
{
    // The fit is made again when drawn, if the contents' size changed.
    QLabel::resizeEvent(event);
    update();
}

void FittedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange)
        refit();
}
