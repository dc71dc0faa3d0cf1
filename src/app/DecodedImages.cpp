// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DecodedImages.h"

#include <QLatin1StringView>

QImage decodedImage(QStringView name)
{
    for (int i = 0; i < decodedImageCount; ++i) {
        const DecodedImageData &d = decodedImageTable[i];
        // The match is case-sensitive and the first one wins. QImage does not own d.pixels, which
        // must outlive the image.
        if (name == QLatin1StringView(d.name))
            return QImage(d.pixels, d.width, d.height, d.bytesPerLine, QImage::Format(d.format));
    }
    return QImage();
}
