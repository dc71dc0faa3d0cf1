// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QStringView>

#include <iterator>

// The pictures the main window draws as it opens, decoded when the program is built from
// the artwork in src/resources: "banner" and "banner@2x" (banner.jpg, banner@2x.jpg),
// "glyphs" and "glyphs@2x" (glyphs.png, glyphs@2x.png). Showing them reads no file and
// loads no image plugin.
struct DecodedImageData
{
    const char *name;
    int width;
    int height;
    qsizetype bytesPerLine;
    int format; // a QImage::Format
    const unsigned char *pixels;
};

extern const DecodedImageData decodedImageTable[];
extern const int decodedImageCount;

// The picture of that name, its pixels shared with the program's own data (a change to the
// image copies them first); a null image for a name that is not in the table.
QImage decodedImage(QStringView name);
