/*
 * Paints still pictures of the tool's windows into transparent ARGB images, built from pictures
 * under the ":/skin/" resource root, rendered buttons and sample texts. Each public mock function
 * makes a fixed-size canvas, turns on antialiasing and smooth scaling, and draws layer by layer,
 * so later calls cover earlier ones. The main panel is split in two steps: chrome() draws the
 * shared frame and returns the free body rectangle, and one of four page painters then fills it.
 * Small helpers in the anonymous namespace tile textures, draw elided labels, build button specs
 * and draw check items. Nothing is kept between calls.
 */
#include "Mockups.h"

#include "ButtonShots.h"
#include "Sheet.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace gallery {

namespace {

// Besides setting the main panel's height, it places the nav bar in chrome() and sets the search
// window's height.
constexpr int kPanelH = 708; // the main panel on a 1366 × 728 work area

// Prefixes the relative name with the resource root ":/skin/" and passes it to picture(); the
// button specs below build the same prefix themselves.
QImage skin(const QString& rel)
{
    return picture(QStringLiteral(":/skin/") + rel);
}

// Fills r with the tile repeated. The brush transform moves the pattern origin to r's top-left
// corner, so the tile starts whole at that corner wherever r lies; without it the pattern would
// line up with the painter's origin and could start cut off.
void tiled(QPainter& p, const QRect& r, const QImage& tile)
{
    p.save();
    QBrush b(tile);
    b.setTransform(QTransform::fromTranslate(r.left(), r.top()));
    p.fillRect(r, b);
    p.restore();
}

// Draws s in r, by default shortened with a trailing ellipsis to fit r's width (truncated to whole
// pixels) using f's metrics. Callers pass elide = false for short fixed strings such as counts,
// links and badges, so they are never cut even in a tight box.
void label(QPainter& p, const QRectF& r, const QString& s, const QFont& f, const QColor& c,
           int align = Qt::AlignLeft | Qt::AlignVCenter, bool elide = true)
{
    const QString shown = elide ? QFontMetrics(f).elidedText(s, Qt::ElideRight, int(r.width())) : s;
    text(p, r, shown, f, c, align);
}

// Spec for a button drawn from one image file, where res is a full file name under the skin root.
// Caption, font and colour default to none, a default font and black, so image-only buttons pass
// just res and size.
TButtonSpec stripSpec(const QString& res, QSize size, const QString& caption = QString(), const QFont& f = QFont(),
                      const QColor& color = Qt::black)
{
    TButtonSpec s;
    s.strip = QStringLiteral(":/skin/") + res;
    s.size = size;
    s.caption = caption;
    s.font = f;
    s.color = color;
    return s;
}

// Spec for a button whose pictures share a base path. Unlike stripSpec, base carries no file
// extension, and no caption is set.
TButtonSpec threeSpec(const QString& base, QSize size)
{
    TButtonSpec s;
    s.threeBase = QStringLiteral(":/skin/") + base;
    s.size = size;
    return s;
}

// Renders spec in state s and draws the result with its top-left corner at `at`. The default state
// is Normal.
void button(QPainter& p, QPoint at, const TButtonSpec& spec, TShotState s = TShotState::Normal)
{
    p.drawImage(at, renderButton(spec, s));
}

// Dark brown text colour shared by the light buttons, the search hint and the detail header.
const QColor kDarkText(0x5C, 0x1E, 0x10);

// The ten class buttons of a page, `selected` carrying the selection mark.
void classButtons(QPainter& p, int top, int selected, int hovered = -1)
{
    // Each entry pairs a class index pf with the button's offset from the page top.
    struct Pos {
        int pf, x, y;
    };
    // Two rows of five at a 52-px pitch (x 14 to 222, y 10 and 62). The table, not pf order,
    // decides which class sits in which cell, so pf 1 opens the second row.
    const Pos pos[] = {{0, 14, 10}, {3, 66, 10}, {2, 118, 10}, {4, 170, 10}, {7, 222, 10},
                       {1, 14, 62}, {9, 66, 62}, {8, 118, 62}, {5, 170, 62}, {6, 222, 62}};
    // Loaded once before the loop, not once per button.
    const QImage mark = skin(QStringLiteral("pf/select_mark.png"));
    for (const Pos& b : pos) {
        // Selection wins over hover: if selected and hovered name the same class, that button is
        // drawn Selected. The default hovered of -1 matches no entry, so then no button hovers.
        const TShotState s = b.pf == selected  ? TShotState::Selected
                             : b.pf == hovered ? TShotState::Hover
                                               : TShotState::Normal;
        button(p, QPoint(b.x, top + b.y), threeSpec(QStringLiteral("pf/btn_pf_%1").arg(b.pf), {44, 44}), s);
        // The mark is scaled into the same 44×44 cell, on top of the button just drawn.
        if (b.pf == selected)
            p.drawImage(QRect(b.x, top + b.y, 44, 44), mark);
    }
}

void pageLabel(QPainter& p, const QRect& r, const QString& s)
{
    // save/restore keeps the 70% opacity from leaking into later drawing.
    p.save();
    p.setOpacity(0.7);
    label(p, r, s, yahei(14), QColor(0x46, 0x46, 0x45), Qt::AlignCenter);
    p.restore();
}

// Header, search strip, page switches and navigation bar; returns the body's rectangle.
QRect chrome(QPainter& p, bool decksChecked, bool loggedIn)
{
    // The background goes down first, so every later piece lies over it. The tile covers the whole
    // panel height, body and nav bar included.
    tiled(p, QRect(0, 0, 280, kPanelH), skin(QStringLiteral("main/bg.png")));
    p.drawImage(0, 0, skin(QStringLiteral("main/head_bg.png")));
    p.drawImage(8, 12, skin(QStringLiteral("avatar_default.png")));
    // The user name, and further down the badge on the collection button, appear only when
    // loggedIn. Otherwise the header shows just the default avatar.
    if (loggedIn)
        label(p, QRect(6, 112, 163, 17), QStringLiteral("炉边小鹿"), song(13), QColor(0xE5, 0xCA, 0xA5));
    button(p, {174, 33}, stripSpec(QStringLiteral("main/btn_mycollect.png"), {94, 87}));
    if (loggedIn) {
        p.drawImage(237, 50, skin(QStringLiteral("common/badge.png")));
        label(p, QRect(237, 50, 16, 14), QStringLiteral("12"), song(9), Qt::white, Qt::AlignCenter, false);
    }
    // Four window buttons, each 20 px wide, laid edge to edge from x 198 to 278.
    const char* win[] = {"btn_backmain", "btn_setting", "btn_mini", "btn_close"};
    for (int i = 0; i < 4; ++i)
        button(p, {198 + 20 * i, 0}, stripSpec(QStringLiteral("main/%1.png").arg(QLatin1String(win[i])), {20, 18}));
    p.drawImage(0, 131, skin(QStringLiteral("main/search_bg.png")));
    label(p, QRect(10, 131, 240, 28), QStringLiteral("键入你想要搜索的内容，如：法师"), yahei(14), kDarkText);
    button(p, {253, 132}, stripSpec(QStringLiteral("main/btn_search.png"), {24, 25}));
    // The two tabs swap pictures and text colours. The left tab gets the checked picture when
    // decksChecked and the right tab gets the other one, and `on` colours the caption of whichever
    // tab is checked.
    p.drawImage(0, 159,
                skin(decksChecked ? QStringLiteral("main/tab_checked.png") : QStringLiteral("main/tab_unchecked.png")));
    p.drawImage(140, 159,
                skin(decksChecked ? QStringLiteral("main/tab_unchecked.png") : QStringLiteral("main/tab_checked.png")));
    const QColor on(0xD7, 0xB2, 0x7B), off(0xF6, 0xDC, 0xB5);
    label(p, QRect(0, 159, 140, 55), QStringLiteral("查看卡组"), yahei(16, true), decksChecked ? on : off,
          Qt::AlignCenter);
    label(p, QRect(140, 159, 140, 55), QStringLiteral("推荐资讯"), yahei(16, true), decksChecked ? off : on,
          Qt::AlignCenter);
    // The nav bar is the last 36 px of the panel: 708 - 36 = 672.
    const int navY = kPanelH - 36;
    tiled(p, QRect(0, navY, 280, 36), skin(QStringLiteral("main/nav_tile.png")));
    button(p, {33, navY + 6}, stripSpec(QStringLiteral("main/btn_backhome.png"), {26, 26}));
    button(p, {80, navY + 6}, stripSpec(QStringLiteral("main/btn_deckbuilder.png"), {26, 26}));
    // Only this nav button is drawn in the Hover state.
    button(p, {126, navY + 6}, stripSpec(QStringLiteral("main/btn_gotosite.png"), {26, 26}), TShotState::Hover);
    button(p, {171, navY + 6}, stripSpec(QStringLiteral("main/btn_match.png"), {26, 26}));
    button(p, {216, navY + 6}, stripSpec(QStringLiteral("main/btn_downloadapp.png"), {26, 26}));
    // The body runs from just below the tabs (159 + 55 = 214, so it starts at y 215) down to the
    // nav bar: QRect(0, 215, 280, 457). Its bottom() + 1 equals navY, and the page painters rely
    // on that to anchor their footers.
    return QRect(0, 215, 280, navY - 215);
}

void separator(QPainter& p, int x, int y, int w, bool dark = false)
{
    // A 2-px tiled rule of width w. dark picks the darker picture, which the detail page uses on
    // its brown footer.
    tiled(p, QRect(x, y, w, 2),
          skin(dark ? QStringLiteral("common/separator_dark.png") : QStringLiteral("common/separator.png")));
}

// One sample deck row. pf indexes both the class-name table in decksPage and the pf_N icon, so it
// must lie from 0 to 7. collect is printed as the favourites count.
struct TDeck {
    int pf;
    const char* title;
    const char* author;
    const char* date;
    int collect;
};

const TDeck kDecks[] = {
    {2, "快攻猎人：天梯上分利器", "炉边小鹿", "2015-06-18", 128},
    {3, "冰霜法师控制流详解", "奥术学徒", "2015-06-17", 96},
    {7, "狂战斧战士中速卡组", "铁匠老王", "2015-06-16", 77},
};

void decksPage(QPainter& p, const QRect& body)
{
    // The whole body gets the light background. The class buttons follow with 0 selected and 2
    // hovered, then a rule 118 px down.
    p.fillRect(body, QColor(0xF6, 0xDC, 0xB5));
    classButtons(p, body.top(), 0, 2);
    separator(p, 0, body.top() + 118, 280);
    // The list spans from below the rule to the 77-px footer. With the standard body (top 215,
    // height 457) it is 260 px tall, from 335 to 595. With 137-px rows, the first row fits, the
    // second is cut at 595, and the third starts at 609 and is wholly clipped.
    const QRect list(0, body.top() + 120, 280, body.height() - 120 - 77);
    p.save();
    // The clip stops rows from covering the footer. restore() lifts it before the footer is drawn.
    p.setClipRect(list);
    for (int i = 0; i < 3; ++i) {
        const TDeck& d = kDecks[i];
        const int y = list.top() + i * 137;
        // Row 1 is the hovered row: it gets the hover background here, and its button is drawn in
        // the Hover state below.
        if (i == 1)
            p.drawImage(QRect(0, y, 280, 137), skin(QStringLiteral("list/row_hover.png")));
        const QString names[] = {QStringLiteral("全部"),   QStringLiteral("德鲁伊"), QStringLiteral("猎人"),
                                 QStringLiteral("法师"),   QStringLiteral("圣骑士"), QStringLiteral("牧师"),
                                 QStringLiteral("潜行者"), QStringLiteral("战士")};
        label(p, QRect(8, y + 6, 70, 18), names[d.pf], yahei(14, true), QColor(0x43, 0x0A, 0x00));
        label(p, QRect(83, y + 6, 280 - 83 - 6, 18), QString::fromUtf8(d.title), yahei(12), QColor(0x43, 0x0A, 0x00));
        p.drawImage(8, y + 24, skin(QStringLiteral("pf/pf_%1.png").arg(d.pf)));
        const QColor grey(0x46, 0x46, 0x45);
        label(p, QRect(132, y + 27, 130, 17), QStringLiteral("作者:") + QString::fromUtf8(d.author), yahei(12), grey);
        label(p, QRect(132, y + 45, 130, 18), QStringLiteral("日期:") + QString::fromUtf8(d.date), yahei(12), grey);
        label(p, QRect(132, y + 64, 130, 18), QStringLiteral("收藏数:%1").arg(d.collect), yahei(12), grey);
        // The view button sits under the three info lines, in the right half of the row.
        button(p, {132, y + 84},
               stripSpec(QStringLiteral("common/btn_primary_112.png"), {112, 37}, QStringLiteral("查看卡组"), yahei(14),
                         QColor(0xF6, 0xDC, 0xB5)),
               i == 1 ? TShotState::Hover : TShotState::Normal);
        separator(p, 0, y + 135, 270);
    }
    p.restore();
    // by = 672 - 77 = 595 with the standard body, the same y where the list clip ends.
    const int by = body.bottom() + 1 - 77;
    separator(p, 0, by, 280);
    button(p, {62, by + 7}, stripSpec(QStringLiteral("common/btn_prev.png"), {16, 25}));
    pageLabel(p, QRect(82, by + 10, 117, 20), QStringLiteral("1/12页"));
    button(p, {202, by + 7}, stripSpec(QStringLiteral("common/btn_next.png"), {16, 25}));
    button(p, {91, by + 36},
           stripSpec(QStringLiteral("common/btn_light_103.png"), {103, 33}, QStringLiteral("分享牌组"), yahei(14),
                     kDarkText));
}

void articlesPage(QPainter& p, const QRect& body)
{
    // The top 61 px of the body are black behind the three kind buttons, which sit 20 px down.
    p.fillRect(QRect(0, body.top(), 280, 61), Qt::black);
    const char* kinds[] = {"资讯", "攻略", "视频"};
    for (int i = 0; i < 3; ++i) {
        // downColor is set after stripSpec because stripSpec takes no such parameter.
        TButtonSpec s = stripSpec(QStringLiteral("vgi/btn_kind.png"), {92, 42}, QString::fromUtf8(kinds[i]), yahei(18));
        s.downColor = QColor(0x63, 0x14, 0x00);
        // Index 0 is drawn Down and index 2 Hover. The buttons are 92 px wide at a 93-px pitch
        // starting at x 1, so 1 px separates them.
        button(p, {1 + 93 * i, body.top() + 20}, s,
               i == 0   ? TShotState::Down
               : i == 2 ? TShotState::Hover
                        : TShotState::Normal);
    }
    // The bar starts 61 px into the body, at 276 with the standard body.
    const int bar = body.top() + 61;
    tiled(p, QRect(0, bar, 280, 45), skin(QStringLiteral("vgi/bar_tile.png")));
    label(p, QRect(16, bar + 10, 48, 25), QStringLiteral("资讯"), yahei(18), QColor(0xF6, 0xDC, 0xB5));
    button(p, {212, bar + 11},
           stripSpec(QString(), {59, 25}, QStringLiteral("<<更多"), yahei(12), QColor(0x97, 0x97, 0x97)));
    // The list fills from under the bar to the body bottom: 321 to 672, which is 351 px. Seven
    // 53-px rows need 371 px, so the clip cuts the last row.
    const QRect list(0, bar + 45, 280, body.bottom() + 1 - bar - 45);
    p.fillRect(list, QColor(0x1E, 0x1E, 0x1E));
    const char* news[] = {"本周天梯环境报告：快攻卷土重来",
                          "新手入门：如何组建第一套卡组",
                          "竞技场选牌心得：曲线最重要",
                          "冒险模式全关卡通关攻略",
                          "每周乱斗规则一览",
                          "卡牌平衡调整说明（第三期）",
                          "玩家投稿：我的传说之路"};
    p.save();
    p.setClipRect(list);
    for (int i = 0; i < 7; ++i) {
        const int y = list.top() + i * 53;
        // Row 1 gets a darker background than the rest of the list.
        if (i == 1)
            p.fillRect(QRect(0, y, 280, 53), QColor(0x13, 0x11, 0x11));
        label(p, QRect(15, y + 4, 255, 28), QString::fromUtf8(news[i]), yahei(14), QColor(0x98, 0x81, 0x6A));
        // The day field counts down by one per row.
        label(p, QRect(15, y + 33, 200, 16), QStringLiteral("2015-06-%1").arg(18 - i), yahei(14),
              QColor(0xCC, 0x00, 0x00));
        // The last 2 px of each row hold a rule inset 2 px on both sides.
        p.fillRect(QRect(2, y + 51, 276, 2), QColor(0x42, 0x40, 0x40));
    }
    p.restore();
}

QImage artStrip(int seed, const QColor& base)
{
    // Paints a 172×24 strip in three layers: a diagonal gradient from a darker to a lighter
    // version of base, then six soft light spots placed by seed, then the detail title overlay.
    QImage img(172, 24, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 172, 24);
    g.setColorAt(0, base.darker(160));
    g.setColorAt(0.6, base);
    g.setColorAt(1, base.lighter(150));
    p.fillRect(img.rect(), g);
    for (int i = 0; i < 6; ++i) {
        // Spot positions wrap with modulo. For seed 3, i 0 gives (111, 9) with radius 16, and i 1
        // gives (164, 16) with radius 16 + 5 = 21.
        const int x = (seed * 37 + i * 53) % 172, y = (seed * 11 + i * 7) % 24;
        QRadialGradient blob(QPointF(x, y), 16 + (i * 5) % 12);
        blob.setColorAt(0, QColor(255, 240, 200, 110));
        blob.setColorAt(1, QColor(255, 240, 200, 0));
        // Each fillRect covers the whole image, but the radial gradient fades to alpha 0 at its
        // radius, so only a round spot shows.
        p.fillRect(img.rect(), blob);
    }
    // The overlay, as the deck detail draws it.
    p.setOpacity(0.7);
    // Only the top 140×5 pixels of the title picture are used, stretched over the whole strip at
    // 70% opacity.
    p.drawImage(QRectF(0, 0, 172, 24), skin(QStringLiteral("detail/bg_tit.png")), QRectF(0, 0, 140, 5));
    return img;
}

void detailPage(QPainter& p, const QRect& body)
{
    // A brown background covers the whole body, with a 60-px light header band painted over its
    // top.
    p.fillRect(body, QColor(0x4E, 0x1F, 0x19));
    const int t = body.top();
    p.fillRect(QRect(0, t, 280, 60), QColor(0xF6, 0xDC, 0xB5));
    label(p, QRect(8, t + 12, 181, 21), QStringLiteral("[炉边小鹿]的牌组"), yahei(18, true), kDarkText);
    label(p, QRect(8, t + 37, 177, 21), QStringLiteral("发表时间:2015-06-18"), yahei(14), QColor(0xBC, 0x9B, 0x69));
    button(p, {192, t + 4},
           stripSpec(QStringLiteral("detail/btn_collect.png"), {84, 25}, QStringLiteral("收藏卡组"), yahei(14),
                     QColor(0xFF, 0xE3, 0xEB)));
    p.setPen(QColor(0xCB, 0x82, 0x82));
    p.setBrush(Qt::white);
    // The half-pixel offsets put the 1-px antialiased pen on pixel centres, so the box edge is one
    // sharp pixel rather than a two-pixel blur.
    p.drawRect(QRectF(162.5, t + 30.5, 112, 24));
    label(p, QRect(162, t + 30, 113, 25), QStringLiteral("卡组收藏成功！"), yahei(12), Qt::black, Qt::AlignCenter);
    p.fillRect(QRect(0, t + 60, 280, 35), QColor(0xD4, 0xB4, 0x93));
    label(p, QRect(7, t + 62, 270, 29), QStringLiteral("快攻猎人：天梯上分利器"), yahei(14), QColor(0x81, 0x55, 0x41));
    // y12 lies below the 60-px header and the 35-px title band: t + 95.
    const int y12 = t + 95;
    p.drawImage(33, y12 + 6, skin(QStringLiteral("detail/pf_plate.png")));
    label(p, QRect(33 + 36, y12 + 6, 141, 48), QStringLiteral("猎人牌组"), yahei(16, true), Qt::black, Qt::AlignCenter);
    struct Card {
        int cost;
        const char* name;
        int count;
        QColor art;
    };
    const Card cards[] = {{1, "鹰眼射手", 2, QColor(0x4A, 0x7A, 0x3A)}, {2, "迅捷之箭", 2, QColor(0x8A, 0x5A, 0x2A)},
                          {2, "狼群头领", 2, QColor(0x6A, 0x6A, 0x7A)}, {3, "荒野猎犬", 2, QColor(0x7A, 0x4A, 0x2A)},
                          {3, "奥秘陷阱", 2, QColor(0x3A, 0x5A, 0x8A)}, {4, "丛林猛兽", 1, QColor(0x3A, 0x6A, 0x3A)},
                          {5, "远古射手", 1, QColor(0x8A, 0x3A, 0x3A)}};
    // The card list starts 60 px below y12 and ends 60 px above the body bottom, leaving room for
    // the footer. With the standard body it spans x 14 to 266 and y 370 to 612.
    const QRect list(14, y12 + 60, 252, body.bottom() + 1 - 60 - (y12 + 60));
    p.save();
    p.setClipRect(list);
    // y is declared outside the loop, so after seven 28-px rows it holds 370 + 196 = 566, where
    // the totals line goes.
    int y = list.top();
    const QImage bar = skin(QStringLiteral("detail/card_bar.png")), gem = skin(QStringLiteral("detail/mana_gem.png"));
    const QColor orange(0xFF, 0x97, 0x5F);
    for (int i = 0; i < 7; ++i, y += 28) {
        const Card& c = cards[i];
        // ty lies 2 px into each 28-px row. The bar is 5 px narrower than the list and 1 px lower
        // than ty.
        const int x0 = list.left(), w = list.width(), ty = y + 2;
        p.drawImage(QRect(x0, ty + 1, w - 5, 22), bar);
        // The art strip starts 44 px in and is w - 84 = 168 px wide, so the 172-px strip is drawn
        // slightly squeezed. The seed i + 3 gives each card different spots.
        p.drawImage(QRect(x0 + 44, ty, w - 84, 24), artStrip(i + 3, c.art));
        // The name starts 24 px into the art strip.
        label(p, QRect(x0 + 44 + 24, ty, w - 84 - 24, 24), QString::fromUtf8(c.name), yahei(14), Qt::white);
        p.drawImage(x0, ty + 2 - 2, gem);
        // The cost sits over the mana gem in a 32-px box. At the right, "x" takes the 15 px
        // starting 40 px from the right edge, and the count takes the next 15 px.
        label(p, QRect(x0, ty - 1, 32, 28), QString::number(c.cost), yahei(18), Qt::white, Qt::AlignCenter, false);
        label(p, QRect(x0 + w - 40, ty, 15, 24), QStringLiteral("x"), yahei(12), orange, Qt::AlignCenter, false);
        label(p, QRect(x0 + w - 25, ty, 15, 24), QString::number(c.count), yahei(16), orange, Qt::AlignCenter, false);
    }
    // The totals sit 12 px below the last row, at 578 with the standard body, still inside the
    // clip that ends at 612.
    label(p, QRect(list.left() + 11, y + 12, 55, 21), QStringLiteral("30/30"), yahei(13), Qt::white, Qt::AlignCenter);
    label(p, QRect(list.left() + 87, y + 12, 160, 22), QStringLiteral("奥术之尘合计：2400"), yahei(13), Qt::white);
    p.restore();
    // by = 612, exactly where the list clip ends. The dark separator matches the brown background.
    const int by = body.bottom() + 1 - 60;
    separator(p, 0, by, 280, true);
    button(p, {22, by + 18},
           stripSpec(QStringLiteral("common/btn_light_103.png"), {103, 33}, QStringLiteral("查看编辑评价"), yahei(14),
                     kDarkText));
    button(p, {156, by + 18},
           stripSpec(QStringLiteral("common/btn_light_101.png"), {101, 33}, QStringLiteral("我也要分享"), yahei(14),
                     kDarkText),
           TShotState::Hover);
}

void collectionPage(QPainter& p, const QRect& body)
{
    p.fillRect(body, QColor(0xF6, 0xDC, 0xB5));
    // Class 3 is selected and nothing is hovered.
    classButtons(p, body.top(), 3);
    separator(p, 0, body.top() + 118, 280);
    const char* titles[] = {"冰霜法师控制流详解", "奥秘法师：天梯新星", "节奏法师入门"};
    const QRect list(0, body.top() + 120, 280, body.height() - 120 - 75);
    for (int i = 0; i < 3; ++i) {
        // Rows sit at a 70-px pitch starting 4 px below the list top: 339, 409 and 479. Each row
        // button is 66 px tall and starts 2 px lower, so the last one ends at 547, above the
        // footer at 597.
        const int y = list.top() + 4 + i * 70;
        button(p, {11, y + 2}, stripSpec(QStringLiteral("collect/row_button.png"), {266, 66}),
               i == 1 ? TShotState::Hover : TShotState::Normal);
        // The title sits in the upper half of the row button, and the hint text below it in dark
        // brown.
        label(p, QRect(24, y + 9, 233, 30), QString::fromUtf8(titles[i]), yahei(13), Qt::white);
        label(p, QRect(11, y + 33, 200, 33), QStringLiteral("点击查看大图"), yahei(13), QColor(0x45, 0x13, 0x08));
    }
    const int by = body.bottom() + 1 - 75;
    separator(p, 0, by, 280);
    button(p, {56, by + 7}, stripSpec(QStringLiteral("common/btn_prev.png"), {16, 25}));
    pageLabel(p, QRect(78, by + 9, 117, 20), QStringLiteral("1/1页"));
    button(p, {200, by + 7}, stripSpec(QStringLiteral("common/btn_next.png"), {16, 25}));
    button(p, {88, by + 38},
           stripSpec(QStringLiteral("common/btn_light_103.png"), {103, 33}, QStringLiteral("分享牌组"), yahei(14),
                     kDarkText));
}

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so the fill makes every area that no picture covers
    // transparent.
    img.fill(Qt::transparent);
    return img;
}

