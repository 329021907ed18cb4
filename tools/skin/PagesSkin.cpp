// Pictures of the main panel's pages: deck detail, collection, articles, and the search window's
// section headers.

#include "Artwork.h"
#include "Glyphs.h"
#include "Paint.h"

#include <QtMath>

#include <cmath>

namespace skin {

namespace {

// Usage note shared by every three-cell strip saved below; its order matches paintStrip, which
// places the Normal, Hover and Down cells left to right.
const QString kStrip = QStringLiteral("strip of 3 cells, left to right: normal, hover, down (`Glyph` 3)");

// Paints the 214 × 48 name plate: two ribbon tails first, then the plate over their inner ends,
// its gold rim, and a small gem near each end.
QImage classPlate()
{
    QImage img = newImage(214, 48);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Ribbon tails behind the plate, with V-cut ends.
    for (bool right : {false, true}) {
        p.save();
        // For the right tail the painter is mirrored about x = 214, so the same left-tail
        // coordinates land at the right edge; save and restore undo the flip before the next pass
        // and before the plate is painted.
        if (right) {
            p.translate(214, 0);
            p.scale(-1, 1);
        }
        QPainterPath tail;
        // The last point (12, 30) lies inward of the outer end, so closing the path cuts a V into
        // the tail between y 16 and y 44.
        tail.moveTo(2, 16);
        tail.lineTo(36, 16);
        tail.lineTo(36, 44);
        tail.lineTo(2, 44);
        tail.lineTo(12, 30);
        tail.closeSubpath();
        QLinearGradient tg(0, 16, 0, 44);
        tg.setColorAt(0, QColor(0xB8, 0x3A, 0x22));
        tg.setColorAt(1, QColor(0x6E, 0x1C, 0x0E));
        p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
        p.setBrush(tg);
        p.drawPath(tail);
        // Fold where the tail goes behind the plate.
        QPainterPath fold;
        // Dark triangle in the inner bottom corner of the tail, where the plate will cover the
        // ribbon.
        fold.moveTo(30, 40);
        fold.lineTo(36, 44);
        fold.lineTo(36, 40);
        fold.closeSubpath();
        p.setBrush(QColor(0x3A, 0x0A, 0x04));
        p.drawPath(fold);
        p.setPen(QPen(QColor(0xFF, 0xD0, 0x90, 110), 1));
        // The half-pixel y puts the 1 px highlight exactly on one pixel row instead of smearing it
        // over two.
        p.drawLine(QPointF(8, 19.5), QPointF(34, 19.5));
        p.restore();
    }
    // The plate.
    const QRectF plate(28, 4, 158, 36);
    // The plate spans x 28..186, which centres it in the 214-wide image, so it hides the tails'
    // inner ends (x 28..36 on the left, 178..186 on the right); the shadow goes down first so it
    // sits under the plate.
    dropShadow(p, rounded(plate, 5), QPointF(0, 2), 3, QColor(0, 0, 0, 150));
    QLinearGradient g(0, plate.top(), 0, plate.bottom());
    g.setColorAt(0, QColor(0xFF, 0xF2, 0xD2));
    g.setColorAt(0.5, QColor(0xF2, 0xD4, 0x9C));
    g.setColorAt(1, QColor(0xD8, 0xAE, 0x6A));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(plate, 5, 5);
    // The rim is grown by 1 px with a radius one larger than the plate's 5, so the gold band sits
    // over the plate's edge.
    goldRim(p, plate.adjusted(-1, -1, 1, 1), 6, 1.8);
    // Small gems at both ends of the plate.
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 0.8));
    p.setBrush(QColor(0xB0, 0x28, 0x18));
    // Both gems sit 8 px in from the plate ends (28 + 8, 186 − 8) at y 22, the vertical centre of
    // the plate's 4..40.
    p.drawPath(diamond(QPointF(36, 22), 3.5, 5));
    p.drawPath(diamond(QPointF(178, 22), 3.5, 5));
    return img;
}

