// Backgrounds of the login window, the settings window, the three prompts and the About window,
// and the login window's show-password button.

#include "Artwork.h"
#include "Glyphs.h"
#include "Paint.h"

namespace skin {

namespace {

// Placement note saved with each three-cell button strip in this file; the show-password button is
// the only such strip.
const QString kStrip = QStringLiteral("strip of 3 cells, left to right: normal, hover, down (`Glyph` 3)");

// A skinned dialog: dark title band of height `band`, parchment body, gold border.
QImage dialogBackground(QSize size, int band, quint32 seed)
{
    // Layers are painted in order: parchment clipped to the rounded outline, then, when `band` is
    // positive, a darker texture and tint over the top rows, then the gold rim over both. `seed`
    // and `seed + 1` give body and band different textures; callers here pass the window width as
    // the seed.
    const QRectF r(QPointF(0, 0), QSizeF(size));
    QImage body = texture(size, pal::parchment, 0.07, 0.012, seed, 28);
    vignette(body, 0.16, 0.3);
    QImage dark = texture(size, QColor(0x56, 0x1D, 0x0F), 0.1, 0.012, seed + 1, 20);
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The rounded outline clips the body and the band fill, so the corners outside it are not
    // filled from the textures.
    const QPainterPath shape = rounded(r, 4);
    fillWithImage(p, shape, body, {0, 0});
    // Every caller in this file passes a band between 28 and 50; with 0 only parchment and rim are
    // drawn.
    if (band > 0) {
        QPainterPath top;
        top.addRect(QRectF(0, 0, size.width(), band));
        // Intersecting with the outline keeps the band's top corners rounded like the body.
        fillWithImage(p, top.intersected(shape), dark, {0, 0});
        // The tint brightens the band's top and darkens its lower edge.
        QLinearGradient g(0, 0, 0, band);
        g.setColorAt(0, QColor(0xFF, 0xC8, 0x90, 40));
        g.setColorAt(1, QColor(0, 0, 0, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(top.intersected(shape));
        // Under the band come three strips in order: a 1 px dark line at row `band`, a 2 px gold
        // line, then a 6 px fading shadow. For band 38 they cover rows 38, 39–40 and 41–46.
        p.fillRect(QRectF(0, band, size.width(), 1), QColor(0x1E, 0x06, 0x02));
        p.fillRect(QRectF(0, band + 1, size.width(), 2), QBrush(goldGradient(band + 1, band + 3)));
        // Soft shadow of the band on the parchment.
        QLinearGradient sh(0, band + 3, 0, band + 9);
        sh.setColorAt(0, QColor(0x5C, 0x30, 0x08, 60));
        sh.setColorAt(1, QColor(0x5C, 0x30, 0x08, 0));
        p.fillRect(QRectF(0, band + 3, size.width(), 6), sh);
    }
    // The rim is painted last so it covers the band strips at the edges.
    goldRim(p, r, 5, 2);
    return img;
}

void bandTitle(QPainter& p, QRectF rect, const QString& text, qreal px, bool seal)
{
    // The seal is a deer head in a square 0.62 of the rect's height, centred vertically at the
    // rect's left edge. Height 36 gives a 22.32 px square. The head is filled twice, dark and one
    // pixel lower as a shadow, then gold, and the text then starts 6 px right of it.
    if (seal) {
        QRectF s(0, 0, rect.height() * 0.62, rect.height() * 0.62);
        s.moveCenter(QPointF(rect.left() + s.width() / 2, rect.center().y()));
        const QPainterPath deer = glyph::deerHead(s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 130));
        p.drawPath(deer.translated(0, 1));
        p.setBrush(QBrush(goldGradient(s.top(), s.bottom())));
        p.drawPath(deer);
        rect.setLeft(s.right() + 6);
    }
    drawText(p, rect, text, uiFont(px, true), pal::goldLight, Qt::AlignLeft | Qt::AlignVCenter,
             QColor(0x10, 0x02, 0x00, 220));
}

// A recessed light field behind an edit box.
void field(QPainter& p, const QRectF& r)
{
    // The gradient darkens only the top fifth, which reads as an inset edge. The 0.5 px inset
    // below places the 1 px border on pixel centres so it stays sharp.
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(0xF0, 0xE2, 0xCA));
    g.setColorAt(0.2, QColor(0xFF, 0xFA, 0xF0));
    g.setColorAt(1, QColor(0xFF, 0xFC, 0xF6));
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x2E), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    // The translucent white line half a pixel below the field gives the highlight under the
    // recess; it stops 3 px from each end to clear the rounded corners.
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(r.left() + 3, r.bottom() + 0.5), QPointF(r.right() - 3, r.bottom() + 0.5));
}

