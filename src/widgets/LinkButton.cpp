// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/LinkButton.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>

// Measures and paints a button made of an image followed by its text, and adds Return to the keys
// that click it. A new image, or the pointer entering or leaving, changes the stored state and
// asks for a repaint, which reads that state afresh. sizeHint() and paintEvent() each work out the
// same row of image, Spacing and text, so a change to one must be matched in the other.
LinkButton::LinkButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // As wide as its minimum size, or wider when its text needs more (a translated caption).
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LinkButton::setImage(const QImage &image)
{
    m_image = image;
    // The size policy is fixed to sizeHint(), which depends on the image, so the layout must
    // measure again; update() alone would only repaint.
    updateGeometry();
    update();
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QSize image = m_image.deviceIndependentSize().toSize();
    // An image of 16 by 16 with a text 50 wide and 14 high gives 16 + 4 + 50 + 6 = 76 by 18.
    return {image.width() + Spacing + fm.horizontalAdvance(text()) + 6, qMax(image.height(), fm.height()) + 2};
}

void LinkButton::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter press the button as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void LinkButton::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void LinkButton::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void LinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor background = isDown() ? QColor(0x9F, 0x87, 0xC7)
                              : hasFocus() ? QColor(0xB0, 0xAC, 0xD8)
                                           : QColor(0xC0, 0xC0, 0xC0);
    p.fillRect(rect(), background);
    p.setPen(QColor(0x00, 0x00, 0x80));
    // An outline is drawn one pixel wider and taller than its rectangle, so the full rect() would
    // lose its right and bottom edges.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    int x = 1;
    if (!m_image.isNull()) {
        const QSize image = m_image.deviceIndependentSize().toSize();
        p.drawImage(QPoint(x, (height() - image.height()) / 2), m_image);
        x += image.width() + Spacing;
    }
    QFont f = font();
    f.setUnderline(m_hot);
    p.setFont(f);
    p.setPen(isEnabled() ? QColor(Qt::blue) : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
