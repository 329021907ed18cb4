/*
 * Creates the navigation bar's controls and turns each click into one of the bar's signals without
 * acting on it. Three are skin strip buttons. The deck builder is a rich-text QLabel link. The
 * match button is a flat QPushButton that stays hidden until SetMatchShown shows it. This code
 * only creates and names the children; it sets no positions.
 */
#include "MainNavigation.h"

#include "BitmapStateButton.h"
#include "SkinWidgets.h"
#include "TextLabel.h"

#include <QLabel>
#include <QPushButton>

TMainNavigation::TMainNavigation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lyt_Navigation"));
    btn_backHome =
        SkinWidgets::StripButton(this, QStringLiteral("btn_backHome"), QStringLiteral(":/skin/main/btn_backhome.png"),
                                 QStringLiteral("返回启动页"));
    connect(btn_backHome, &TBitmapStateButton::clicked, this, &TMainNavigation::backHomeClicked);
    btn_GotoMirvahsPage =
        SkinWidgets::StripButton(this, QStringLiteral("btn_GotoMirvahsPage"),
                                 QStringLiteral(":/skin/main/btn_gotosite.png"), QStringLiteral("前往岚鹿炉石专区"));
    connect(btn_GotoMirvahsPage, &TBitmapStateButton::clicked, this, &TMainNavigation::siteClicked);
    btn_DownloadiPadApp =
        SkinWidgets::StripButton(this, QStringLiteral("btn_DownloadiPadApp"),
                                 QStringLiteral(":/skin/main/btn_downloadapp.png"), QStringLiteral("下载iPad版本App"));
    connect(btn_DownloadiPadApp, &TBitmapStateButton::clicked, this, &TMainNavigation::appClicked);
    // The deck builder, as a gold link between the bar's icons.
    auto* builder = new QLabel(QStringLiteral("<a href=\"b\" style=\"color:#f0c674\">搭建卡组</a>"), this);
    builder->setObjectName(QStringLiteral("lbl_DeckBuilder"));
    builder->setFont(TTextLabel::YaHei(12));
    // Any activation of the anchor is a request; its href is not looked at.
    connect(builder, &QLabel::linkActivated, this, &TMainNavigation::deckBuilderRequested);
    btn_Match = new QPushButton(QStringLiteral("对局"), this);
    btn_Match->setObjectName(QStringLiteral("btn_Match"));
    btn_Match->setFont(TTextLabel::YaHei(12, true));
    // NoFocus keeps a click from taking keyboard focus away from the panel.
    btn_Match->setFocusPolicy(Qt::NoFocus);
    btn_Match->setCursor(Qt::PointingHandCursor);
    btn_Match->setFlat(true);
    // Makes the button look like plain text in the page's gold, turning white under the mouse.
    btn_Match->setStyleSheet(QStringLiteral("QPushButton { color: #F6DCB5; border: none; background: transparent; }"
                                            "QPushButton:hover { color: #FFFFFF; }"));
    // Hidden from the start; SetMatchShown is what shows it.
    btn_Match->hide();
    connect(btn_Match, &QPushButton::clicked, this, &TMainNavigation::matchClicked);
}

void TMainNavigation::SetMatchShown(bool shown)
{
    btn_Match->setVisible(shown);
}

QList<QWidget*> TMainNavigation::HintedControls() const
{
    // The match button and the builder link are left out of the hint list.
    return {btn_backHome, btn_GotoMirvahsPage, btn_DownloadiPadApp};
}