QPainterPath padlock(const QRectF& box)
{
    // Scale comes from the box width alone, and the path is anchored at the box's top left, not
    // centred as glyphs are, so the box must be square; the caller passes 30 × 30.
    const qreal s = box.width() / 100.0;
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(s, s);
    QPainterPath shackle;
    shackle.moveTo(30, 48);
    shackle.lineTo(30, 32);
    shackle.cubicTo(30, 6, 70, 6, 70, 32);
    shackle.lineTo(70, 48);
    QPainterPath body;
    body.addRoundedRect(QRectF(18, 44, 64, 50), 8, 8);
    QPainterPath hole;
    hole.addEllipse(QPointF(50, 64), 7, 7);
    hole.addRect(QRectF(47, 66, 6, 16));
    // The shackle is stroked 11 wide and joined to the body, and the keyhole, a circle plus a
    // slot, is cut out so one fill shows it.
    return t.map(glyph::stroked(shackle, 11).united(body).subtracted(hole));
}

QImage loginBackground()
{
    // Window coordinates below match the control positions written in the description in
    // `paintDialogs`.
    QImage img = dialogBackground(QSize(381, 295), 38, 381);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    bandTitle(p, QRectF(14, 1, 250, 36), QStringLiteral("岚鹿论坛会员登录"), 15, true);
    // Faint stag in the lower right of the body.
    QRectF mark(0, 0, 96, 96);
    mark.moveCenter(QPointF(334, 222));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x5A, 0x24, 22));
    p.drawPath(glyph::deerHead(mark));
    // Fields of the user name and the password (206 × 31 at 35,103 and 35,144).
    field(p, QRectF(33, 101, 210, 35));
    field(p, QRectF(33, 142, 210, 35));
    // The check boxes' labels belong to the picture (the boxes have no caption).
    const QFont f = uiFont(13);
    // Labels start 23 px right of their check boxes: the box at 65 gets its label at 88, the box
    // at 218 at 241.
    drawText(p, QRectF(88, 196, 70, 25), QStringLiteral("记住密码"), f, pal::redBrown,
             Qt::AlignLeft | Qt::AlignVCenter);
    drawText(p, QRectF(241, 196, 70, 25), QStringLiteral("自动登录"), f, pal::redBrown,
             Qt::AlignLeft | Qt::AlignVCenter);
    // Footer `lyt1` (61 high) with the login button.
    p.fillRect(QRectF(12, 233, 357, 1), QColor(0x8A, 0x5A, 0x24, 120));
    p.fillRect(QRectF(12, 234, 357, 1), QColor(255, 255, 255, 140));
    QLinearGradient foot(0, 235, 0, 293);
    foot.setColorAt(0, QColor(0xC8, 0x96, 0x58, 0));
    foot.setColorAt(1, QColor(0xC8, 0x96, 0x58, 60));
    p.fillRect(QRectF(3, 235, 375, 57), foot);
    return img;
}

QImage settingsBackground()
{
    const QSize size(680, 475);
    QImage img = dialogBackground(size, 39, 680);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Title with a gear.
    QRectF gearBox(16, 10, 19, 19);
    // The gear is painted like the seal in `bandTitle`, shadow first and gold second. The title
    // starts at x 42, right of the gear box, which ends at 35.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 130));
    p.drawPath(glyph::gear(gearBox).translated(0, 1));
    p.setBrush(QBrush(goldGradient(gearBox.top(), gearBox.bottom())));
    p.drawPath(glyph::gear(gearBox));
    bandTitle(p, QRectF(42, 1, 200, 37), QStringLiteral("设置"), 16, false);
    // The close mark (clickable area `Label1`, 33 × 25 at 640,5).
    {
        // The close cell is painted into the background at the same 33 × 25 rectangle at 640,5
        // that the description gives for `Label1`.
        QImage mark = closeButtonCell(QSize(33, 25), 0, true);
        p.drawImage(640, 5, mark);
    }
    // Left column behind the option list (`lyt_left`, 117 wide with a left padding of 10; items from y 71).
    const QRectF col(8, 46, 108, 420);
    // The left panel spans x 8 to 116, with its caption at the top and the option list starting
    // below it.
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x24, 140), 1));
    p.setBrush(QColor(0xE2, 0xC4, 0x96, 150));
    p.drawRoundedRect(col.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    drawText(p, QRectF(col.left(), 48, col.width(), 20), QStringLiteral("选项"), uiFont(12, true),
             QColor(0x6A, 0x3A, 0x18), Qt::AlignCenter);
    // Client area behind the scroll box `vsbox` (x 117 to 670, y 44 to 465).
    const QRectF client(119, 42, 553, 425);
    // The client fill is translucent, so the parchment texture still shows through behind the
    // scroll box.
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x24, 160), 1));
    p.setBrush(QColor(0xFF, 0xF9, 0xEE, 210));
    p.drawRoundedRect(client.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    return img;
}

