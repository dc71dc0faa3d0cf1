// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BannerButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>

#include <algorithm>

BannerButton::BannerButton(QWidget *parent)
    : QToolButton(parent)
{
    // The look changes while the pointer is over the button.
    setAttribute(Qt::WA_Hover);
}

QSize BannerButton::sizeHint() const
{
    // The glyph and the caption beside it as a tool button lays them out, then the padding
    // and the frame around them.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    int height = 0;
    if (option.toolButtonStyle != Qt::ToolButtonTextOnly) {
        width = option.iconSize.width();
        height = option.iconSize.height();
    }
    if (option.toolButtonStyle != Qt::ToolButtonIconOnly) {
        QSize caption = metrics.size(Qt::TextShowMnemonic, option.text);
        caption.rwidth() += 2 * metrics.horizontalAdvance(u' ');
        width += 4 + caption.width();
        height = std::max(height, caption.height());
    }
    // Three pixels more each way than the contents, as a tool button takes.
    constexpr int Extra = 3;
    return QSize(width + Extra + 2 * (Frame + PaddingX), height + Extra + 2 * (Frame + PaddingY));
}

void BannerButton::paintEvent(QPaintEvent *)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool pressed = isDown() || (option.state & QStyle::State_Sunken);
    const bool hot = underMouse() || hasFocus();
    const QColor background = pressed ? QColor(0, 0, 40, 220) : hot ? QColor(0, 0, 60, 170) : QColor(0, 0, 60, 110);
    const QColor frame = hot ? QColor(Qt::white) : QColor(255, 255, 255, 150);

    QPainter p(this);
    // The background reaches to the middle of the frame, its corners smoothed.
    QPainterPath inside;
    inside.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius - 0.5, Radius - 0.5);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(inside, background);
    // The frame, edge by edge: the straight part between the corners, then the half of each
    // corner's arc next to it.
    const int w = width();
    const int h = height();
    const qreal d = 2 * Radius - Frame; // the corners' arcs run along the middle of the frame
    const QRectF topLeft(0.5, 0.5, d, d), topRight(w - 0.5 - d, 0.5, d, d);
    const QRectF bottomLeft(0.5, h - 0.5 - d, d, d), bottomRight(w - 0.5 - d, h - 0.5 - d, d, d);
    p.setPen(QPen(frame, Frame));
    p.setBrush(Qt::NoBrush);
    const auto edge = [&](const QRect &straight, const QRectF &first, int firstAngle, const QRectF &second, int secondAngle) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(straight, frame);
        p.setRenderHint(QPainter::Antialiasing);
        constexpr int Eighth = 45 * 16;
        p.drawArc(first, firstAngle * 16, Eighth);
        p.drawArc(second, secondAngle * 16, Eighth);
    };
    edge(QRect(Radius, h - Frame, w - 2 * Radius, Frame), bottomLeft, 225, bottomRight, 270);
    edge(QRect(w - Frame, Radius, Frame, h - 2 * Radius), topRight, 0, bottomRight, 315);
    edge(QRect(0, Radius, Frame, h - 2 * Radius), topLeft, 135, bottomLeft, 180);
    edge(QRect(Radius, 0, w - 2 * Radius, Frame), topLeft, 90, topRight, 45);
    p.setRenderHint(QPainter::Antialiasing, false);

    // The glyph and the caption, laid out by the style as for any tool button, in white.
    option.rect = rect().adjusted(Frame + PaddingX, Frame + PaddingY, -(Frame + PaddingX), -(Frame + PaddingY));
    option.palette.setColor(QPalette::ButtonText, Qt::white);
    style()->drawControl(QStyle::CE_ToolButtonLabel, &option, &p, this);
}
