/*
 * Builds vector icons as `QPainterPath` outlines, each designed in a 100 × 100 square and mapped
 * into the caller's box by `fit`. Line work becomes filled area through `stroked`, and parts are
 * merged with `united` and cut with `subtracted`, so every glyph is one path a caller fills with a
 * single brush. Holes such as the gear's centre, the padlock-style cut-outs and the deer's eyes
 * let the background show through. `mirrored` flips a design-square path about x 50, so one half
 * of a symmetric figure can be drawn once and reused.
 */
#include "Glyphs.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <QtMath>

#include <cmath>

namespace skin::glyph {

namespace {

// Maps a path designed in a 100 × 100 box into `box` (uniform scale, centred).
QPainterPath fit(const QPainterPath& path, const QRectF& box)
{
    // The smaller side sets the scale, so glyphs never stretch. A 40 × 20 box gives s = 0.2, and
    // the 20 × 20 result sits centred, starting 10 px in from the left.
    const qreal s = std::min(box.width(), box.height()) / 100.0;
    QTransform t;
    t.translate(box.center().x() - 50 * s, box.center().y() - 50 * s);
    t.scale(s, s);
    return t.map(path);
}

QPainterPath mirrored(const QPainterPath& path)
{
    // Maps x to 100 − x, a reflection across the design square's vertical centre line.
    QTransform t;
    t.translate(100, 0);
    t.scale(-1, 1);
    return t.map(path);
}

} // namespace

QPainterPath stroked(const QPainterPath& lines, qreal width)
{
    // Turns lines into the filled outline of a pen of `width` with round caps and joins.
    // `simplified` merges the overlapping stroke pieces into one region before later boolean
    // operations.
    QPainterPathStroker st;
    st.setWidth(width);
    st.setCapStyle(Qt::RoundCap);
    st.setJoinStyle(Qt::RoundJoin);
    return st.createStroke(lines).simplified();
}

QPainterPath house(const QRectF& box)
{
    QPainterPath roof;
    roof.moveTo(10, 50);
    roof.lineTo(50, 14);
    roof.lineTo(90, 50);
    QPainterPath body;
    body.moveTo(22, 44);
    body.lineTo(22, 88);
    body.lineTo(78, 88);
    body.lineTo(78, 44);
    // Roof and walls are stroked at different widths and overlap where they meet; the door is a
    // solid shape, not an outline.
    QPainterPath shape = stroked(roof, 12).united(stroked(body, 11));
    QPainterPath door;
    door.addRoundedRect(QRectF(42, 60, 16, 28), 3, 3);
    shape = shape.united(door);
    return fit(shape, box);
}

QPainterPath gear(const QRectF& box)
{
    QPainterPath teeth;
    const int n = 8;
    // Eight teeth 45° apart. Each is a rounded rectangle at the top, rotated about the centre
    // 50,50. Each spans y 4 to 26, overlapping the disc, whose edge is at y 16, so the union joins
    // them.
    for (int i = 0; i < n; ++i) {
        const qreal a = 360.0 / n * i;
        QPainterPath t;
        t.addRoundedRect(QRectF(42, 4, 16, 22), 3, 3);
        QTransform r;
        r.translate(50, 50);
        r.rotate(a);
        r.translate(-50, -50);
        teeth.addPath(r.map(t));
    }
    QPainterPath disc;
    disc.addEllipse(QPointF(50, 50), 34, 34);
    QPainterPath hole;
    hole.addEllipse(QPointF(50, 50), 14, 14);
    return fit(disc.united(teeth).subtracted(hole), box);
}

QPainterPath minus(const QRectF& box)
{
    // The bar lies at y 62, below the square's centre.
    QPainterPath line;
    line.moveTo(18, 62);
    line.lineTo(82, 62);
    return fit(stroked(line, 14), box);
}

QPainterPath cross(const QRectF& box, qreal width)
{
    QPainterPath lines;
    lines.moveTo(20, 20);
    lines.lineTo(80, 80);
    lines.moveTo(80, 20);
    lines.lineTo(20, 80);
    return fit(stroked(lines, width), box);
}

QPainterPath magnifier(const QRectF& box)
{
    // The ring and the handle are stroked separately; the handle is wider and starts near the
    // ring's lower right.
    QPainterPath ring;
    ring.addEllipse(QPointF(42, 42), 26, 26);
    QPainterPath handle;
    handle.moveTo(62, 62);
    handle.lineTo(86, 86);
    return fit(stroked(ring, 11).united(stroked(handle, 15)), box);
}

QPainterPath globe(const QRectF& box)
{
    QPainterPath lines;
    lines.addEllipse(QPointF(50, 50), 38, 38);
    // The narrow ellipse over the same centre forms a meridian inside the outer circle; the three
    // horizontal lines are the parallels.
    lines.addEllipse(QPointF(50, 50), 16, 38);
    lines.moveTo(12, 50);
    lines.lineTo(88, 50);
    lines.moveTo(18, 32);
    lines.lineTo(82, 32);
    lines.moveTo(18, 68);
    lines.lineTo(82, 68);
    return fit(stroked(lines, 7), box);
}

QPainterPath tablet(const QRectF& box)
{
    QPainterPath frame;
    frame.addRoundedRect(QRectF(22, 8, 56, 84), 9, 9);
    QPainterPath screen;
    screen.addRect(QRectF(30, 18, 40, 56));
    QPainterPath button;
    button.addEllipse(QPointF(50, 83), 4, 4);
    QPainterPath shape = frame.subtracted(screen).subtracted(button);
    // Down arrow on the screen: the app is to be downloaded.
    QPainterPath arrow;
    arrow.moveTo(50, 26);
    arrow.lineTo(50, 58);
    arrow.moveTo(40, 48);
    arrow.lineTo(50, 60);
    arrow.lineTo(60, 48);
    shape = shape.united(stroked(arrow, 8));
    return fit(shape, box);
}

// `right` puts the point at x 70 and the open ends at x 34; the left form puts them at 30 and 66.
QPainterPath chevron(const QRectF& box, bool right, qreal width)
{
    QPainterPath lines;
    if (right) {
        lines.moveTo(34, 14);
        lines.lineTo(70, 50);
        lines.lineTo(34, 86);
    } else {
        lines.moveTo(66, 14);
        lines.lineTo(30, 50);
        lines.lineTo(66, 86);
    }
    return fit(stroked(lines, width), box);
}

QPainterPath eye(const QRectF& box)
{
    // Two quadratic curves through 8,50 and 92,50 form the almond outline. The iris is a disc with
    // the pupil cut out, so the pupil shows the background.
    QPainterPath outline;
    outline.moveTo(8, 50);
    outline.quadTo(50, 6, 92, 50);
    outline.quadTo(50, 94, 8, 50);
    outline.closeSubpath();
    QPainterPath iris;
    iris.addEllipse(QPointF(50, 50), 17, 17);
    QPainterPath pupil;
    pupil.addEllipse(QPointF(50, 50), 7, 7);
    return fit(stroked(outline, 8).united(iris.subtracted(pupil)), box);
}

QPainterPath check(const QRectF& box, qreal width)
{
    QPainterPath lines;
    lines.moveTo(18, 52);
    lines.lineTo(40, 74);
    lines.lineTo(82, 28);
    return fit(stroked(lines, width), box);
}

QPainterPath exclamation(const QRectF& box)
{
    QPainterPath bar;
    bar.moveTo(50, 18);
    bar.lineTo(50, 60);
    QPainterPath dot;
    dot.addEllipse(QPointF(50, 80), 8, 8);
    return fit(stroked(bar, 15).united(dot), box);
}

QPainterPath swords(const QRectF& box)
{
    // One sword from its point at the top left down to its grip at the bottom right; the other
    // mirrored. Thin blades and broad guards keep the two apart at small sizes.
    QPainterPath blade;
    blade.moveTo(12, 12);
    blade.lineTo(68, 68);
    QPainterPath guard;
    guard.moveTo(54, 82);
    guard.lineTo(82, 54);
    QPainterPath grip;
    grip.moveTo(68, 68);
    grip.lineTo(88, 88);
    // One sword: blade, cross guard and grip. Uniting it with its mirror gives the crossed pair.
    const QPainterPath one = stroked(blade, 8).united(stroked(guard, 10)).united(stroked(grip, 12));
    return fit(one.united(mirrored(one)), box);
}

QPainterPath newCard(const QRectF& box)
{
    // A card face up over another one turned aside, a plus on the front one.
    QPainterPath back;
    back.addRoundedRect(QRectF(20, 16, 46, 66), 7, 7);
    // The back card is turned −16° about 43,82, the middle of its bottom edge.
    QTransform tilt;
    tilt.translate(43, 82);
    tilt.rotate(-16);
    tilt.translate(-43, -82);
    QPainterPath front;
    front.addRoundedRect(QRectF(36, 22, 46, 66), 7, 7);
    QPainterPath plus;
    plus.moveTo(59, 41);
    plus.lineTo(59, 69);
    plus.moveTo(45, 55);
    plus.lineTo(73, 55);
    // The back card's outline stops short of the front card, leaving a dark gap between them.
    const QPainterPath gap = front.united(stroked(front, 18));
    const QPainterPath backShape = stroked(tilt.map(back), 8).subtracted(gap);
    const QPainterPath frontShape = stroked(front, 8).united(stroked(plus, 9));
    return fit(backShape.united(frontShape), box);
}

QPainterPath deerHead(const QRectF& box)
{
    QPainterPath head;
    head.moveTo(38, 50);
    head.cubicTo(37, 64, 42, 82, 45, 91);
    head.quadTo(50, 98, 55, 91);
    head.cubicTo(58, 82, 63, 64, 62, 50);
    head.quadTo(50, 42, 38, 50);
    head.closeSubpath();
    QPainterPath ear;
    ear.moveTo(39, 52);
    ear.quadTo(24, 42, 13, 49);
    ear.quadTo(24, 61, 40, 59);
    ear.closeSubpath();
    QPainterPath antler;
    antler.moveTo(44, 46);
    antler.cubicTo(41, 34, 35, 24, 29, 6);
    antler.moveTo(40, 33);
    antler.lineTo(25, 30);
    antler.moveTo(35, 23);
    antler.lineTo(20, 15);
    antler.moveTo(31, 14);
    antler.lineTo(39, 4);
    // Ear and antler are built for the left side only and mirrored; the head outline is already
    // symmetric about x 50.
    QPainterPath half = ear.united(stroked(antler, 6.5));
    QPainterPath shape = head.united(half).united(mirrored(half));
    // Eyes and nose cut out, so one fill shows the face.
    QPainterPath eyes;
    // Two eyes and the nose are cut from the filled shape.
    eyes.addEllipse(QPointF(44.5, 62), 2.6, 3.4);
    eyes.addEllipse(QPointF(55.5, 62), 2.6, 3.4);
    eyes.addEllipse(QPointF(50, 90), 3.6, 2.6);
    return fit(shape.subtracted(eyes), box);
}

} // namespace skin::glyph