void checkItem(QPainter& p, QPoint at, bool radio, bool on, const QString& s, const QFont& f, int h = 19)
{
    // One of four pictures, chosen by radio and on.
    const QString res =
        radio ? (on ? QStringLiteral("common/radio_on.png") : QStringLiteral("common/radio_off.png"))
              : (on ? QStringLiteral("common/checkbox_on.png") : QStringLiteral("common/checkbox_off.png"));
    // The icon is taken as 16 px tall and centred in h: h 19 puts it 1 px down, h 24 puts it 4 px
    // down.
    p.drawImage(at.x(), at.y() + (h - 16) / 2, skin(res));
    // The text starts 21 px right of the icon's left edge in a 260-px box and is never elided.
    label(p, QRect(at.x() + 21, at.y(), 260, h), s, f, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, false);
}

} // namespace

QImage mockMainPanel(TMainPage page)
{
    QImage img = canvas(280, kPanelH);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The left tab is checked on every page except Articles, and the logged-in header shows on
    // every page except Decks.
    const QRect body = chrome(p, page != TMainPage::Articles, page != TMainPage::Decks);
    // The switch covers all four TMainPage values, so body is always filled.
    switch (page) {
    case TMainPage::Decks:
        decksPage(p, body);
        break;
    case TMainPage::Articles:
        articlesPage(p, body);
        break;
    case TMainPage::Detail:
        detailPage(p, body);
        break;
    case TMainPage::Collection:
        collectionPage(p, body);
        break;
    }
    return img;
}

