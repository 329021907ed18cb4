/*
 * Counts games and results per key with SQL aggregates and prints them as tab-separated lines. By
 * picks a grouping query, adds each row into the total, maps its key (a hero to its class via the
 * card table, empty to NONE or UNKNOWN), makes it printable and merges rows whose keys end up
 * equal in a QMap, which keeps them sorted.
 */
#include "HistoryStats.h"

#include "CardTable.h"
#include "SqlStatement.h"

#include <QMap>

#include <bit>

void THistoryStats::TCounts::Add(const TCounts& other)
{
    games += other.games;
    won += other.won;
    lost += other.lost;
    tied += other.tied;
}

QString THistoryStats::ClassKey(const QString& heroCardId, const TCardTable* table)
{
    const TCardTable::TCard* card = table ? table->ByCardId(heroCardId) : nullptr;
    // A hero of no class, of several classes (more than one bit set) or neutral is OTHER.
    if (!card || std::popcount(unsigned(card->classes)) != 1 || card->classes == TCardTable::Neutral)
        return QStringLiteral("OTHER");
    return TCardTable::ClassName(TCardTable::TClass(card->classes));
}

QString THistoryStats::Printable(QString key)
{
    // Control and format characters become spaces, so a key's length stays the same.
    for (QChar& c : key)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char(' ');
    return key;
}

bool THistoryStats::By(sqlite3* db, TBy by, const TCardTable* table, TRows* rows, TCounts* total)
{
    const char* sql = nullptr;
    switch (by) {
    case TBy::OpponentClass:
        // result=1 is 1 or 0 in SQL, so its sum is the number of wins.
        sql = "SELECT o_hero, count(*), sum(result=1), sum(result=2), sum(result=3) FROM games GROUP BY o_hero";
        break;
    case TBy::Deck:
        sql = "SELECT d.name, count(*), sum(result=1), sum(result=2), sum(result=3) FROM games g "
              "LEFT JOIN decks d ON d.id = g.deck GROUP BY d.name";
        break;
    case TBy::Mode:
        sql = "SELECT game_type, count(*), sum(result=1), sum(result=2), sum(result=3) FROM games GROUP BY game_type";
        break;
    case TBy::Total:
        sql = "SELECT '', count(*), sum(result=1), sum(result=2), sum(result=3) FROM games";
        break;
    }
    TSqlStatement statement(db, sql);
    if (!statement.IsValid())
        return false;
    QMap<QString, TCounts> byKey;
    *total = TCounts();
    // 101 ends the loop; anything but a row (100) returns false with rows untouched and total
    // partly summed.
    for (int step = statement.Step(); step != 101; step = statement.Step()) { // SQLITE_DONE
        if (step != 100)
            return false;
        const TCounts counts{int(statement.Int(1)), int(statement.Int(2)), int(statement.Int(3)),
                             int(statement.Int(4))};
        total->Add(counts);
        QString key = statement.Text(0);
        // Several heroes of one class merge into that class's row.
        if (by == TBy::OpponentClass)
            key = ClassKey(key, table);
        else if (key.isEmpty())
            key = QLatin1String(by == TBy::Deck ? "NONE" : "UNKNOWN");
        byKey[Printable(key)].Add(counts);
    }
    rows->clear();
    // Total gives no rows, only the total.
    if (by != TBy::Total)
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            rows->append({it.key(), it.value()});
    return true;
}

QByteArray THistoryStats::Text(const TRows& rows, const TCounts& total)
{
    QByteArray text;
    const auto line = [&text](const QString& key, const TCounts& c) {
        text += key.toUtf8() + '\t' + QByteArray::number(c.games) + '\t' + QByteArray::number(c.won) + '\t' +
                QByteArray::number(c.lost) + '\t' + QByteArray::number(c.tied) + '\n';
    };
    for (const auto& [key, counts] : rows)
        line(key, counts);
    line(QStringLiteral("TOTAL"), total);
    return text;
}
