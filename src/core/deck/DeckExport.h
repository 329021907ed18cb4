#pragma once

#include "BuilderDeck.h"
#include "CardTable.h"
#include "DeckCode.h"

#include <QList>
#include <QString>

// The builder's deck to and from the game's deck code, and as plain text for forums:
// one "2x (3) 火球术" line per card, by cost then name.
class TDeckExport
{
public:
    TDeckExport() = delete;

    struct TImport {
        TDeckCode::TDecodeError error = TDeckCode::TDecodeError::BadBase64;
        TBuilderDeck deck;
        QList<qint64> unknownIds; // card ids the table does not know (kept in the deck)
    };

    // A pasted text: the code alone, or the game's export with "### name" and "#" lines around it.
    static TImport FromText(const QString& text, const TCardTable& table);
    // Empty when the deck holds an id no code can carry.
    static QString ToCode(const TBuilderDeck& deck);
    static QString ToText(const TBuilderDeck& deck, const TCardTable& table);

    // The default hero card of a class; 0 for none.
    static qint64 HeroOf(TCardTable::TClass heroClass);
    // Why a paste is no deck code, for the player.
    static QString ErrorText(TDeckCode::TDecodeError error);

    static constexpr int MaxPasteChars = 20000;
};