QImage mockSearchWindow()
{
    // The height is 708 - 193 = 515, and third = (515 - 25) / 3 = 163, with integer division
    // dropping the remainder 1.
    const int h = kPanelH - 193;
    QImage img = canvas(280, h);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.fillRect(img.rect(), QColor(0xF6, 0xDC, 0xB5));
    const int third = (h - 25) / 3;
    const char* heads[] = {"卡牌内容(点击查看祥细)", "资讯内容(点击跳转到页面)", "我的收藏(双击查看该卡组)"};
    // Each section holds five slots, and shorter lists are padded with empty strings.
    const char* items[3][5] = {{"火球术", "炎爆术", "法力浮龙", "火焰冲击", "烈焰风暴"},
                               {"法师入门：火焰与冰霜", "冰霜法师控制流详解", "奥秘法师的对局思路", "", ""},
                               {"冰霜法师控制流详解", "节奏法师入门", "", "", ""}};
    for (int s = 0; s < 3; ++s) {
        // Sections start at 25, 188 and 351. A 32-px header plus five 25-px rows takes 157 px,
        // which fits within 163.
        const int top = 25 + s * third;
        p.drawImage(QRect(0, top, 280, 32), skin(QStringLiteral("search/section_header.png")));
        label(p, QRect(5, top, 270, 30), QString::fromUtf8(heads[s]), yahei(13), QColor(0xF6, 0xDC, 0xB5));
        // The loop stops at the first empty entry, so the sections show 5, 3 and 2 rows.
        for (int i = 0; i < 5 && *items[s][i]; ++i) {
            const QRect row(0, top + 32 + i * 25, 280, 25);
            // The hovered row is index 1 of section 0, and the selected row is index 0 of section
            // 1.
            if (s == 0 && i == 1)
                p.drawImage(row, skin(QStringLiteral("list/row_hover.png")));
            if (s == 1 && i == 0)
                p.drawImage(row, skin(QStringLiteral("list/row_selected.png")));
            // Text is inset 8 px on each side of the row.
            label(p, row.adjusted(8, 0, -8, 0), QString::fromUtf8(items[s][i]), yahei(13), Qt::black);
        }
    }
    return img;
}

