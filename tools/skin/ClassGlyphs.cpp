/*
 * Builds the class symbols as vector paths in a 100×100 design square and paints them as embossed
 * metal glyphs. Each builder returns two paths: body, the silhouette that is filled with metal,
 * and detail, the marks drawn dark on top of it. Lines are turned into filled outlines by
 * strokeOf, so they can be united with solid shapes into one outline. classGlyph and classLook map
 * the same ids to a shape and to labels and colours. drawClassGlyph uses both: it scales the
 * design square into a box and paints shadow, outline, fill, highlight and details in that order.
 * Ids outside 1–10 fall back to the all-classes glyph and look.
 */
#include "ClassGlyphs.h"

#include "Paint.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace skin {

namespace {

// Returns the area covered by stroking the path, not the line itself. A line therefore becomes a
// shape that can be united with others or filled. Joins are always round.
QPainterPath strokeOf(const QPainterPath& path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker st;
    st.setWidth(width);
    st.setCapStyle(cap);
    st.setJoinStyle(Qt::RoundJoin);
    return st.createStroke(path);
}

// The path is moved so the pivot sits at the origin, rotated, then moved back. The default pivot
// is the centre of the design square.
QPainterPath rotated(const QPainterPath& path, qreal degrees, QPointF about = {50, 50})
{
    QTransform t;
    t.translate(about.x(), about.y());
    t.rotate(degrees);
    t.translate(-about.x(), -about.y());
    return t.map(path);
}

QPainterPath polygon(std::initializer_list<QPointF> pts)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// 0: all classes - four gems in a square.
TClassGlyph allGlyph()
{
    TClassGlyph g;
    for (QPointF c : {QPointF(50, 22), QPointF(22, 50), QPointF(78, 50), QPointF(50, 78)})
        g.body.addPath(diamond(c, 15, 17));
    g.body.addPath(diamond(QPointF(50, 50), 7, 7));
    // Each facet cross spans ±15 horizontally and ±17 vertically, the same extents passed to
    // diamond for its gem.
    for (QPointF c : {QPointF(50, 22), QPointF(22, 50), QPointF(78, 50), QPointF(50, 78)}) {
        QPainterPath facet;
        facet.moveTo(c.x() - 15, c.y());
        facet.lineTo(c.x() + 15, c.y());
        facet.moveTo(c.x(), c.y() - 17);
        facet.lineTo(c.x(), c.y() + 17);
        g.detail.addPath(strokeOf(facet, 1.6));
    }
    return g;
}

// 1: a leaf with its veins.
TClassGlyph druidGlyph()
{
    TClassGlyph g;
    QPainterPath leaf;
    leaf.moveTo(50, 4);
    leaf.cubicTo(80, 22, 84, 58, 52, 84);
    leaf.cubicTo(18, 60, 18, 24, 50, 4);
    leaf.closeSubpath();
    QPainterPath stem;
    stem.moveTo(51, 80);
    stem.quadTo(50, 90, 44, 97);
    // Uniting the leaf with the 6-wide stroke of the stem makes them one shape, so they fill and
    // outline as a single silhouette.
    leaf = leaf.united(strokeOf(stem, 6));
    // The leaf is tilted 24° about (50, 55). The veins are tilted by the same angle about the same
    // point, so they stay on the leaf.
    g.body = rotated(leaf, 24, {50, 55});
    QPainterPath veins;
    veins.moveTo(50, 14);
    veins.lineTo(51, 82);
    for (int i = 0; i < 4; ++i) {
        // Pairs of veins branch off the midrib at y = 28, 41, 54 and 67. Each vein starts 8 below
        // its y and curls up to 2 above it. The last pair reaches 11 instead of 17, where the
        // outline narrows toward the stem.
        const qreal y = 28 + i * 13;
        const qreal reach = i == 3 ? 11 : 17;
        veins.moveTo(50.5, y + 8);
        veins.quadTo(50.5 + reach * 0.5, y + 4, 50.5 + reach, y - 2);
        veins.moveTo(50.5, y + 8);
        veins.quadTo(50.5 - reach * 0.5, y + 4, 50.5 - reach, y - 2);
    }
    g.detail = rotated(strokeOf(veins, 2.2), 24, {50, 55});
    return g;
}

// 2: a drawn bow with an arrow across it.
TClassGlyph hunterGlyph()
{
    TClassGlyph g;
    QPainterPath bow;
    bow.moveTo(36, 4);
    // The limb is a closed band between an outer and an inner curve that share their ends.
    bow.cubicTo(8, 18, 8, 82, 36, 96);
    bow.lineTo(40, 92);
    bow.cubicTo(18, 76, 18, 24, 40, 8);
    bow.closeSubpath();
    // Grip.
    bow.addRoundedRect(QRectF(12, 40, 10, 20), 3, 3);
    QPainterPath string;
    string.moveTo(38, 6);
    string.lineTo(62, 50);
    string.lineTo(38, 94);
    QPainterPath arrow;
    arrow.moveTo(10, 50);
    arrow.lineTo(84, 50);
    QPainterPath head = polygon({{97, 50}, {80, 40}, {84, 50}, {80, 60}});
    QPainterPath fletch = polygon({{62, 50}, {70, 40}, {78, 40}, {70, 50}, {78, 60}, {70, 60}});
    // String (2.4 wide), shaft (4.2 wide), head and fletching are united with the bow into one
    // silhouette, which is then tilted −38° about the centre.
    QPainterPath all = bow.united(strokeOf(string, 2.4)).united(strokeOf(arrow, 4.2)).united(head).united(fletch);
    g.body = rotated(all, -38);
    QPainterPath d;
    d.moveTo(13, 45);
    d.lineTo(21, 45);
    d.moveTo(13, 50);
    d.lineTo(21, 50);
    d.moveTo(13, 55);
    d.lineTo(21, 55);
    // Flat caps keep the three grip lines between x 13 and 21, inside the 12–22 grip. The same
    // rotation as the body keeps them aligned with it.
    g.detail = rotated(strokeOf(d, 1.6, Qt::FlatCap), -38);
    return g;
}

// 3: an arcane star inside a ring, with two sparks.
TClassGlyph mageGlyph()
{
    TClassGlyph g;
    QPainterPath star;
    const QPointF c(50, 50);
    // There are sixteen points, 22.5° apart, starting at the top. Radius 46 on every fourth point
    // gives four long rays, 25 on the other even points gives four short rays, and 11 on odd
    // points gives the valleys between them.
    for (int i = 0; i < 16; ++i) {
        const qreal a = qDegreesToRadians(-90.0 + i * 22.5);
        const qreal r = i % 4 == 0 ? 46 : i % 2 == 0 ? 25 : 11;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    QPainterPath ring;
    ring.addEllipse(c, 31, 31);
    // The ring is stroked 5 wide and united with the star. The two sparks are added as separate
    // subpaths.
    g.body = star.united(strokeOf(ring, 5));
    g.body.addPath(sparkle(QPointF(84, 16), 9));
    g.body.addPath(sparkle(QPointF(16, 84), 7));
    QPainterPath d;
    d.addEllipse(c, 6, 6);
    g.detail = strokeOf(d, 2.2);
    return g;
}

// 4: a war hammer with a jewelled head.
TClassGlyph paladinGlyph()
{
    TClassGlyph g;
    QPainterPath head;
    head.moveTo(12, 14);
    head.quadTo(50, 22, 88, 14);
    head.lineTo(88, 46);
    head.quadTo(50, 38, 12, 46);
    head.closeSubpath();
    QPainterPath all = head;
    all.addRoundedRect(QRectF(44.5, 40, 11, 48), 3, 3);
    all = all.united(rounded(QRectF(36, 42, 28, 9), 2));
    QPainterPath pommel;
    pommel.addEllipse(QPointF(50, 92), 7, 7);
    all = all.united(pommel);
    g.body = all;
    QPainterPath d;
    d.moveTo(26, 20);
    d.quadTo(27, 30, 26, 40);
    d.moveTo(74, 20);
    d.quadTo(73, 30, 74, 40);
    d.moveTo(44.5, 62);
    d.lineTo(55.5, 66);
    d.moveTo(44.5, 71);
    d.lineTo(55.5, 75);
    g.detail = strokeOf(d, 2.2);
    // The jewel is part of the detail, so it is painted dark inside the hammer head.
    g.detail.addPath(diamond(QPointF(50, 30), 7, 9));
    return g;
}

// 5: a chalice under a star of light.
TClassGlyph priestGlyph()
{
    TClassGlyph g;
    QPainterPath cup;
    cup.moveTo(20, 36);
    cup.lineTo(80, 36);
    cup.cubicTo(80, 62, 65, 72, 50, 72);
    cup.cubicTo(35, 72, 20, 62, 20, 36);
    cup.closeSubpath();
    QPainterPath all = cup;
    all.addRect(QRectF(45.5, 70, 9, 12));
    all = all.united(polygon({{34, 82}, {66, 82}, {74, 96}, {26, 96}}));
    all = all.united(sparkle(QPointF(50, 16), 15, 0.3));
    g.body = all;
    QPainterPath d;
    d.moveTo(22, 43);
    d.lineTo(78, 43);
    d.moveTo(32, 90);
    d.lineTo(68, 90);
    // Flat caps end the two band lines sharply at their given ends, inside the cup rim and the
    // foot.
    g.detail = strokeOf(d, 2.2, Qt::FlatCap);
    return g;
}

// 6: a dagger, point down.
TClassGlyph rogueGlyph()
{
    TClassGlyph g;
    QPainterPath blade = polygon({{50, 100}, {61, 42}, {50, 36}, {39, 42}});
    QPainterPath guard;
    guard.moveTo(22, 30);
    guard.quadTo(50, 42, 78, 30);
    guard.lineTo(80, 38);
    guard.quadTo(50, 50, 20, 38);
    guard.closeSubpath();
    QPainterPath all = blade.united(guard);
    all = all.united(rounded(QRectF(44, 8, 12, 28), 3));
    QPainterPath pommel;
    pommel.addEllipse(QPointF(50, 6), 8, 8);
    all = all.united(pommel);
    // The whole dagger is tilted 35° about (50, 52). Its details get the same tilt.
    g.body = rotated(all, 35, {50, 52});
    QPainterPath d;
    d.moveTo(50, 48);
    d.lineTo(50, 88);
    d.moveTo(44, 15);
    d.lineTo(56, 19);
    d.moveTo(44, 24);
    d.lineTo(56, 28);
    g.detail = rotated(strokeOf(d, 2.2), 35, {50, 52});
    return g;
}

// 7: two crossed axes, blades turned outwards.
TClassGlyph warriorGlyph()
{
    TClassGlyph g;
    QPainterPath axe;
    axe.addRoundedRect(QRectF(46.5, 4, 7, 94), 3, 3);
    QPainterPath blade;
    blade.moveTo(53, 10);
    blade.lineTo(64, 2);
    blade.quadTo(92, 22, 64, 44);
    blade.lineTo(53, 36);
    blade.closeSubpath();
    QPainterPath spike = polygon({{47, 16}, {37, 23}, {47, 29}});
    axe = axe.united(blade).united(spike);
    const QPointF cross(50, 64);
    const QPainterPath a = rotated(axe, 32, cross);
    // The mirror maps x to 100 − x, which flips the tilted axe across the vertical centre line.
    // The union gives the crossed pair, and the blade edges are mirrored the same way.
    QTransform mirror;
    mirror.translate(100, 0);
    mirror.scale(-1, 1);
    g.body = a.united(mirror.map(a));
    QPainterPath d;
    d.moveTo(66, 8);
    d.quadTo(84, 23, 66, 38);
    const QPainterPath edge = rotated(strokeOf(d, 2.2), 32, cross);
    g.detail = edge;
    g.detail.addPath(mirror.map(edge));
    return g;
}

// 8: a lightning bolt in a storm ring.
TClassGlyph shamanGlyph()
{
    TClassGlyph g;
    QPainterPath bolt = polygon({{60, 2}, {24, 54}, {46, 54}, {34, 98}, {78, 38}, {55, 38}, {70, 2}});
    QPainterPath arcs;
    arcs.moveTo(20, 26);
    // The rectangle is the circle of radius 42 around the centre. Two 60° arcs, starting at 145°
    // and −35°, sit half a turn apart on opposite sides of the bolt.
    arcs.arcTo(QRectF(8, 8, 84, 84), 145, 60);
    arcs.moveTo(80, 74);
    arcs.arcTo(QRectF(8, 8, 84, 84), -35, 60);
    g.body = bolt.united(strokeOf(arcs, 4.5));
    QPainterPath d;
    d.moveTo(58, 12);
    d.lineTo(36, 48);
    g.detail = strokeOf(d, 1.8);
    return g;
}

// 9: a flame with a burning eye in its heart.
TClassGlyph warlockGlyph()
{
    TClassGlyph g;
    QPainterPath flame;
    flame.moveTo(50, 98);
    // The outline runs from the bottom up the left side to a tall tongue at (34, 10). It then
    // drops and rises to a smaller tongue at (64, 26), before returning down the right side to the
    // bottom.
    flame.cubicTo(22, 98, 12, 76, 20, 56);
    flame.cubicTo(26, 42, 38, 34, 34, 10);
    flame.cubicTo(52, 22, 60, 36, 56, 52);
    flame.cubicTo(62, 46, 66, 38, 64, 26);
    flame.cubicTo(82, 42, 88, 64, 80, 80);
    flame.cubicTo(74, 92, 62, 98, 50, 98);
    flame.closeSubpath();
    g.body = flame;
    QPainterPath eye;
    eye.moveTo(34, 74);
    eye.quadTo(50, 60, 66, 74);
    eye.quadTo(50, 88, 34, 74);
    eye.closeSubpath();
    QPainterPath pupil;
    pupil.addEllipse(QPointF(50, 74), 4.5, 6.5);
    // The eye's outline is stroked 2.4 wide and united with the filled oval pupil, so both paint
    // as one detail path.
    g.detail = strokeOf(eye, 2.4).united(pupil);
    return g;
}

// 10: neutral - balanced scales.
TClassGlyph neutralGlyph()
{
    TClassGlyph g;
    QPainterPath all;
    all.addRoundedRect(QRectF(46, 16, 8, 70), 2, 2);
    all = all.united(polygon({{30, 92}, {70, 92}, {62, 84}, {38, 84}}));
    all = all.united(rounded(QRectF(12, 22, 76, 7), 3));
    QPainterPath knob;
    knob.addEllipse(QPointF(50, 14), 7, 7);
    all = all.united(knob);
    // Each pan hangs from a beam end at x 22 and 78 by two cords spread ±13. Its rim spans ±17 at
    // y 60, and the control point at y 80 puts the bowl's lowest point at y 70.
    for (qreal x : {22.0, 78.0}) {
        QPainterPath cords;
        cords.moveTo(x, 28);
        cords.lineTo(x - 13, 60);
        cords.moveTo(x, 28);
        cords.lineTo(x + 13, 60);
        all = all.united(strokeOf(cords, 2.6));
        QPainterPath pan;
        pan.moveTo(x - 17, 60);
        pan.lineTo(x + 17, 60);
        pan.quadTo(x, 80, x - 17, 60);
        pan.closeSubpath();
        all = all.united(pan);
    }
    g.body = all;
    QPainterPath d;
    d.addEllipse(QPointF(50, 14), 2.5, 2.5);
    g.detail = d;
    return g;
}

} // namespace

TClassGlyph classGlyph(int pfId)
{
    // Ids 1 to 10 each have their own builder. Any other value, including 0, gives the four-gem
    // glyph.
    switch (pfId) {
    case 1:
        return druidGlyph();
    case 2:
        return hunterGlyph();
    case 3:
        return mageGlyph();
    case 4:
        return paladinGlyph();
    case 5:
        return priestGlyph();
    case 6:
        return rogueGlyph();
    case 7:
        return warriorGlyph();
    case 8:
        return shamanGlyph();
    case 9:
        return warlockGlyph();
    case 10:
        return neutralGlyph();
    default:
        return allGlyph();
    }
}

TClassLook classLook(int pfId)
{
    // Returns the labels and colours for the same ids as classGlyph, with the same fallback for
    // any other value.
    switch (pfId) {
    case 1:
        return {QStringLiteral("小德"), QStringLiteral("leaf"), QColor(0x7C, 0x55, 0x22), QColor(0x3A, 0x22, 0x0A),
                QColor(0xB4, 0xE0, 0x78)};
    case 2:
        return {QStringLiteral("猎人"), QStringLiteral("bow and arrow"), QColor(0x3C, 0x74, 0x30),
                QColor(0x14, 0x32, 0x10), QColor(0xF0, 0xE2, 0xB0)};
    case 3:
        return {QStringLiteral("法师"), QStringLiteral("arcane star"), QColor(0x4C, 0x58, 0xC8),
                QColor(0x16, 0x18, 0x58), QColor(0xC8, 0xE8, 0xFF)};
    case 4:
        return {QStringLiteral("圣骑"), QStringLiteral("war hammer"), QColor(0xC8, 0x96, 0x28),
                QColor(0x5E, 0x3C, 0x08), QColor(0xFF, 0xF4, 0xC8)};
    case 5:
        return {QStringLiteral("牧师"), QStringLiteral("chalice"), QColor(0xB8, 0xB2, 0xA6), QColor(0x4E, 0x4A, 0x44),
                QColor(0xFF, 0xFF, 0xF4)};
    case 6:
        return {QStringLiteral("潜行"), QStringLiteral("dagger"), QColor(0x4A, 0x46, 0x4A), QColor(0x12, 0x10, 0x14),
                QColor(0xE0, 0xE4, 0xEC)};
    case 7:
        return {QStringLiteral("战士"), QStringLiteral("crossed axes"), QColor(0xA0, 0x26, 0x1C),
                QColor(0x40, 0x08, 0x04), QColor(0xF4, 0xD8, 0xB0)};
    case 8:
        return {QStringLiteral("萨满"), QStringLiteral("lightning"), QColor(0x1E, 0x78, 0x8C), QColor(0x06, 0x28, 0x34),
                QColor(0xD8, 0xF8, 0xFF)};
    case 9:
        return {QStringLiteral("术士"), QStringLiteral("fel flame"), QColor(0x62, 0x2A, 0x84), QColor(0x20, 0x08, 0x30),
                QColor(0xB8, 0xF0, 0x60)};
    case 10:
        return {QStringLiteral("中立"), QStringLiteral("scales"), QColor(0x8A, 0x7A, 0x66), QColor(0x32, 0x2A, 0x20),
                QColor(0xF6, 0xEA, 0xD4)};
    default:
        return {QStringLiteral("全部"), QStringLiteral("four gems"), QColor(0xB0, 0x7C, 0x34), QColor(0x4A, 0x28, 0x0C),
                QColor(0xFF, 0xEC, 0xB4)};
    }
}

void drawClassGlyph(QPainter& p, int pfId, const QRectF& box, qreal outline, int shine, bool shadow)
{
    const TClassGlyph g = classGlyph(pfId);
    const TClassLook look = classLook(pfId);
    // The scale fits the design square into the shorter side of the box, and the translation
    // centres it. For a 40×60 box, s = 0.4 and the glyph is 40 pixels square, sitting 10 pixels
    // below the box's top.
    const qreal s = std::min(box.width(), box.height()) / 100.0;
    QTransform t;
    t.translate(box.center().x() - 50 * s, box.center().y() - 50 * s);
    t.scale(s, s);
    const QPainterPath body = t.map(g.body);
    const QPainterPath detail = t.map(g.detail);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow is cast 3·s pixels downward, but never less than 1 pixel.
    if (shadow)
        dropShadow(p, body, QPointF(0, std::max<qreal>(1, 1.5 * s * 2)), std::max<qreal>(1.5, 3 * s),
                   QColor(0, 0, 0, 150));
    // Dark outline behind the symbol.
    p.setPen(QPen(QColor(0x1A, 0x08, 0x04, 230), outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    // Metal body with a vertical sheen.
    const QRectF br = body.boundingRect();
    QLinearGradient fill(br.topLeft(), br.bottomLeft());
    // A positive shine lightens the base colour first; shine 20 gives lighter(120). The gradient
    // then runs from that colour lightened to 118% at the top, through the base, to darker(150) at
    // the bottom.
    const QColor metal = shine > 0 ? look.metal.lighter(100 + shine) : look.metal;
    fill.setColorAt(0, metal.lighter(118));
    fill.setColorAt(0.5, metal);
    fill.setColorAt(1, metal.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(body);
    // Fine highlight along the upper edge.
    p.setClipPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), std::max<qreal>(0.8, s * 1.6)));
    p.drawPath(body.translated(0, std::max<qreal>(0.8, s * 1.5)));
    // Clipping is turned off before the details are drawn.
    p.setClipping(false);
    p.setPen(Qt::NoPen);
    // Details are filled in a translucent near-black, so they read as engraved into the metal.
    p.setBrush(QColor(0x1A, 0x08, 0x04, 190));
    p.drawPath(detail.intersected(body.united(detail)));
    // restore() brings back the caller's pen, brush, clip and render hints.
    p.restore();
}

} // namespace skin
