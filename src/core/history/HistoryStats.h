#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class TCardTable;
struct sqlite3;

// Games, wins, losses and ties of the match history, in all or per key: the opponent's class
// (the card table's code of the starting hero's class, "OTHER" for a hero the table does not
// know), the deck's name ("NONE" without one) or the game mode ("GT_RANKED"; "UNKNOWN" when the
// log did not say).
class THistoryStats
{
public:
    struct TCounts {
        int games = 0;
        int won = 0;
        int lost = 0;
        int tied = 0;
        void Add(const TCounts& other);
        bool operator==(const TCounts&) const = default;
    };
    enum class TBy { Total, OpponentClass, Deck, Mode };
    using TRows = QList<QPair<QString, TCounts>>;

    THistoryStats() = delete;

    // The rows sorted by key; Total gives none. False when the store cannot be read.
    static bool By(sqlite3* db, TBy by, const TCardTable* table, TRows* rows, TCounts* total);
    // "<key>\t<games>\t<won>\t<lost>\t<tied>" a line, then the "TOTAL" line.
    static QByteArray Text(const TRows& rows, const TCounts& total);
    // The class code of a hero card; "OTHER" when the table does not know it as one class's.
    static QString ClassKey(const QString& heroCardId, const TCardTable* table);
    // A key as printed: no tab, line end or other control character.
    static QString Printable(QString key);
};
