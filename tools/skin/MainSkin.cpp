// The main panel: background, header, window buttons, collection button, page switches, search
// strip and navigation bar.

#include "Artwork.h"
#include "Glyphs.h"
#include "Paint.h"

namespace skin {

namespace {

// Shared placement note for every three-state button saved in paintMainWindow. Each painter below
// draws one cell for the State it is given.
const QString kStrip = QStringLiteral("strip of 3 cells, left to right: normal, hover, down (`Glyph` 3)");

const QColor kLeather(0x56, 0x1D, 0x0F);

// Leather grain in the panel's base colour. Callers pass different seeds (64, 131, 28, 36) so the
// images do not share the same grain, and the tile flag goes through to texture.
QImage leather(QSize size, quint32 seed, bool tile = false)
{
    return texture(size, kLeather, 0.10, 0.012, seed, 20, tile);
}

// A 20 × 18 window button on the dark header: a gold glyph, a soft plate when hovered.
QImage windowButton(const std::function<QPainterPath(const QRectF&)>& glyphFn, bool danger)
{
    // Each cell is 20 × 18. Hover and Down draw a plate inset by 1 pixel; danger buttons use solid
    // reds there and the others use translucent gold or black. The Normal state has no plate.
    return paintStrip(QSize(20, 18), [&](QPainter& p, QRectF r, State s) {
        const QRectF plate = r.adjusted(1, 1, -1, -1);
        if (s == State::Hover) {
            p.setPen(Qt::NoPen);
            p.setBrush(danger ? QColor(0xC0, 0x3A, 0x22) : QColor(0xFF, 0xE0, 0xA0, 52));
            p.drawRoundedRect(plate, 3, 3);
        } else if (s == State::Down) {
            p.setPen(Qt::NoPen);
            p.setBrush(danger ? QColor(0x80, 0x1A, 0x0C) : QColor(0, 0, 0, 90));
            p.drawRoundedRect(plate, 3, 3);
        }
        QRectF box(0, 0, 11, 11);
        // The 11 × 11 glyph box is centred in the cell and dropped by 1 pixel when pressed, so the
        // glyph looks pushed in.
        box.moveCenter(r.center() + QPointF(0, s == State::Down ? 1 : 0));
        const QPainterPath g = glyphFn(box);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 140));
        // A black copy one pixel lower is drawn first as the glyph's shadow. The ink is gold at
        // rest, near-white on danger buttons when hovered or pressed, and bright gold otherwise.
        p.drawPath(g.translated(0, 1));
        const QColor ink = s == State::Normal ? pal::gold : (danger ? QColor(0xFF, 0xF4, 0xE8) : pal::goldBright);
        p.setBrush(ink);
        p.drawPath(g);
    });
}

