// Pictures that several windows share: the button faces by size, the close button, paging
// arrows, separators, indicators, check marks and the default member picture.

#include "Artwork.h"
#include "Glyphs.h"
#include "Paint.h"

#include <QtMath>

#include <cmath>

namespace skin {

namespace {

// Shared description for every three-cell picture this file saves.
const QString kStrip = QStringLiteral("strip of 3 cells, left to right: normal, hover, down (`Glyph` 3)");

// Gold face; the same argument 4 is passed to every face of this file.
QImage lightButton(QSize size)
{
    return paintStrip(size, [](QPainter& p, QRectF r, State s) { lightButtonFace(p, r, s, 4); });
}

QImage primaryButton(QSize size)
{
    return paintStrip(size, [](QPainter& p, QRectF r, State s) { primaryButtonFace(p, r, s, 4); });
}

// Paging arrow on a parchment page: a small dark-red chevron in a soft plate.
QImage arrowButton(bool right)
{
    // The normal state draws no plate. Hover and down get a translucent rounded plate inset by
    // half a pixel.
    return paintStrip(QSize(16, 25), [right](QPainter& p, QRectF r, State s) {
        if (s != State::Normal) {
            p.setPen(Qt::NoPen);
            p.setBrush(s == State::Hover ? QColor(0xE8, 0xBE, 0x7A, 140) : QColor(0xB0, 0x80, 0x40, 140));
            p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), 3));
        }
        // The chevron box is inset 1 px horizontally and 4 px vertically, which gives 14 × 17 in a
        // 16 × 25 cell. Down shifts it 0.5 px right and 1 px down.
        const QRectF box = r.adjusted(1, 4, -1, -4).translated(s == State::Down ? 0.5 : 0, s == State::Down ? 1 : 0);
        const QPainterPath ch = glyph::chevron(box, right, 17);
        p.setPen(Qt::NoPen);
        // A light copy 1 px lower acts as an embossed highlight. Its alpha is 0 when pressed, so
        // the down state looks flat.
        p.setBrush(QColor(255, 244, 220, s == State::Down ? 0 : 160));
        p.drawPath(ch.translated(0, 1));
        p.setBrush(s == State::Hover ? pal::crimson : s == State::Down ? pal::maroon : pal::redBrown);
        p.drawPath(ch);
    });
}

