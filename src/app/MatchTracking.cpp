#include "MatchTracking.h"

#include "CardsJsonTable.h"
#include "GameLocator.h"
#include "GameProcess.h"
#include "GameSearch.h"
#include "HsConfig.h"
#include "LogConfig.h"
#include "MatchLogReader.h"
#include "uMain.h"
#include "uMatch.h"
#include "uSetting.h"

#include <QDir>

TMatchTracking::TMatchTracking(THsConfig& config, Tfrm_HsMain& panel, Tfrm_Setting& settings, const QString& cardsFile)
    : FConfig(config), FPanel(panel), FSettings(settings), FCards(std::make_unique<TCardsJsonTable>(cardsFile)),
      FReader(std::make_unique<TMatchLogReader>(&TGameProcess::IsRunning)), FSearch(new TGameSearch(this))
{
    FPage = new TMatchPage(*FCards, &panel);
    FPage->hide();
    FPanel.SetMatchPage(FPage);
    connect(FReader.get(), &TMatchLogReader::Changed, this, &TMatchTracking::ShowState);
    connect(FReader.get(), &TMatchLogReader::StartedOver, this, &TMatchTracking::ShowState);
    connect(FReader.get(), &TMatchLogReader::GameStarted, this, &TMatchTracking::GameStarted);
    connect(&FSettings, &Tfrm_Setting::matchSettingsChanged, this, &TMatchTracking::Apply);
    connect(FSearch, &TGameSearch::Found, this, &TMatchTracking::GameFound);
}

TMatchTracking::~TMatchTracking()
{
    // The page lives in the panel; it must not outlive the card names it reads.
    delete FPage;
}

TMatchPage* TMatchTracking::Page() const
{
    return FPage;
}

void TMatchTracking::Apply()
{
    if (!FConfig.Config.HS_MatchTrack || !FConfig.Config.HS_MatchConsented) {
        FSearch->Cancel();
        FReader->SetGameFolder(QString());
        FSettings.ShowMatchStatus(QStringLiteral("对局记牌已关闭"));
        FPage->SetNotice(QStringLiteral("对局记牌没有打开（在设置里打开）"));
        return;
    }
    // The prefixes are looked through away from the UI thread; GameFound goes on.
    FSettings.ShowMatchStatus(QStringLiteral("正在查找游戏……"));
    FSearch->Start(FConfig.Config.HS_MatchGameFolder);
}

void TMatchTracking::GameFound(const TGameLocator::TGame& game)
{
    if (game.gameFolder.isEmpty() || !QDir(game.gameFolder).exists()) {
        FReader->SetGameFolder(QString());
        const QString why = QStringLiteral("找不到游戏：请在设置里选择游戏文件夹");
        FSettings.ShowMatchStatus(why);
        FPage->SetNotice(why);
        return;
    }
    const QString status = MergeLogConfig(game.settingsFolder);
    FSettings.ShowMatchStatus(status, FConfig.Config.HS_MatchGameFolder.isEmpty() ? game.gameFolder : QString());
    FPage->SetNotice(status.startsWith(QStringLiteral("日志无法打开")) ? status : QString());
    FReader->SetGameFolder(game.gameFolder);
}

QString TMatchTracking::MergeLogConfig(const QString& settingsFolder)
{
    if (settingsFolder.isEmpty())
        return QStringLiteral("日志无法打开：找不到游戏的设置文件夹");
    const TLogConfig::TOutcome outcome = TLogConfig::Apply(settingsFolder + QStringLiteral("/log.config"));
    switch (outcome.result) {
    case TLogConfig::TResult::Written:
        return TGameProcess::IsRunning() ? QStringLiteral("已打开游戏日志；游戏正在运行，请重新启动游戏一次")
                                         : QStringLiteral("已打开游戏日志");
    case TLogConfig::TResult::AlreadySet:
        return QStringLiteral("游戏日志已打开");
    case TLogConfig::TResult::Refused:
        break;
    }
    return QStringLiteral("日志无法打开：%1").arg(outcome.reason);
}

void TMatchTracking::TrackDeck(const QString& name, const QString& code)
{
    FPage->SetChosenDeck(name, FPage->DeckOfCode(code));
    FPanel.GotoPage(PageMatch);
}

void TMatchTracking::GameStarted()
{
    ShowState();
    // Only a game being played now: not the old games of a log read when the program starts.
    if (!FConfig.Config.HS_MatchShowPage || !FReader->Polling())
        return;
    FPanel.GotoPage(PageMatch);
    // Shown beside the game without taking the keyboard from it.
    if (!FPanel.isVisible()) {
        FPanel.setAttribute(Qt::WA_ShowWithoutActivating);
        FPanel.show();
        FPanel.setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

void TMatchTracking::ShowState()
{
    const TDecksLog::TDeck& deck = FReader->Decks().Deck();
    if (deck.serial != FDeckSerial) {
        FDeckSerial = deck.serial;
        FPage->SetLogDeck(deck.name, deck.code);
    }
    FPage->ShowGame(FReader->Tracker().Game(), FReader->Tracker().Spectating());
}
