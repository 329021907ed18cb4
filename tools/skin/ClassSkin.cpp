// Class emblems (118 × 97, the class pictures of the deck list) and the 44 × 44 class buttons
// with their selection mark.

#include "Artwork.h"
#include "ClassGlyphs.h"
#include "Glyphs.h"
#include "Paint.h"

#include <QtMath>

#include <cmath>

namespace skin {

namespace {

// Builds the shield outline inside r. The top edge runs from both corners, 2 px below the top, and
// sags towards the middle because the quad's control point is 8 px down. The sides run straight to
// 45 % of the height, then two cubics meet in a point at the bottom centre. For the emblem's sr
// (28, 6, 62, 86), the top corners sit at y 8, the straight sides end near y 44.7 and the point is
// at (59, 92).
QPainterPath shieldPath(const QRectF& r)
{
    const qreal l = r.left(), t = r.top(), w = r.width(), h = r.height();
    QPainterPath s;
    s.moveTo(l, t + 2);
    s.quadTo(l + w / 2, t + 8, l + w, t + 2);
    s.lineTo(l + w, t + h * 0.45);
    s.cubicTo(l + w, t + h * 0.75, l + w * 0.72, t + h * 0.9, l + w / 2, t + h);
    s.cubicTo(l + w * 0.28, t + h * 0.9, l, t + h * 0.75, l, t + h * 0.45);
    s.closeSubpath();
    return s;
}

// Paints one 44 × 44 class button for state s, layer by layer: a hover halo, the class-coloured
// disc, three rings, then either an inner shadow (Down) or a glass highlight, and the glyph last
// so it sits on top.
QImage buttonFace(int pf, State s)
{
    const TClassLook look = classLook(pf);
    QImage img = newImage(44, 44);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(22, 22);
    // Down moves the disc's light centre 0.5 px down and the glyph box 1 px down (press * 2),
    // which makes the button look pressed in.
    const qreal press = s == State::Down ? 0.5 : 0;
    if (s == State::Hover) {
        // The halo fades from 80 % of its 22 px radius to clear at the edge. The disc and rings
        // cover everything inside about 21 px, so only a thin glow shows around the ring.
        QRadialGradient halo(c, 22);
        halo.setColorAt(0.8, QColor(0xFF, 0xD0, 0x70, 160));
        halo.setColorAt(1, QColor(0xFF, 0xD0, 0x70, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, 22, 22);
    }
    // Disc of the class colour.
    const QColor field = s == State::Hover  ? look.field.lighter(125)
                         : s == State::Down ? look.field.darker(130)
                                            : look.field;
    // The gradient centre sits 5 px left and 6 px up from the disc centre, so the lightest part
    // falls on the upper left. The larger 24 px radius lets only the far lower-right edge reach
    // fieldDeep.
    QRadialGradient disc(c + QPointF(-5, -6 + press), 24);
    disc.setColorAt(0, field.lighter(135));
    disc.setColorAt(0.6, field);
    disc.setColorAt(1, look.fieldDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, 18.5, 18.5);
    // Gold ring with dark edges.
    const int bright = s == State::Hover ? 18 : s == State::Down ? -28 : 0;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
    // The 2.6 px gold ring at radius 19.2 covers about 17.9 to 20.5. The dark 1 px line at 20.6
    // and the dark 0.8 px line at 17.6 therefore edge it outside and inside.
    p.drawEllipse(c, 20.6, 20.6);
    p.setPen(QPen(QBrush(goldGradient(2, 42, bright)), 2.6));
    p.drawEllipse(c, 19.2, 19.2);
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02, 200), 0.8));
    p.drawEllipse(c, 17.6, 17.6);
    if (s == State::Down) {
        // Pressed: a shadow along the top inside the ring.
        QLinearGradient sh(0, 4, 0, 16);
        sh.setColorAt(0, QColor(0, 0, 0, 110));
        sh.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sh);
        p.drawEllipse(c, 17.4, 17.4);
    } else {
        // Glass highlight on the upper half.
        QLinearGradient gl(0, 4, 0, 22);
        gl.setColorAt(0, QColor(255, 255, 255, s == State::Hover ? 80 : 55));
        gl.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gl);
        p.drawEllipse(QRectF(8, 5, 28, 18));
    }
    // The pressed glyph is 2 px smaller and gets shine −15, against 20 on hover and 0 in the
    // normal state.
    const qreal side = s == State::Down ? 24 : 26;
    QRectF box(0, 0, side, side);
    box.moveCenter(c + QPointF(0, press * 2));
    drawClassGlyph(p, pf, box, 0.9, s == State::Hover ? 20 : s == State::Down ? -15 : 0, true);
    return img;
}

