/*
 * Builds the navigation bar's five strip buttons and forwards each click as a signal of its own
 * without acting on it. The match button starts hidden and SetMatchShown toggles it.
 * HintedControls and EntryControls split the buttons into the three site buttons and the program's
 * two entries. The object names set here are the keys the panel's layout table places the bar and
 * its buttons by.
 */
#include "MainNavigation.h"

#include "BitmapStateButton.h"
#include "SkinWidgets.h"

TMainNavigation::TMainNavigation(QWidget* parent) : QWidget(parent)
{
    // "lyt_Navigation" is the name the layout table gives the bar's place and size.
    setObjectName(QStringLiteral("lyt_Navigation"));
    btn_backHome =
        SkinWidgets::StripButton(this, QStringLiteral("btn_backHome"), QStringLiteral(":/skin/main/btn_backhome.png"),
                                 QStringLiteral("返回启动页"));
    // Connecting signal to signal forwards the click unchanged.
    connect(btn_backHome, &TBitmapStateButton::clicked, this, &TMainNavigation::backHomeClicked);
    btn_GotoMirvahsPage =
        SkinWidgets::StripButton(this, QStringLiteral("btn_GotoMirvahsPage"),
                                 QStringLiteral(":/skin/main/btn_gotosite.png"), QStringLiteral("前往岚鹿炉石专区"));
    connect(btn_GotoMirvahsPage, &TBitmapStateButton::clicked, this, &TMainNavigation::siteClicked);
    btn_DownloadiPadApp =
        SkinWidgets::StripButton(this, QStringLiteral("btn_DownloadiPadApp"),
                                 QStringLiteral(":/skin/main/btn_downloadapp.png"), QStringLiteral("下载iPad版本App"));
    connect(btn_DownloadiPadApp, &TBitmapStateButton::clicked, this, &TMainNavigation::appClicked);
    // The program's own entries sit between the others, in the same medallions.
    btn_DeckBuilder =
        SkinWidgets::StripButton(this, QStringLiteral("btn_DeckBuilder"),
                                 QStringLiteral(":/skin/main/btn_deckbuilder.png"), QStringLiteral("搭建卡组"));
    connect(btn_DeckBuilder, &TBitmapStateButton::clicked, this, &TMainNavigation::deckBuilderRequested);
    btn_Match = SkinWidgets::StripButton(this, QStringLiteral("btn_Match"), QStringLiteral(":/skin/main/btn_match.png"),
                                         QStringLiteral("对局记牌"));
    // Hidden until SetMatchShown(true); it still exists and is returned by EntryControls.
    btn_Match->hide();
    connect(btn_Match, &TBitmapStateButton::clicked, this, &TMainNavigation::matchClicked);
}

void TMainNavigation::SetMatchShown(bool shown)
{
    btn_Match->setVisible(shown);
}

QList<QWidget*> TMainNavigation::HintedControls() const
{
    // Only the three site buttons; the program's entries come from EntryControls.
    return {btn_backHome, btn_GotoMirvahsPage, btn_DownloadiPadApp};
}

QList<QWidget*> TMainNavigation::EntryControls() const
{
    return {btn_DeckBuilder, btn_Match};
}
