#pragma once

#include "GameLocator.h"

#include <QObject>
#include <QString>

#include <memory>

class TCardTableSource;
class TGameSearch;
class THsConfig;
class TMatchLogReader;
class TMatchState;

// The match tracker beside the game: the log reader and the match state it feeds. Turned on
// (after the player agreed), it finds the game in the Wine prefixes (or takes the folder chosen
// by hand), merges its sections into the game's log.config, reads the logs and asks for the
// card table; turned off, it reads nothing and never touches the file. What it finds goes out
// by signals: the view of the game by the state's viewChanged, the logs' status for the
// settings, and a game starting for the panel.
class TMatchTracking : public QObject
{
    Q_OBJECT

public:
    TMatchTracking(THsConfig& config, TCardTableSource& cards, QObject* parent = nullptr);
    ~TMatchTracking() override;

    // Applies the settings as they stand (at start and whenever they change).
    void Apply();
    // "记牌用这套" of a deck: that deck is counted, and the match page is to show.
    void TrackDeck(const QString& name, const QString& code);
    // A deck code the player pasted on the match page; false when it is none.
    bool ChoosePastedCode(const QString& code);

    TMatchState& State() const { return *FState; }
    TMatchLogReader* Reader() const { return FReader.get(); }

Q_SIGNALS:
    // What became of the game's logs (for the settings' "对局记牌" section), and the game folder
    // found by itself (empty when chosen by hand or none).
    void statusChanged(const QString& text, const QString& foundFolder);
    // The match page is to show: a game being played began (and the settings say so), or the
    // player chose a deck to count.
    void pageRequested(bool gameStarted);

private:
    void GameFound(const TGameLocator::TGame& game);
    void GameStarted();
    void ReadChanged();
    void TableReady();
    void SetNotice(const QString& notice);
    QString MergeLogConfig(const QString& settingsFolder);

    THsConfig& FConfig;
    TCardTableSource& FCards;
    std::unique_ptr<TMatchLogReader> FReader;
    std::unique_ptr<TMatchState> FState;
    TGameSearch* FSearch; // a child: the game's folders looked up away from the UI thread
};
