// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/GradientContainer.h"

#include <QLinearGradient>
#include <QPainter>

GradientContainer::GradientContainer(QWidget *parent)
    : QWidget(parent)
{
    // With this attribute Qt does not erase the background before painting, so paintEvent() has to
    // cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void GradientContainer::setGradient(const QColor &top, const QColor &bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

// This changes the palette alone; the gradient keeps its own two colours.
void GradientContainer::setBaseColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void GradientContainer::setTransparent(bool on)
{
    m_transparent = on;
    // The attribute must follow the flag: a transparent container paints nothing, so Qt has to
    // draw what lies behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    update();
}

void GradientContainer::paintEvent(QPaintEvent *)
{
    if (m_transparent)
        return;
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, m_top);
    g.setColorAt(1, m_bottom);
    p.fillRect(rect(), g);
}