// Transparent overlay for the selected button. The dark 4.2 px ring and the 2.6 px gold ring share
// radius 19.6, so 0.8 px of dark shows on each side of the gold. The badge at (35.5, 35.5) with
// radius 7 reaches 42.5 and stays inside the 44 px image.
QImage selectMark()
{
    QImage img = newImage(44, 44);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(22, 22);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02, 220), 4.2));
    p.drawEllipse(c, 19.6, 19.6);
    // The conical gradient starts at 90° and alternates light and darker gold twice. Its first and
    // last stops are equal, so no seam shows where the sweep closes.
    QConicalGradient ring(c, 90);
    ring.setColorAt(0, QColor(0xFF, 0xF6, 0xD0));
    ring.setColorAt(0.25, QColor(0xF2, 0xC0, 0x58));
    ring.setColorAt(0.5, QColor(0xFF, 0xF0, 0xB8));
    ring.setColorAt(0.75, QColor(0xE0, 0xA8, 0x40));
    ring.setColorAt(1, QColor(0xFF, 0xF6, 0xD0));
    p.setPen(QPen(QBrush(ring), 2.6));
    p.drawEllipse(c, 19.6, 19.6);
    // Badge with a tick at the lower right.
    const QPointF b(35.5, 35.5);
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
    QRadialGradient bg(b - QPointF(2, 2), 8);
    bg.setColorAt(0, QColor(0xE0, 0x5A, 0x38));
    bg.setColorAt(1, QColor(0x8A, 0x18, 0x0A));
    p.setBrush(bg);
    p.drawEllipse(b, 7, 7);
    p.setPen(QPen(QColor(0xFF, 0xE6, 0xA8), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(b, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFA, 0xEE));
    // The tick is fitted into a 9 × 9 box centred on the badge.
    p.drawPath(glyph::check(QRectF(b.x() - 4.5, b.y() - 4.5, 9, 9), 20));
    return img;
}

} // namespace

// Builds a 118 × 97 emblem: a textured field in the class colour, then vignette, rays, shield,
// glyph and frame. The fifth texture argument is 500 + pf, so it differs for each class.
QImage classEmblem(int pf)
{
    const TClassLook look = classLook(pf);
    const QSize size(118, 97);
    QImage img = texture(size, look.field, 0.10, 0.012, 500 + quint32(pf), 16);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(59, 46);
        // The vignette is lighter at the centre (alpha 48), clear at 55 % of the 80 px radius, and
        // fieldDeep at alpha 235 at the rim. The corner (0, 0) lies about 74.8 px from c, so the
        // corners get close to the deep colour.
        QRadialGradient shade(c, 80);
        QColor centre = look.field.lighter(120);
        centre.setAlpha(48);
        shade.setColorAt(0, centre);
        shade.setColorAt(0.55, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(look.fieldDeep.red(), look.fieldDeep.green(), look.fieldDeep.blue(), 235));
        p.fillRect(img.rect(), shade);
        // Rays behind the shield.
        p.setPen(Qt::NoPen);
        // There are 18 wedges, each 9° wide and starting every 20°. Their 110 px length is longer
        // than the farthest corner (about 75 px), so they run off the picture edges.
        for (int i = 0; i < 18; ++i) {
            QPainterPath ray;
            const qreal a0 = qDegreesToRadians(i * 20.0), a1 = qDegreesToRadians(i * 20.0 + 9);
            ray.moveTo(c);
            ray.lineTo(c + QPointF(std::cos(a0), std::sin(a0)) * 110);
            ray.lineTo(c + QPointF(std::cos(a1), std::sin(a1)) * 110);
            ray.closeSubpath();
            p.setBrush(QColor(255, 240, 210, 16));
            p.drawPath(ray);
        }
        // The shield.
        const QRectF sr(28, 6, 62, 86);
        const QPainterPath shield = shieldPath(sr);
        dropShadow(p, shield, QPointF(0, 3), 4, QColor(0, 0, 0, 170));
        QLinearGradient sf(sr.topLeft(), sr.bottomRight());
        sf.setColorAt(0, look.field.lighter(135));
        sf.setColorAt(0.6, look.field);
        sf.setColorAt(1, look.field.darker(160));
        p.setBrush(sf);
        p.drawPath(shield);
        // Division of the field: a darker lower half, as on a coat of arms.
        p.save();
        p.setClipPath(shield);
        p.setBrush(QColor(0, 0, 0, 38));
        p.drawRect(QRectF(sr.center().x(), sr.top(), sr.width() / 2, sr.height()));
        p.restore();
        p.setBrush(Qt::NoBrush);
        // The outline is drawn in three passes: a dark 5.2 px stroke, a 3 px gold stroke over it
        // that leaves 1.1 px of dark on each side, then a thin dark line on a copy shrunk to 88 ×
        // 90 %.
        p.setPen(QPen(QColor(0x1A, 0x06, 0x02), 5.2));
        p.drawPath(shield);
        p.setPen(QPen(QBrush(goldGradient(sr.top(), sr.bottom())), 3));
        p.drawPath(shield);
        p.setPen(QPen(QColor(0x1A, 0x06, 0x02, 150), 1));
        // Translating to the centre, scaling, then translating back scales about the shield's
        // centre rather than the origin.
        QTransform inner;
        inner.translate(sr.center().x(), sr.center().y());
        inner.scale(0.88, 0.9);
        inner.translate(-sr.center().x(), -sr.center().y());
        p.drawPath(inner.map(shield));
        // The 52 px glyph box is centred at (59, 45), 1 px above the vignette centre c.
        QRectF box(0, 0, 52, 52);
        box.moveCenter(QPointF(59, 45));
        drawClassGlyph(p, pf, box, 1.3, 0, true);
        // Frame of the picture.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x1A, 0x06, 0x02), 1));
        // The 0.5 px offsets put the 1 px lines on pixel centres so they stay sharp. The light
        // line sits 1 px inside the dark one.
        p.drawRect(QRectF(0.5, 0.5, 117, 96));
        p.setPen(QPen(QColor(0xD7, 0xB2, 0x7B, 120), 1));
        p.drawRect(QRectF(1.5, 1.5, 115, 94));
    }
    return img;
}

