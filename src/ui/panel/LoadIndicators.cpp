/*
 * Creates two hidden panels over the body, one with a busy wheel and loading text, one with an
 * error picture and text, both letting the mouse through. ShowLoadTips and ShowLoadError switch
 * between them, and a single-shot timer hides the error panel after KeptAnswerErrorMs; it is
 * started only while an offline mark is visible in the body. The queries report visibility
 * relative to the body.
 */
#include "LoadIndicators.h"

#include "BusyIndicator.h"
#include "OfflineMark.h"
#include "SkinPicture.h"
#include "SkinWidgets.h"
#include "TextLabel.h"

#include <QTimer>

#include <algorithm>

namespace {
const QColor Maroon = QColor::fromRgba(0xFF800000);
}

// Parented to the body, so it is deleted together with the panels it drives.
TLoadIndicators::TLoadIndicators(QWidget* body) : QObject(body), FBody(body)
{
    pnl_Loadtips = new QWidget(body);
    pnl_Loadtips->setObjectName(QStringLiteral("pnl_Loadtips"));
    pnl_Loadtips->setAttribute(Qt::WA_TransparentForMouseEvents);
    new TBusyIndicator(QStringLiteral("AniIndicator1"), QStringLiteral(":/skin/common/loading_frames.png"), 80,
                       pnl_Loadtips);
    Text_LoadTips = new TTextLabel(QStringLiteral("Text_LoadTips"), TTextLabel::YaHei(12), Maroon, pnl_Loadtips);
    Text_LoadTips->SetText(QStringLiteral("正在加载中......"));
    pnl_Loadtips->hide();

    pnl_LoadErrorTips = new QWidget(body);
    pnl_LoadErrorTips->setObjectName(QStringLiteral("pnl_LoadErrorTips"));
    pnl_LoadErrorTips->setAttribute(Qt::WA_TransparentForMouseEvents);
    new TSkinPicture(QStringLiteral("img_LoadError"), SkinWidgets::Skin(QStringLiteral("common/error.png")),
                     TSkinPicture::TWrap::Center, pnl_LoadErrorTips);
    auto* errorText =
        new TTextLabel(QStringLiteral("Text_LoadErrorTips"), TTextLabel::YaHei(12), Maroon, pnl_LoadErrorTips);
    errorText->SetText(QStringLiteral("很遗憾，从网络加载出错啦！"));
    pnl_LoadErrorTips->hide();

    FErrorFade = new QTimer(this);
    FErrorFade->setSingleShot(true);
    FErrorFade->setInterval(KeptAnswerErrorMs);
    // The timeout hides the error panel directly; ShowLoadTips and ShowLoadError stop the timer so
    // an earlier fade cannot hide a later error.
    connect(FErrorFade, &QTimer::timeout, pnl_LoadErrorTips, &QWidget::hide);
}

void TLoadIndicators::ShowLoadTips(bool visible, const QString& text)
{
    Text_LoadTips->SetText(text);
    // Also called with visible false: the text is still updated and the error panel still dropped.
    pnl_Loadtips->setVisible(visible);
    if (visible)
        pnl_Loadtips->raise();
    // Any call, showing or hiding the loading panel, removes the error panel and cancels a pending
    // fade.
    FErrorFade->stop();
    if (pnl_LoadErrorTips->isVisible())
        pnl_LoadErrorTips->hide();
}

void TLoadIndicators::ShowLoadError()
{
    pnl_Loadtips->hide();
    pnl_LoadErrorTips->show();
    pnl_LoadErrorTips->raise();
    // Checked only at the moment of the error: with a mark up the panel goes 3000 ms later,
    // otherwise it stays until the next ShowLoadTips; a mark shown afterwards starts no fade.
    if (KeptAnswerInView())
        FErrorFade->start();
    else
        FErrorFade->stop();
}

bool TLoadIndicators::KeptAnswerInView() const
{
    // Pages out of view are hidden in the page stack, and their marks with them.
    const QList<TOfflineMark*> marks = FBody->findChildren<TOfflineMark*>();
    // isVisibleTo(FBody) ignores whether the panel's window itself is shown, so the answer depends
    // only on the pages.
    return std::any_of(marks.begin(), marks.end(),
                       [this](const TOfflineMark* mark) { return mark->isVisibleTo(FBody); });
}

bool TLoadIndicators::LoadTipsVisible() const
{
    // Relative to the body, as above, so a hidden panel window still reports the indicator's own
    // state.
    return pnl_Loadtips->isVisibleTo(FBody);
}

bool TLoadIndicators::LoadErrorVisible() const
{
    return pnl_LoadErrorTips->isVisibleTo(FBody);
}

QString TLoadIndicators::LoadTipsText() const
{
    return Text_LoadTips->Text();
}