QImage exitBackground()
{
    QImage img = dialogBackground(QSize(269, 181), 28, 269);
    QPainter p(&img);
    // No title is painted for this prompt. Its band is left for the window's own `Text1` and close
    // button, and the only addition is an engraved divider at y 128.
    p.fillRect(QRectF(14, 128, 241, 1), QColor(0x8A, 0x5A, 0x24, 110));
    p.fillRect(QRectF(14, 129, 241, 1), QColor(255, 255, 255, 140));
    return img;
}

QImage hotkeyBackground()
{
    QImage img = dialogBackground(QSize(286, 91), 36, 286);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Warning mark and title in the band.
    const QRectF warn(12, 9, 18, 18);
    // The warning triangle fills an 18 px square. The exclamation mark is inset 4 px from the left
    // and 5 px from the top, so it sits in the lower, wider part of the triangle.
    QPainterPath tri;
    tri.moveTo(warn.center().x(), warn.top());
    tri.lineTo(warn.right(), warn.bottom());
    tri.lineTo(warn.left(), warn.bottom());
    tri.closeSubpath();
    p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QBrush(goldGradient(warn.top(), warn.bottom(), 10)));
    p.drawPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::redBrown);
    p.drawPath(glyph::exclamation(QRectF(warn.left() + 4, warn.top() + 5, 10, 11)));
    bandTitle(p, QRectF(36, 1, 200, 34), QStringLiteral("热键提示"), 14, false);
    return img;
}

QImage loginTipsBackground()
{
    QImage img = dialogBackground(QSize(344, 172), 34, 344);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    bandTitle(p, QRectF(12, 1, 200, 32), QStringLiteral("登录提示"), 14, true);
    // A padlock over the message line.
    QRectF lock(0, 0, 30, 30);
    // The padlock is centred at x 172, half of the window's 344 width.
    lock.moveCenter(QPointF(172, 55));
    const QPainterPath l = padlock(lock);
    dropShadow(p, l, QPointF(0, 1.5), 2, QColor(0, 0, 0, 120));
    p.setPen(QPen(QColor(0x3A, 0x12, 0x06), 1));
    p.setBrush(QBrush(goldGradient(lock.top(), lock.bottom())));
    p.drawPath(l);
    // Engraved divider at y 108, above the buttons at y 118.
    p.fillRect(QRectF(16, 108, 312, 1), QColor(0x8A, 0x5A, 0x24, 110));
    p.fillRect(QRectF(16, 109, 312, 1), QColor(255, 255, 255, 140));
    return img;
}

QImage matchTipsBackground()
{
    QImage img = dialogBackground(QSize(364, 236), 34, 364);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    bandTitle(p, QRectF(12, 1, 200, 32), QStringLiteral("对局记牌"), 14, true);
    // Divider at y 180, above the buttons at y 190.
    p.fillRect(QRectF(16, 180, 332, 1), QColor(0x8A, 0x5A, 0x24, 110));
    p.fillRect(QRectF(16, 181, 332, 1), QColor(255, 255, 255, 140));
    return img;
}

QImage aboutBackground()
{
    QImage img = dialogBackground(QSize(359, 197), 50, 359);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    drawText(p, QRectF(0, 2, 359, 46), QStringLiteral("岚鹿卡匣"), uiFont(22, true), pal::goldLight, Qt::AlignCenter,
             QColor(0x10, 0x02, 0x00, 230), QPointF(0, 1.5));
    // The two ornaments sit at x 100 and 259, equally far from the window's centre at 179.5, one
    // on each side of the name.
    cornerOrnament(p, QPointF(100, 25), 14, true, false, QColor(0xD7, 0xB2, 0x7B, 200));
    cornerOrnament(p, QPointF(259, 25), 14, false, false, QColor(0xD7, 0xB2, 0x7B, 200));
    // The program's mark at the left of the labels (which start at x 96).
    const QImage icon = programIcon(64);
    // The shadow is a rounded square the size of the icon, painted before the icon.
    dropShadow(p, rounded(QRectF(20, 72, 64, 64), 12), QPointF(0, 2), 3, QColor(0, 0, 0, 110));
    p.drawImage(20, 72, icon);
    // The divider at x 90–91 falls between the icon, which ends at 84, and the labels, which start
    // at 96.
    p.fillRect(QRectF(90, 66, 1, 82), QColor(0x8A, 0x5A, 0x24, 100));
    p.fillRect(QRectF(91, 66, 1, 82), QColor(255, 255, 255, 130));
    return img;
}