// The treasure chest of "my collection".
void drawChest(QPainter& p, QPointF c, qreal scale, int shine)
{
    // Draws the chest around the origin, then maps it to c and scales it. It spans x −26 to 26;
    // the lid's curve peaks at y −21 and the body runs from −4 to 24. save and restore keep the
    // transform from leaking to the caller.
    p.save();
    p.translate(c);
    p.scale(scale, scale);
    // A positive shine lightens, 25 giving lighter(125). A negative shine passes a factor below
    // 100, which Qt's lighter turns into darkening: −15 gives lighter(85). A shine of 0 keeps the
    // colour.
    const auto lit = [shine](QColor col) { return shine ? col.lighter(100 + shine) : col; };
    QPainterPath lid;
    lid.moveTo(-26, -4);
    lid.lineTo(-26, -12);
    lid.cubicTo(-26, -24, 26, -24, 26, -12);
    lid.lineTo(26, -4);
    lid.closeSubpath();
    QPainterPath body;
    body.addRoundedRect(QRectF(-26, -4, 52, 28), 2, 2);
    // The union of lid and body is used for the drop shadow and to clip the gold bands, so the
    // bands follow the curve of the lid.
    const QPainterPath whole = lid.united(body);
    dropShadow(p, whole, QPointF(0, 2.5), 3, QColor(0, 0, 0, 160));
    QLinearGradient wood(0, -22, 0, 24);
    wood.setColorAt(0, lit(QColor(0xA0, 0x52, 0x28)));
    wood.setColorAt(0.5, lit(QColor(0x7A, 0x36, 0x18)));
    wood.setColorAt(1, lit(QColor(0x4E, 0x1E, 0x0C)));
    p.setPen(QPen(QColor(0x1E, 0x08, 0x02), 1.4));
    p.setBrush(wood);
    p.drawPath(lid);
    p.drawPath(body);
    // Gold bands and trim.
    const QBrush gold(goldGradient(-22, 24, shine / 2));
    p.setPen(QPen(QColor(0x2A, 0x10, 0x04), 0.8));
    p.setBrush(gold);
    // Two 6-wide bands, at x −19 to −13 and 13 to 19, lie symmetric about the centre. Each is cut
    // by the chest's outline so it cannot overhang the lid.
    for (qreal x : {-19.0, 13.0})
        p.drawPath(QPainterPath(rounded(QRectF(x, -18.5, 6, 42), 1)).intersected(whole));
    // Gold trim across the seam of lid and body, from y −6 to −2.
    p.drawRect(QRectF(-26, -6, 52, 4));
    // Lock plate with keyhole.
    p.drawRoundedRect(QRectF(-6, -5, 12, 14), 2, 2);
    p.setBrush(QColor(0x2A, 0x0C, 0x04));
    p.setPen(Qt::NoPen);
    // Keyhole: a dark dot with a slot below it. The pen is switched off first so the hole has no
    // outline.
    p.drawEllipse(QPointF(0, 0.5), 1.8, 1.8);
    p.drawRect(QRectF(-0.8, 0.5, 1.6, 5));
    // A gem on the lid.
    QRadialGradient gem(QPointF(-1, -16), 5);
    gem.setColorAt(0, lit(QColor(0xFF, 0x9A, 0x80)));
    gem.setColorAt(1, QColor(0x9A, 0x12, 0x10));
    p.setBrush(gem);
    p.setPen(QPen(QColor(0x3A, 0x06, 0x02), 0.8));
    p.drawPath(diamond(QPointF(0, -15), 4.2, 4.2));
    p.restore();
}

