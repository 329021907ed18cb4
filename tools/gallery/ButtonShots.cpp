/*
 * Lists every image button the gallery renders, as TButtonSpec values grouped by window, and names
 * the visual states. Two helpers fill the specs: strip for buttons drawn from one strip picture
 * with an optional caption, font and colour, and three for buttons drawn from separate normal,
 * hover and down pictures. allButtons then adjusts a few specs after building them (down colour,
 * link style, auto size, cell count). allStates gives the states in declaration order so each spec
 * can be rendered in each. The same control name can appear under several windows, and the window
 * field tells them apart.
 */
#include "ButtonShots.h"

#include "Sheet.h"

#include <QPainter>

namespace gallery {

namespace {

// Leaves threeBase empty, so the strip picture is used. With an empty res and a caption, the
// button has no picture and shows only text.
TButtonSpec strip(const QString& controls, const QString& window, const QString& res, QSize size,
                  const QString& caption = QString(), const QFont& f = QFont(), const QColor& color = Qt::black)
{
    TButtonSpec s;
    s.controls = controls;
    s.window = window;
    s.strip = res;
    s.size = size;
    s.caption = caption;
    s.font = f;
    s.color = color;
    return s;
}

// Leaves strip and caption empty. renderButton checks threeBase first and appends _normal.png,
// _hover.png and _down.png to base.
TButtonSpec three(const QString& controls, const QString& window, const QString& base, QSize size)
{
    TButtonSpec s;
    s.controls = controls;
    s.window = window;
    s.threeBase = base;
    s.size = size;
    return s;
}

} // namespace

QList<TButtonSpec> allButtons()
{
    const QColor darkText(0x5C, 0x1E, 0x10);
    QList<TButtonSpec> list;
    // Each group below shares one window name across its specs.
    const QString mainWnd = QStringLiteral("主面板");
    list << strip(QStringLiteral("btn_backmain"), mainWnd, QStringLiteral(":/skin/main/btn_backmain.png"), {20, 18})
         << strip(QStringLiteral("btn_Setting"), mainWnd, QStringLiteral(":/skin/main/btn_setting.png"), {20, 18})
         << strip(QStringLiteral("btn_Mini"), mainWnd, QStringLiteral(":/skin/main/btn_mini.png"), {20, 18})
         << strip(QStringLiteral("btn_close"), mainWnd, QStringLiteral(":/skin/main/btn_close.png"), {20, 18})
         << strip(QStringLiteral("btn_MyCollect"), mainWnd, QStringLiteral(":/skin/main/btn_mycollect.png"), {94, 87})
         << strip(QStringLiteral("btn_edt_Search"), mainWnd, QStringLiteral(":/skin/main/btn_search.png"), {24, 25})
         << strip(QStringLiteral("ClearEditButton1"), mainWnd, QStringLiteral(":/skin/main/btn_clear.png"), {28, 32})
         << strip(QStringLiteral("btn_ViewCardGroup"), mainWnd, QStringLiteral(":/skin/main/btn_tab.png"), {140, 55},
                  QStringLiteral("查看卡组"), yahei(16, true), QColor(0xF6, 0xDC, 0xB5))
         << strip(QStringLiteral("btn_backHome"), mainWnd, QStringLiteral(":/skin/main/btn_backhome.png"), {26, 26})
         << strip(QStringLiteral("btn_DeckBuilder"), mainWnd, QStringLiteral(":/skin/main/btn_deckbuilder.png"),
                  {26, 26})
         << strip(QStringLiteral("btn_GotoMirvahsPage"), mainWnd, QStringLiteral(":/skin/main/btn_gotosite.png"),
                  {26, 26})
         << strip(QStringLiteral("btn_Match"), mainWnd, QStringLiteral(":/skin/main/btn_match.png"), {26, 26})
         << strip(QStringLiteral("btn_DownloadiPadApp"), mainWnd, QStringLiteral(":/skin/main/btn_downloadapp.png"),
                  {26, 26});
    // list.last() is still btn_DownloadiPadApp and list[7] is btn_ViewCardGroup, the eighth entry
    // above. Inserting entries before this point changes which buttons get this down colour.
    list.last().downColor = QColor(0xD7, 0xB2, 0x7B);
    list[7].downColor = QColor(0xD7, 0xB2, 0x7B);
    // Ten names cover pf 0 to 9. pf 10, one past the array, is named neutral instead of indexing
    // it.
    const char* pfButtons[] = {"btn_pf_All",    "btn_pf_Druid",   "btn_pf_Hunter",  "btn_pf_Master", "btn_pf_Paladin",
                               "btn_pf_Priest", "btn_pf_Stalker", "btn_pf_Soldier", "btn_pf_Shaman", "btn_pf_Warlock"};
    // Eleven buttons with numbered pictures. For example, pf 3 gives the base ":/skin/pf/btn_pf_3"
    // and so the picture ":/skin/pf/btn_pf_3_normal.png".
    for (int pf = 0; pf <= 10; ++pf)
        list << three(pf <= 9 ? QString::fromLatin1(pfButtons[pf]) : QStringLiteral("neutral"),
                      QStringLiteral("卡组 / 我的收藏"), QStringLiteral(":/skin/pf/btn_pf_%1").arg(pf), {44, 44});
    const QString deck = QStringLiteral("卡组页");
    list << strip(QStringLiteral("btn_ViewCardGroupPrev"), deck, QStringLiteral(":/skin/common/btn_prev.png"), {16, 25})
         << strip(QStringLiteral("btn_ViewCardGroupNext"), deck, QStringLiteral(":/skin/common/btn_next.png"), {16, 25})
         << strip(QStringLiteral("btn_ShareCardGroup"), deck, QStringLiteral(":/skin/common/btn_light_103.png"),
                  {103, 33}, QStringLiteral("分享牌组"), yahei(14), darkText)
         << strip(QStringLiteral("btnViewCardGroup"), deck, QStringLiteral(":/skin/common/btn_primary_112.png"),
                  {112, 37}, QStringLiteral("查看卡组"), yahei(14), QColor(0xF6, 0xDC, 0xB5));
    const QString detail = QStringLiteral("卡组详情");
    list << strip(QStringLiteral("btn_CardGroupCollection"), detail, QStringLiteral(":/skin/detail/btn_collect.png"),
                  {84, 25}, QStringLiteral("收藏卡组"), yahei(14), QColor(0xFF, 0xE3, 0xEB))
         << strip(QStringLiteral("btn_viewcomment"), detail, QStringLiteral(":/skin/common/btn_light_103.png"),
                  {103, 33}, QStringLiteral("查看编辑评价"), yahei(14), darkText)
         << strip(QStringLiteral("BitmapStateButton6"), detail, QStringLiteral(":/skin/common/btn_light_101.png"),
                  {101, 33}, QStringLiteral("我也要分享"), yahei(14), darkText);
    // A row button with a picture and no caption.
    list << strip(QStringLiteral("btnviewbigimage"), QStringLiteral("我的收藏"),
                  QStringLiteral(":/skin/collect/row_button.png"), {266, 69});
    TButtonSpec kind =
        strip(QStringLiteral("btn_GetNews/Gonglue/Video"), QStringLiteral("推荐资讯"),
              QStringLiteral(":/skin/vgi/btn_kind.png"), {92, 42}, QStringLiteral("资讯"), yahei(18), Qt::black);
    // This spec's caption takes this colour when down; specs without downColor fall back to their
    // font colour.
    kind.downColor = QColor(0x63, 0x14, 0x00);
    list << kind;
    // No picture is set, so only the caption is drawn.
    TButtonSpec more = strip(QStringLiteral("btn_LinkMore"), QStringLiteral("推荐资讯"), QString(), {59, 25},
                             QStringLiteral("<<更多"), yahei(12), QColor(0x97, 0x97, 0x97));
    list << more;
    const QString start = QStringLiteral("启动窗口");
    list << three(QStringLiteral("btn_close"), start, QStringLiteral(":/skin/common/btn_close27"), {27, 24})
         << strip(QStringLiteral("btn_RunGame"), start, QStringLiteral(":/skin/common/btn_primary_112.png"), {112, 37},
                  QStringLiteral("启动游戏"), yahei(14), QColor(0xF6, 0xDC, 0xB5))
         << strip(QStringLiteral("btn_OpenMain"), start, QStringLiteral(":/skin/common/btn_light_103.png"), {103, 33},
                  QStringLiteral("启动卡匣"), yahei(14), darkText)
         << strip(QStringLiteral("btn_NewCardGroup"), start, QStringLiteral(":/skin/common/btn_light_103.png"),
                  {103, 33}, QStringLiteral("搭建卡组"), yahei(14), darkText);
    TButtonSpec refresh = strip(QStringLiteral("btn_reflist"), start, QString(), {32, 18}, QStringLiteral("刷新"),
                                yahei(12), QColor(0x00, 0x00, 0xFF));
    // Link style with no picture, like BitmapStateButton2 further down.
    refresh.linkStyle = true;
    list << refresh;
    const QString login = QStringLiteral("登录窗口");
    list << strip(QStringLiteral("btn_Login"), login, QStringLiteral(":/skin/common/btn_light_103.png"), {103, 33},
                  QStringLiteral("登录"), yahei(14), QColor(0x47, 0x1D, 0x1C))
         << three(QStringLiteral("btn_Close"), login, QStringLiteral(":/skin/common/btn_close27"), {27, 24})
         << strip(QStringLiteral("btn_ShowPwd"), login, QStringLiteral(":/skin/login/btn_showpwd.png"), {28, 27});
    const QString exitTips = QStringLiteral("退出提示");
    list << three(QStringLiteral("btn_Close"), exitTips, QStringLiteral(":/skin/common/btn_close27"), {27, 24})
         << strip(QStringLiteral("btn_OK"), exitTips, QStringLiteral(":/skin/common/btn_light_98.png"), {98, 33},
                  QStringLiteral("确定"), yahei(14), Qt::black);
    TButtonSpec cancel =
        strip(QStringLiteral("btn_Cancel"), exitTips, QStringLiteral(":/skin/common/btn_light_103.png"), {103, 33},
              QStringLiteral("取消"), yahei(14), Qt::black);
    // Auto size lets the rendered size differ from the 103 by 33 given here.
    cancel.autoSize = true;
    list << cancel;
    const QString hotkey = QStringLiteral("热键提示");
    // A strip of btn_close27.png with the default 3 cells, unlike the single-cell strip in the
    // login group below.
    list << strip(QStringLiteral("BitmapStateButton1"), hotkey, QStringLiteral(":/skin/common/btn_close27.png"),
                  {27, 24});
    TButtonSpec here = strip(QStringLiteral("BitmapStateButton2"), hotkey, QString(), {30, 16}, QStringLiteral("这里"),
                             yahei(13), QColor(0xFF, 0x00, 0x00));
    here.linkStyle = true;
    list << here;
    const QString loginTips = QStringLiteral("登录提示");
    TButtonSpec ok = strip(QStringLiteral("btn_Ok"), loginTips, QStringLiteral(":/skin/common/btn_light_103.png"),
                           {103, 33}, QStringLiteral("登录"), yahei(14), darkText);
    ok.autoSize = true;
    // The ignore spec copies ok, auto size included, and changes only its control name and
    // caption.
    TButtonSpec ignore = ok;
    ignore.controls = QStringLiteral("btn_Cancel");
    ignore.caption = QStringLiteral("忽略");
    TButtonSpec single = strip(QStringLiteral("BitmapStateButton1"), loginTips,
                               QStringLiteral(":/skin/common/btn_close27_single.png"), {27, 24});
    // This strip holds a single cell instead of the default 3.
    single.glyph = 1;
    list << ok << ignore << single;
    return list;
}

QString stateName(TShotState s)
{
    // Selected is labelled "select", not "selected"; the other labels are the lower-case
    // enumerator names.
    switch (s) {
    case TShotState::Normal:
        return QStringLiteral("normal");
    case TShotState::Hover:
        return QStringLiteral("hover");
    case TShotState::Pressed:
        return QStringLiteral("pressed");
    case TShotState::Selected:
        return QStringLiteral("select");
    case TShotState::Down:
        return QStringLiteral("down");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

QList<TShotState> allStates()
{
    // One entry for each enumerator, in the order they are declared.
    return {TShotState::Normal, TShotState::Hover, TShotState::Pressed, TShotState::Selected, TShotState::Down};
}

} // namespace gallery
