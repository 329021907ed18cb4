// The start window (782 × 369): background, user bar, slide frame, headline panel, slide dots.

#include "Artwork.h"
#include "Glyphs.h"
#include "Paint.h"

namespace skin {

namespace {

// A gold rule with a gem in the middle, fading at both ends.
void ornamentRule(QPainter& p, qreal x0, qreal x1, qreal y, const QColor& gem)
{
    // Both lines fade in over the first 20% of x0..x1 and out over the last 20%. The gold line on
    // row y and the dark one on row y + 1 (pens centred at +0.5 and +1.5) form a raised edge.
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0, QColor(0xD7, 0xB2, 0x7B, 0));
    g.setColorAt(0.2, QColor(0xD7, 0xB2, 0x7B, 200));
    g.setColorAt(0.8, QColor(0xD7, 0xB2, 0x7B, 200));
    g.setColorAt(1, QColor(0xD7, 0xB2, 0x7B, 0));
    // save/restore keeps the pen and brush set here from reaching the caller, which sets its own
    // before drawing more.
    p.save();
    p.setPen(QPen(QBrush(g), 1));
    p.drawLine(QPointF(x0, y + 0.5), QPointF(x1, y + 0.5));
    QColor dark(0x1E, 0x06, 0x02);
    QLinearGradient d(x0, 0, x1, 0);
    d.setColorAt(0, QColor(0x1E, 0x06, 0x02, 0));
    d.setColorAt(0.2, QColor(0x1E, 0x06, 0x02, 120));
    d.setColorAt(0.8, QColor(0x1E, 0x06, 0x02, 120));
    d.setColorAt(1, QColor(0x1E, 0x06, 0x02, 0));
    p.setPen(QPen(QBrush(d), 1));
    p.drawLine(QPointF(x0, y + 1.5), QPointF(x1, y + 1.5));
    // A gold diamond of 9 × 4.5 is centred on the rule's midpoint, with a smaller diamond in the
    // gem colour inside it.
    const qreal cx = (x0 + x1) / 2;
    p.setPen(QPen(dark, 0.8));
    p.setBrush(QBrush(goldGradient(y - 5, y + 6, 10)));
    p.drawPath(diamond(QPointF(cx, y + 1), 9, 4.5));
    p.setBrush(gem);
    p.drawPath(diamond(QPointF(cx, y + 1), 3.5, 2.5));
    p.restore();
}

// Paints the 782 × 369 window background in this order: leather texture, warm light, title band,
// seal, divider, rim and bottom corner curls.
QImage startBackground()
{
    const QSize size(782, 369);
    QImage tex = texture(size, QColor(0x52, 0x1B, 0x0E), 0.11, 0.012, 782, 26);
    vignette(tex, 0.4, 0.35);
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF r(0, 0, 782, 369);
    // The radius of 2 matches the "corner radius 2" given in the catalogue text.
    fillWithImage(p, rounded(r, 2), tex, {0, 0});
    // Warm light from the top centre.
    QRadialGradient light(QPointF(391, 40), 420);
    light.setColorAt(0, QColor(0xFF, 0xC0, 0x80, 45));
    light.setColorAt(1, QColor(0xFF, 0xC0, 0x80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRoundedRect(r, 2, 2);
    // Title band with an ornamental rule.
    QLinearGradient band(0, 0, 0, 40);
    band.setColorAt(0, QColor(0x1A, 0x05, 0x02, 120));
    band.setColorAt(1, QColor(0x1A, 0x05, 0x02, 40));
    p.setBrush(band);
    // The band covers rows 2..38, so it stays inside the 2 px rim.
    p.drawRect(QRectF(2, 2, 778, 37));
    // The rule runs from x 200 to 720 at y 20, in the middle of the band, with its gem at x 460.
    ornamentRule(p, 200, 720, 20, QColor(0xB0, 0x28, 0x18));
    // A small stag's head before the ornament, as the program's seal.
    QRectF seal(0, 0, 22, 22);
    seal.moveCenter(QPointF(185, 20));
    const QPainterPath deer = glyph::deerHead(seal);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawPath(deer.translated(0, 1));
    p.setBrush(QBrush(goldGradient(seal.top(), seal.bottom())));
    p.drawPath(deer);
    // A light row 39 followed by a dark row 40 closes the band with a bevel.
    p.fillRect(QRectF(2, 39, 778, 1), QColor(0xB0, 0x84, 0x48, 140));
    p.fillRect(QRectF(2, 40, 778, 1), QColor(0x1A, 0x05, 0x02, 160));
    // Divider between the slide and the headline panels.
    QLinearGradient div(0, 110, 0, 365);
    div.setColorAt(0, QColor(0xD7, 0xB2, 0x7B, 0));
    div.setColorAt(0.5, QColor(0xD7, 0xB2, 0x7B, 120));
    div.setColorAt(1, QColor(0xD7, 0xB2, 0x7B, 0));
    // A 1 px column at x 401.5 sits between the slide frame (x 4..399 per the catalogue) and the
    // headline panel (from x 405). It fades at both ends of y 110..365.
    p.fillRect(QRectF(401.5, 110, 1, 255), QBrush(div));
    // Gold border of the window.
    goldRim(p, r, 3, 2);
    // Curls go only in the two bottom corners, 6 px in from the edges (776 = 782 - 6, 363 = 369 -
    // 6).
    cornerOrnament(p, QPointF(776, 363), 20, true, true, QColor(0xE8, 0xC6, 0x8A, 200));
    cornerOrnament(p, QPointF(6, 363), 20, false, true, QColor(0xE8, 0xC6, 0x8A, 200));
    return img;
}

// Paints the 766 × 57 parchment bar: a top highlight and a bottom shade over the texture, a gold
// rim, a frame for the member picture and one divider.
QImage userBar()
{
    const QSize size(766, 57);
    QImage tex = texture(size, pal::parchment, 0.06, 0.012, 766, 30);
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, 766, 57);
    dropShadow(p, rounded(r.adjusted(2, 2, -2, -2), 4), QPointF(0, 1), 2, QColor(0, 0, 0, 120));
    fillWithImage(p, rounded(r.adjusted(1, 1, -1, -1), 4), tex, {0, 0});
    QLinearGradient shade(0, 0, 0, 57);
    shade.setColorAt(0, QColor(255, 255, 255, 60));
    shade.setColorAt(0.5, QColor(255, 255, 255, 0));
    shade.setColorAt(1, QColor(0x8A, 0x5A, 0x24, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    goldRim(p, r, 5, 1.6);
    // Frame of the small member picture (48 × 48 at 6,5).
    const QRectF pic(6, 5, 48, 48);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x0C, 0x04));
    p.drawRoundedRect(pic.adjusted(-2, -2, 2, 2), 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(goldGradient(pic.top() - 3, pic.bottom() + 3)), 1.4));
    p.drawRoundedRect(pic.adjusted(-2.5, -2.5, 2.5, 2.5), 3.5, 3.5);
    // Engraved divider before the buttons.
    for (qreal x : {404.0}) {
        p.fillRect(QRectF(x, 10, 1, 37), QColor(0x8A, 0x5A, 0x24, 140));
        p.fillRect(QRectF(x + 1, 10, 1, 37), QColor(255, 255, 255, 120));
    }
    return img;
}

// Paints a 395 × 254 leather plate with a black window for the slide. The rim and the filigree sit
// on the side strips, x 0..16 and 386..395.
QImage slideFrame()
{
    const QSize size(395, 254);
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, 395, 254);
    // Side plates of dark leather.
    QImage tex = texture(size, QColor(0x3E, 0x12, 0x08), 0.1, 0.012, 395, 20);
    fillWithImage(p, rounded(r.adjusted(0, 0, 0, 0), 4), tex, {0, 0});
    // Window of the slide (370 × 250 at 16,0).
    const QRectF hole(16, 0, 370, 250);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x14, 0x04, 0x02));
    // The black fill is 2 px wider on each side and 2 px lower than the slide window, under the
    // rim that is drawn 4 px out.
    p.drawRect(hole.adjusted(-2, 0, 2, 2));
    // The rim rectangle spans x 12..390 and y -4..254. Its top edge lies above the image, so only
    // the sides and bottom of the rim appear.
    goldRim(p, hole.adjusted(-4, -4, 4, 4), 3, 2);
    // Filigree on the side plates.
    for (bool right : {false, true}) {
        // x 4.5 and 390.5 put the 1 px lines on pixel columns 4 and 390.
        const qreal x = right ? 391.0 - 0.5 : 4.0 + 0.5;
        p.setPen(QPen(QColor(0xD7, 0xB2, 0x7B, 130), 1));
        p.drawLine(QPointF(x, 24), QPointF(x, 230));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD7, 0xB2, 0x7B, 190));
        // Five diamonds sit at y 40, 83, 126, 169 and 212, all on the line that runs from 24 to
        // 230.
        for (int i = 0; i < 5; ++i)
            p.drawPath(diamond(QPointF(x, 40 + i * 43), 2.5, 4));
    }
    return img;
}