// Paints the 253 × 26 bar behind one card row: dark body, a bluish niche at the left for the gem,
// an inner gold line, and a small plate at the right for the count.
QImage cardBar()
{
    QImage img = newImage(253, 26);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Half-pixel origin so the 1 px outline falls on whole pixels.
    const QRectF r(0.5, 0.5, 252, 25);
    QLinearGradient g(0, 0, 0, 26);
    g.setColorAt(0, QColor(0x4A, 0x34, 0x2A));
    g.setColorAt(0.5, QColor(0x2E, 0x1E, 0x18));
    g.setColorAt(1, QColor(0x1E, 0x12, 0x0E));
    p.setPen(QPen(QColor(0x10, 0x06, 0x04), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    // The gem end: a darker niche for the mana gem.
    QLinearGradient niche(0, 0, 30, 0);
    niche.setColorAt(0, QColor(0x10, 0x1C, 0x36, 200));
    niche.setColorAt(1, QColor(0x10, 0x1C, 0x36, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(niche);
    // The right inset of 200 leaves a 51 px area at the left; the horizontal gradient is already
    // fully transparent at x 30 and, with the default pad spread, stays so to the area's end.
    p.drawRoundedRect(r.adjusted(1, 1, -200, -1), 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xC8, 0x98, 0x52, 150), 1));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    p.setPen(QPen(QColor(255, 230, 190, 50), 1));
    p.drawLine(QPointF(5, 2.5), QPointF(248, 2.5));
    // The count end: a small plate behind "x 2".
    p.setPen(QPen(QColor(0x10, 0x06, 0x04, 180), 1));
    p.setBrush(QColor(0x10, 0x06, 0x04, 110));
    // The count plate spans x 213.5..247.5, leaving about 5 px to the bar's right edge.
    p.drawRoundedRect(QRectF(213.5, 4.5, 34, 17), 3, 3);
    return img;
}

// Paints the 32 × 28 mana gem: shadow, faceted octagon, lighter inner octagon joined by spokes, a
// sparkle highlight, and a gold outline one pixel outside the body.
QImage manaGem()
{
    QImage img = newImage(32, 28);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(16, 14);
    // A faceted octagonal crystal.
    QPolygonF outer;
    for (int i = 0; i < 8; ++i) {
        // Angles of 22.5° + 45°·i give flat edges facing up, down, left and right; radii 13.2 ×
        // 12.2 stretch the octagon to fit the wider-than-tall canvas around centre (16, 14).
        const qreal a = qDegreesToRadians(22.5 + 45.0 * i);
        outer << c + QPointF(std::cos(a) * 13.2, std::sin(a) * 12.2);
    }
    QPainterPath gem;
    gem.addPolygon(outer);
    gem.closeSubpath();
    // Shadow before the body so the gem is drawn over it.
    dropShadow(p, gem, QPointF(0, 1.5), 2, QColor(0, 0, 0, 170));
    QLinearGradient g(4, 2, 26, 26);
    g.setColorAt(0, QColor(0x8C, 0xC4, 0xFF));
    g.setColorAt(0.45, QColor(0x2E, 0x6C, 0xD8));
    g.setColorAt(1, QColor(0x14, 0x2A, 0x7A));
    p.setPen(QPen(QColor(0x06, 0x0E, 0x2A), 1.2));
    p.setBrush(g);
    p.drawPath(gem);
    // Facets: an inner octagon and spokes.
    QPolygonF inner;
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(22.5 + 45.0 * i);
        // Same angles as the outer octagon, so inner[i] and outer[i] lie on one ray and the spokes
        // below run straight out from centre.
        inner << c + QPointF(std::cos(a) * 7.5, std::sin(a) * 6.8);
    }
    p.setPen(QPen(QColor(0xC8, 0xE6, 0xFF, 90), 0.8));
    p.setBrush(QColor(0x3C, 0x82, 0xE8, 120));
    p.drawPolygon(inner);
    for (int i = 0; i < 8; ++i)
        p.drawLine(inner[i], outer[i]);
    // Highlight.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawPath(sparkle(QPointF(10.5, 7.5), 3.2));
    // Gold setting.
    p.setBrush(Qt::NoBrush);
    // The gold gradient spans y 1..27, the gem's full height.
    p.setPen(QPen(QBrush(goldGradient(1, 27)), 1));
    QPolygonF rim;
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(22.5 + 45.0 * i);
        // Radii one larger than the body's, so the gold setting traces just outside the dark
        // outline.
        rim << c + QPointF(std::cos(a) * 14.2, std::sin(a) * 13.2);
    }
    p.drawPolygon(rim);
    return img;
}

