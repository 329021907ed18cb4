#pragma once

#include "BuilderDeck.h"
#include "CardTable.h"

#include <QHash>
#include <QStringList>

// The game's rules for a constructed deck, checked for the builder: 30 cards; at most two copies
// of a card and one of a legendary; only cards of the deck's class or neutral ones; every card
// in the deck's format. A broken rule is shown where it is broken (the row, the count); it never
// stops a deck from being saved.
class TDeckRules
{
public:
    TDeckRules() = delete;

    enum TRowProblem : unsigned {
        RowOk = 0,
        TooManyCopies = 1u << 0,
        OtherClass = 1u << 1,
        OutsideFormat = 1u << 2,
        UnknownCard = 1u << 3,
    };

    struct TCheck {
        int total = 0;
        QHash<qint64, unsigned> rows; // dbfId -> problems; only rows that have some
        bool Legal() const { return total == TDeckCode::DeckSize && rows.isEmpty(); }
        // One line per kind of problem, for the deck's status line.
        QStringList Texts() const;
    };

    static TCheck Check(const TBuilderDeck& deck, const TCardTable& table);

    // Most copies of a card a deck may hold.
    static int MaxCopies(const TCardTable::TCard& card) { return card.IsLegendary() ? 1 : 2; }
    // Why one more copy of a card may not go into the deck (the game's copy limits, the
    // builder's largest deck); empty when it may. 'card' is null for a card the table does not
    // know (or before the table is read): only the two-copy limit holds then.
    static QString AddRefusal(const TBuilderDeck& deck, const TCardTable::TCard* card, qint64 dbfId);
    static bool FitsClass(const TCardTable::TCard& card, TCardTable::TClass deckClass);
    // Whether a card may be played in a format: Standard and Twist take the sets the table names
    // for them (every card when it names none: the cards alone do not tell), Classic the
    // original cards (the set VANILLA), Wild every card. Hero skins and cards no deck holds
    // (tokens) are in none.
    static bool InFormat(const TCardTable& table, const TCardTable::TCard& card, qint64 format);
    static QString FormatName(qint64 format);
};
