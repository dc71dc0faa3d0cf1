// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ImageList.h"

#include <QPainter>

// Stores images at one common size and announces changes to them. Images pass through fitted() on
// their way in, and changed() is emitted once the list holds its new state. ImageChangeLink turns
// that signal into a callback until the link or the list goes away.
ImageList::ImageList(QObject *parent)
    : QObject(parent)
{
}

ImageList::ImageList(QSize imageSize, QObject *parent)
    : QObject(parent), m_size(imageSize)
{
}

void ImageList::setImageSize(QSize size)
{
    if (size == m_size)
        return;
    m_size = size;
    m_images.clear();
    Q_EMIT changed();
}

QImage ImageList::fitted(const QImage &image) const
{
    // An image for a high-density screen keeps its pixels: the list's size is in
    // device-independent pixels.
    QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = img.devicePixelRatio();
    // A 16x16 list wants 32x32 pixels from an image of ratio 2. Other sizes are stretched to fit,
    // without keeping their proportions.
    const QSize pixels = (QSizeF(m_size) * ratio).toSize();
    if (img.size() != pixels) {
        img = img.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        img.setDevicePixelRatio(ratio);
    }
    return img;
}

int ImageList::add(const QImage &image)
{
    m_images.append(fitted(image));
    Q_EMIT changed();
    return count() - 1;
}

void ImageList::replace(int index, const QImage &image)
{
    if (index < 0 || index >= count())
        return;
    m_images[index] = fitted(image);
    Q_EMIT changed();
}

void ImageList::clear()
{
    if (m_images.isEmpty())
        return;
    m_images.clear();
    Q_EMIT changed();
}

QImage ImageList::image(int index) const
{
    return (index >= 0 && index < count()) ? m_images[index] : QImage();
}

void ImageList::draw(QPainter &painter, QPoint pos, int index) const
{
    if (index >= 0 && index < count())
        painter.drawImage(pos, m_images[index]);
}

ImageChangeLink::ImageChangeLink(Callback onChange)
    : m_onChange(std::move(onChange))
{
}

ImageChangeLink::~ImageChangeLink()
{
    // The connection's lambda holds this link's address, so it must end before the link does.
    unregister();
}

void ImageChangeLink::registerWith(ImageList *list)
{
    if (list == m_sender)
        return;
    unregister();
    if (!list)
        return;
    m_sender = list;
    // With the list as context, the connection ends when the list is destroyed.
    m_changed = QObject::connect(list, &ImageList::changed, list, [this, list] {
        if (m_onChange)
            m_onChange(list);
    });
}

void ImageChangeLink::unregister()
{
    // Disconnecting an empty or already ended connection does nothing, so this may be called at
    // any time.
    QObject::disconnect(m_changed);
    m_sender = nullptr;
}
