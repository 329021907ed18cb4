/*
 * Turns a tracked game into a TGameRecord value. Of reads the start time, duration, mode and turn
 * count from the game, while sideOf, resultOf and cardsOf fill in the two players, the outcome and
 * the card list. Every name taken from the log goes through CleanName. ResultName and
 * ResultFromName map results to stored text and back.
 */
#include "GameRecord.h"

#include "GameTags.h"
#include "MatchGame.h"

#include <QHash>

namespace {

using TCard = TGameRecord::TCard;

TGameRecord::TSide sideOf(const TMatchGame& game, const TMatchGame::TPlayer* player)
{
    TGameRecord::TSide side;
    // A missing player, such as an opponent not yet known, gives an empty default side rather than
    // failing.
    if (!player)
        return side;
    side.name = TGameRecord::CleanName(player->name);
    side.accountHi = player->accountHi;
    side.accountLo = player->accountLo;
    const TMatchEntity* hero = game.Entity(player->startingHero);
    // When the starting hero entity is unknown, the hero id stays empty.
    side.hero = hero ? QString::fromLatin1(hero->cardId) : QString();
    return side;
}

TGameRecord::TResult resultOf(int playState)
{
    switch (playState) {
    case TGameTags::Won:
        return TGameRecord::TResult::Won;
    case TGameTags::Lost:
    // A concession is stored as a loss, and any other play state as None.
    case TGameTags::Conceded:
        return TGameRecord::TResult::Lost;
    case TGameTags::Tied:
        return TGameRecord::TResult::Tied;
    default:
        return TGameRecord::TResult::None;
    }
}

// Both sides' plays, the friendly draws and the friendly starting hand, in their order.
QList<TCard> cardsOf(const TMatchGame& game, int friendlyId)
{
    QList<TCard> cards;
    QHash<int, qsizetype> startingHand; // entity -> its card in cards
    const std::vector<TCardMove>& moves = game.Moves();
    const std::vector<TMatchGame::TPhase>& phases = game.MovePhases();
    // Moves and their phases are parallel vectors, read up to the shorter of the two.
    for (size_t i = 0; i < moves.size() && i < phases.size(); ++i) {
        const TCardMove& move = moves[i];
        const bool friendly = move.controller == friendlyId;
        const TMatchEntity* entity = game.Entity(move.entity);
        // A card played from a hidden hand is shown after the play begins.
        const QByteArray cardId = move.cardId.isEmpty() && entity ? entity->cardId : move.cardId;
        TCard card{TCard::TKind::Play, move.turn, friendly, QString::fromLatin1(cardId)};
        // Plays are kept for both sides, but draws and mulligans only for the friendly player.
        if (move.kind == TCardMove::TKind::Play) {
            cards.append(card);
        } else if (friendly && move.kind == TCardMove::TKind::Draw) {
            // Draws in the Deal phase form the starting hand: they are marked Kept and their index
            // is remembered in case the mulligan sends them back.
            const bool dealt = phases[i] == TMatchGame::TPhase::Deal;
            card.kind = dealt ? TCard::TKind::Kept : TCard::TKind::Draw;
            if (dealt)
                startingHand.insert(move.entity, cards.size());
            cards.append(card);
        } else if (friendly && phases[i] == TMatchGame::TPhase::Mulligan && startingHand.contains(move.entity)) {
            cards[startingHand.take(move.entity)].kind = TCard::TKind::SentBack;
        }
    }
    return cards;
}

} // namespace

bool TGameRecord::Recordable(const TMatchGame& game)
{
    // Both an end and a non-spectated game are required.
    return game.HasEnd() && !game.Spectated();
}

TGameRecord TGameRecord::Of(const TMatchGame& game, const TGameRecordContext& context)
{
    TGameRecord record;
    // When no date is given, today's date stands in.
    const QDate date = context.firstLineDate.isValid() ? context.firstLineDate : QDate::currentDate();
    // Midnight of the first line's date plus the game's start clamped at 0: a StartMs of 3,600,000
    // gives 01:00.
    record.start = QDateTime(date, QTime(0, 0)).addMSecs(qMax<qint64>(0, game.StartMs()));
    const TMatchGame::TPlayer* friendly = game.Friendly();
    const qint64 end = friendly && friendly->endMs >= 0 ? friendly->endMs : game.NowMs();
    // Whole seconds, clamped to 0 through 2^30. For example, an end of 95,500 ms and a start of
    // 5,000 ms give 90.
    record.durationSec = int(qBound(qint64(0), (end - game.StartMs()) / 1000, qint64(1) << 30));
    record.gameType = CleanName(game.GameType());
    record.formatType = CleanName(game.FormatType());
    record.friendly = sideOf(game, friendly);
    record.opponent = sideOf(game, game.Opponent());
    record.deckName = context.deckName;
    record.deckCode = context.deckCode;
    record.deckId = context.deckId;
    record.turns = game.Turn();
    const TMatchEntity* player = friendly ? game.Entity(friendly->entity) : nullptr;
    // Going first needs the friendly player's entity to be known; otherwise it stays false.
    record.first = player && player->firstPlayer;
    record.result = friendly ? resultOf(friendly->result) : TResult::None;
    record.conceded = friendly && friendly->conceded;
    // Friendliness of each move is judged against the friendly player's id.
    record.cards = cardsOf(game, game.FriendlyPlayer());
    return record;
}

QString TGameRecord::ResultName(TResult result)
{
    switch (result) {
    case TResult::Won:
        return QStringLiteral("WON");
    case TResult::Lost:
        return QStringLiteral("LOST");
    case TResult::Tied:
        return QStringLiteral("TIED");
    default:
        return QStringLiteral("NONE");
    }
}

TGameRecord::TResult TGameRecord::ResultFromName(QStringView name)
{
    // "NONE" and any unknown text both fall through to None.
    for (TResult result : {TResult::Won, TResult::Lost, TResult::Tied})
        if (name == ResultName(result))
            return result;
    return TResult::None;
}

QString TGameRecord::CleanName(QByteArrayView name)
{
    QString clean;
    for (const QChar c : QString::fromUtf8(name)) {
        // The cap counts only the characters kept, in UTF-16 units; dropped control characters do
        // not use it up.
        if (clean.size() >= MaxNameChars)
            break;
        const QChar::Category category = c.category();
        if (category != QChar::Other_Control && category != QChar::Other_Format)
            clean.append(c);
    }
    return clean;
}