QImage showPasswordButton()
{
    // For each state, Normal draws only the eye; Hover and Down add a rounded backdrop, lighter
    // for Hover and darker for Down. Down also moves the eye 1 px lower, and both non-normal
    // states switch the eye to the red-brown colour.
    return paintStrip(QSize(28, 27), [](QPainter& p, QRectF r, State s) {
        if (s != State::Normal) {
            p.setPen(Qt::NoPen);
            p.setBrush(s == State::Hover ? QColor(0xE8, 0xBE, 0x7A, 110) : QColor(0xB0, 0x80, 0x40, 140));
            p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 3, 3);
        }
        QRectF box(0, 0, 18, 18);
        box.moveCenter(r.center() + QPointF(0, s == State::Down ? 1 : 0));
        p.setPen(Qt::NoPen);
        p.setBrush(s == State::Normal ? QColor(0x8A, 0x5A, 0x2E) : pal::redBrown);
        p.drawPath(glyph::eye(box));
    });
}

} // namespace

void paintDialogs(TSkinWriter& w)
{
    // Each window gets a section heading followed by one save per picture: output path, image, a
    // placement note and a description of the controls the picture lines up with.
    w.section(QStringLiteral("Login window (`Tfrm_Login`)"));
    w.save(QStringLiteral("skin/login/bg.png"), loginBackground(), QStringLiteral("picture at 0,0"),
           QStringLiteral("window 381 × 295: title band (close at 347,5), fields behind `cbb_UserName` (35,103) "
                          "and `edt_Password` (35,144), the labels 记住密码 / 自动登录 of `chk_SavePwd` (65,196) and "
                          "`chk_AutoLogin` (218,196), footer `lyt1`"));
    w.save(QStringLiteral("skin/login/btn_showpwd.png"), showPasswordButton(), kStrip,
           QStringLiteral("`btn_ShowPwd` 28 × 27 in `edt_Password` (look \"passwordeditbutton\"; shows the password "
                          "while pressed)"));

    w.section(QStringLiteral("Settings window (`Tfrm_Setting`)"));
    w.save(QStringLiteral("skin/setting/bg.png"), settingsBackground(), QStringLiteral("picture at 0,0, alpha corners"),
           QStringLiteral("window 680 × 475: title band `lyt_top` (39), close mark under `Label1` (33 × 25 at "
                          "640,5), panel of `lyt_left` (option list from y 71), panel of `lyt_client`"));

    w.section(QStringLiteral("Prompts and About"));
    w.save(QStringLiteral("skin/tips/exit_bg.png"), exitBackground(), QStringLiteral("picture at 0,0"),
           QStringLiteral("exit prompt `Tfrm_ExitTips` 269 × 181: band for `Text1` (white, 8,2) and `btn_Close` "
                          "(240,2)"));
    w.save(QStringLiteral("skin/tips/hotkey_bg.png"), hotkeyBackground(), QStringLiteral("picture at 0,0"),
           QStringLiteral("hotkey prompt `Tfrm_HotkeyTips` `Rectangle1` 286 × 91: band with title (close at "
                          "245,11), body for `Text1` (19,40)"));
    w.save(QStringLiteral("skin/tips/login_bg.png"), loginTipsBackground(), QStringLiteral("picture at 0,0"),
           QStringLiteral("login prompt `Tfrm_LoginTips` 344 × 172: band (close at 311,5), padlock over `Label1` "
                          "(13,75), buttons at y 118"));
    w.save(QStringLiteral("skin/tips/match_bg.png"), matchTipsBackground(), QStringLiteral("picture at 0,0"),
           QStringLiteral("match tracking prompt `Tfrm_MatchTips` 364 × 236: band (close at 331,5), text from "
                          "20,46, buttons at y 190"));
    w.save(QStringLiteral("skin/tips/about_bg.png"), aboutBackground(), QStringLiteral("picture at 0,0"),
           QStringLiteral("About window `Tfrm_About` client 359 × 197: name band, program mark at 20,72, labels "
                          "from x 96"));
}

} // namespace skin