// Cells are 94 × 87. dy pushes the sparkles, chest and words down by 1.5 when pressed. The halo at
// x 47 is centred across the 94-pixel cell and is drawn first, so it sits behind everything.
QImage myCollectButton()
{
    return paintStrip(QSize(94, 87), [](QPainter& p, QRectF r, State s) {
        const qreal dy = s == State::Down ? 1.5 : 0;
        if (s == State::Hover) {
            QRadialGradient halo(QPointF(47, 34), 40);
            halo.setColorAt(0, QColor(0xFF, 0xD8, 0x80, 120));
            halo.setColorAt(1, QColor(0xFF, 0xD8, 0x80, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(QPointF(47, 34), 40, 40);
        }
        // Sparkles over the chest.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xEC, 0xB4, s == State::Down ? 120 : 220));
        p.drawPath(sparkle(QPointF(20, 14 + dy), 5));
        p.drawPath(sparkle(QPointF(74, 22 + dy), 3.5));
        // A pressed chest shrinks to 0.95 and darkens (shine −15); a hovered one lightens (shine
        // 25).
        drawChest(p, QPointF(47, 38 + dy), s == State::Down ? 0.95 : 1.0,
                  s == State::Hover  ? 25
                  : s == State::Down ? -15
                                     : 0);
        const QColor text = s == State::Hover ? pal::goldBright : s == State::Down ? pal::goldMid : pal::gold;
        drawText(p, QRectF(0, 64 + dy, r.width(), 20), QStringLiteral("我的收藏"), uiFont(14, true), text,
                 Qt::AlignCenter, QColor(0x1A, 0x06, 0x02, 220));
    });
}

// 280 × 131, the size of the header layout named in the save note. A vignette and light from the
// upper left are applied to the leather before the other parts are painted.
QImage headBackground()
{
    QImage img = leather(QSize(280, 131), 131);
    vignette(img, 0.35, 0.45);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Light from the upper left.
    QRadialGradient light(QPointF(90, 20), 220);
    light.setColorAt(0, QColor(0xFF, 0xC8, 0x90, 40));
    light.setColorAt(1, QColor(0xFF, 0xC8, 0x90, 0));
    p.fillRect(img.rect(), light);
    // Faint diamond lattice pressed into the leather.
    p.setPen(QPen(QColor(0x20, 0x06, 0x02, 40), 1));
    // Each pass draws one line of each slope, offset by the image height (131), so the lines run
    // at 45 degrees. Starting x at −140 lets the lines that begin left of the image still cover
    // its left part. The spacing is 14.
    for (int x = -140; x < 280; x += 14) {
        p.drawLine(QPointF(x, 0), QPointF(x + 131, 131));
        p.drawLine(QPointF(x + 131, 0), QPointF(x, 131));
    }
    // Plate behind the window buttons along the top edge.
    QPainterPath tab;
    // Dark plate under the window buttons, from x 194 to 280 and 21 high, with its lower left
    // corner rounded over 5 pixels. The buttons sit at 198 to 278.
    tab.moveTo(194, 0);
    tab.lineTo(194, 16);
    tab.quadTo(194, 21, 199, 21);
    tab.lineTo(280, 21);
    tab.lineTo(280, 0);
    tab.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x24, 0x08, 0x03, 170));
    p.drawPath(tab);
    p.setPen(QPen(QColor(0xC8, 0x98, 0x52, 150), 1));
    p.setBrush(Qt::NoBrush);
    QPainterPath tabEdge;
    // The edge runs at half-pixel coordinates so the 1-pixel pen covers whole pixels instead of
    // blurring across two.
    tabEdge.moveTo(194.5, 0);
    tabEdge.lineTo(194.5, 16);
    tabEdge.quadTo(194.5, 20.5, 199, 20.5);
    tabEdge.lineTo(280, 20.5);
    p.drawPath(tabEdge);
    // Glow behind the collection chest.
    QRadialGradient glowBg(QPointF(221, 72), 52);
    glowBg.setColorAt(0, QColor(0xFF, 0xB0, 0x60, 60));
    glowBg.setColorAt(1, QColor(0xFF, 0xB0, 0x60, 0));
    p.fillRect(QRectF(160, 20, 120, 110), glowBg);
    // Recess and gold frame of the member picture (118 × 97 at 8,12).
    const QRectF pic(8, 12, 118, 97);
    dropShadow(p, rounded(pic.adjusted(-3, -3, 3, 3), 4), QPointF(0, 2), 4, QColor(0, 0, 0, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1A, 0x06, 0x02));
    p.drawRoundedRect(pic.adjusted(-3, -3, 3, 3), 4, 4);
    goldRim(p, pic.adjusted(-4, -4, 4, 4), 5, 2);
    // Name plate under the picture (name at 6,112, 163 × 17).
    const QRectF plate(3, 111, 168, 19);
    QLinearGradient pg(0, plate.top(), 0, plate.bottom());
    pg.setColorAt(0, QColor(0x24, 0x08, 0x03, 200));
    pg.setColorAt(1, QColor(0x38, 0x10, 0x06, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(pg);
    p.drawRoundedRect(plate, 3, 3);
    // The gold underline fades to nothing at both ends and is opaque only between 30 % and 70 % of
    // the plate's width.
    QLinearGradient line(plate.left(), 0, plate.right(), 0);
    line.setColorAt(0, QColor(0xD7, 0xB2, 0x7B, 0));
    line.setColorAt(0.3, QColor(0xD7, 0xB2, 0x7B, 170));
    line.setColorAt(0.7, QColor(0xD7, 0xB2, 0x7B, 170));
    line.setColorAt(1, QColor(0xD7, 0xB2, 0x7B, 0));
    p.setPen(QPen(QBrush(line), 1));
    p.drawLine(QPointF(plate.left(), plate.bottom() + 0.5), QPointF(plate.right(), plate.bottom() + 0.5));
    // Gold edge at the bottom, above the search strip.
    p.fillRect(QRectF(0, 129, 280, 1), QColor(0x1E, 0x06, 0x02));
    p.fillRect(QRectF(0, 130, 280, 1), QColor(0xB0, 0x84, 0x48));
    return img;
}

// One 140 × 55 page-switch face. Hover only changes the unchecked face; the checked face ignores
// it.
QImage tabFace(bool checked, bool hover)
{
    QImage img = newImage(140, 55);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF r(0, 0, 140, 55);
    QLinearGradient g(0, 0, 0, 55);
    if (checked) {
        g.setColorAt(0, QColor(0x74, 0x28, 0x15));
        g.setColorAt(0.55, QColor(0x58, 0x1C, 0x0E));
        g.setColorAt(1, QColor(0x44, 0x14, 0x09));
    } else if (hover) {
        g.setColorAt(0, QColor(0x44, 0x17, 0x0B));
        g.setColorAt(1, QColor(0x2C, 0x0D, 0x06));
    } else {
        g.setColorAt(0, QColor(0x34, 0x11, 0x08));
        g.setColorAt(1, QColor(0x20, 0x09, 0x04));
    }
    p.fillRect(r, g);
    // A grey grain with its own seed for checked and unchecked faces. It is drawn in Overlay mode
    // so it tints the gradient instead of covering it.
    QImage grain = texture(QSize(140, 55), QColor(128, 128, 128), 0.0, 0.02, checked ? 77 : 78);
    p.setCompositionMode(QPainter::CompositionMode_Overlay);
    p.drawImage(0, 0, grain);
    // Returns to normal blending; without this, the shine, bars and seams below would also be
    // overlaid.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (checked) {
        QRadialGradient shine(QPointF(70, 0), 90);
        shine.setColorAt(0, QColor(0xFF, 0xD0, 0x90, 45));
        shine.setColorAt(1, QColor(0xFF, 0xD0, 0x90, 0));
        p.fillRect(r, shine);
        // Gold bar along the bottom with a gem in its middle.
        p.fillRect(QRectF(0, 51, 140, 4), QBrush(goldGradient(51, 55)));
        p.fillRect(QRectF(0, 50, 140, 1), QColor(0x24, 0x08, 0x03));
        p.setPen(QPen(QColor(0x24, 0x08, 0x03), 1));
        p.setBrush(QBrush(goldGradient(44, 56, 10)));
        p.drawPath(diamond(QPointF(70, 51), 7, 5));
    } else {
        // Inner shadow at the bottom: the tab lies behind.
        QLinearGradient sh(0, 45, 0, 55);
        sh.setColorAt(0, QColor(0, 0, 0, 0));
        sh.setColorAt(1, QColor(0, 0, 0, 90));
        p.fillRect(QRectF(0, 45, 140, 10), sh);
        p.fillRect(QRectF(0, 54, 140, 1), QColor(0x8A, 0x62, 0x30));
    }
    // Thin light line along the top and dark seams at the sides.
    p.fillRect(QRectF(0, 0, 140, 1), QColor(0xFF, 0xD8, 0xA0, checked ? 90 : 40));
    p.fillRect(QRectF(0, 0, 1, 55), QColor(0xFF, 0xD8, 0xA0, 30));
    p.fillRect(QRectF(139, 0, 1, 55), QColor(0x10, 0x02, 0x00, 140));
    return img;
}

QImage searchStrip()
{
    QImage img = leather(QSize(280, 28), 28);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, 280, 28), QColor(0x10, 0x02, 0x00, 60));
    // The field for the edit (x 3..250).
    const QRectF field(3.5, 3.5, 246, 21);
    QLinearGradient fg(0, field.top(), 0, field.bottom());
    fg.setColorAt(0, QColor(0xEA, 0xCC, 0x9E));
    fg.setColorAt(0.25, QColor(0xF6, 0xDC, 0xB5));
    fg.setColorAt(1, QColor(0xFB, 0xEA, 0xCC));
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
    p.setBrush(fg);
    p.drawRoundedRect(field, 3, 3);
    p.setPen(QPen(QColor(0x7A, 0x4A, 0x1E, 90), 1));
    p.drawLine(QPointF(6, 5.5), QPointF(247, 5.5));
    p.setPen(QPen(QColor(0xB0, 0x84, 0x48, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(field.adjusted(-1, -1, 1, 1), 4, 4);
    // Seam before the button area.
    p.fillRect(QRectF(251, 4, 1, 20), QColor(0x10, 0x02, 0x00, 120));
    p.fillRect(QRectF(0, 27, 280, 1), QColor(0x1E, 0x06, 0x02));
    return img;
}

QImage searchButton()
{
    // 24 × 25 cells. Hover adds a translucent gold plate and Down a dark one. The 15-pixel
    // magnifier drops 1 pixel when pressed and has a black shadow 1 pixel lower.
    return paintStrip(QSize(24, 25), [](QPainter& p, QRectF r, State s) {
        if (s != State::Normal) {
            p.setPen(Qt::NoPen);
            p.setBrush(s == State::Hover ? QColor(0xFF, 0xE0, 0xA0, 50) : QColor(0, 0, 0, 90));
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
        }
        QRectF box(0, 0, 15, 15);
        box.moveCenter(r.center() + QPointF(0, s == State::Down ? 1 : 0));
        const QPainterPath g = glyph::magnifier(box);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawPath(g.translated(0, 1));
        p.setBrush(s == State::Hover ? pal::goldBright : s == State::Down ? pal::goldMid : pal::gold);
        p.drawPath(g);
    });
}

QImage clearButton()
{
    // 28 × 32 cells with a 16-pixel disc, reddened on hover and darker when pressed. The cross
    // fills the disc minus 4 pixels on each side, an 8 × 8 box.
    return paintStrip(QSize(28, 32), [](QPainter& p, QRectF r, State s) {
        QRectF disc(0, 0, 16, 16);
        disc.moveCenter(r.center() + QPointF(0, s == State::Down ? 1 : 0));
        p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
        p.setBrush(s == State::Hover  ? QColor(0xB8, 0x3A, 0x22)
                   : s == State::Down ? QColor(0x7A, 0x1C, 0x0C)
                                      : QColor(0x8A, 0x5A, 0x2E));
        p.drawEllipse(disc);
        p.setPen(Qt::NoPen);
        p.setBrush(s == State::Normal ? pal::parchment : QColor(0xFF, 0xF6, 0xE8));
        p.drawPath(glyph::cross(disc.adjusted(4, 4, -4, -4), 18));
    });
}

QImage navTile(int width)
{
    // Only the 8-wide tile is made repeatable; the 280-wide version is used as one picture.
    QImage img = leather(QSize(width, 36), 36, width == 8);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 36);
    g.setColorAt(0, QColor(0xFF, 0xC8, 0x90, 30));
    g.setColorAt(1, QColor(0, 0, 0, 80));
    p.fillRect(img.rect(), g);
    // The top three rows form the bar's edge: a dark line, a gold line and a translucent dark
    // line.
    p.fillRect(QRectF(0, 0, width, 1), QColor(0x1E, 0x06, 0x02));
    p.fillRect(QRectF(0, 1, width, 1), QColor(0xB0, 0x84, 0x48));
    p.fillRect(QRectF(0, 2, width, 1), QColor(0x1E, 0x06, 0x02, 120));
    return img;
}

// 26 × 26 round medallion with a glyph: the navigation buttons.
QImage navButton(const std::function<QPainterPath(const QRectF&)>& glyphFn)
{
    // 26 × 26 cells. The centre drops half a pixel when pressed. The hover glow takes its ellipse
    // from a lambda called in place, because glow needs a path.
    return paintStrip(QSize(26, 26), [&](QPainter& p, QRectF r, State s) {
        const QPointF c = r.center() + QPointF(0, s == State::Down ? 0.5 : 0);
        if (s == State::Hover)
            glow(
                p,
                [&] {
                    QPainterPath e;
                    e.addEllipse(c, 11.5, 11.5);
                    return e;
                }(),
                3, QColor(0xFF, 0xC8, 0x70, 150));
        // The disc's gradient is centred up and left of the middle, so it looks lit from the upper
        // left.
        QRadialGradient disc(c - QPointF(3, 4), 15);
        if (s == State::Down) {
            disc.setColorAt(0, QColor(0x3A, 0x10, 0x06));
            disc.setColorAt(1, QColor(0x22, 0x08, 0x02));
        } else {
            disc.setColorAt(0, s == State::Hover ? QColor(0x9A, 0x3A, 0x1E) : QColor(0x7A, 0x2C, 0x16));
            disc.setColorAt(1, QColor(0x36, 0x0E, 0x05));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(c, 11.5, 11.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QBrush(goldGradient(c.y() - 12, c.y() + 12,
                                          s == State::Hover  ? 15
                                          : s == State::Down ? -25
                                                             : 0)),
                      1.6));
        // A gold ring of radius 11.5, then a dark ring at 12.6 just outside it. Both stay within
        // the 13-pixel half-width of the cell.
        p.drawEllipse(c, 11.5, 11.5);
        p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 0.8));
        p.drawEllipse(c, 12.6, 12.6);
        QRectF box(0, 0, 13, 13);
        box.moveCenter(c);
        const QPainterPath g = glyphFn(box);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawPath(g.translated(0, 1));
        p.setBrush(s == State::Hover ? pal::goldBright : s == State::Down ? pal::goldMid : pal::goldLight);
        p.drawPath(g);
    });
}

} // namespace

