// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the banner and the strip of six 16 by 16 glyphs of the main window into src/resources,
// and the application icon into src/resources/icons (an SVG and PNGs of 16 to 256 pixels).
// Run once by hand when the artwork changes:
//   g++ -std=c++20 -fPIC scripts/artwork.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/artwork
//   QT_QPA_PLATFORM=offscreen /tmp/artwork src/resources
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

// Every picture is drawn in its design size in pixels at 1x; at 2x the same drawing gives
// an image of twice as many pixels each way, for screens at 200 %.
static qreal scale = 1;

// Takes the size in design pixels and multiplies it by the global scale, so main must set scale
// before any drawing function runs. With scale 2, canvas(16, 16) allocates 32 by 32 pixels, and
// the device pixel ratio of 2 lets a painter go on using coordinates 0 to 16.
static QImage canvas(int w, int h, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage img(qRound(w * scale), qRound(h * scale), format);
    img.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised pixels, so it is cleared before anything blends its
    // antialiased edges into it.
    img.fill(Qt::transparent);
    return img;
}

// Paints a round button with a white arrow through the caller's painter, in a 16 by 16 square at
// the origin. The disc goes first because the arrow lies on top of it.
static void arrow(QPainter &p, bool right, QColor fill, QColor edge)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The centre lies up and left of the disc's middle at (8, 8), which puts the lighter spot
    // there and makes the button look raised.
    QRadialGradient g(QPointF(6, 5), 10);
    g.setColorAt(0, fill.lighter(150));
    g.setColorAt(1, fill);
    p.setBrush(g);
    p.setPen(QPen(edge, 1));
    // The half-pixel inset keeps the 1-pixel outline whole: the pen reaches 0.5 to each side of
    // 0.5 and 15.5, which covers exactly 0 to 16.
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QPainterPath a;
    if (right) {
        a.moveTo(4, 6.5); a.lineTo(8, 6.5); a.lineTo(8, 3.5); a.lineTo(12.5, 8);
        a.lineTo(8, 12.5); a.lineTo(8, 9.5); a.lineTo(4, 9.5);
    } else {
        // Mirror image of the right arrow, each x replaced by 16 - x: the tip at 12.5 becomes 3.5
        // and the tail at 4 becomes 12. Change both branches together.
        a.moveTo(12, 6.5); a.lineTo(8, 6.5); a.lineTo(8, 3.5); a.lineTo(3.5, 8);
        a.lineTo(8, 12.5); a.lineTo(8, 9.5); a.lineTo(12, 9.5);
    }
    a.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(a);
}

static QImage arrowGlyph(bool right, bool enabled)
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    if (enabled)
        arrow(p, right, QColor(0x2e, 0x8b, 0x3a), QColor(0x1b, 0x5e, 0x20));
    else
        arrow(p, right, QColor(0xb0, 0xb0, 0xb0), QColor(0x80, 0x80, 0x80));
    return img;
}

// Built back to front: the printer body hides the lower edge of the paper, the printed sheet
// covers part of the body, and the magnifier lies over them all.
static QImage printPreviewGlyph()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 0.5, 8, 6));              // paper
    p.setBrush(QColor(0x90, 0x98, 0xa8));
    p.drawRoundedRect(QRectF(0.5, 5.5, 15, 6), 1.5, 1.5); // printer body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 9.5, 8, 5));              // printed sheet
    p.setPen(QPen(QColor(0x00, 0x00, 0x66), 1.6));
    // Alpha 200 of 255 lets the sheet show faintly through the lens.
    p.setBrush(QColor(0xcc, 0xe0, 0xff, 200));
    p.drawEllipse(QRectF(8, 8, 5, 5));               // magnifier
    p.drawLine(QPointF(12.5, 12.5), QPointF(15, 15));
    return img;
}

static QImage detailsGlyph()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 0.5, 12, 15));
    p.setPen(QPen(QColor(0x00, 0x00, 0x66), 1));
    // The added 0.5 centres the 1-pixel pen on a pixel row, so y = 4 fills the row from 4 to 5
    // sharply. The bullets below use the same y values and span 3.5 to 5.5, centred on the same
    // 4.5.
    for (int y : {4, 7, 10, 13})
        p.drawLine(QPointF(6, y + 0.5), QPointF(11.5, y + 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcc, 0x00, 0x00));
    for (int y : {4, 7, 10, 13})
        p.drawRect(QRectF(3, y - 0.5, 2, 2));
    return img;
}

