#pragma once

#include <QString>

// What the match page needs to know of the game's cards: a card's name and cost by the id the
// game's log uses ("OG_283"), and that id for the number a deck code uses. The program's card
// table answers; a card it does not know is shown by its id.
class TMatchCards
{
public:
    virtual ~TMatchCards() = default;

    // Empty when unknown.
    virtual QString Name(const QString& cardId) const = 0;
    // -1 when unknown.
    virtual int Cost(const QString& cardId) const = 0;
    // Empty when unknown.
    virtual QString CardIdOfDbf(qint64 dbfId) const = 0;
};