// Writes each main-panel image with its file path, how it is placed, and a note naming the layout
// item it fits.
void paintMainWindow(TSkinWriter& w)
{
    w.section(QStringLiteral("Main window (`Tfrm_HsMain`)"),
              QStringLiteral("Positions are those of the window's layout; pages use their own colours."));
    w.save(QStringLiteral("skin/main/bg.png"), leather(QSize(64, 64), 64, true),
           QStringLiteral("tile, repeat without scaling"), QStringLiteral("window background of the main panel"));
    w.save(QStringLiteral("skin/main/head_bg.png"), headBackground(), QStringLiteral("picture at 0,0"),
           QStringLiteral("`lytHeadTop` (280 × 131): frame of `img_UserPic` (8,12), plate of `lbl_UserName` "
                          "(6,112), plate of the window buttons, gold edge at the bottom"));
    w.save(QStringLiteral("skin/main/btn_backmain.png"), windowButton(glyph::house, false), kStrip,
           QStringLiteral("`btn_backmain` 20 × 18 at 198,0 (返回主页)"));
    w.save(QStringLiteral("skin/main/btn_setting.png"), windowButton(glyph::gear, false), kStrip,
           QStringLiteral("`btn_Setting` 20 × 18 at 218,0 (设置)"));
    w.save(QStringLiteral("skin/main/btn_mini.png"), windowButton(glyph::minus, false), kStrip,
           QStringLiteral("`btn_Mini` 20 × 18 at 238,0 (最小化)"));
    // glyph::cross also needs a width, so a lambda fixes it at 15 to fit the one-argument glyph
    // function.
    w.save(QStringLiteral("skin/main/btn_close.png"),
           windowButton([](const QRectF& b) { return glyph::cross(b, 15); }, true), kStrip,
           QStringLiteral("`btn_close` 20 × 18 at 258,0 (关闭)"));
    w.save(QStringLiteral("skin/main/btn_mycollect.png"), myCollectButton(), kStrip,
           QStringLiteral("`btn_MyCollect` 94 × 87 at 174,33: chest and the words 我的收藏 (no caption needed); "
                          "the badge `lbl_MyCollectionCount` sits at 63,17 of it"));
    w.save(QStringLiteral("skin/main/tab_checked.png"), tabFace(true, false), QStringLiteral("picture"),
           QStringLiteral("page switch `rb_ViewCardGroup` / `rb_Viewrecominfo` 140 × 55 when checked (look "
                          "\"tabswitchbuttonstyle2\", text xFFD7B27B)"));
    w.save(QStringLiteral("skin/main/tab_unchecked.png"), tabFace(false, false), QStringLiteral("picture"),
           QStringLiteral("the same switch when not checked (text xFFF6DCB5)"));
    w.save(QStringLiteral("skin/main/tab_unchecked_hover.png"), tabFace(false, true), QStringLiteral("picture"),
           QStringLiteral("the same switch, not checked, under the mouse (optional)"));
    // Built from three faces in kStrip's order: normal is unchecked, hover is the unchecked hover
    // face, and down is the checked face.
    w.save(QStringLiteral("skin/main/btn_tab.png"),
           strip({tabFace(false, false), tabFace(false, true), tabFace(true, false)}), kStrip,
           QStringLiteral("hidden push buttons `btn_ViewCardGroup`, `btn_Viewrecominfo` 140 × 55 (look "
                          "\"tabswitchbutton\"; `Down` shows the checked face)"));
    w.save(QStringLiteral("skin/main/search_bg.png"), searchStrip(), QStringLiteral("picture at 0,0"),
           QStringLiteral("`lyt_Search` (280 × 28): light field under `edt_Search` (x 3 to 250), dark area of the "
                          "buttons (x 251 to 280)"));
    w.save(QStringLiteral("skin/main/btn_search.png"), searchButton(), kStrip,
           QStringLiteral("`btn_edt_Search` 24 × 25, centred in the right-hand 29 pixels (搜索)"));
    w.save(QStringLiteral("skin/main/btn_clear.png"), clearButton(), kStrip,
           QStringLiteral("`ClearEditButton1` 28 × 32 (look \"ClearEditButton1Style1\", a small cross)"));
    // The same painter makes both the repeating 8-wide tile and the whole 280-wide bar.
    w.save(QStringLiteral("skin/main/nav_tile.png"), navTile(8), QStringLiteral("tile, repeat horizontally"),
           QStringLiteral("`lyt_Navigation` bar (height 36)"));
    w.save(QStringLiteral("skin/main/nav_bg.png"), navTile(280), QStringLiteral("picture at 0,0"),
           QStringLiteral("`lyt_Navigation` as one picture 280 × 36 (alternative to the tile)"));
    w.save(QStringLiteral("skin/main/btn_backhome.png"), navButton(glyph::house), kStrip,
           QStringLiteral("`btn_backHome` 26 × 26 at 33,6 (返回启动页)"));
    w.save(QStringLiteral("skin/main/btn_gotosite.png"), navButton(glyph::globe), kStrip,
           QStringLiteral("`btn_GotoMirvahsPage` 26 × 26 at 126,6 (前往岚鹿炉石专区)"));
    w.save(QStringLiteral("skin/main/btn_downloadapp.png"), navButton(glyph::tablet), kStrip,
           QStringLiteral("`btn_DownloadiPadApp` 26 × 26 at 216,6 (下载iPad版本App)"));
    w.save(QStringLiteral("skin/main/btn_deckbuilder.png"), navButton(glyph::newCard), kStrip,
           QStringLiteral("`btn_DeckBuilder` 26 × 26 at 80,6 (搭建卡组)"));
    w.save(QStringLiteral("skin/main/btn_match.png"), navButton(glyph::swords), kStrip,
           QStringLiteral("`btn_Match` 26 × 26 at 171,6 (对局记牌)"));
}

} // namespace skin
