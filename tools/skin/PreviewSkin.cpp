// The card preview windows: the card-and-details popup's banner and panels, the dust icon, and a
// card back shown while a card has no picture.

#include "Artwork.h"
#include "Glyphs.h"
#include "Paint.h"

#include <QtMath>

#include <cmath>

namespace skin {

namespace {

// Draws the 289 × 46 banner in three layers, each over the last: two ribbon ends, then the
// parchment band with its shadow and gold rim, then the crest. The band therefore hides the inner
// part of each end, and the crest sits over the band's top edge.
QImage nameBanner()
{
    QImage img = newImage(289, 46);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Rolled ends.
    for (bool right : {false, true}) {
        p.save();
        if (right) {
            p.translate(289, 0);
            p.scale(-1, 1);
        }
        QPainterPath end;
        end.moveTo(2, 20);
        end.lineTo(40, 20);
        end.lineTo(40, 44);
        end.lineTo(2, 44);
        // The point at (12, 32) cuts a V into the outer edge, which gives the forked ribbon tail.
        end.lineTo(12, 32);
        end.closeSubpath();
        QLinearGradient g(0, 20, 0, 44);
        g.setColorAt(0, QColor(0xB8, 0x3A, 0x22));
        g.setColorAt(1, QColor(0x6A, 0x1A, 0x0C));
        p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
        p.setBrush(g);
        p.drawPath(end);
        // A translucent light line near the top of each end, as a highlight on the fold.
        p.setPen(QPen(QColor(0xFF, 0xD0, 0x90, 100), 1));
        p.drawLine(QPointF(9, 23.5), QPointF(38, 23.5));
        p.restore();
    }
    // The band spans x 30..259, so it overlaps each end by 10 px and no gap shows between them.
    const QRectF band(30, 14, 229, 30);
    dropShadow(p, rounded(band, 4), QPointF(0, 2), 3, QColor(0, 0, 0, 140));
    QLinearGradient g(0, band.top(), 0, band.bottom());
    g.setColorAt(0, QColor(0xFF, 0xF4, 0xDA));
    g.setColorAt(0.55, QColor(0xF4, 0xD8, 0xA4));
    g.setColorAt(1, QColor(0xDC, 0xB4, 0x72));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(band, 4, 4);
    // The rim is drawn on the band widened by 1 px with radius 5, so it sits just outside the
    // fill, whose radius is 4.
    goldRim(p, band.adjusted(-1, -1, 1, 1), 5, 1.6);
    // Crest on top: a gem in a gold setting.
    const QPointF c(144.5, 12);
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
    p.setBrush(QBrush(goldGradient(2, 22, 10)));
    p.drawPath(diamond(c, 16, 9));
    // The gem's highlight is offset up and left of the centre.
    QRadialGradient gem(c - QPointF(2, 2), 7);
    gem.setColorAt(0, QColor(0xFF, 0x9A, 0x80));
    gem.setColorAt(1, QColor(0x9A, 0x12, 0x10));
    p.setBrush(gem);
    p.drawPath(diamond(c, 7, 5.5));
    return img;
}

// Builds the parchment panel: a texture darkened at its edges, a drop shadow, the fill and a gold
// rim, then two faint rules. Its texture seed (190) differs from the other panels' seeds, so each
// picture gets its own mottling.
QImage infoPanel()
{
    const QSize size(289, 190);
    QImage tex = texture(size, pal::parchment, 0.07, 0.012, 190, 26);
    vignette(tex, 0.12, 0.3);
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, 289, 190);
    // The shadow comes from a shape inset by 3 px and the fill from one inset by 1 px. This keeps
    // the blur plus the 2 px offset mostly inside the 289 × 190 image and leaves the outer pixel
    // for the rim.
    dropShadow(p, rounded(r.adjusted(3, 3, -3, -3), 5), QPointF(0, 2), 3, QColor(0, 0, 0, 120));
    fillWithImage(p, rounded(r.adjusted(1, 1, -1, -1), 5), tex, {0, 0});
    goldRim(p, r, 6, 2);
    // Rules between the card text, the facts and the flavour text.
    for (qreal y : {47.0, 135.0}) {
        // Each rule fades from alpha 0 at x 20 up to 130 in the middle and back to 0 at x 269. The
        // white row under it gives an engraved look.
        QLinearGradient g(20, 0, 269, 0);
        g.setColorAt(0, QColor(0x8A, 0x5A, 0x24, 0));
        g.setColorAt(0.5, QColor(0x8A, 0x5A, 0x24, 130));
        g.setColorAt(1, QColor(0x8A, 0x5A, 0x24, 0));
        p.fillRect(QRectF(20, y, 249, 1), QBrush(g));
        p.fillRect(QRectF(20, y + 1, 249, 1), QColor(255, 255, 255, 90));
    }
    return img;
}

// Uses the same panel recipe as infoPanel with seed 114, plus two plates sized to the labels named
// in their comments.
QImage rarityPanel()
{
    const QSize size(289, 114);
    QImage tex = texture(size, pal::parchment, 0.07, 0.012, 114, 26);
    vignette(tex, 0.12, 0.3);
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF r(0, 0, 289, 114);
    dropShadow(p, rounded(r.adjusted(3, 3, -3, -3), 5), QPointF(0, 2), 3, QColor(0, 0, 0, 120));
    fillWithImage(p, rounded(r.adjusted(1, 1, -1, -1), 5), tex, {0, 0});
    goldRim(p, r, 6, 2);
    // Light plate under `lbl_rarity` (96,1, 97 × 18).
    const QRectF light(90, 2.5, 109, 19);
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x2E), 1));
    QLinearGradient lg(0, light.top(), 0, light.bottom());
    lg.setColorAt(0, QColor(0xFF, 0xFA, 0xEC));
    lg.setColorAt(1, QColor(0xEE, 0xD6, 0xAA));
    p.setBrush(lg);
    p.drawRoundedRect(light, 4, 4);
    // Dark plate under the white `lbl_raritytxt` (96,29, 97 × 18).
    const QRectF dark(88, 27.5, 113, 22);
    QLinearGradient dg(0, dark.top(), 0, dark.bottom());
    dg.setColorAt(0, QColor(0x8A, 0x30, 0x1A));
    dg.setColorAt(1, QColor(0x4E, 0x16, 0x0A));
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
    p.setBrush(dg);
    p.drawRoundedRect(dark, 4, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xD9, 0xAE, 0x62, 200), 1));
    p.drawRoundedRect(dark.adjusted(1, 1, -1, -1), 3, 3);
    // A stag seal in the empty lower part.
    QRectF seal(0, 0, 44, 44);
    seal.moveCenter(QPointF(144.5, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x5A, 0x24, 60));
    p.drawPath(glyph::deerHead(seal));
    // flipY puts both curls in the bottom corners, 7 px in from the edges. flipX mirrors the right
    // one, placed at x 282 = 289 - 7.
    cornerOrnament(p, QPointF(7, 107), 16, false, true, QColor(0x8A, 0x5A, 0x24, 160));
    cornerOrnament(p, QPointF(282, 107), 16, true, true, QColor(0x8A, 0x5A, 0x24, 160));
    return img;
}

