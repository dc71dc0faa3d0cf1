// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes the pictures the main window draws as it opens (the banner and the strip of
// glyphs) when the program is built, and writes their pixels as a C++ source that fills
// the table of DecodedImages.h. The window then shows them without reading a file: starting
// it loads no image plugin and decodes nothing, and the pixels are those Qt's readers give.
//   decode_images OUT.cpp NAME=FILE [NAME=FILE ...]
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "decode_images: %s\n", qPrintable(text));
    return 1;
}

QByteArray number(qsizetype n)
{
    return QByteArray::number(n);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return fail(QStringLiteral("usage: decode_images OUT.cpp NAME=FILE..."));

    QByteArray pixels;
    QByteArray table;
    for (qsizetype i = 2; i < args.size(); ++i) {
        const qsizetype eq = args[i].indexOf(u'=');
        if (eq <= 0)
            return fail(QStringLiteral("not NAME=FILE: %1").arg(args[i]));
        const QString name = args[i].left(eq), path = args[i].mid(eq + 1);
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull())
            return fail(QStringLiteral("cannot read %1: %2").arg(path, reader.errorString()));

        const QByteArray array = "pixels" + number(i - 2);
        pixels += "alignas(16) const unsigned char " + array + "[] = {";
        const uchar *bits = image.constBits();
        for (qsizetype b = 0; b < image.sizeInBytes(); ++b) {
            if (b % 24 == 0)
                pixels += '\n';
            pixels += number(bits[b]) + ',';
        }
        pixels += "\n};\n";
        table += "    {\"" + name.toUtf8() + "\", " + number(image.width()) + ", " + number(image.height()) + ", "
                 + number(image.bytesPerLine()) + ", " + number(int(image.format())) + ", " + array + "},\n";
    }

    const QByteArray out = "// Made by tools/decode_images.cpp when the program is built.\n"
                           "#include \"app/DecodedImages.h\"\n\nnamespace {\n"
                           + pixels + "} // namespace\n\nconst DecodedImageData decodedImageTable[] = {\n" + table
                           + "};\nconst int decodedImageCount = int(std::size(decodedImageTable));\n";
    QFile file(args[1]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size() || !file.flush())
        return fail(QStringLiteral("cannot write %1").arg(args[1]));
    return 0;
}