QImage mockStartWindow()
{
    QImage img = canvas(782, 369);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.drawImage(0, 0, skin(QStringLiteral("start/bg.png")));
    label(p, QRect(15, 11, 165, 25), QStringLiteral("岚鹿卡匣"), song(15, true), QColor(0xF6, 0xDF, 0xBA));
    button(p, {746, 8}, threeSpec(QStringLiteral("common/btn_close27"), {27, 24}));
    p.drawImage(8, 42, skin(QStringLiteral("start/userbar.png")));
    p.drawImage(14, 47, skin(QStringLiteral("avatar_default_48.png")));
    label(p, QRect(69, 56, 40, 30), QStringLiteral("还未"), yahei(14), QColor(0x34, 0x00, 0x00));
    QFont link = yahei(14);
    link.setUnderline(true);
    label(p, QRect(94, 62, 40, 17), QStringLiteral("登录"), link, QColor(0x00, 0x00, 0xFF),
          Qt::AlignLeft | Qt::AlignVCenter, false);
    label(p, QRect(122, 62, 200, 17), QStringLiteral("（请用岚鹿论坛账号）"), yahei(14), Qt::black,
          Qt::AlignLeft | Qt::AlignVCenter, false);
    // Button positions are written as offsets from the user bar's origin (8, 42).
    button(p, {8 + 416, 42 + 11},
           stripSpec(QStringLiteral("common/btn_primary_112.png"), {112, 37}, QStringLiteral("启动游戏"), yahei(14),
                     QColor(0xF6, 0xDC, 0xB5)));
    button(p, {8 + 542, 42 + 13},
           stripSpec(QStringLiteral("common/btn_light_103.png"), {103, 33}, QStringLiteral("启动卡匣"), yahei(14),
                     kDarkText),
           TShotState::Hover);
    button(p, {8 + 652, 42 + 13},
           stripSpec(QStringLiteral("common/btn_light_103.png"), {103, 33}, QStringLiteral("搭建卡组"), yahei(14),
                     kDarkText));
    p.drawImage(4, 114, skin(QStringLiteral("start/slide_frame.png")));
    p.drawImage(20, 114, skin(QStringLiteral("start/slide_placeholder.png")));
    // Five page dots along one line, with index 1 lit.
    const int dots[] = {288, 306, 323, 340, 356};
    for (int i = 0; i < 5; ++i)
        p.drawImage(dots[i], 337,
                    skin(i == 1 ? QStringLiteral("start/dot_on.png") : QStringLiteral("start/dot_off.png")));
    p.drawImage(405, 118, skin(QStringLiteral("start/news_panel.png")));
    label(p, QRect(405 + 26, 118 + 14, 317, 27), QStringLiteral("本周热门卡组盘点：快攻卷土重来"), yahei(16, true),
          QColor(0xD8, 0x00, 0x00), Qt::AlignCenter);
    const char* heads[] = {"新手入门：组建第一套卡组", "天梯环境周报第十期", "竞技场选牌心得分享",
                           "快攻猎人卡组推荐",         "控制战士打法解析",   "冒险模式通关攻略",
                           "每周乱斗规则一览",         "卡牌平衡调整说明",   "新手必备中立卡牌",
                           "法师奥秘卡组构筑",         "赛事回顾：周末杯",   "玩家投稿：传说之路"};
    for (int i = 0; i < 12; ++i) {
        // Twelve headlines fill two 161-px columns left to right, in 25-px rows. For example, i 5
        // goes to column 1, row 2, in the box at (588, 228).
        const int col = i % 2, row = i / 2;
        const QRect item(405 + 22 + col * 161, 118 + 59 + row * 25 + 1, 161, 22);
        // The bullet gets a 9-px box 10 px into the item. The headline starts 21 px in and is 130
        // px wide.
        label(p, QRect(item.left() + 10, item.top(), 9, 22), QStringLiteral("●"), song(9), Qt::black, Qt::AlignCenter,
              false);
        QFont f = yahei(12);
        // Only the headline at index 3 is underlined.
        f.setUnderline(i == 3);
        label(p, QRect(item.left() + 21, item.top(), item.width() - 31, 22), QString::fromUtf8(heads[i]), f,
              QColor(0x34, 0x00, 0x00));
    }
    return img;
}

