#pragma once

#include "CardTable.h"
#include "DeckCode.h"

#include <QList>
#include <QString>

// A deck in the deck builder: its name, class, hero, format and cards (dbfId and copies), and the
// sideboards of an imported code, kept as they came. Cards the table does not know stay in the
// deck (shown as unknown, written back to the code) rather than being dropped.
class TBuilderDeck
{
public:
    QString id; // the deck file's name; empty until first saved
    QString name;
    TCardTable::TClass heroClass = TCardTable::Mage;
    qint64 hero = 0; // the hero card of an imported code; 0: the class's own
    qint64 format = TDeckCode::Standard;
    QList<TDeckCode::TCard> cards;     // owner unused
    QList<TDeckCode::TCard> sideboard; // as imported

    int Copies(qint64 dbfId) const;
    int Total() const;
    // One copy more or less; Remove drops the card at 0. False when nothing changed.
    bool Add(qint64 dbfId);
    bool Remove(qint64 dbfId);

    bool operator==(const TBuilderDeck&) const = default;

    static constexpr int MaxCopiesEdited = 2; // the builder never adds a third copy
    static constexpr int MaxCardsEdited = 60; // nor grows a deck past this
};