// Paints the 372 × 248 parchment headline panel: a rim, a rule, a column divider and a curl in
// each corner.
QImage newsPanel()
{
    const QSize size(372, 248);
    QImage tex = texture(size, pal::parchment, 0.07, 0.012, 372, 30);
    vignette(tex, 0.12, 0.3);
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, 372, 248);
    fillWithImage(p, rounded(r, 4), tex, {0, 0});
    goldRim(p, r, 5, 2);
    // Under the big headline (26,14, 317 × 27) an ornamental rule.
    ornamentRule(p, 30, 342, 48, QColor(0xB0, 0x28, 0x18));
    // Column divider of the two-column list (22,59, 323 × 157).
    QLinearGradient div(0, 62, 0, 212);
    div.setColorAt(0, QColor(0x8A, 0x5A, 0x24, 0));
    div.setColorAt(0.5, QColor(0x8A, 0x5A, 0x24, 90));
    div.setColorAt(1, QColor(0x8A, 0x5A, 0x24, 0));
    // x 183 is about the middle of the list (22..345, centre 183.5). The divider fades out towards
    // y 62 and y 212.
    p.fillRect(QRectF(183, 62, 1, 150), QBrush(div));
    // The corners are 7 px in from each edge (365 = 372 - 7, 241 = 248 - 7), and the flags mirror
    // each curl into its own corner.
    cornerOrnament(p, QPointF(7, 7), 18, false, false, QColor(0x8A, 0x5A, 0x24, 170));
    cornerOrnament(p, QPointF(365, 7), 18, true, false, QColor(0x8A, 0x5A, 0x24, 170));
    cornerOrnament(p, QPointF(7, 241), 18, false, true, QColor(0x8A, 0x5A, 0x24, 170));
    cornerOrnament(p, QPointF(365, 241), 18, true, true, QColor(0x8A, 0x5A, 0x24, 170));
    return img;
}

