/*
 * Reads the history window's figures from the SQLite store over one filter, whose WHERE text and
 * bound values the constructor takes once and every member query reuses. Overview gathers the
 * summary, opponent heroes, days or weeks, going first or second and decks in a single pass;
 * Summary, ByOpponentHero, Timeline, FirstAndSecond and Decks each run that whole pass and keep
 * one part. Games pages the list, CardRates folds each game's friendly cards into per-card
 * tallies, and the static Cards and Accounts read a database without a filter.
 */
#include "HistoryQuery.h"

#include "SqlStatement.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// SQLite's code for a row is 100 (SQLITE_ROW); each loop reads while Step gives it, so SQLITE_DONE
// and an error both end a read with what was gathered so far.
constexpr int Row = 100;

// Binds the filter's values to placeholders 1, 2, ... in the order Where produced them: a number
// as an integer, anything else as text; later placeholders are numbered after values.size().
void bind(TSqlStatement* statement, const std::vector<THistoryFilter::TValue>& values)
{
    int i = 0;
    for (const THistoryFilter::TValue& value : values) {
        if (const qint64* number = std::get_if<qint64>(&value))
            statement->Bind(++i, *number);
        else
            statement->Bind(++i, std::get<QString>(value));
    }
}

} // namespace

THistoryQuery::THistoryQuery(sqlite3* db, THistoryFilter filter) : FDb(db)
{
    FWhere = filter.Where(&FValues);
}

THistoryQuery::TOverview THistoryQuery::Overview(bool byWeek) const
{
    // Every column read is in the games_overview index: the scan never touches the table.
    TSqlStatement s(FDb, "SELECT g.day, g.o_hero, g.first, g.result, g.deck, g.start_ms FROM games g "
                         "INDEXED BY games_overview WHERE " +
                             FWhere);
    bind(&s, FValues);
    TOverview overview;
    std::vector<std::pair<QByteArray, TCounts>> heroes; // a few dozen: found by looking
    QMap<qint64, TCounts> days;
    struct TDeck {
        TCounts counts;
        qint64 lastMs = 0;
    };
    QHash<qint64, TDeck> decks;
    while (s.Step() == Row) {
        // Result 1 is a win, 2 a loss and 3 a tie, in TCounts' won, lost, tied order; any other
        // value counts only as a game.
        const int result = int(s.Int(3));
        const TCounts one{1, result == 1, result == 2, result == 3};
        overview.summary.Add(one);
        const QByteArrayView heroId = s.Bytes(1);
        auto hero = std::find_if(heroes.begin(), heroes.end(), [heroId](const auto& h) { return h.first == heroId; });
        if (hero == heroes.end())
            hero = heroes.insert(heroes.end(), {heroId.toByteArray(), TCounts()});
        hero->second.Add(one);
        const qint64 day = s.Int(0);
        // By week, a day falls back to the multiple of 7 at or below it, a Monday in QDate's
        // Julian day numbering: day 2460004 leaves 1 and becomes 2460003, as do the six days after
        // it.
        days[byWeek ? day - day % 7 : day].Add(one);
        (s.Int(2) ? overview.first : overview.second).Add(one);
        // Keyed by the game's deck id; games without a deck have 0, which becomes a row of its
        // own.
        TDeck& deck = decks[s.Int(4)];
        deck.counts.Add(one);
        deck.lastMs = qMax(deck.lastMs, s.Int(5));
    }
    std::sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [hero, counts] : heroes)
        overview.byOpponentHero.append({QString::fromLatin1(hero), counts});
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        overview.timeline.append({QDate::fromJulianDay(it.key()).toString(Qt::ISODate), it.value()});
    // All decks are read once and looked up by id; an id not found (0 among them) gives an empty
    // code and name.
    TSqlStatement names(FDb, "SELECT id, code, name FROM decks");
    QHash<qint64, QPair<QString, QString>> named;
    while (names.Step() == Row)
        named.insert(names.Int(0), {names.Text(1), names.Text(2)});
    for (auto it = decks.cbegin(); it != decks.cend(); ++it) {
        const QPair<QString, QString> deck = named.value(it.key());
        overview.decks.append({deck.first, deck.second, it->counts, QDateTime::fromMSecsSinceEpoch(it->lastMs)});
    }
    // Most games first; equal counts go by the latest game first.
    std::sort(overview.decks.begin(), overview.decks.end(), [](const TDeckRow& a, const TDeckRow& b) {
        return a.counts.games != b.counts.games ? a.counts.games > b.counts.games : a.lastPlayed > b.lastPlayed;
    });
    return overview;
}

// Runs the whole overview pass and keeps only the summary; the next four methods do likewise.
THistoryQuery::TCounts THistoryQuery::Summary() const
{
    return Overview().summary;
}

QList<THistoryQuery::TKeyed> THistoryQuery::ByOpponentHero() const
{
    return Overview().byOpponentHero;
}

QList<THistoryQuery::TKeyed> THistoryQuery::Timeline(bool byWeek) const
{
    return Overview(byWeek).timeline;
}

QPair<THistoryQuery::TCounts, THistoryQuery::TCounts> THistoryQuery::FirstAndSecond() const
{
    const TOverview overview = Overview();
    return {overview.first, overview.second};
}

QList<THistoryQuery::TDeckRow> THistoryQuery::Decks() const
{
    return Overview().decks;
}

