#include "HistoryQuery.h"

#include "SqlStatement.h"

namespace {

constexpr const char* Counts = "count(*), sum(g.result = 1), sum(g.result = 2), sum(g.result = 3)";
constexpr int Row = 100;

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

THistoryQuery::TCounts countsAt(const TSqlStatement& s, int column)
{
    return {int(s.Int(column)), int(s.Int(column + 1)), int(s.Int(column + 2)), int(s.Int(column + 3))};
}

} // namespace

THistoryQuery::THistoryQuery(sqlite3* db, THistoryFilter filter) : FDb(db)
{
    FWhere = filter.Where(&FValues);
}

THistoryQuery::TCounts THistoryQuery::Summary() const
{
    TSqlStatement s(FDb, "SELECT " + QByteArray(Counts) + " FROM games g WHERE " + FWhere);
    bind(&s, FValues);
    return s.Row() ? countsAt(s, 0) : TCounts();
}

QList<THistoryQuery::TKeyed> THistoryQuery::ByOpponentHero() const
{
    TSqlStatement s(FDb, "SELECT g.o_hero, " + QByteArray(Counts) + " FROM games g WHERE " + FWhere +
                             " GROUP BY g.o_hero ORDER BY g.o_hero");
    bind(&s, FValues);
    QList<TKeyed> rows;
    while (s.Step() == Row)
        rows.append({s.Text(0), countsAt(s, 1)});
    return rows;
}

QList<THistoryQuery::TKeyed> THistoryQuery::Timeline(bool byWeek) const
{
    // Julian day 0 was a Monday: day - day % 7 is the week's Monday.
    const QByteArray key = byWeek ? "g.day - g.day % 7" : "g.day";
    TSqlStatement s(FDb, "SELECT " + key + " AS k, " + QByteArray(Counts) + " FROM games g WHERE " + FWhere +
                             " GROUP BY k ORDER BY k");
    bind(&s, FValues);
    QList<TKeyed> rows;
    while (s.Step() == Row)
        rows.append({QDate::fromJulianDay(s.Int(0)).toString(Qt::ISODate), countsAt(s, 1)});
    return rows;
}

QPair<THistoryQuery::TCounts, THistoryQuery::TCounts> THistoryQuery::FirstAndSecond() const
{
    TSqlStatement s(FDb,
                    "SELECT g.first, " + QByteArray(Counts) + " FROM games g WHERE " + FWhere + " GROUP BY g.first");
    bind(&s, FValues);
    QPair<TCounts, TCounts> both;
    while (s.Step() == Row)
        (s.Int(0) ? both.first : both.second) = countsAt(s, 1);
    return both;
}

QList<THistoryQuery::TDeckRow> THistoryQuery::Decks() const
{
    TSqlStatement s(FDb, "SELECT g.deck_code, g.deck_name, " + QByteArray(Counts) +
                             ", max(g.start_ms) FROM games g WHERE " + FWhere +
                             " GROUP BY g.deck_code ORDER BY count(*) DESC");
    bind(&s, FValues);
    QList<TDeckRow> rows;
    while (s.Step() == Row)
        rows.append({s.Text(0), s.Text(1), countsAt(s, 2), QDateTime::fromMSecsSinceEpoch(s.Int(6))});
    return rows;
}

QList<THistoryQuery::TGameRow> THistoryQuery::Games(int offset, int count) const
{
    TSqlStatement s(FDb, "SELECT g.id, g.start_ms, g.game_type, g.result, g.conceded, g.o_hero, g.o_name, g.deck_name, "
                         "g.turns, g.duration FROM games g WHERE " +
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

QList<THistoryQuery::TCardRates> THistoryQuery::CardRates() const
{
    // Per game and card first: kept, drawn (the starting hand too) and played, each once a game.
    TSqlStatement s(FDb, "WITH c AS (SELECT game, card, max(kind = 2) AS kept, max(kind != 0) AS drawn, "
                         "max(kind = 0) AS played FROM cards WHERE friendly = 1 AND game IN "
                         "(SELECT g.id FROM games g WHERE " +
                             FWhere +
                             ") GROUP BY game, card) "
                             "SELECT c.card, "
                             "sum(c.kept), sum(c.kept AND g.result = 1), sum(c.kept AND g.result = 2), "
                             "sum(c.kept AND g.result = 3), "
                             "sum(c.drawn), sum(c.drawn AND g.result = 1), sum(c.drawn AND g.result = 2), "
                             "sum(c.drawn AND g.result = 3), "
                             "sum(c.played), sum(c.played AND g.result = 1), sum(c.played AND g.result = 2), "
                             "sum(c.played AND g.result = 3) "
                             "FROM c JOIN games g ON g.id = c.game GROUP BY c.card ORDER BY c.card");
    bind(&s, FValues);
    QList<TCardRates> rates;
    while (s.Step() == Row)
        rates.append({s.Text(0), countsAt(s, 1), countsAt(s, 5), countsAt(s, 9)});
    return rates;
}
