// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPoint>
#include <QSize>
#include <QVector>

#include <functional>

class QPainter;

// A list of equally sized images, addressed by index. Every change of the images
// emits changed().
class ImageList : public QObject
{
    Q_OBJECT
public:
    explicit ImageList(QObject *parent = nullptr);
    ImageList(QSize imageSize, QObject *parent = nullptr);

    QSize imageSize() const { return m_size; }
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    // Changing the size drops every image.
    void setImageSize(QSize size);

    int count() const { return int(m_images.size()); }

    // Adds an image, scaled to the list's size when it differs; returns its index.
    int add(const QImage &image);
    void replace(int index, const QImage &image);
    void clear();

    // The image at index; a null image when index is out of range.
    QImage image(int index) const;

    // Draws image index with its top-left corner at pos; nothing when index is out of range.
    void draw(QPainter &painter, QPoint pos, int index) const;

Q_SIGNALS:
    void changed();

private:
    QImage fitted(const QImage &image) const;

    QSize m_size{16, 16};
    QVector<QImage> m_images;
};

// Tells its holder of every change of the images of the list it is registered with. A link
// is registered with at most one list at a time and unregisters itself when it is destroyed;
// a list that is destroyed drops the registration by itself.
class ImageChangeLink
{
public:
    using Callback = std::function<void(ImageList *sender)>;

    explicit ImageChangeLink(Callback onChange);
    ~ImageChangeLink();

    ImageChangeLink(const ImageChangeLink &) = delete;
    ImageChangeLink &operator=(const ImageChangeLink &) = delete;

    // The list the link is registered with, if any; none once that list is destroyed.
    ImageList *sender() const { return m_sender.data(); }
    // Registers with list (nullptr: with none), leaving the list it was registered with.
    void registerWith(ImageList *list);
    void unregister();

private:
    Callback m_onChange;
    QPointer<ImageList> m_sender;
    QMetaObject::Connection m_changed; // ends with the list
};