// A spinner of `n` rounded spokes; frame `k` has its brightest spoke at position k.
QImage spinnerFrame(int size, int k, int n, qreal inner, qreal outer, qreal width, const QColor& color,
                    const QColor& edge)
{
    // Draws n spokes clockwise from the top. Spoke i has age (k − i) mod n, and brightness falls
    // with age. With n 12 and k 0: spoke 0 has age 0 and alpha 1; spoke 11 has age 1 and alpha 1 −
    // 1.1 / 12 ≈ 0.91; spoke 1 has age 11 and alpha ≈ −0.01, which is raised to the 0.15 floor.
    // The trail therefore lies behind the brightest spoke, and raising k turns the spinner
    // clockwise.
    QImage img = newImage(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    for (int i = 0; i < n; ++i) {
        const int age = (k - i + n) % n; // 0: the newest spoke
        const qreal a = qDegreesToRadians(-90.0 + 360.0 / n * i);
        const QPointF d(std::cos(a), std::sin(a));
        const qreal alpha = std::max(0.15, 1.0 - age / qreal(n) * 1.1);
        QPainterPath spoke;
        spoke.moveTo(c + d * inner);
        spoke.lineTo(c + d * outer);
        // An invalid QColor skips the edge. Otherwise the edge is stroked first, 2 px wider, with
        // the same fade, so 1 px of it frames each side of the spoke.
        if (edge.isValid()) {
            QColor e = edge;
            e.setAlphaF(float(e.alphaF() * alpha));
            p.setPen(QPen(e, width + 2, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(spoke);
        }
        QColor col = color;
        col.setAlphaF(float(alpha));
        p.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(spoke);
    }
    return img;
}

// A 16 × 16 check box or radio. r starts at 1.5 so its 1 px outline lands on pixel centres.
// Disabled pictures use greyer colours and a fainter inner shadow.
QImage checkMark(bool radio, bool on, bool enabled)
{
    QImage img = newImage(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1.5, 1.5, 13, 13);
    QLinearGradient g(0, 1, 0, 15);
    g.setColorAt(0, enabled ? QColor(0xFF, 0xFB, 0xF0) : QColor(0xEC, 0xE6, 0xDC));
    g.setColorAt(1, enabled ? QColor(0xF0, 0xD8, 0xB0) : QColor(0xDA, 0xD2, 0xC6));
    p.setBrush(g);
    p.setPen(QPen(enabled ? QColor(0x8A, 0x5A, 0x2E) : QColor(0xA8, 0xA0, 0x96), 1));
    if (radio)
        p.drawEllipse(r);
    else
        p.drawRoundedRect(r, 2.5, 2.5);
    // Inner shadow along the top.
    p.setPen(QPen(QColor(0x6A, 0x3A, 0x10, enabled ? 50 : 25), 1));
    if (radio)
        p.drawArc(r.adjusted(1, 1, -1, -1), 30 * 16, 120 * 16);
    else
        p.drawLine(QPointF(3.5, 3), QPointF(12.5, 3));
    if (on) {
        const QColor mark = enabled ? pal::redBrown : QColor(0x9A, 0x90, 0x86);
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        if (radio) {
            QRadialGradient dot(QPointF(7.4, 7.2), 4);
            dot.setColorAt(0, enabled ? QColor(0xC0, 0x4A, 0x2A) : mark.lighter(120));
            dot.setColorAt(1, mark);
            p.setBrush(dot);
            p.drawEllipse(QPointF(8, 8), 3.6, 3.6);
        } else {
            // The tick box is slightly larger than the 13 px frame and offset, so the tick can
            // reach past the frame.
            p.drawPath(glyph::check(QRectF(2.5, 2, 12, 12), 17));
        }
    }
    return img;
}

} // namespace

// state is cast to State with 0 normal, 1 hover, 2 down. r is inset 1.5 px so the outer 1 px
// outline sits on pixel centres and the inner line sits 1 px further in.
QImage closeButtonCell(QSize size, int state, bool decorated)
{
    const State s = State(state);
    QImage img = newImage(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    if (s == State::Hover) {
        g.setColorAt(0, QColor(0xD8, 0x4A, 0x2C));
        g.setColorAt(1, QColor(0x8E, 0x1E, 0x10));
    } else if (s == State::Down) {
        g.setColorAt(0, QColor(0x6A, 0x12, 0x08));
        g.setColorAt(1, QColor(0x9A, 0x26, 0x14));
    } else {
        g.setColorAt(0, QColor(0x6E, 0x28, 0x16));
        g.setColorAt(1, QColor(0x3E, 0x12, 0x08));
    }
    if (decorated || s != State::Normal) {
        p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, 4, 4);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(s == State::Hover ? QColor(0xFF, 0xD8, 0x90) : QColor(0xC8, 0x98, 0x52, 200), 1));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    } else {
        // The single picture of a `Glyph` 1 button: the button paints its own hover frame.
        p.setPen(QPen(QColor(0x1E, 0x06, 0x02), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, 4, 4);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xC8, 0x98, 0x52, 200), 1));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    }
    // The cross takes 46 % of the smaller side: for 27 × 24 that is about 11 px. It is centred and
    // moves 1 px down when pressed.
    const qreal side = std::min(size.width(), size.height()) * 0.46;
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(QPointF(0, 0), QSizeF(size)).center() + QPointF(0, s == State::Down ? 1 : 0));
    const QPainterPath x = glyph::cross(box, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    // A dark copy 1 px lower serves as the cross's shadow.
    p.drawPath(x.translated(0, 1));
    p.setBrush(s == State::Hover ? QColor(0xFF, 0xF6, 0xE4) : pal::goldLight);
    p.drawPath(x);
    return img;
}