QImage titleOverlay()
{
    // Darkens the left of a card's art strip so the white card name stays readable; transparent to
    // the right so the art shows. Stretched over the 172 × 24 strip at opacity 0.7.
    QImage img = newImage(140, 5);
    for (int x = 0; x < 140; ++x) {
        const qreal t = x / 139.0;
        // Alpha stays 240 up to t = 0.35 (x ≤ 48), then falls linearly; the factor 1.1 makes it
        // reach 0 near t ≈ 0.94, so roughly the last nine columns are clear. Example: x = 90 gives
        // t ≈ 0.6475, (0.2975 / 0.65) · 1.1 ≈ 0.503, a = int(240 · 0.497) = 119. Every row gets
        // the same value, as the image is only stretched.
        const int a = t < 0.35 ? 240 : int(240 * std::max(0.0, 1 - (t - 0.35) / 0.65 * 1.1));
        for (int y = 0; y < 5; ++y)
            img.setPixelColor(x, y, QColor(0x1A, 0x0C, 0x08, a));
    }
    return img;
}

// Three-state strip of 266 × 66 row buttons: dark red top band, parchment lower part, ornaments,
// magnifier, and a rim that brightens on Hover or gets an inner top shade on Down.
QImage collectionRow()
{
    return paintStrip(QSize(266, 66), [](QPainter& p, QRectF r, State s) {
        // On Down the whole body shifts down half a pixel so the pressed cell reads as sunk.
        const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5).translated(0, s == State::Down ? 0.5 : 0);
        const QPainterPath shape = rounded(body, 5);
        // Lower part: parchment.
        QLinearGradient lg(0, 0, 0, 66);
        lg.setColorAt(0, QColor(0xFF, 0xF4, 0xDE));
        // Only the bottom stop changes on Hover, warming the lower half of the parchment.
        lg.setColorAt(1, s == State::Hover ? QColor(0xF6, 0xD8, 0xA6) : QColor(0xEC, 0xCC, 0x98));
        p.setPen(Qt::NoPen);
        p.setBrush(lg);
        p.drawPath(shape);
        // Upper band: dark red, carries the deck title in white.
        QPainterPath band;
        band.addRect(QRectF(body.left(), body.top(), body.width(), 35));
        // Intersecting with the rounded shape makes the band's top corners follow the rounding
        // while its bottom edge at y 35 stays straight.
        band = band.intersected(shape);
        QLinearGradient bg(0, 0, 0, 36);
        // lighter() with a factor under 100 darkens, so Hover brightens the band by 25 % and Down
        // darkens it, while Normal stays unchanged at 100.
        const int lift = s == State::Hover ? 125 : s == State::Down ? 80 : 100;
        bg.setColorAt(0, QColor(0x8A, 0x30, 0x1A).lighter(lift));
        bg.setColorAt(1, QColor(0x52, 0x18, 0x0A).lighter(lift));
        p.setBrush(bg);
        p.drawPath(band);
        // A dark 1 px line at y 35 and a gold 1.5 px line below it separate band and parchment;
        // both are inset 1 px so they stay inside the rim.
        p.fillRect(QRectF(body.left() + 1, 35, body.width() - 2, 1), QColor(0x24, 0x08, 0x03));
        p.fillRect(QRectF(body.left() + 1, 36, body.width() - 2, 1.5), QBrush(goldGradient(36, 37.5, 10)));
        // Ornament at the right of the band and a magnifier at the right of the lower part.
        p.setBrush(QColor(0xD7, 0xB2, 0x7B, 170));
        p.drawPath(diamond(QPointF(body.right() - 12, 18), 3.2, 4.5));
        p.drawPath(diamond(QPointF(body.right() - 21, 18), 2.0, 2.8));
        QRectF mag(0, 0, 14, 14);
        // y 51 is near the middle of the parchment area (about 37..66); x sits 14 px in from the
        // right edge.
        mag.moveCenter(QPointF(body.right() - 14, 51));
        p.setBrush(s == State::Hover ? pal::crimson : QColor(0x8A, 0x5A, 0x2E));
        p.drawPath(glyph::magnifier(mag));
        // Rim.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(s == State::Hover ? QColor(0xC0, 0x7A, 0x2A) : QColor(0x6A, 0x3A, 0x18), 1));
        p.drawPath(shape);
        // Hover adds a light inner outline; Down instead darkens the top 6 px, and Normal gets
        // neither.
        if (s == State::Hover) {
            p.setPen(QPen(QColor(0xFF, 0xD8, 0x8A, 150), 1));
            p.drawPath(rounded(body.adjusted(1, 1, -1, -1), 4));
        } else if (s == State::Down) {
            QLinearGradient sh(0, body.top(), 0, body.top() + 6);
            sh.setColorAt(0, QColor(0, 0, 0, 90));
            sh.setColorAt(1, QColor(0, 0, 0, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(sh);
            p.drawPath(shape);
        }
    });
}

// Three-state strip of 92 × 42 tabs whose bottom edge is left open; Down is the brightest state
// and carries a glow and a gold top edge.
QImage kindButton()
{
    return paintStrip(QSize(92, 42), [](QPainter& p, QRectF r, State s) {
        QPainterPath tab;
        // The 3.5 px top inset leaves room above the tab for the Down glow; the bottom is not
        // inset, so the tab runs to the cell's bottom.
        const QRectF b = r.adjusted(1.5, 3.5, -1.5, 0);
        // The path is never closed: filling closes it implicitly, but the outline skips the bottom
        // edge, so the tab appears to join whatever sits below it.
        tab.moveTo(b.left(), b.bottom());
        tab.lineTo(b.left(), b.top() + 7);
        tab.quadTo(b.left(), b.top(), b.left() + 7, b.top());
        tab.lineTo(b.right() - 7, b.top());
        tab.quadTo(b.right(), b.top(), b.right(), b.top() + 7);
        tab.lineTo(b.right(), b.bottom());
        QLinearGradient g(0, b.top(), 0, b.bottom());
        if (s == State::Down) {
            g.setColorAt(0, QColor(0xFF, 0xF4, 0xDC));
            g.setColorAt(1, QColor(0xF6, 0xDC, 0xB5));
        } else if (s == State::Hover) {
            g.setColorAt(0, QColor(0xF0, 0xD6, 0xAA));
            g.setColorAt(1, QColor(0xCC, 0xA8, 0x78));
        } else {
            g.setColorAt(0, QColor(0xD8, 0xBA, 0x8E));
            g.setColorAt(1, QColor(0xA8, 0x86, 0x5A));
        }
        // Glow goes down before the body so only its outer halo stays visible.
        if (s == State::Down)
            glow(p, tab, 3, QColor(0xFF, 0xC8, 0x60, 150));
        p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
        p.setBrush(g);
        p.drawPath(tab);
        if (s == State::Down) {
            QPainterPath top;
            top.moveTo(b.left() + 1, b.top() + 7);
            top.quadTo(b.left() + 1, b.top() + 1, b.left() + 7, b.top() + 1);
            top.lineTo(b.right() - 7, b.top() + 1);
            top.quadTo(b.right() - 1, b.top() + 1, b.right() - 1, b.top() + 7);
            // On Down a 2 px gold stroke follows the top curve 1 px inside; the other states get
            // only a faint white line instead.
            p.setPen(QPen(QBrush(goldGradient(b.top(), b.top() + 8, 10)), 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(top);
        } else {
            p.setPen(QPen(QColor(255, 255, 255, 90), 1));
            p.drawLine(QPointF(b.left() + 6, b.top() + 1.5), QPointF(b.right() - 6, b.top() + 1.5));
        }
    });
}

// Paints a 45 px high textured bar with a warm-to-dark wash and two-pixel edges top and bottom;
// the width-8 variant is made tileable so repeated copies join seamlessly.
QImage vgiBar(int width)
{
    // Only width 8 asks for a tileable texture, matching the repeated tile; the 280 px picture is
    // used once and needs no seamless edges.
    QImage img = texture(QSize(width, 45), QColor(0x56, 0x1D, 0x0F), 0.08, 0.012, 45, 20, width == 8);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 45);
    g.setColorAt(0, QColor(0xFF, 0xC8, 0x90, 35));
    g.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(img.rect(), g);
    // Rows 0 and 1 give a light line over a dark one, rows 43 and 44 a mid line over a near-black
    // one.
    p.fillRect(QRectF(0, 0, width, 1), QColor(0xE8, 0xC6, 0x8A));
    p.fillRect(QRectF(0, 1, width, 1), QColor(0x24, 0x08, 0x03, 150));
    p.fillRect(QRectF(0, 43, width, 1), QColor(0x8A, 0x62, 0x30));
    p.fillRect(QRectF(0, 44, width, 1), QColor(0x10, 0x02, 0x00));
    return img;
}

QImage thumbPlaceholder()
{
    QImage img = texture(QSize(120, 80), QColor(0x2A, 0x24, 0x22), 0.12, 0.012, 80, 14);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Radius 70 from the centre (60, 40) reaches past the corners (about 72 away), so the corners
    // stay slightly short of the darkest stop.
    QRadialGradient v(QPointF(60, 40), 70);
    v.setColorAt(0, QColor(0x6A, 0x3A, 0x20, 80));
    v.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(img.rect(), v);
    const QPointF c(60, 40);
    p.setPen(QPen(QColor(0xD7, 0xB2, 0x7B, 200), 2));
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c, 17, 17);
    QPainterPath play;
    // The triangle's tip points right at x + 10 and its back edge sits at x − 6, so it stays
    // within the 17 px ring.
    play.moveTo(c + QPointF(-6, -9));
    play.lineTo(c + QPointF(10, 0));
    play.lineTo(c + QPointF(-6, 9));
    play.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(pal::goldLight);
    p.drawPath(play);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x42, 0x40, 0x40), 1));
    p.drawRect(QRectF(0.5, 0.5, 119, 79));
    return img;
}