QImage mockLoginWindow()
{
    QImage img = canvas(381, 295);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.drawImage(0, 0, skin(QStringLiteral("login/bg.png")));
    button(p, {347, 5}, threeSpec(QStringLiteral("common/btn_close27"), {27, 24}), TShotState::Hover);
    label(p, QRect(42, 103, 170, 31), QStringLiteral("炉边小鹿"), yahei(12), Qt::black);
    // Drop-down arrow of the combo box.
    QPainterPath tri;
    // A triangle 10 px wide and 6 px tall pointing down, just right of the account box.
    tri.moveTo(222, 116);
    tri.lineTo(232, 116);
    tri.lineTo(227, 122);
    tri.closeSubpath();
    // NoPen stays in effect until the tip's outline pen is set below, so the tip's shadow is also
    // drawn without an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x5A, 0x2E));
    p.drawPath(tri);
    label(p, QRect(42, 144, 170, 31), QStringLiteral("●●●●●●●●"), yahei(9), Qt::black);
    // x works out to 211, at the right end of the password box.
    button(p, {35 + 206 - 30, 146}, stripSpec(QStringLiteral("login/btn_showpwd.png"), {28, 27}));
    QFont link = yahei(13);
    link.setUnderline(true);
    label(p, QRect(278, 107, 75, 23), QStringLiteral("注册帐号"), link, QColor(0x5F, 0x9E, 0xA0),
          Qt::AlignLeft | Qt::AlignVCenter, false);
    label(p, QRect(279, 147, 75, 25), QStringLiteral("忘记密码"), link, QColor(0x5F, 0x9E, 0xA0),
          Qt::AlignLeft | Qt::AlignVCenter, false);
    // Bare check box pictures with no labels drawn here, the left one on.
    p.drawImage(66, 200, skin(QStringLiteral("common/checkbox_on.png")));
    p.drawImage(219, 200, skin(QStringLiteral("common/checkbox_off.png")));
    button(p, {139, 248},
           stripSpec(QStringLiteral("common/btn_light_103.png"), {103, 33}, QStringLiteral("登录"), yahei(14),
                     QColor(0x47, 0x1D, 0x1C)));
    // The tip with its callout.
    QPainterPath tip;
    // The rounded body and a triangle hanging from its lower edge (y 86 to 97) are merged into one
    // path, so the fill and outline form one shape with no seam.
    tip.addRoundedRect(QRectF(35, 48, 180, 39), 3, 3);
    QPainterPath callout;
    callout.moveTo(47, 86);
    callout.lineTo(70, 86);
    callout.lineTo(52, 97);
    callout.closeSubpath();
    tip = tip.united(callout);
    p.setBrush(QColor(0, 0, 0, 50));
    // The shadow is drawn first: the same shape moved 1 px right and 2 px down in translucent
    // black. The tip drawn next covers all of it except the offset edge.
    p.drawPath(tip.translated(1, 2));
    p.setPen(QPen(QColor(0xC8, 0xC8, 0x70), 1));
    p.setBrush(QColor(0xF6, 0xF6, 0xA7));
    p.drawPath(tip);
    // The text box matches the tip's rounded rectangle only, leaving out the callout.
    label(p, QRect(35, 48, 180, 39), QStringLiteral("别忘了输入密码哦！"), yahei(13), QColor(0x80, 0x00, 0x80),
          Qt::AlignCenter);
    return img;
}