// Builds the default member picture: a leather-coloured texture, a radial light, and a gold
// head-and-shoulders shape.
QImage defaultAvatar(QSize size)
{
    QImage img = texture(size, QColor(0x5A, 0x22, 0x12), 0.10, 0.012, 4242, 18);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = size.width(), h = size.height();
        QRadialGradient light(QPointF(w / 2, h * 0.42), std::max(w, h) * 0.62);
        light.setColorAt(0, QColor(0xE0, 0x90, 0x50, 90));
        light.setColorAt(1, QColor(0x10, 0x02, 0x00, 110));
        p.fillRect(img.rect(), light);
        // A bust: head and shoulders in warm gold, as a seal on leather.
        const qreal u = std::min(w, h * 1.2) / 100.0;
        const QPointF c(w / 2, h);
        QPainterPath bust;
        bust.addEllipse(QPointF(c.x(), h * 0.40), 17 * u, 19 * u);
        QPainterPath shoulders;
        // The shoulders start and end 2 px below the bottom edge, so their closing line falls
        // outside the image and is never seen.
        shoulders.moveTo(c.x() - 40 * u, h + 2);
        shoulders.cubicTo(c.x() - 40 * u, h * 0.70, c.x() - 22 * u, h * 0.64, c.x(), h * 0.64);
        shoulders.cubicTo(c.x() + 22 * u, h * 0.64, c.x() + 40 * u, h * 0.70, c.x() + 40 * u, h + 2);
        shoulders.closeSubpath();
        // The union makes one path, so the shadow and the outline are each drawn once over both
        // parts.
        bust = bust.united(shoulders);
        dropShadow(p, bust, QPointF(0, 2), 4, QColor(0, 0, 0, 150));
        QLinearGradient fill(0, h * 0.2, 0, h);
        fill.setColorAt(0, QColor(0xF6, 0xDC, 0xB5));
        fill.setColorAt(1, QColor(0xB8, 0x8A, 0x4E));
        p.setPen(QPen(QColor(0x2A, 0x0A, 0x04, 200), std::max<qreal>(1, u)));
        p.setBrush(fill);
        p.drawPath(bust);
        // Thin engraved border.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xD7, 0xB2, 0x7B, 110), 1));
        p.drawRect(QRectF(2.5, 2.5, w - 5, h - 5));
    }
    return img;
}

