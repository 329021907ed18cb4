#include "MatchDeckChoice.h"

void TMatchDeckChoice::SetLogDeck(const QString& name, const QString& code, int serial, qint64 deckId)
{
    if (serial == FLogSerial && code == FLog.code && name == FLog.name)
        return;
    // A deck Decks.log names anew belongs to a new game: the player's choice of the last one ends.
    if (serial != FLogSerial && serial != 0)
        FChosenWins = false;
    FLogSerial = serial;
    FLog = TDeck{name, code, {}, deckId};
    ++FGeneration;
}

void TMatchDeckChoice::Choose(const TDeck& deck)
{
    FChosen = deck;
    FChosenWins = true;
    ++FGeneration;
}

const TMatchDeckChoice::TDeck& TMatchDeckChoice::Counted() const
{
    return FChosenWins || FLog.IsEmpty() ? FChosen : FLog;
}