// Uses a format without alpha because main saves it as JPEG, which cannot store transparency. The
// gradient covers the whole canvas before anything else is drawn.
static QImage banner()
{
    QImage img = canvas(734, 74, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 734, 74);
    g.setColorAt(0, QColor(0x00, 0x00, 0x4a));
    g.setColorAt(0.6, QColor(0x1c, 0x3f, 0x8c));
    g.setColorAt(1, QColor(0x6f, 0x94, 0xd6));
    p.fillRect(QRectF(0, 0, 734, 74), g);
    // soft arcs in the background
    p.setPen(QPen(QColor(255, 255, 255, 28), 14));
    p.setBrush(Qt::NoBrush);
    // Both ellipses are centred outside the 74-pixel height, so only parts of them show: this one
    // spans y 30 to 190 and is cut off at the bottom edge, the next is cut off at the top.
    p.drawEllipse(QPointF(640, 110), 120, 80);
    p.drawEllipse(QPointF(700, -40), 90, 70);
    // a stack of documents
    for (int i = 2; i >= 0; --i) {
        const QRectF page(22 + i * 7, 12 + i * 4, 34, 44);
        p.setPen(QPen(QColor(0x00, 0x00, 0x3e), 1.2));
        p.setBrush(i == 0 ? QColor(Qt::white) : QColor(0xdd, 0xe6, 0xf7));
        p.drawRect(page);
    }
    p.setPen(QPen(QColor(0xcc, 0x00, 0x00), 2));
    for (int y : {22, 30, 38, 46})
        p.drawLine(QPointF(28, y), QPointF(50, y));
    QFont title(QStringLiteral("DejaVu Sans"));
    // A size in pixels, not points, keeps the text in proportion to the fixed layout whatever the
    // screen's DPI. If the font is not installed Qt substitutes another, and the text widths
    // change.
    title.setPixelSize(28);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(92, 8, 620, 38), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorvex Document Calculator"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(12);
    p.setFont(sub);
    p.setPen(QColor(0xdd, 0xe6, 0xff));
    p.drawText(QRectF(94, 44, 620, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("How many documents your patients need each month"));
    p.setPen(QPen(QColor(0xcc, 0x00, 0x00), 3));
    p.drawLine(0, 72, 734, 72);
    return img;
}

// The application icon: a stack of documents with a sum badge, in the banner's colours, on a
// rounded square. One list of shapes on a 256-unit square is both painted (the PNGs) and
// written out as SVG, so that every size shows the same drawing.
struct IconShape
{
    // iconImage and iconSvg each switch over this, so a new kind needs a case in both.
    enum Kind { Backdrop, Rect, Circle, Line } kind;
    QRectF rect;       // Backdrop, Rect, Circle: the bounds; Line: from top-left to bottom-right
    // Left empty for Backdrop, whose gradient both renderers take from iconTop and iconBottom.
    QColor fill;       // Rect, Circle
    QColor stroke;
    qreal strokeWidth;
};

// The banner spells out the same values as literals, so a change of colour has to be made in both
// places.
static const QColor iconNavy(0x00, 0x00, 0x3e), iconRed(0xcc, 0x00, 0x00), iconPaper(0xdd, 0xe6, 0xf7);
static const QColor iconTop(0x00, 0x00, 0x4a), iconBottom(0x6f, 0x94, 0xd6);

// List order is painting order in both outputs, so later shapes cover earlier ones: backdrop, rear
// sheet, front sheet with its lines, then the badge. The badge's centre is 150 + 88 / 2 = 194 each
// way, where the two white bars of the plus cross.
static QList<IconShape> iconShapes()
{
    QList<IconShape> shapes{
        {IconShape::Backdrop, QRectF(8, 8, 240, 240), {}, {}, 0},
        {IconShape::Rect, QRectF(100, 36, 108, 140), iconPaper, iconNavy, 8},
        {IconShape::Rect, QRectF(56, 64, 108, 148), Qt::white, iconNavy, 8},
    };
    for (int y : {100, 128, 156, 184})
        shapes.append({IconShape::Line, QRectF(QPointF(76, y), QPointF(144, y)), {}, iconRed, 12});
    shapes.append({IconShape::Circle, QRectF(150, 150, 88, 88), iconRed, Qt::white, 8});
    shapes.append({IconShape::Line, QRectF(QPointF(174, 194), QPointF(214, 194)), {}, Qt::white, 14});
    shapes.append({IconShape::Line, QRectF(QPointF(194, 174), QPointF(194, 214)), {}, Qt::white, 14});
    return shapes;
}

// Does not go through canvas(), since size is already in real pixels and main leaves scale at 2
// after its loop. The painter's scaling maps the 256-unit square to the image: at size 16 the
// factor is 0.0625, so an 8-unit stroke becomes half a pixel wide.
static QImage iconImage(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    for (const IconShape &s : iconShapes()) {
        switch (s.kind) {
        case IconShape::Backdrop: {
            QLinearGradient g(s.rect.topLeft(), s.rect.bottomRight());
            g.setColorAt(0, iconTop);
            g.setColorAt(1, iconBottom);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRoundedRect(s.rect, 44, 44);
            break;
        }
        case IconShape::Rect:
        case IconShape::Circle:
            // The mitre join is SVG's default but not Qt's, so it is set here to give the sheets
            // the same sharp corners in both outputs.
            p.setPen(QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(s.fill);
            if (s.kind == IconShape::Rect)
                p.drawRect(s.rect);
            else
                p.drawEllipse(s.rect);
            break;
        case IconShape::Line:
            p.setPen(QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(s.rect.topLeft(), s.rect.bottomRight());
            break;
        }
    }
    return img;
}

// Must stay in step with iconImage: the corner radius 44, the diagonal gradient and the round line
// caps are written out separately in each.
static QString iconSvg()
{
    // QString::number ignores the locale and writes a decimal point, as SVG needs; 8.0 comes out
    // as "8".
    auto n = [](qreal v) { return QString::number(v); };
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"backdrop\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
        "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
        "    </linearGradient>\n"
        "  </defs>\n").arg(iconTop.name(), iconBottom.name());
    for (const IconShape &s : iconShapes()) {
        const QRectF &r = s.rect;
        switch (s.kind) {
        case IconShape::Backdrop:
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"44\" fill=\"url(#backdrop)\"/>\n")
                       .arg(n(r.x()), n(r.y()), n(r.width()), n(r.height()));
            break;
        case IconShape::Rect:
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" stroke-width=\"%7\"/>\n")
                       .arg(n(r.x()), n(r.y()), n(r.width()), n(r.height()), s.fill.name(), s.stroke.name(), n(s.strokeWidth));
            break;
        case IconShape::Circle:
            // The radius comes from the width alone, so a Circle needs a square rect; the badge's
            // 88 gives 44.
            svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
                       .arg(n(r.center().x()), n(r.center().y()), n(r.width() / 2), s.fill.name(), s.stroke.name(),
                            n(s.strokeWidth));
            break;
        case IconShape::Line:
            svg += QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\" stroke-linecap=\"round\"/>\n")
                       .arg(n(r.left()), n(r.top()), n(r.right()), n(r.bottom()), s.stroke.name(), n(s.strokeWidth));
            break;
        }
    }
    return svg + QStringLiteral("</svg>\n");
}