// Writes the emblems for classes 1 to 10, three button faces (normal, hover, down) for each of ids
// 0 to 10 (33 images), and the selection mark.
void paintClasses(TSkinWriter& w)
{
    w.section(QStringLiteral("Hero classes"),
              QStringLiteral("Ids are the site's pf_id: 0 all classes (全部), 1 小德 (leaf), 2 猎人 (bow), 3 法师 "
                             "(arcane star), 4 圣骑 (war hammer), 5 牧师 (chalice), 6 潜行 (dagger), 7 战士 "
                             "(crossed axes), 8 萨满 (lightning), 9 术士 (fel flame), 10 neutral (scales)."));
    for (int pf = 1; pf <= 9; ++pf)
        w.save(QStringLiteral("skin/pf/pf_%1.png").arg(pf), classEmblem(pf), QStringLiteral("picture"),
               QStringLiteral("class picture of class %1 (%2, %3): `FpfImageList`[%1], row part \"Image\" of the "
                              "deck list")
                   .arg(pf)
                   .arg(classLook(pf).name, classLook(pf).file));
    w.save(QStringLiteral("skin/pf/pf_10.png"), classEmblem(10), QStringLiteral("picture"),
           QStringLiteral("neutral emblem (class 10); the deck list shows no picture for it, kept for completeness"));
    const char* states[] = {"normal", "hover", "down"};
    const char* props[] = {"NormalBitmap", "ActiveBitmap", "DownBitmap"};
    // Indexed by pf from 0 to 9. Id 10 takes the other branch below, so the table needs no
    // eleventh entry.
    const char* buttons[] = {"btn_pf_All",    "btn_pf_Druid",   "btn_pf_Hunter",  "btn_pf_Master", "btn_pf_Paladin",
                             "btn_pf_Priest", "btn_pf_Stalker", "btn_pf_Soldier", "btn_pf_Shaman", "btn_pf_Warlock"};
    for (int pf = 0; pf <= 10; ++pf) {
        for (int s = 0; s < 3; ++s) {
            const QString use = pf <= 9 ? QStringLiteral("`%1` and `%1`2 (%2), `UseThreeBitmap`")
                                              .arg(QLatin1String(buttons[pf]), classLook(pf).name)
                                        : QStringLiteral("neutral class button (not placed by the windows)");
            // s is used both as a State and as an index into states and props, so those three
            // orders must stay the same.
            w.save(QStringLiteral("skin/pf/btn_pf_%1_%2.png").arg(pf).arg(QLatin1String(states[s])),
                   buttonFace(pf, State(s)), QStringLiteral("picture, `%1`").arg(QLatin1String(props[s])), use);
        }
    }
    w.save(QStringLiteral("skin/pf/select_mark.png"), selectMark(), QStringLiteral("picture, drawn over the button"),
           QStringLiteral("selection mark: the hidden 44 × 44 image `Image1` drawn over the selected class button"));
}

} // namespace skin