// Paints a 17 × 17 icon: a mound closed along y 15.5 between x 1.5 and 15.5 and peaking at (8.5,
// 6.5). Its violet gradient runs from a light top to a dark base, with two white sparkles above it
// and two faint grains on it.
QImage dustIcon()
{
    QImage img = newImage(17, 17);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A small heap of arcane dust with sparks.
    QPainterPath heap;
    heap.moveTo(1.5, 15.5);
    heap.cubicTo(2.5, 9, 6, 6.5, 8.5, 6.5);
    heap.cubicTo(11, 6.5, 14.5, 9, 15.5, 15.5);
    heap.closeSubpath();
    QLinearGradient g(0, 6, 0, 16);
    g.setColorAt(0, QColor(0xD8, 0xB8, 0xFF));
    g.setColorAt(0.5, QColor(0x8A, 0x5A, 0xE0));
    g.setColorAt(1, QColor(0x3E, 0x1E, 0x8A));
    p.setPen(QPen(QColor(0x1E, 0x0A, 0x40), 0.9));
    p.setBrush(g);
    p.drawPath(heap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 230));
    p.drawPath(sparkle(QPointF(12.5, 3.5), 3));
    p.drawPath(sparkle(QPointF(4.5, 4.5), 1.8));
    p.setBrush(QColor(0xF0, 0xE0, 0xFF, 200));
    p.drawEllipse(QPointF(7, 11), 1, 1);
    p.drawEllipse(QPointF(10.5, 12.5), 0.8, 0.8);
    return img;
}