static void writeIcons(const QString &dir)
{
    // Creates missing parents too, and comes first because saving an image does not create its
    // directory.
    QDir().mkpath(dir);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        iconImage(size).save(QStringLiteral("%1/qvcalc-%2.png").arg(dir).arg(size));
    QFile svg(dir + QStringLiteral("/qvcalc.svg"));
    if (svg.open(QIODevice::WriteOnly | QIODevice::Truncate))
        svg.write(iconSvg().toUtf8());
}

int main(int argc, char **argv)
{
    // Drawing text needs Qt's font system, which requires this object to exist before banner()
    // runs.
    QGuiApplication app(argc, argv);
    // Without an argument the pictures go to the current directory. The directory must already
    // exist, as the first images are saved before writeIcons creates anything.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    for (const qreal s : {1.0, 2.0}) {
        scale = s;
        // Qt looks for the "@2x" name beside the plain one on high-density screens, so the two
        // names must differ only in this suffix.
        const QString suffix = s > 1 ? QStringLiteral("@2x") : QString();
        banner().save(dir + "/banner" + suffix + ".jpg", "JPG", 92);
        // The six glyphs of the window's image list, side by side: Next, Next disabled,
        // Previous, Previous disabled, print preview, details.
        const QImage glyphs[] = {arrowGlyph(true, true),   arrowGlyph(true, false), arrowGlyph(false, true),
                                 arrowGlyph(false, false), printPreviewGlyph(),     detailsGlyph()};
        // Made at the same scale as the glyphs, so they are copied pixel for pixel: at scale 2 the
        // strip is 192 by 32 pixels, and glyph i starts at design x = 16 * i.
        QImage strip = canvas(16 * 6, 16);
        QPainter p(&strip);
        for (int i = 0; i < 6; ++i)
            p.drawImage(QPointF(16 * i, 0), glyphs[i]);
        // The painter would otherwise stay active on the strip until the end of the loop body, so
        // it is finished before the image is saved.
        p.end();
        strip.save(dir + "/glyphs" + suffix + ".png");
    }
    // The icon is drawn for each of its sizes instead.
    writeIcons(dir + "/icons");
    return 0;
}