// LIMIT and OFFSET take the two placeholders after the filter's: with two filter values they are
// ?3 and ?4. A negative count or offset becomes 0, so a count of 0 or less gives no rows.
QList<THistoryQuery::TGameRow> THistoryQuery::Games(int offset, int count) const
{
    TSqlStatement s(FDb, "SELECT g.id, g.start_ms, g.game_type, g.result, g.conceded, g.o_hero, g.o_name, d.name, "
                         "g.turns, g.duration FROM games g LEFT JOIN decks d ON d.id = g.deck WHERE " +
                             FWhere + " ORDER BY g.start_ms DESC LIMIT ? OFFSET ?");
    bind(&s, FValues);
    s.Bind(int(FValues.size()) + 1, qint64(qMax(0, count)));
    s.Bind(int(FValues.size()) + 2, qint64(qMax(0, offset)));
    QList<TGameRow> rows;
    while (s.Step() == Row)
        rows.append({s.Int(0), QDateTime::fromMSecsSinceEpoch(s.Int(1)), s.Text(2), TGameRecord::TResult(s.Int(3)),
                     s.Int(4) != 0, s.Text(5), s.Text(6), s.Text(7), int(s.Int(8)), int(s.Int(9))});
    return rows;
}

QList<TGameRecord::TCard> THistoryQuery::Cards(sqlite3* db, qint64 gameId)
{
    TSqlStatement s(db, "SELECT kind, turn, friendly, card FROM cards WHERE game = ? ORDER BY seq");
    s.Bind(1, gameId);
    QList<TGameRecord::TCard> cards;
    while (s.Step() == Row)
        cards.append({TGameRecord::TCard::TKind(s.Int(0)), int(s.Int(1)), s.Int(2) != 0, s.Text(3)});
    return cards;
}

// One row per friendly account (hi, lo), with the name from its latest game; accounts with more
// games come first.
QList<THistoryQuery::TAccount> THistoryQuery::Accounts(sqlite3* db)
{
    // The bare column beside max() is taken from the row with the latest start.
    TSqlStatement s(db,
                    "SELECT f_hi, f_lo, f_name, max(start_ms) FROM games GROUP BY f_hi, f_lo ORDER BY count(*) DESC");
    QList<TAccount> accounts;
    while (s.Step() == Row)
        accounts.append({s.Int(0), s.Int(1), s.Text(2)});
    return accounts;
}

QList<THistoryQuery::TCardRates> THistoryQuery::CardRates() const
{
    // A game's cards come together: the games are read one by one (CROSS JOIN keeps that order),
    // each game's cards by its key. Each card counts once a game for each of kept, drawn (the
    // starting hand too) and played.
    TSqlStatement s(FDb,
                    "SELECT c.game, c.kind, c.card, g.result FROM games g CROSS JOIN cards c ON c.game = g.id WHERE " +
                        FWhere + " AND c.friendly = 1");
    bind(&s, FValues);
    enum { Kept = 1, Drawn = 2, Played = 4 };
    // Card ids as numbers, so that a row costs no allocation.
    struct THash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // The transparent hash and equal_to<> let find take the row's string_view as is; a std::string
    // is built only the first time a card appears.
    std::unordered_map<std::string, int, THash, std::equal_to<>> index;
    std::vector<TCardRates> rates;
    std::vector<int> flags;   // per card, in the game being read
    std::vector<int> touched; // the cards of that game
    // -1 makes the first row start a game; the flush it triggers finds nothing touched.
    qint64 gameId = -1;
    int result = 0;
    // Adds the finished game's result to each card it touched, once per set flag, then clears
    // those flags so the next game starts from zero.
    const auto flush = [&] {
        const TCounts one{1, result == 1, result == 2, result == 3};
        for (const int card : touched) {
            if (flags[card] & Kept)
                rates[card].kept.Add(one);
            if (flags[card] & Drawn)
                rates[card].drawn.Add(one);
            if (flags[card] & Played)
                rates[card].played.Add(one);
            flags[card] = 0;
        }
        touched.clear();
    };
    while (s.Step() == Row) {
        if (s.Int(0) != gameId) {
            flush();
            gameId = s.Int(0);
            result = int(s.Int(3));
        }
        const QByteArrayView cardId = s.Bytes(2);
        const std::string_view key(cardId.data(), size_t(cardId.size()));
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.emplace(std::string(key), int(rates.size())).first;
            rates.push_back({QString::fromLatin1(cardId), {}, {}, {}});
            flags.push_back(0);
        }
        const auto kind = TGameRecord::TCard::TKind(s.Int(1));
        if (flags[it->second] == 0)
            touched.push_back(it->second);
        // A Play row sets Played and every other kind sets Drawn, Kept also setting Kept. A card
        // kept in the mulligan and later played ends the game with all three bits and counts once
        // in each.
        flags[it->second] |= kind == TGameRecord::TCard::TKind::Play ? Played : Drawn;
        flags[it->second] |= kind == TGameRecord::TCard::TKind::Kept ? Kept : 0;
    }
    // The last game has no following row to flush it.
    flush();
    std::sort(rates.begin(), rates.end(), [](const TCardRates& a, const TCardRates& b) { return a.cardId < b.cardId; });
    return QList<TCardRates>(rates.begin(), rates.end());
}