// Paints straight onto the 370 × 250 texture. A radial gradient centred at (185, 110) warms the
// middle and darkens towards alpha 130 at a radius of 220 px.
QImage slidePlaceholder()
{
    QImage img = texture(QSize(370, 250), QColor(0x3A, 0x12, 0x08), 0.12, 0.012, 370, 30);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QRadialGradient v(QPointF(185, 110), 220);
    v.setColorAt(0, QColor(0xC0, 0x60, 0x30, 70));
    v.setColorAt(1, QColor(0, 0, 0, 130));
    p.fillRect(img.rect(), v);
    QRectF mark(0, 0, 96, 96);
    // The 96 px stag is centred at (185, 104) and ends at y 152, above the text box at y 160..200.
    // Its shadow is drawn 2 px lower first.
    mark.moveCenter(QPointF(185, 104));
    const QPainterPath deer = glyph::deerHead(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(deer.translated(0, 2));
    p.setBrush(QColor(0xD7, 0xB2, 0x7B, 120));
    p.drawPath(deer);
    drawText(p, QRectF(0, 160, 370, 40), QStringLiteral("岚鹿卡匣"), uiFont(26, true), QColor(0xD7, 0xB2, 0x7B, 150),
             Qt::AlignCenter, QColor(0, 0, 0, 120));
    return img;
}

// Paints an 8 × 8 dot. The rectangle 0.5..7.5 keeps the 1 px outline on whole pixels. The grey
// used when off, 0x80,0x7D,0x7D, matches the catalogue text xFF807D7D.
QImage dot(bool on)
{
    QImage img = newImage(8, 8);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    p.setBrush(on ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x80, 0x7D, 0x7D));
    p.drawRoundedRect(QRectF(0.5, 0.5, 7, 7), 2.5, 2.5);
    return img;
}

} // namespace

// Adds a heading with a note, then seven pictures; the call order is the order of the catalogue
// rows.
void paintStartWindow(TSkinWriter& w)
{
    w.section(QStringLiteral("Start window (`Tfrm_Start`)"),
              QStringLiteral("Window 782 × 369, per-pixel transparent; the panels are placed at their controls' "
                             "positions."));
    w.save(QStringLiteral("skin/start/bg.png"), startBackground(), QStringLiteral("picture at 0,0, corner radius 2"),
           QStringLiteral("`rect_mainbackground` 782 × 369: title band (caption `text_caption` at 15,11, "
                          "`btn_close` at 746,8), gold border"));
    w.save(QStringLiteral("skin/start/userbar.png"), userBar(), QStringLiteral("picture"),
           QStringLiteral("`Rectangle2` 766 × 57 at 8,42: frame of `img_UserSmallHead` (6,5), room for "
                          "`lbl_UserName` (text xFF340000), `btn_RunGame`, `btn_OpenMain`, `btn_NewCardGroup`"));
    w.save(QStringLiteral("skin/start/slide_frame.png"), slideFrame(), QStringLiteral("picture"),
           QStringLiteral("`Rectangle3` 395 × 254 at 4,114: frame around `img_Slide` (370 × 250 at 16,0)"));
    w.save(QStringLiteral("skin/start/news_panel.png"), newsPanel(), QStringLiteral("picture"),
           QStringLiteral("`Rectangle1` 372 × 248 at 405,118: headline panel; rule under "
                          "`lbl_news_big_caption`, divider between the two columns of `lst_news`"));
    w.save(QStringLiteral("skin/start/slide_placeholder.png"), slidePlaceholder(), QStringLiteral("picture"),
           QStringLiteral("`img_Slide` 370 × 250 while no slide picture is there"));
    w.save(QStringLiteral("skin/start/dot_on.png"), dot(true), QStringLiteral("picture"),
           QStringLiteral("slide switch `btn_switch1`…`btn_switch5` 8 × 8 when pressed (look \"speedbutton_slide\": "
                          "white)"));
    w.save(QStringLiteral("skin/start/dot_off.png"), dot(false), QStringLiteral("picture"),
           QStringLiteral("slide switch when not pressed (xFF807D7D)"));
}

} // namespace skin
