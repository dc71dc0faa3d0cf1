// Draws the banner and the strip of six 16 by 16 glyphs of the main window into src/resources.
// Run once by hand when the artwork changes:
//   g++ -std=c++20 -fPIC scripts/artwork.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/artwork
//   QT_QPA_PLATFORM=offscreen /tmp/artwork src/resources
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

// Every picture is drawn in its design size in pixels at 1x; at 2x the same drawing gives
// an image of twice as many pixels each way, for screens at 200 %.
static qreal scale = 1;

// Takes the size in design units and multiplies only the pixel count: 734 by 74 becomes 1468 by
// 148 at scale 2. The device pixel ratio lets painters go on using design coordinates. A new
// QImage has undefined pixels, so the fill is needed wherever a drawing leaves gaps.
static QImage canvas(int w, int h, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage img(qRound(w * scale), qRound(h * scale), format);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::transparent);
    return img;
}

// Draws a shaded disc with a white arrow on it, in a 16 by 16 space. The left arrow is the right
// one mirrored about x = 8, each x becoming 16 - x (the tip goes from 12.5 to 3.5), so a change to
// one outline belongs in the other too.
static void arrow(QPainter &p, bool right, QColor fill, QColor edge)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The centre lies up and left of the disc's own centre at (8, 8), which puts the highlight
    // there.
    QRadialGradient g(QPointF(6, 5), 10);
    g.setColorAt(0, fill.lighter(150));
    g.setColorAt(1, fill);
    p.setBrush(g);
    p.setPen(QPen(edge, 1));
    // The half-unit inset keeps the one-unit outline inside the canvas: it reaches from 0 to 16.
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QPainterPath a;
    if (right) {
        a.moveTo(4, 6.5); a.lineTo(8, 6.5); a.lineTo(8, 3.5); a.lineTo(12.5, 8);
        a.lineTo(8, 12.5); a.lineTo(8, 9.5); a.lineTo(4, 9.5);
    } else {
        a.moveTo(12, 6.5); a.lineTo(8, 6.5); a.lineTo(8, 3.5); a.lineTo(3.5, 8);
        a.lineTo(8, 12.5); a.lineTo(8, 9.5); a.lineTo(12, 9.5);
    }
    a.closeSubpath();
    // Drops the disc's edge pen, which would otherwise outline the arrow as well.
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

// Painted from back to front: the opaque printer body hides the paper's lower edge, and the
// printed sheet then covers part of the body.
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
    // An alpha of 200 out of 255 lets the sheet show faintly through the lens.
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
    // Each rule is centred on y + 0.5, filling pixel row y at 1x. The squares below span y - 0.5
    // to y + 1.5 and so share that centre; both loops need the same list of rows.
    for (int y : {4, 7, 10, 13})
        p.drawLine(QPointF(6, y + 0.5), QPointF(11.5, y + 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcc, 0x00, 0x00));
    for (int y : {4, 7, 10, 13})
        p.drawRect(QRectF(3, y - 0.5, 2, 2));
    return img;
}

// Uses a format without alpha, as JPEG stores none. The gradient covers the whole canvas first,
// and everything after it is layered on top.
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
    // Both ellipses are centred outside the banner, so only parts of them show: this one rises to
    // y = 30 from below, the next one hangs down to y = 30 from above.
    p.drawEllipse(QPointF(640, 110), 120, 80);
    p.drawEllipse(QPointF(700, -40), 90, 70);
    // a stack of documents
    for (int i = 2; i >= 0; --i) {
        // Counting down paints the rearmost page first: i = 2 starts at (36, 20), and i = 0 lands
        // last at (22, 12), white and on top. The red lines that follow are placed to fit that
        // front page.
        const QRectF page(22 + i * 7, 12 + i * 4, 34, 44);
        p.setPen(QPen(QColor(0x00, 0x00, 0x3e), 1.2));
        p.setBrush(i == 0 ? QColor(Qt::white) : QColor(0xdd, 0xe6, 0xf7));
        p.drawRect(page);
    }
    p.setPen(QPen(QColor(0xcc, 0x00, 0x00), 2));
    for (int y : {22, 30, 38, 46})
        p.drawLine(QPointF(28, y), QPointF(50, y));
    QFont title(QStringLiteral("DejaVu Sans"));
    // Sizes in pixels are design units here, so the text grows with the canvas. If the named font
    // is not installed, Qt substitutes another and the lettering changes.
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
    // Three units wide around y = 72, the line covers 70.5 to 73.5, just inside the lower edge.
    p.drawLine(0, 72, 734, 72);
    return img;
}

int main(int argc, char **argv)
{
    // Qt needs the application object before any font is used, so it comes ahead of the drawing.
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    for (const qreal s : {1.0, 2.0}) {
        // canvas() reads this global, so it must be set before the pass draws its first picture.
        // Qt itself looks for the "@2x" suffix when it loads images for dense screens.
        scale = s;
        const QString suffix = s > 1 ? QStringLiteral("@2x") : QString();
        banner().save(dir + "/banner" + suffix + ".jpg", "JPG", 92);
        // The six glyphs of the window's image list, side by side: Next, Next disabled,
        // Previous, Previous disabled, print preview, details.
        const QImage glyphs[] = {arrowGlyph(true, true),   arrowGlyph(true, false), arrowGlyph(false, true),
                                 arrowGlyph(false, false), printPreviewGlyph(),     detailsGlyph()};
        QImage strip = canvas(16 * 6, 16);
        QPainter p(&strip);
        // Glyph i starts at x = 16 * i, so the array order fixes each glyph's index in the strip.
        // Both images carry the same pixel ratio, so at 2x a glyph's 32 pixels still fill 16
        // units.
        for (int i = 0; i < 6; ++i)
            p.drawImage(QPointF(16 * i, 0), glyphs[i]);
        // Finishes painting before the save; the painter would otherwise stay active on the strip
        // until the end of the loop body.
        p.end();
        strip.save(dir + "/glyphs" + suffix + ".png");
    }
    return 0;
}
