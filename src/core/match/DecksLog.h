#pragma once

#include <QByteArrayView>
#include <QString>

// Follows the game's "Decks.log" for the deck a game was started with:
//   I 13:38:15.4449870 Finding Game With Deck:
//   I 13:38:15.4449870 ### Quest Priest
//   I 13:38:15.4449870 # Deck ID: 1384193475
//   I 13:38:15.4449870 AAECAa0GHpMM...
// (arena: "Starting Arena Game With Deck:"). The deck string is the game's deck code.
class TDecksLog
{
public:
    struct TDeck {
        QString name;
        QString code;
        qint64 deckId = 0;
        int serial = 0; // counts the decks found, from 1; 0 while none
    };

    void ReadLine(QByteArrayView line);
    const TDeck& Deck() const { return FDeck; }
    void Reset() { *this = TDecksLog(); }

private:
    TDeck FDeck;
    TDeck FReading;
    int FLinesLeft = 0; // lines after a "With Deck:" line that may still hold its code
};
