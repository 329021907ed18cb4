#pragma once

#include "GameLocator.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class TCardsJsonTable;
class TGameSearch;
class THsConfig;
class TMatchLogReader;
class TMatchPage;
class Tfrm_HsMain;
class Tfrm_Setting;

// The match tracker beside the game: the log reader, the match page in the main panel and the
// settings' "对局记牌" connected. Turned on (after the player agreed), it finds the game in the
// Wine prefixes (or takes the folder chosen by hand), merges its sections into the game's
// log.config and reads the logs; turned off, it reads nothing and never touches the file.
// A game starting shows the match page when the settings say so, without taking the focus.
class TMatchTracking : public QObject
{
    Q_OBJECT

public:
    // cardsFile: the card data the page names cards by (missing: the card ids are shown).
    TMatchTracking(THsConfig& config, Tfrm_HsMain& panel, Tfrm_Setting& settings, const QString& cardsFile);
    ~TMatchTracking() override;

    // Applies the settings as they stand (at start and whenever they change).
    void Apply();
    // "记牌用这套" of a deck: the page counts that deck and is shown.
    void TrackDeck(const QString& name, const QString& code);

    TMatchPage* Page() const;
    TMatchLogReader* Reader() const { return FReader.get(); }

private:
    void GameFound(const TGameLocator::TGame& game);
    void GameStarted();
    void ShowState();
    QString MergeLogConfig(const QString& settingsFolder);

    THsConfig& FConfig;
    Tfrm_HsMain& FPanel;
    Tfrm_Setting& FSettings;
    std::unique_ptr<TCardsJsonTable> FCards;
    std::unique_ptr<TMatchLogReader> FReader;
    TGameSearch* FSearch;       // a child: the game's folders looked up away from the UI thread
    QPointer<TMatchPage> FPage; // in the panel's page control once the pages are built
    int FDeckSerial = 0;
};
