#pragma once

#include "GameRecord.h"

#include <QRandomGenerator>
#include <QStringList>

// Made-up finished games for the history's tests and benchmarks: a heavy player's games, one
// every ~50 minutes back from a fixed day, spread over a handful of decks, modes and heroes, with
// a starting hand and ~40 cards played and drawn each, as a real game records.
namespace HistoryGames {

inline const QStringList Heroes = {"HERO_01", "HERO_02", "HERO_03", "HERO_04", "HERO_05",
                                   "HERO_06", "HERO_07", "HERO_08", "HERO_09", "HERO_10"};
inline const QStringList Modes = {"GT_RANKED", "GT_RANKED", "GT_RANKED", "GT_CASUAL", "GT_ARENA", "GT_VS_FRIEND"};
inline const QStringList Cards = {"CS2_029",  "CS2_023", "EX1_277",  "CS2_024", "CS2_032", "EX1_289", "CS2_022",
                                  "NEW1_012", "EX1_279", "CS2_028",  "EX1_275", "CS2_033", "GVG_001", "BOT_101",
                                  "ULD_216",  "DAL_163", "LOOT_101", "KAR_076", "OG_283",  "UNG_941"};

// Game i: the same game for the same i.
inline TGameRecord Game(int i)
{
    QRandomGenerator random(quint32(i) * 2654435761u + 1);
    TGameRecord r;
    r.start = QDateTime(QDate(2026, 12, 1), QTime(20, 0)).addSecs(-qint64(i) * 3000);
    r.durationSec = 300 + int(random.bounded(900));
    r.gameType = Modes.at(int(random.bounded(Modes.size())));
    r.formatType = random.bounded(4) == 0 ? QStringLiteral("FT_WILD") : QStringLiteral("FT_STANDARD");
    r.friendly = {QStringLiteral("Player#1234"), 144115198130930503, 15856412, QStringLiteral("HERO_08")};
    const int opponent = int(random.bounded(Heroes.size()));
    r.opponent = {QStringLiteral("Opponent%1#%2").arg(i % 5000).arg(1000 + i % 9000), 144115198130930503, 100000 + i,
                  Heroes.at(opponent)};
    const int deck = int(random.bounded(12));
    r.deckName = QStringLiteral("Deck %1").arg(deck);
    r.deckCode = QStringLiteral("AAECAf0EBu0F7AerCMOo%1AwAA").arg(deck);
    r.deckId = 1000 + deck;
    r.turns = 5 + int(random.bounded(20));
    r.first = random.bounded(2) == 0;
    r.result = random.bounded(100) < 52 ? TGameRecord::TResult::Won : TGameRecord::TResult::Lost;
    r.conceded = r.result == TGameRecord::TResult::Lost && random.bounded(3) == 0;
    using TKind = TGameRecord::TCard::TKind;
    const auto card = [&random] { return Cards.at(int(random.bounded(Cards.size()))); };
    for (int n = 0; n < 4; ++n)
        r.cards.append({n < 3 ? TKind::Kept : TKind::SentBack, 1, true, card()});
    for (int turn = 1; turn <= r.turns; ++turn) {
        r.cards.append({TKind::Draw, turn, true, card()});
        r.cards.append({TKind::Play, turn, turn % 2 == int(r.first), card()});
        if (turn % 3 == 0)
            r.cards.append({TKind::Play, turn, turn % 2 != int(r.first), card()});
    }
    return r;
}

} // namespace HistoryGames
