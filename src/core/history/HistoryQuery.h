#pragma once

#include "GameRecord.h"
#include "HistoryFilter.h"
#include "HistoryStats.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct sqlite3;

// What the history window shows, read from the store over a filter: the summary, win rates
// per opponent hero, per day or week and going first or second, the decks, the game list a page
// at a time, one game's cards, and a deck's cards' win rates when kept in the mulligan, drawn
// and played. Each call is one query; a failed read gives empty results.
class THistoryQuery
{
public:
    using TCounts = THistoryStats::TCounts;

    struct TKeyed {
        QString key; // the opponent's hero card id, a day's or week's first day (ISO), ...
        TCounts counts;
        bool operator==(const TKeyed&) const = default;
    };
    struct TDeckRow {
        QString code;
        QString name; // the name of its latest game
        TCounts counts;
        QDateTime lastPlayed;
    };
    struct TGameRow {
        qint64 id = 0;
        QDateTime start;
        QString gameType;
        TGameRecord::TResult result = TGameRecord::TResult::None;
        bool conceded = false;
        QString opponentHero;
        QString opponentName;
        QString deckName;
        int turns = 0;
        int durationSec = 0;
    };
    struct TCardRates {
        QString cardId;
        TCounts kept;  // games in which it was kept in the mulligan
        TCounts drawn; // games in which it was drawn (the starting hand too)
        TCounts played;
    };

    // The figures the window shows at once, read in one pass over the games.
    struct TOverview {
        TCounts summary;
        QList<TKeyed> byOpponentHero; // by card id
        QList<TKeyed> timeline;       // per day or week (keyed by its Monday), oldest first
        TCounts first;
        TCounts second;
        QList<TDeckRow> decks; // the most played first
    };

    THistoryQuery(sqlite3* db, THistoryFilter filter);

    TOverview Overview(bool byWeek = false) const;
    TCounts Summary() const;
    QList<TKeyed> ByOpponentHero() const;
    // Per day (or per week, keyed by its Monday), oldest first.
    QList<TKeyed> Timeline(bool byWeek) const;
    // Going first, then going second.
    QPair<TCounts, TCounts> FirstAndSecond() const;
    QList<TDeckRow> Decks() const; // the most played first
    // Newest first, count games from offset.
    QList<TGameRow> Games(int offset, int count) const;
    static QList<TGameRecord::TCard> Cards(sqlite3* db, qint64 gameId);
    // The friendly player's game accounts with their latest name, the most played first.
    struct TAccount {
        qint64 hi = 0;
        qint64 lo = 0;
        QString name;
    };
    static QList<TAccount> Accounts(sqlite3* db);
    // The friendly cards of the filter's games (a deck's, as the filter says), by card id.
    QList<TCardRates> CardRates() const;

private:
    QByteArray FWhere;
    std::vector<THistoryFilter::TValue> FValues;
    sqlite3* FDb;
};