QImage mockSettingsWindow()
{
    QImage img = canvas(680, 475);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.drawImage(0, 0, skin(QStringLiteral("setting/bg.png")));
    const char* items[] = {"登录", "主面板", "软件更新", "热键", "密码帐户"};
    for (int i = 0; i < 5; ++i) {
        // Five nav rows, each 25 px tall, from y 71.
        const QRect r(10, 71 + i * 25, 106, 25);
        // Index 1 is white, index 3 lighter grey, and the rest darker grey.
        p.fillRect(r, i == 1 ? QColor(0xFF, 0xFF, 0xFF) : i == 3 ? QColor(0xE2, 0xE2, 0xE2) : QColor(0xCF, 0xCF, 0xCF));
        label(p, r.adjusted(25, 0, 0, 0), QString::fromUtf8(items[i]), yahei(12), Qt::black);
    }
    p.save();
    const QRect view(117, 44, 553, 421);
    // From here to restore(), drawing stays inside the content box.
    p.setClipRect(view);
    const QFont f = yahei(12);
    // Draws a title at an offset from the view's top-left corner and returns that absolute point,
    // so the items after it are placed relative to it. For example, section(50, 60) returns (167,
    // 104), and the first check item lands at (285, 102).
    const auto section = [&](int x, int y, const QString& title) {
        label(p, QRect(view.left() + x, view.top() + y, 73, 20), title, f, Qt::black);
        return QPoint(view.left() + x, view.top() + y);
    };
    QPoint s = section(50, 60, QStringLiteral("登录："));
    checkItem(p, s + QPoint(118, -2), false, true, QStringLiteral("开机时自动启动卡匣"), f);
    checkItem(p, s + QPoint(118, 20), false, false, QStringLiteral("启动卡匣时为我自动登录"), f);
    s = section(50, 169, QStringLiteral("主面板："));
    checkItem(p, s + QPoint(118, -1), false, true, QStringLiteral("始终保持在其它窗口前端"), f);
    checkItem(p, s + QPoint(118, 22), false, true, QStringLiteral("停靠在桌面边缘时自动隐藏"), f);
    label(p, QRect(s.x() + 85, s.y() + 46, 161, 25), QStringLiteral("关闭主面板时："), f, Qt::black);
    // The two radio items below the subheading, with the first one on.
    checkItem(p, s + QPoint(118, 77), true, true, QStringLiteral("隐藏到任务栏通知区域，不退出程序"), f);
    checkItem(p, s + QPoint(118, 101), true, false, QStringLiteral("退出程序"), f);
    checkItem(p, s + QPoint(118, 125), false, false, QStringLiteral("记着我的选择，下次不再提示"), f, 20);
    s = section(49, 357, QStringLiteral("软件更新："));
    label(p, QRect(s.x() + 85, s.y(), 260, 25), QStringLiteral("你可以选择本台计算机上卡匣更新方式"), f, Qt::black);
    checkItem(p, s + QPoint(118, 30), true, false, QStringLiteral("有更新时自动为我安装"), f);
    checkItem(p, s + QPoint(118, 54), true, true, QStringLiteral("有更新时请询问"), f);
    // This title sits at y 516, below the view's bottom edge at 465, so the clip hides it and the
    // key box under it.
    s = section(48, 472, QStringLiteral("呼出热键："));
    p.setPen(QColor(0x8A, 0x5A, 0x2E));
    p.setBrush(Qt::white);
    // The half-pixel offsets keep the 1-px box edge sharp, as in the detail page.
    p.drawRect(QRectF(s.x() + 87.5, s.y() + 31.5, 145, 22));
    label(p, QRect(s.x() + 92, s.y() + 31, 140, 23), QStringLiteral("Ctrl+Alt+Z"), f, Qt::black);
    label(p, QRect(s.x() + 235, s.y() + 31, 89, 23), QStringLiteral("直接铵键设置"), f, Qt::black);
    // restore() drops the clip and the pen and brush set for the key box.
    p.restore();
    // Scroll bar of the box.
    p.fillRect(QRect(664, 48, 4, 413), QColor(0x8A, 0x5A, 0x24, 40));
    // The track is the full 413-px height at alpha 40. The thumb is its upper 230 px at alpha 140,
    // drawn over it.
    p.fillRect(QRect(664, 48, 4, 230), QColor(0x8A, 0x5A, 0x24, 140));
    return img;
}