// Paints the 269 × 32 section header: textured red band, shine and shade wash, edge lines, and
// three diamonds at the right end.
QImage sectionHeader()
{
    QImage img = texture(QSize(269, 32), QColor(0x5C, 0x1E, 0x10), 0.08, 0.012, 32, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(0xFF, 0xC8, 0x90, 45));
    g.setColorAt(0.5, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(img.rect(), g);
    p.fillRect(QRectF(0, 0, 269, 1), QColor(0xB0, 0x84, 0x48, 160));
    p.fillRect(QRectF(0, 29, 269, 1), QColor(0x1E, 0x06, 0x02));
    // The header's bottom three rows: a dark line at y 29 over a 2 px gold band at y 30..31.
    p.fillRect(QRectF(0, 30, 269, 2), QBrush(goldGradient(30, 32)));
    // A row of small diamonds at the right end.
    p.setPen(Qt::NoPen);
    // Diamonds at x 255, 245 and 235 shrink (3 × 4, 2.5 × 3.4, 2 × 2.8) and fade (alpha 200, 145,
    // 90) moving leftward.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(0xD7, 0xB2, 0x7B, 200 - i * 55));
        p.drawPath(diamond(QPointF(255 - i * 10, 15), 3 - i * 0.5, 4 - i * 0.6));
    }
    return img;
}

} // namespace