// Draws the 260 × 365 card back in this order: shadow, leather fill, lattice, rims, medallion,
// stag, corner diamonds. Each later step covers the earlier ones where they overlap.
QImage cardBack()
{
    const QSize size(260, 365);
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Inside the image the card leaves 14 px at the sides and 10 px above and below, which is room
    // for the shadow, offset 4 down with blur 6.
    const QRectF card(14, 10, 232, 345);
    const QPainterPath shape = rounded(card, 14);
    dropShadow(p, shape, QPointF(0, 4), 6, QColor(0, 0, 0, 170));
    QImage tex = texture(size, QColor(0x6A, 0x22, 0x12), 0.12, 0.012, 365, 22);
    vignette(tex, 0.35, 0.4);
    fillWithImage(p, shape, tex, {0, 0});
    // Lattice.
    p.save();
    // The lattice is clipped to the inner frame (the card inset by 14, radius 8), the same
    // rectangle the thin gold line traces further down.
    p.setClipPath(rounded(card.adjusted(14, 14, -14, -14), 8));
    p.setPen(QPen(QColor(0xD7, 0xB2, 0x7B, 36), 1));
    // Draws 50 pairs of diagonals at slope ±1, 16 px apart. Each line ends 365 px further along in
    // x, so starting at x = -400 lets lines that begin left of the image still cross the clip.
    for (int x = -400; x < 400; x += 16) {
        p.drawLine(QPointF(x, 0), QPointF(x + 365, 365));
        p.drawLine(QPointF(x + 365, 0), QPointF(x, 365));
    }
    p.restore();
    goldRim(p, card, 14, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xD7, 0xB2, 0x7B, 150), 1));
    p.drawRoundedRect(card.adjusted(14, 14, -14, -14), 8, 8);
    // Central medallion with the stag.
    const QPointF c = card.center();
    QRadialGradient m(c - QPointF(12, 14), 70);
    m.setColorAt(0, QColor(0x9A, 0x3A, 0x20));
    m.setColorAt(1, QColor(0x3A, 0x10, 0x06));
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 2));
    p.setBrush(m);
    p.drawEllipse(c, 56, 56);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(goldGradient(c.y() - 56, c.y() + 56)), 4));
    p.drawEllipse(c, 53, 53);
    QRectF deer(0, 0, 78, 78);
    // The stag is moved 2 px below the medallion's centre.
    deer.moveCenter(c + QPointF(0, 2));
    const QPainterPath d = glyph::deerHead(deer);
    dropShadow(p, d, QPointF(0, 2), 3, QColor(0, 0, 0, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(goldGradient(deer.top(), deer.bottom(), 8)));
    p.drawPath(d);
    // The diamonds sit 24 px in from each card corner, 10 px inside the inner frame. Each gets its
    // own gradient spanning its own height.
    for (QPointF corner : {card.topLeft() + QPointF(24, 24), card.topRight() + QPointF(-24, 24),
                           card.bottomLeft() + QPointF(24, -24), card.bottomRight() + QPointF(-24, -24)}) {
        p.setBrush(QBrush(goldGradient(corner.y() - 6, corner.y() + 6)));
        p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 0.8));
        p.drawPath(diamond(corner, 5, 7));
    }
    return img;
}

} // namespace

// Writes the five preview pictures under one catalogue heading. Each save both writes the PNG and
// adds its row, so the call order is the row order.
void paintPreview(TSkinWriter& w)
{
    w.section(QStringLiteral("Card preview windows (`Tfrm_CardAndInfoPreview`, `Tfrm_CardPrview`)"));
    w.save(QStringLiteral("skin/preview/name_banner.png"), nameBanner(), QStringLiteral("picture"),
           QStringLiteral("`Image1` 289 × 46 at 280,27: banner behind `lbl_CardName` (336,48)"));
    w.save(QStringLiteral("skin/preview/info_panel.png"), infoPanel(), QStringLiteral("picture, stretched"),
           QStringLiteral("`Image2` 289 × 190 at 280,71: panel behind `lbl_des`, `lbl_cardtype`, `lbl_pf`, `lbl_dp`, "
                          "`lbl_as`, `lbl_st`"));
    w.save(QStringLiteral("skin/preview/rarity_panel.png"), rarityPanel(), QStringLiteral("picture"),
           QStringLiteral("`Image3` 289 × 114 at 280,258: light plate under `lbl_rarity` (black), dark plate under "
                          "`lbl_raritytxt` (white)"));
    w.save(QStringLiteral("skin/preview/dust.png"), dustIcon(), QStringLiteral("picture"),
           QStringLiteral("`Image4` (405,163) and `Image5` (405,186) 17 × 17: arcane dust beside `lbl_dp` / `lbl_as`"));
    w.save(QStringLiteral("skin/preview/card_placeholder.png"), cardBack(), QStringLiteral("picture"),
           QStringLiteral("card back 260 × 365 for `img_Card` and `Tfrm_CardPrview` while a card has no picture"));
}

} // namespace skin
