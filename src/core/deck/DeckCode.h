#pragma once

#include "ContentRecords.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The game's deck code, the text its "import deck" reads: base64 of unsigned varints
//   0, version 1, format, hero count, hero card ids,
//   count and ids of the single copies, count and ids of the two-copy cards,
//   count and (id, copies) pairs of the cards with more copies,
// each section in ascending id order. Newer codes of the game end with a sideboard section,
// which the decoder reads; the encoder writes the layout above, which the game imports too.
class TDeckCode
{
public:
    TDeckCode() = delete;

    enum TFormat : qint64 { Wild = 1, Standard = 2, Classic = 3, Twist = 4 };

    struct TCard {
        qint64 id = 0;
        qint64 copies = 0;
        qint64 owner = 0; // sideboard cards only: the card whose sideboard holds it
        bool operator==(const TCard&) const = default;
    };

    struct TDeck {
        qint64 format = Wild;
        QList<qint64> heroes;
        QList<TCard> cards;     // in any order; the encoder sorts
        QList<TCard> sideboard; // read by the decoder; Encode refuses a deck with one
        bool operator==(const TDeck&) const = default;
    };

    // Why a text is no deck code.
    enum class TDecodeError {
        None,
        BadBase64,
        BadVarint,   // cut short, or above MaxId
        BadHeader,   // the leading 0 is something else
        BadVersion,  // a version other than 1
        BadFormat,   // a format the game does not know
        AbsurdCount, // more heroes, sections entries or copies than any deck holds
        TrailingBytes
    };

    struct TDecoded {
        TDecodeError error = TDecodeError::BadBase64;
        TDeck deck; // sorted by id; empty unless error is None
    };

    // What is odd about a deck from the content host. Several can hold at once.
    enum TOddity : unsigned {
        Whole = 0,
        NotThirty = 1u << 0,     // the copies do not add up to 30
        CountAboveTwo = 1u << 1, // a card with more than two copies
        UnknownClass = 1u << 2,  // pf_id outside 1-9: the code names no hero
        UncodableId = 1u << 3    // a card id that cannot be a varint: nothing is copied
    };

    struct TDeckResult {
        unsigned oddities = Whole;
        qint64 copies = 0; // sum of the copies that went into the code
        QString code;      // empty when UncodableId is set
    };

    static constexpr qint64 MaxId = 0x7FFFFFFF;
    static constexpr int DeckSize = 30;
    // Refused by the decoder as absurd: no deck of the game comes near these.
    static constexpr qint64 MaxHeroes = 4;
    static constexpr qint64 MaxSectionEntries = 250;
    static constexpr qint64 MaxCopies = 250;

    // The hero card id of a class id 1 to 9; 0 outside.
    static qint64 HeroForPf(int pfId);

    // Empty when a card id or hero id is outside 1..MaxId, a count is below 1, a card repeats,
    // the format is unknown or the deck has a sideboard.
    static QString Encode(const TDeck& deck);
    // The same, with the deck's sideboards after its cards (the layout of the game's newer codes,
    // which Decode reads); a card of a sideboard needs an owner in 1..MaxId.
    static QString EncodeWithSideboard(const TDeck& deck);
    static TDecoded Decode(const QString& code);

    // The deck shown by the deck detail: its class and its card rows. Rows of the same card
    // are added up; rows without copies (num 0 or less) are left out.
    static TDeckResult FromDeckCards(int pfId, const QList<TViewCardDetailData>& cards);
    // The fading tip after a copy: "卡组代码已复制", or what is odd followed by "代码已复制", or
    // why nothing was copied.
    static QString TipText(const TDeckResult& result);
};