QImage mockExitTips()
{
    QImage img = canvas(269, 181);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.drawImage(0, 0, skin(QStringLiteral("tips/exit_bg.png")));
    label(p, QRect(8, 2, 225, 25), QStringLiteral("选择关闭程序的方式"), yahei(14, true), Qt::white);
    button(p, {240, 2}, threeSpec(QStringLiteral("common/btn_close27"), {27, 24}));
    // Heights 24 and 23 centre the 16-px icons 4 and 3 px down. The third item keeps the default
    // 19.
    checkItem(p, {24, 39}, true, true, QStringLiteral("最小化到托盘,不退出"), yahei(12, true), 24);
    checkItem(p, {24, 69}, true, false, QStringLiteral("直接退出"), yahei(12, true), 23);
    checkItem(p, {26, 99}, false, false, QStringLiteral("记着我的选择，下次不再提示"), yahei(12, true));
    // The confirm button is drawn Hover. Neither button passes a colour, so their captions use the
    // default black.
    button(p, {25, 139},
           stripSpec(QStringLiteral("common/btn_light_98.png"), {98, 33}, QStringLiteral("确定"), yahei(14)),
           TShotState::Hover);
    button(p, {153, 139},
           stripSpec(QStringLiteral("common/btn_light_103.png"), {103, 33}, QStringLiteral("取消"), yahei(14)));
    return img;
}

