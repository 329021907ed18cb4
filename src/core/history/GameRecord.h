#pragma once

#include "GameRecordContext.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

class TMatchGame;

// One finished game as the history keeps it: when and how long, the mode, both sides (name,
// account, starting hero), the deck, turns, who went first, the result, the cards each side
// played by turn, the friendly cards drawn, and the friendly starting hand kept or sent back in
// the mulligan. A plain value: safe to copy, queue between threads and keep.
struct TGameRecord {
    enum class TResult { None, Won, Lost, Tied };

    struct TSide {
        QString name; // as the log named the player, control characters left out; may be empty
        qint64 accountHi = 0;
        qint64 accountLo = 0;
        QString hero; // the starting hero's card id
        bool operator==(const TSide&) const = default;
    };
    struct TCard {
        enum class TKind { Play, Draw, Kept, SentBack }; // Kept, SentBack: the starting hand
        TKind kind = TKind::Play;
        int turn = 0;
        bool friendly = true;
        QString cardId; // empty when the card was never shown
        bool operator==(const TCard&) const = default;
    };

    QDateTime start;     // the game's CREATE_GAME, local time
    int durationSec = 0; // to the friendly player's result
    QString gameType;    // "GT_RANKED"; empty when the log did not say
    QString formatType;  // "FT_STANDARD"
    TSide friendly;
    TSide opponent;
    QString deckName;
    QString deckCode;
    qint64 deckId = 0;
    int turns = 0; // the game's last TURN
    bool first = false;
    TResult result = TResult::None;
    bool conceded = false; // the friendly player conceded (a loss)
    QList<TCard> cards;    // in the order they happened

    bool operator==(const TGameRecord&) const = default;

    // Whether a game belongs in the history: its friendly player has a result (WON, LOST, TIED
    // or CONCEDED) and this client did not watch it as a spectator.
    static bool Recordable(const TMatchGame& game);
    // The record of a game as read so far (complete once Recordable).
    static TGameRecord Of(const TMatchGame& game, const TGameRecordContext& context);

    static QString ResultName(TResult result); // "WON", "LOST", "TIED", "NONE"
    static TResult ResultFromName(QStringView name);
    // A name from a log as kept: at most MaxNameChars, no control or format characters.
    static QString CleanName(QByteArrayView name);
    static constexpr int MaxNameChars = 64;
};

Q_DECLARE_METATYPE(TGameRecord)