// Writes the shared pictures: button faces, close buttons, paging arrows, separators, spinners,
// error mark, check boxes, radios, badge, row highlights and default avatars.
void paintCommon(TSkinWriter& w)
{
    w.section(QStringLiteral("Shared pictures"),
              QStringLiteral("Button faces carry no caption: the buttons draw their own text (`ShowText`)."));
    w.save(QStringLiteral("skin/common/btn_primary_112.png"), primaryButton(QSize(112, 37)), kStrip,
           QStringLiteral("dark red button 112 × 37 with light text: deck rows \"btnViewCardGroup\" (查看卡组, "
                          "text xFFF6DCB5); start window `btn_RunGame` (启动游戏)"));
    w.save(QStringLiteral("skin/common/btn_light_103.png"), lightButton(QSize(103, 33)), kStrip,
           QStringLiteral("gold button 103 × 33 with dark text: `btn_ShareCardGroup`, `btn_ShareCardGroupMyCollect`, "
                          "`btn_viewcomment`; start window `btn_OpenMain`, `btn_NewCardGroup`; login window "
                          "`btn_Login`; exit prompt `btn_Cancel`; login prompt `btn_Ok`, `btn_Cancel` (`AutoSize`: "
                          "309 / 3 = 103)"));
    w.save(QStringLiteral("skin/common/btn_light_101.png"), lightButton(QSize(101, 33)), kStrip,
           QStringLiteral("gold button 101 × 33: deck detail `BitmapStateButton6` (我也要分享)"));
    w.save(QStringLiteral("skin/common/btn_light_98.png"), lightButton(QSize(98, 33)), kStrip,
           QStringLiteral("gold button 98 × 33: exit prompt `btn_OK` (确定)"));

    // One cell size serves the strip, the three separate pictures and the single picture of the
    // close button.
    const QSize closeSize(27, 24);
    w.save(QStringLiteral("skin/common/btn_close27.png"),
           strip({closeButtonCell(closeSize, 0, true), closeButtonCell(closeSize, 1, true),
                  closeButtonCell(closeSize, 2, true)}),
           kStrip, QStringLiteral("close mark 27 × 24 in strip mode: hotkey prompt `BitmapStateButton1`"));
    const char* names[] = {"normal", "hover", "down"};
    for (int s = 0; s < 3; ++s)
        w.save(QStringLiteral("skin/common/btn_close27_%1.png").arg(QLatin1String(names[s])),
               closeButtonCell(closeSize, s, true),
               QStringLiteral("picture (three-picture mode: `%1`)")
                   .arg(QLatin1String(s == 0   ? "NormalBitmap"
                                      : s == 1 ? "ActiveBitmap"
                                               : "DownBitmap")),
               QStringLiteral("close mark 27 × 24: start window `btn_close`, exit prompt `btn_Close`, login "
                              "window `btn_Close`"));
    w.save(QStringLiteral("skin/common/btn_close27_single.png"), closeButtonCell(closeSize, 0, false),
           QStringLiteral("single picture (`Glyph` 1: the button adds its hover frame)"),
           QStringLiteral("close mark 27 × 24: login prompt `BitmapStateButton1`"));

    w.save(QStringLiteral("skin/common/btn_prev.png"), arrowButton(false), kStrip,
           QStringLiteral("paging arrow 16 × 25: `btn_ViewCardGroupPrev`, `btn_MyCollectPrev` (上一页)"));
    w.save(QStringLiteral("skin/common/btn_next.png"), arrowButton(true), kStrip,
           QStringLiteral("paging arrow 16 × 25: `btn_ViewCardGroupNext`, `btn_MyCollectNext` (下一页)"));

    {
        // Each separator is a dark pixel row over a light one, which reads as an engraved line
        // when tiled horizontally.
        QImage sep = newImage(8, 2);
        QPainter p(&sep);
        p.fillRect(0, 0, 8, 1, QColor(0xBE, 0x96, 0x62));
        p.fillRect(0, 1, 8, 1, QColor(0xFF, 0xF6, 0xE4));
        w.save(QStringLiteral("skin/common/separator.png"), sep, QStringLiteral("tile, repeat horizontally"),
               QStringLiteral("2-pixel engraved line on parchment: under `lyt_pf1` / `lyt_pf2`, row part "
                              "\"bottomline\", top of `lyt6`, `lyt15`, `lyt_tabitem4_bottom`"));
        QImage sepDark = newImage(8, 2);
        QPainter q(&sepDark);
        q.fillRect(0, 0, 8, 1, QColor(0x1E, 0x08, 0x04));
        q.fillRect(0, 1, 8, 1, QColor(0xB0, 0x84, 0x48));
        w.save(QStringLiteral("skin/common/separator_dark.png"), sepDark, QStringLiteral("tile, repeat horizontally"),
               QStringLiteral("2-pixel line on the dark deck detail page (top of `lyt15`)"));
    }

    {
        QList<QImage> frames;
        // Twelve frames advance the bright spoke by 360 / 12 = 30°. This matches the 30° rotation
        // steps in the notes for the single picture.
        for (int k = 0; k < 12; ++k)
            frames.append(spinnerFrame(20, k, 12, 4.5, 8.5, 2.2, QColor(0x80, 0x00, 0x00), QColor()));
        w.save(QStringLiteral("skin/common/loading.png"), frames.first(),
               QStringLiteral("picture; turn it about its centre in steps of 30° for the animation"),
               QStringLiteral("busy spinner `AniIndicator1` at the left of `pnl_Loadtips` (maroon, on parchment)"));
        w.save(QStringLiteral("skin/common/loading_frames.png"), strip(frames),
               QStringLiteral("strip of 12 frames of 20 × 20, left to right, about 80 ms each"),
               QStringLiteral("the same spinner as frames"));
        QList<QImage> big;
        for (int k = 0; k < 12; ++k)
            big.append(spinnerFrame(50, k, 12, 11, 21, 4.2, pal::goldLight, QColor(0x2A, 0x0A, 0x04, 200)));
        w.save(QStringLiteral("skin/common/busy50.png"), big.first(),
               QStringLiteral("picture; turn it about its centre in steps of 30°"),
               QStringLiteral("busy indicators of the start window: `AniIndicator2` on the slide, `AniIndicator1` "
                              "on `lst_news` (49 × 50: draw centred)"));
        w.save(QStringLiteral("skin/common/busy50_frames.png"), strip(big),
               QStringLiteral("strip of 12 frames of 50 × 50, about 80 ms each"),
               QStringLiteral("the same indicator as frames"));
    }
    {
        QImage err = newImage(18, 18);
        QPainter p(&err);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient g(QPointF(7, 6), 11);
        g.setColorAt(0, QColor(0xE0, 0x50, 0x34));
        g.setColorAt(1, QColor(0x98, 0x1C, 0x10));
        p.setPen(QPen(QColor(0x4A, 0x08, 0x02), 1));
        p.setBrush(g);
        p.drawEllipse(QRectF(1, 1, 16, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xF4, 0xE4));
        p.drawPath(glyph::exclamation(QRectF(3, 3, 12, 12)));
        w.save(QStringLiteral("skin/common/error.png"), err, QStringLiteral("picture"),
               QStringLiteral("error mark at the left of \"很遗憾，从网络加载出错啦！\" in `pnl_LoadErrorTips`"));
    }
    w.save(QStringLiteral("skin/common/checkbox_off.png"), checkMark(false, false, true), QStringLiteral("picture"),
           QStringLiteral("check box, unticked: login, settings and exit prompt check boxes"));
    w.save(QStringLiteral("skin/common/checkbox_on.png"), checkMark(false, true, true), QStringLiteral("picture"),
           QStringLiteral("check box, ticked"));
    w.save(QStringLiteral("skin/common/checkbox_off_disabled.png"), checkMark(false, false, false),
           QStringLiteral("picture"), QStringLiteral("check box, unticked, disabled (settings `chk_Autologin`)"));
    w.save(QStringLiteral("skin/common/checkbox_on_disabled.png"), checkMark(false, true, false),
           QStringLiteral("picture"), QStringLiteral("check box, ticked, disabled"));
    w.save(QStringLiteral("skin/common/radio_off.png"), checkMark(true, false, true), QStringLiteral("picture"),
           QStringLiteral("radio button, not chosen: settings and exit prompt"));
    w.save(QStringLiteral("skin/common/radio_on.png"), checkMark(true, true, true), QStringLiteral("picture"),
           QStringLiteral("radio button, chosen"));
    {
        QImage badge = newImage(16, 15);
        QPainter p(&badge);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(QRectF(1, 2, 15, 13), 6, 6);
        QLinearGradient g(0, 0, 0, 14);
        g.setColorAt(0, QColor(0xEE, 0x78, 0x78));
        g.setColorAt(1, QColor(0xDC, 0x5C, 0x5C));
        p.setBrush(g);
        p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 200), 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, 14.5, 13), 6, 6);
        w.save(QStringLiteral("skin/common/badge.png"), badge, QStringLiteral("picture"),
               QStringLiteral("count badge `lbl_MyCollectionCount` (look \"lbl_MyCollectionCountStyle1\": xFFDC5C5C "
                              "round rectangle with shadow), white 宋体 9 text centred on it"));
    }
    {
        // Row highlights: vertical gradients, stretched to any row size.
        QImage hover = newImage(4, 32), selected = newImage(4, 32);
        for (int y = 0; y < 32; ++y) {
            // t follows a half sine over the 32 rows. It is about 0.05 at the top and bottom rows
            // and near 1 in the middle. Hover alpha therefore runs from about 41 at the edges to
            // 79 in the middle, and selected alpha from about 82 to 129.
            const qreal t = std::sin((y + 0.5) / 32.0 * M_PI);
            for (int x = 0; x < 4; ++x) {
                hover.setPixelColor(x, y, QColor(0xE8, 0xB8, 0x6A, int(40 + 40 * t)));
                selected.setPixelColor(x, y, QColor(0xC8, 0x8A, 0x3A, int(80 + 50 * t)));
            }
        }
        w.save(QStringLiteral("skin/list/row_hover.png"), hover, QStringLiteral("picture, stretch over the row"),
               QStringLiteral("row under the mouse in parchment lists (look \"listbox_newscrollbarstyle\"; search "
                              "window lists)"));
        w.save(QStringLiteral("skin/list/row_selected.png"), selected, QStringLiteral("picture, stretch over the row"),
               QStringLiteral("selected row in parchment lists (search window)"));
    }

    // The large avatar uses the emblem size 118 × 97. The 48 × 48 one is painted separately at its
    // own size rather than scaled down.
    w.save(QStringLiteral("skin/avatar_default.png"), defaultAvatar(QSize(118, 97)), QStringLiteral("picture"),
           QStringLiteral("the session's default member picture \"userheaddefualtbig\": `img_UserPic` of the main "
                          "window, scaled to 48 × 48 for the start window's `img_UserSmallHead`"));
    w.save(QStringLiteral("skin/avatar_default_48.png"), defaultAvatar(QSize(48, 48)), QStringLiteral("picture"),
           QStringLiteral("the default picture drawn for 48 × 48 (start window `img_UserSmallHead`)"));
}

} // namespace skin
