/*
 * Connects the game's logs to the match state. Apply turns tracking on or off from the settings.
 * When on, it starts a background game search. GameFound merges the log sections into the game's
 * log.config and points the log reader at the game folder. The reader's signals then feed the
 * deck, the Power.log path and a refresh into TMatchState. The card table reaches the state
 * whenever it becomes ready.
 */
#include "MatchTracking.h"

#include "CardTableSource.h"
#include "GameLocator.h"
#include "GameProcess.h"
#include "GameSearch.h"
#include "HsConfig.h"
#include "LogConfig.h"
#include "MatchLogReader.h"
#include "MatchState.h"

#include <QDir>

// FReader is declared before FState, so it already exists when the state's lambda captures its
// pointer. The state reaches the tracker through the reader on each call.
TMatchTracking::TMatchTracking(THsConfig& config, TCardTableSource& cards, QObject* parent)
    : QObject(parent), FConfig(config), FCards(cards),
      FReader(std::make_unique<TMatchLogReader>(&TGameProcess::IsRunning)),
      FState(std::make_unique<TMatchState>(
          [reader = FReader.get()]() -> const TMatchTracker& { return reader->Tracker(); })),
      FSearch(new TGameSearch(this))
{
    connect(FReader.get(), &TMatchLogReader::Changed, this, &TMatchTracking::ReadChanged);
    // A reader that started over is handled like any change: the state is filled again from what
    // the reader now holds.
    connect(FReader.get(), &TMatchLogReader::StartedOver, this, &TMatchTracking::ReadChanged);
    connect(FReader.get(), &TMatchLogReader::GameStarted, this, &TMatchTracking::GameStarted);
    connect(&FCards, &TCardTableSource::tableReady, this, &TMatchTracking::TableReady);
    connect(FSearch, &TGameSearch::Found, this, &TMatchTracking::GameFound);
    // The table may have been read before this object existed. Its tableReady signal has then
    // already passed, so it is handed over now.
    if (FCards.Table())
        TableReady();
}

TMatchTracking::~TMatchTracking() = default;

void TMatchTracking::Apply()
{
    // Both the tracking setting and the player's consent are needed.
    if (!FConfig.Config.HS_MatchTrack || !FConfig.Config.HS_MatchConsented) {
        // Cancelling the pending search keeps a late GameFound from turning reading back on. An
        // empty folder stops the reader.
        FSearch->Cancel();
        FReader->SetGameFolder(QString());
        Q_EMIT statusChanged(QStringLiteral("对局记牌已关闭"), QString());
        SetNotice(QStringLiteral("对局记牌没有打开（在设置里打开）"));
        return;
    }
    // The card names: the kept table, and once a day the host's.
    FCards.Request();
    // The prefixes are looked through away from the UI thread; GameFound goes on.
    Q_EMIT statusChanged(QStringLiteral("正在查找游戏……"), QString());
    FSearch->Start(FConfig.Config.HS_MatchGameFolder);
}

void TMatchTracking::GameFound(const TGameLocator::TGame& game)
{
    // The search found no folder, or the folder it found is gone.
    if (game.gameFolder.isEmpty() || !QDir(game.gameFolder).exists()) {
        FReader->SetGameFolder(QString());
        const QString why = QStringLiteral("找不到游戏：请在设置里选择游戏文件夹");
        Q_EMIT statusChanged(why, QString());
        SetNotice(why);
        return;
    }
    const QString status = MergeLogConfig(game.settingsFolder);
    // The folder is passed to the settings only when it was found by the search. A folder chosen
    // by hand sends an empty string.
    Q_EMIT statusChanged(status, FConfig.Config.HS_MatchGameFolder.isEmpty() ? game.gameFolder : QString());
    // Only a status about logs that cannot be opened becomes the match page's notice. Any other
    // status clears the notice.
    SetNotice(status.startsWith(QStringLiteral("日志无法打开")) ? status : QString());
    // The reader gets the folder only after log.config was dealt with.
    FReader->SetGameFolder(game.gameFolder);
}

QString TMatchTracking::MergeLogConfig(const QString& settingsFolder)
{
    if (settingsFolder.isEmpty())
        return QStringLiteral("日志无法打开：找不到游戏的设置文件夹");
    const TLogConfig::TOutcome outcome = TLogConfig::Apply(settingsFolder + QStringLiteral("/log.config"));
    switch (outcome.result) {
    case TLogConfig::TResult::Written:
        // The game reads log.config when it starts. A game already running has to be restarted
        // before it writes the logs.
        return TGameProcess::IsRunning() ? QStringLiteral("已打开游戏日志；游戏正在运行，请重新启动游戏一次")
                                         : QStringLiteral("已打开游戏日志");
    case TLogConfig::TResult::AlreadySet:
        return QStringLiteral("游戏日志已打开");
    // A refused write falls through to the message with the reason from TLogConfig.
    case TLogConfig::TResult::Refused:
        break;
    }
    return QStringLiteral("日志无法打开：%1").arg(outcome.reason);
}

void TMatchTracking::SetNotice(const QString& notice)
{
    FState->SetNotice(notice);
}

void TMatchTracking::TableReady()
{
    FState->SetCards(FCards.Table());
}

void TMatchTracking::TrackDeck(const QString& name, const QString& code)
{
    FState->ChooseCode(name, code);
    // false marks a deck the player chose, not a game that started, so ShowMatchPage only turns to
    // the page.
    Q_EMIT pageRequested(false);
}

bool TMatchTracking::ChoosePastedCode(const QString& code)
{
    // The result of ChooseCode is passed back, so the page can refuse a code that is not a deck.
    return FState->ChooseCode(QStringLiteral("粘贴的卡组"), code);
}

void TMatchTracking::GameStarted()
{
    // The state is brought up to date before the page is asked for.
    ReadChanged();
    // Only a game being played now: not the old games of a log read when the program starts.
    if (FConfig.Config.HS_MatchShowPage && FReader->Polling())
        Q_EMIT pageRequested(true);
}

// The deck first, then the game: the state asks the reader for the game itself, so a reader
// that began anew is never read through what it threw away.
void TMatchTracking::ReadChanged()
{
    const TDecksLog::TDeck& deck = FReader->Decks().Deck();
    FState->SetLogDeck(deck.name, deck.code, deck.serial, deck.deckId);
    // With no log folder the state gets an empty path, not "/Power.log".
    FState->SetPowerLog(FReader->LogFolder().isEmpty() ? QString()
                                                       : FReader->LogFolder() + QStringLiteral("/Power.log"));
    FState->Refresh();
}