QImage mockHotkeyTips()
{
    QImage img = canvas(286, 91);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.drawImage(0, 0, skin(QStringLiteral("tips/hotkey_bg.png")));
    button(p, {245, 11}, stripSpec(QStringLiteral("common/btn_close27.png"), {27, 24}));
    // The text around the link: 热键与其它软件部冲突，点击 [这里] 修改 (the link sits at 176,5 of it).
    label(p, QRect(19, 40, 176, 25), QStringLiteral("热键与其它软件部冲突，点击"), yahei(13), Qt::black,
          Qt::AlignLeft | Qt::AlignVCenter, false);
    // This text starts 31 px past the link's left edge: the 30-px link box plus 1 px.
    label(p, QRect(19 + 176 + 31, 40, 40, 25), QStringLiteral("修改"), yahei(13), Qt::black,
          Qt::AlignLeft | Qt::AlignVCenter, false);
    // The link is a button with no picture, just a red caption, drawn with linkStyle on.
    TButtonSpec here = stripSpec(QString(), {30, 16}, QStringLiteral("这里"), yahei(13), QColor(0xFF, 0, 0));
    here.linkStyle = true;
    // The link sits 5 px down within the 25-px text line and is drawn Hover.
    button(p, {19 + 176, 40 + 5}, here, TShotState::Hover);
    return img;
}

QImage mockLoginTips()
{
    QImage img = canvas(344, 172);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.drawImage(0, 0, skin(QStringLiteral("tips/login_bg.png")));
    label(p, QRect(13, 75, 321, 21), QStringLiteral("亲，在你想收藏卡组时，请先登录！"), yahei(14),
          QColor(0x41, 0x41, 0x41), Qt::AlignCenter);
    // The left button is drawn Hover and the right one Normal. Both use the same 103-px picture.
    button(
        p, {59, 118},
        stripSpec(QStringLiteral("common/btn_light_103.png"), {103, 33}, QStringLiteral("登录"), yahei(14), kDarkText),
        TShotState::Hover);
    button(
        p, {189, 118},
        stripSpec(QStringLiteral("common/btn_light_103.png"), {103, 33}, QStringLiteral("忽略"), yahei(14), kDarkText));
    TButtonSpec close = stripSpec(QStringLiteral("common/btn_close27_single.png"), {27, 24});
    close.glyph = 1;
    button(p, {311, 5}, close);
    return img;
}

QImage mockAbout()
{
    QImage img = canvas(359, 197);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.drawImage(0, 0, skin(QStringLiteral("tips/about_bg.png")));
    label(p, QRect(96, 65, 145, 20), QStringLiteral("岚鹿工作室"), yahei(12), Qt::black);
    label(p, QRect(96, 94, 145, 25), QStringLiteral("卡匣网址："), yahei(12), Qt::black);
    label(p, QRect(96, 125, 200, 25), QStringLiteral("http://www.lanlu.example"), yahei(12), QColor(0x00, 0x00, 0xC0));
    return img;
}

QImage mockCardPreview()
{
    QImage img = canvas(575, 372);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The card picture is on the left, and the info panels are stacked in a column from x 280.
    p.drawImage(4, 8, skin(QStringLiteral("preview/card_placeholder.png")));
    p.drawImage(280, 27, skin(QStringLiteral("preview/name_banner.png")));
    p.drawImage(280, 71, skin(QStringLiteral("preview/info_panel.png")));
    p.drawImage(280, 258, skin(QStringLiteral("preview/rarity_panel.png")));
    label(p, QRect(336, 48, 177, 25), QStringLiteral("火球术"), yahei(14, true), Qt::black, Qt::AlignCenter);
    // The rule text and flavour text use top-aligned boxes taller than one line.
    label(p, QRect(308, 75, 233, 46), QStringLiteral("造成6点伤害。"), yahei(13), QColor(0x5E, 0x1F, 0x01),
          Qt::AlignLeft | Qt::AlignTop);
    label(p, QRect(307, 119, 173, 20), QStringLiteral("卡牌类型：法术"), yahei(12), Qt::black);
    label(p, QRect(307, 140, 120, 20), QStringLiteral("职业：法师"), yahei(12), Qt::black);
    label(p, QRect(307, 163, 94, 20), QStringLiteral("分解获得：5"), yahei(12), Qt::black);
    // The dust icons sit level with the two dust rows, just right of their 94-px label boxes (307
    // + 94 = 401).
    p.drawImage(405, 163, skin(QStringLiteral("preview/dust.png")));
    label(p, QRect(307, 185, 94, 20), QStringLiteral("合成需要：40"), yahei(12), Qt::black);
    p.drawImage(405, 186, skin(QStringLiteral("preview/dust.png")));
    label(p, QRect(307, 209, 238, 48), QStringLiteral("火焰从不挑剔它的目标。"), yahei(12), QColor(0x72, 0x55, 0x3F),
          Qt::AlignLeft | Qt::AlignTop);
    // Rarity and set names are centred in the rarity panel, the second one in white.
    label(p, QRect(376, 259, 97, 18), QStringLiteral("普通"), yahei(12), Qt::black, Qt::AlignCenter);
    label(p, QRect(376, 287, 97, 18), QStringLiteral("基本卡牌"), yahei(12), Qt::white, Qt::AlignCenter);
    return img;
}

QImage mockUpdater()
{
    QImage img = canvas(325, 165);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.drawImage(0, 0, skin(QStringLiteral("update/bg.png")));
    label(p, QRect(8, 68, 305, 19), QStringLiteral("正在下载中..."), yahei(12), Qt::black, Qt::AlignCenter);
    // The GIF is read straight from resources, not through skin().
    QImageReader gif(QStringLiteral(":/skin/update/progress.gif"));
    // jumpToImage(8) moves to frame index 8, so read() returns that frame rather than the first.
    gif.jumpToImage(8);
    p.drawImage(45, 104, gif.read());
    // The percentage is centred under the progress picture.
    label(p, QRect(137, 126, 56, 16), QStringLiteral("42%"), yahei(12), Qt::black, Qt::AlignCenter);
    return img;
}

} // namespace gallery
