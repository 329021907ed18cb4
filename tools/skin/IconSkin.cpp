// The program's icon: an SVG drawn here (a gold stag's head over two fanned cards on a dark red
// tile), rendered to PNG in the usual sizes. Small sizes use a simpler drawing without the cards.

#include "Artwork.h"
#include "Glyphs.h"
#include "Paint.h"

#include <QSvgRenderer>

namespace skin {

namespace {

QString num(qreal v)
{
    QString s = QString::number(v, 'f', 2);
    // The contains('.') test stops the chopping once the point is gone. For 100, "100.00" loses
    // "0", "0" and "." to become "100", and the zeros of the integer part are kept.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s;
}

// SVG path data of a QPainterPath.
QString svgPath(const QPainterPath& path)
{
    QString d;
    // A cubic curve in a QPainterPath is stored as three elements. A CurveToElement holds the
    // first control point and two CurveToDataElements follow it, holding the second control point
    // and the end point.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QStringLiteral("M%1 %2").arg(num(e.x), num(e.y));
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L%1 %2").arg(num(e.x), num(e.y));
            break;
        case QPainterPath::CurveToElement: {
            // Reads the two data elements that follow the curve element. The loop then skips them
            // with i += 2, so they are never handled on their own.
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(end.x), num(end.y));
            i += 2;
            break;
        }
        // Curve data is already consumed by the curve case above, so nothing is emitted here.
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d;
}

// Builds the icon as SVG text on a 256 × 256 canvas. With simple set, the tile has a smaller inset
// and larger corners, the gold ring is thicker, there is no inner line and no cards, and the
// head's box is larger.
QByteArray iconSvg(bool simple)
{
    QString s;
    s += QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <title>岚鹿卡匣</title>\n"
        "  <defs>\n"
        "    <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#9A3A20\"/>\n"
        "      <stop offset=\"0.55\" stop-color=\"#6A2212\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#3E1208\"/>\n"
        "    </linearGradient>\n"
        "    <linearGradient id=\"gold\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#FFF0C0\"/>\n"
        "      <stop offset=\"0.35\" stop-color=\"#E8C274\"/>\n"
        "      <stop offset=\"0.6\" stop-color=\"#B8863A\"/>\n"
        "      <stop offset=\"0.8\" stop-color=\"#D9AE62\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#8A5E24\"/>\n"
        "    </linearGradient>\n"
        "    <linearGradient id=\"card\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#FFF6E2\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#E8C896\"/>\n"
        "    </linearGradient>\n"
        "    <radialGradient id=\"light\" cx=\"0.5\" cy=\"0.3\" r=\"0.7\">\n"
        "      <stop offset=\"0\" stop-color=\"#FFC890\" stop-opacity=\"0.35\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#FFC890\" stop-opacity=\"0\"/>\n"
        "    </radialGradient>\n"
        "  </defs>\n");
    // Sets the tile's square. The full drawing starts at 14 and is 228 wide; the simple one starts
    // at 8 and is 240 wide.
    const qreal inset = simple ? 8 : 14;
    const qreal radius = simple ? 52 : 46;
    s += QStringLiteral("  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" rx=\"%3\" fill=\"url(#tile)\" "
                        "stroke=\"#2A0A04\" stroke-width=\"4\"/>\n")
             .arg(num(inset), num(256 - 2 * inset), num(radius));
    // Lays the radial light over the same rounded square as the tile, so the light follows the
    // tile's corners.
    s += QStringLiteral("  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" rx=\"%3\" fill=\"url(#light)\"/>\n")
             .arg(num(inset), num(256 - 2 * inset), num(radius));
    const qreal gw = simple ? 14 : 9;
    // An SVG stroke straddles its path. Insetting by 2 + gw/2 puts the ring's outer edge 2 units
    // inside the tile. In the full drawing (gw 9) the rect is at 20.5 and 215 wide with rx 39.5;
    // in the simple one (gw 14) it is at 17 and 222 wide with rx 43.
    s += QStringLiteral("  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" rx=\"%3\" fill=\"none\" "
                        "stroke=\"url(#gold)\" stroke-width=\"%4\"/>\n")
             .arg(num(inset + 2 + gw / 2), num(256 - 2 * (inset + 2 + gw / 2)), num(radius - 2 - gw / 2), num(gw));
    if (!simple) {
        s += QStringLiteral("  <rect x=\"32\" y=\"32\" width=\"192\" height=\"192\" rx=\"30\" fill=\"none\" "
                            "stroke=\"#FFDCA0\" stroke-opacity=\"0.35\" stroke-width=\"2\"/>\n");
        // Two fanned cards.
        for (int k : {-1, 1}) {
            // Each card is rotated by ±17 degrees about (128, 212), a point just below the card
            // bottom at 204, so the two cards fan out from their lower ends. The +17 card is
            // written second and so lies on top.
            s += QStringLiteral("  <g transform=\"rotate(%1 128 212)\">\n"
                                "    <rect x=\"86\" y=\"86\" width=\"84\" height=\"118\" rx=\"9\" fill=\"url(#card)\" "
                                "stroke=\"#5C1E10\" stroke-width=\"4\"/>\n"
                                "    <rect x=\"94\" y=\"94\" width=\"68\" height=\"102\" rx=\"5\" fill=\"none\" "
                                "stroke=\"#C89A4E\" stroke-width=\"2\"/>\n"
                                "  </g>\n")
                     .arg(k * 17);
        }
    }
    // The stag's head, with a dark outline under it.
    const QRectF box = simple ? QRectF(36, 32, 184, 184) : QRectF(50, 30, 156, 156);
    // The path data is computed once and used twice. The first use is a translucent black copy
    // shifted down by 4 or 5 units, and the gold head is written after it, so the dark copy shows
    // only below the head.
    const QString d = svgPath(glyph::deerHead(box));
    s += QStringLiteral("  <path d=\"%1\" fill=\"#000000\" fill-opacity=\"0.35\" transform=\"translate(0 %2)\"/>\n")
             .arg(d, num(simple ? 5 : 4));
    s += QStringLiteral("  <path d=\"%1\" fill=\"url(#gold)\" stroke=\"#2A0A04\" stroke-width=\"%2\" "
                        "stroke-linejoin=\"round\" fill-rule=\"evenodd\"/>\n")
             .arg(d, num(simple ? 5 : 3.5));
    s += QStringLiteral("</svg>\n");
    // Encoded as UTF-8 to match the XML declaration, since the title holds non-ASCII text.
    return s.toUtf8();
}

