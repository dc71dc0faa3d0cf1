// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writers for image data files and the BMP pictures inside them, so that tests know every
// byte and every pixel they load.

#include <QByteArray>
#include <QRgb>
#include <QtEndian>

inline QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// One record of an image data file.
inline QByteArray imageRecord(const QByteArray &name, const QByteArray &picture)
{
    return le32(qint32(name.size())) + name + le32(qint32(picture.size())) + picture;
}

struct BmpSpec {
    int bitCount = 24;         // 1, 4, 8, 24 or 32
    int width = 2;
    int height = 1;
    bool topDown = false;      // a negative height in the header
    bool coreHeader = false;   // the 12-byte OS/2 header with 3-byte palette entries
    bool rle8 = false;         // 8 bits per pixel, run-length coded, one pixel per run
};

// Colour table entry i of indexed test pictures.
inline QRgb bmpPaletteColour(int i)
{
    return qRgb((i * 37 + 11) % 256, (255 - i * 23) % 256, (i * 91 + 3) % 256);
}

// The palette index (1 to 8 bits) or the colour (24 and 32 bits) at x, y of a test picture.
inline quint32 bmpPixelValue(int bitCount, int x, int y)
{
    if (bitCount <= 8)
        return quint32(x + 3 * y) % (1u << bitCount);
    return qRgb(20 * x + 7, 80 * y + 5, 250 - 20 * x);
}

// The colour that decoding must give at x, y.
inline QRgb bmpExpectedColour(int bitCount, int x, int y)
{
    const quint32 v = bmpPixelValue(bitCount, x, y);
    return bitCount <= 8 ? bmpPaletteColour(int(v)) : QRgb(v);
}

// A complete BMP file with the pixels of bmpPixelValue.
inline QByteArray bmpFile(const BmpSpec &s)
{
    const int colours = s.bitCount <= 8 ? 1 << s.bitCount : 0;
    const int infoSize = s.coreHeader ? 12 : 40;
    const int paletteEntrySize = s.coreHeader ? 3 : 4;

    QByteArray pixels;
    if (s.rle8) {
        // Bottom-up rows of runs of length 1, each row closed by an end-of-line escape.
        for (int y = s.height - 1; y >= 0; --y) {
            for (int x = 0; x < s.width; ++x) {
                pixels.append(char(1));
                pixels.append(char(bmpPixelValue(8, x, y)));
            }
            pixels.append(2, '\0');
        }
        pixels.append('\0');
        pixels.append('\1');
    } else {
        const int stride = (s.width * s.bitCount + 31) / 32 * 4;
        for (int row = 0; row < s.height; ++row) {
            const int y = s.topDown ? row : s.height - 1 - row;
            QByteArray line(stride, '\0');
            for (int x = 0; x < s.width; ++x) {
                const quint32 v = bmpPixelValue(s.bitCount, x, y);
                if (s.bitCount < 8) {
                    const int bit = x * s.bitCount;
                    const int shift = 8 - s.bitCount - bit % 8;
                    line[bit / 8] = char(quint8(line[bit / 8]) | (v << shift));
                } else if (s.bitCount == 8) {
                    line[x] = char(v);
                } else {
                    const int bytes = s.bitCount / 8;
                    line[x * bytes] = char(qBlue(v));
                    line[x * bytes + 1] = char(qGreen(v));
                    line[x * bytes + 2] = char(qRed(v));
                    // the fourth byte of 32-bit pixels stays 0, as most writers leave it
                }
            }
            pixels += line;
        }
    }

    const int offset = 14 + infoSize + colours * paletteEntrySize;
    QByteArray bmp = "BM" + le32(offset + qint32(pixels.size())) + le32(0) + le32(offset);
    if (s.coreHeader) {
        bmp += le32(12) + le16(quint16(s.width)) + le16(quint16(s.height)) + le16(1)
            + le16(quint16(s.bitCount));
    } else {
        bmp += le32(40) + le32(s.width) + le32(s.topDown ? -s.height : s.height) + le16(1)
            + le16(quint16(s.rle8 ? 8 : s.bitCount)) + le32(s.rle8 ? 1 : 0)
            + le32(qint32(pixels.size())) + le32(2835) + le32(2835) + le32(colours) + le32(0);
    }
    for (int i = 0; i < colours; ++i) {
        const QRgb c = bmpPaletteColour(i);
        bmp.append(char(qBlue(c)));
        bmp.append(char(qGreen(c)));
        bmp.append(char(qRed(c)));
        if (!s.coreHeader)
            bmp.append('\0');
    }
    return bmp + pixels;
}

// The headers of a BMP file that announces width x height pixels at bitCount bits and
// rawDataSize bytes of pixel data, with a black palette of `colours` entries and no pixel
// data after them.
inline QByteArray bmpHeaders(qint32 width, qint32 height, quint16 bitCount, quint32 compression,
                             qint32 rawDataSize, qint32 colours = 0)
{
    const qint32 offset = 14 + 40 + 4 * colours;
    return "BM" + le32(offset + rawDataSize) + le32(0) + le32(offset) + le32(40) + le32(width)
        + le32(height) + le16(1) + le16(bitCount) + le32(qint32(compression)) + le32(rawDataSize)
        + le32(0) + le32(0) + le32(colours) + le32(0) + QByteArray(4 * colours, '\0');
}
