#pragma once

#include "CardsLeft.h"

#include <QList>
#include <QString>

// Which deck the match counts. The game names the deck it was started with in Decks.log; the
// player may choose one too (a deck's "记牌用这套", a pasted deck code). The player's choice
// wins for the game it was made in; the next deck Decks.log names takes over again. While
// Decks.log names none, the player's choice counts.
class TMatchDeckChoice
{
public:
    struct TDeck {
        QString name;
        QString code;                       // a deck code, or empty when 'cards' says the cards
        QList<TCardsLeft::TDeckCard> cards; // by the game's card ids
        qint64 deckId = 0;                  // the game's number of the deck (Decks.log's); 0: none
        bool IsEmpty() const { return code.isEmpty() && cards.isEmpty(); }
    };

    // Decks.log's deck; 'serial' counts the decks it named (0: none since the logs began).
    void SetLogDeck(const QString& name, const QString& code, int serial, qint64 deckId = 0);
    void Choose(const TDeck& deck);

    // The deck being counted now.
    const TDeck& Counted() const;
    // Changes whenever Counted() may have changed.
    int Generation() const { return FGeneration; }

private:
    TDeck FLog, FChosen;
    int FLogSerial = 0;
    bool FChosenWins = false;
    int FGeneration = 0;
};