// Renders the SVG into a square image of the given size, scaling the 256 viewBox to fit it.
QImage renderSvg(const QByteArray& svg, int size)
{
    QSvgRenderer r(svg);
    QImage img = newImage(size, size);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    r.render(&p, QRectF(0, 0, size, size));
    return img;
}

} // namespace

QImage programIcon(int size)
{
    // Sizes of 32 and below get the simple drawing. Of the sizes written below, 16, 22, 24 and 32
    // get the simple drawing, and 48 and up get the full one.
    return renderSvg(iconSvg(size <= 32), size);
}

// Writes both SVG drawings as files, then PNG renderings of them. The 256-pixel picture is written
// twice, once under a name without a size and once with its size.
void paintIcons(TSkinWriter& w)
{
    w.section(QStringLiteral("Program and tray icon (`:/icons/`)"),
              QStringLiteral("Sizes up to 32 use the simpler drawing of `mirvahs-small.svg` (no cards, thicker "
                             "lines) so the stag stays legible in the tray."));
    w.saveFile(QStringLiteral("icons/mirvahs.svg"), iconSvg(false), QStringLiteral("256 × 256 (vector)"),
               QStringLiteral("SVG"), QStringLiteral("program icon \"MAINICON\", window icons, desktop entry"));
    w.saveFile(QStringLiteral("icons/mirvahs-small.svg"), iconSvg(true), QStringLiteral("256 × 256 (vector)"),
               QStringLiteral("SVG"), QStringLiteral("the icon's drawing for small sizes (tray)"));
    w.save(QStringLiteral("icons/mirvahs.png"), programIcon(256), QStringLiteral("picture"),
           QStringLiteral("program icon, 256 pixels"));
    for (int size : {16, 32, 48, 64, 128, 256})
        w.save(QStringLiteral("icons/mirvahs_%1.png").arg(size), programIcon(size), QStringLiteral("picture"),
               size <= 32 ? QStringLiteral("program and tray icon, %1 pixels").arg(size)
                          : QStringLiteral("program icon, %1 pixels").arg(size));
    // 22 and 24 fall under the rule of 32 and below in programIcon, so they also use the simple
    // drawing.
    for (int size : {22, 24})
        w.save(QStringLiteral("icons/mirvahs_%1.png").arg(size), programIcon(size), QStringLiteral("picture"),
               QStringLiteral("tray icon, %1 pixels (common tray sizes)").arg(size));
}

} // namespace skin