// Writes each page's pictures under a section title per page; each save passes the output path,
// the image, how it is meant to be placed, and a note on where it goes.
void paintPages(TSkinWriter& w)
{
    w.section(QStringLiteral("Deck detail page (`tbtm3`)"));
    // The 84 × 25 cell gives a 252 × 25 strip, painted with the shared primary button face at
    // radius 3.
    w.save(QStringLiteral("skin/detail/btn_collect.png"),
           paintStrip(QSize(84, 25), [](QPainter& p, QRectF r, State s) { primaryButtonFace(p, r, s, 3); }), kStrip,
           QStringLiteral("`btn_CardGroupCollection` 84 × 25 at 192,4 (收藏卡组, text xFFFFE3EB)"));
    w.save(QStringLiteral("skin/detail/pf_plate.png"), classPlate(), QStringLiteral("picture, centred"),
           QStringLiteral("plate 214 × 48 at the top of `lyt12` under `text_pfname` (black 16 bold, 141 × 48 "
                          "centred)"));
    w.save(QStringLiteral("skin/detail/card_bar.png"), cardBar(), QStringLiteral("picture, stretched"),
           QStringLiteral("card row part \"background\" of \"listboxitemstyle_card\": bar 253 × 26, niche of the "
                          "gem at the left, plate of \"x\" + \"textnum\" at the right"));
    w.save(QStringLiteral("skin/detail/mana_gem.png"), manaGem(), QStringLiteral("picture"),
           QStringLiteral("card row part \"Image\" in \"layshujing\": mana gem 32 × 28 under \"csnum\" (white)"));
    w.save(QStringLiteral("skin/detail/bg_tit.png"), titleOverlay(), QStringLiteral("picture, stretched"),
           QStringLiteral("overlay \"PngImage_bg_tit\" (`FBg_Tit_Image`) 140 × 5 drawn over a card's art strip "
                          "(172 × 24) at opacity 0.7: dark at the left under the card name, clear at the right"));

    w.section(QStringLiteral("Collection page (`tbtm_MyCollect`)"));
    w.save(QStringLiteral("skin/collect/row_button.png"), collectionRow(), kStrip,
           QStringLiteral("row button \"btnviewbigimage\" of \"listboxitemstyle_collection\" (266 × 66: \"lay111\" "
                          "in a row of height 70 less its margins): dark band for \"cardgroupname\" (white), parchment "
                          "for \"lookcardgroup\" "
                          "(xFF451308)"));

    w.section(QStringLiteral("Articles page (`tbtm2`)"));
    w.save(QStringLiteral("skin/vgi/btn_kind.png"), kindButton(), kStrip,
           QStringLiteral("`btn_GetNews`, `btn_GetGonglue`, `btn_GetVideo` 92 × 42 at y 20 of the black `lyt8` "
                          "(text 微软雅黑 18, black; xFF631400 while `Down`)"));
    // The same bar is saved twice: an 8 px tileable slice to repeat and a 280 px picture to place
    // whole.
    w.save(QStringLiteral("skin/vgi/bar_tile.png"), vgiBar(8), QStringLiteral("tile, repeat horizontally"),
           QStringLiteral("`lyt9` bar (height 45) under `lbl_cursel` (xFFF6DCB5) and `btn_LinkMore` (xFF979797)"));
    w.save(QStringLiteral("skin/vgi/bar_bg.png"), vgiBar(280), QStringLiteral("picture at 0,0"),
           QStringLiteral("`lyt9` as one picture 280 × 45 (alternative to the tile)"));
    w.save(QStringLiteral("skin/vgi/thumb_placeholder.png"), thumbPlaceholder(), QStringLiteral("picture"),
           QStringLiteral("video row part \"image\" (120 × 80) until the thumbnail has arrived"));

    w.section(QStringLiteral("Search window (`Tfrm_Search`)"));
    w.save(QStringLiteral("skin/search/section_header.png"), sectionHeader(), QStringLiteral("picture, stretched"),
           QStringLiteral("section headers `Rectangle1` (32 high) of `lyt_cardgroup`, `lyt_info`, `lyt_collection`; "
                          "header text xFFF6DCB5, left inner margin 5"));
}

} // namespace skin
