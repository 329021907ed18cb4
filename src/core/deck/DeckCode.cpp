/*
 * Builds and reads base64 deck codes: a varint stream of a leading 0, the version, the format, the
 * hero ids, three sections of cards (one copy, two copies, then id and count) and, optionally, a
 * sideboard marker with the same three sections carrying each card's owner. encode checks the
 * deck, sorts heroes and cards by id and writes the stream; Decode reads it back with
 * TVarintReader, whose first error sticks, so later reads return 0 and the error reported is the
 * first one met. FromDeckCards turns a site deck list into a code, and TipText words the outcome.
 */
#include "DeckCode.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

constexpr qint64 Version = 1;

// The hero card ids of classes 1 to 9, in class order.
constexpr std::array<qint64, 9> HeroIds = {274, 31, 637, 671, 813, 930, 7, 1066, 893};

bool validId(qint64 id)
{
    return id >= 1 && id <= TDeckCode::MaxId;
}

bool knownFormat(qint64 format)
{
    return format >= TDeckCode::Wild && format <= TDeckCode::Twist;
}

// Seven bits per byte, low bits first, the high bit set on every byte but the last: 300 is written
// as 0xAC 0x02 (300 & 0x7F = 0x2C, with 0x80 added, then 300 >> 7 = 2).
void writeVarint(QByteArray& out, qint64 value)
{
    auto rest = quint64(value);
    while (rest >= 0x80) {
        out.append(char((rest & 0x7F) | 0x80));
        rest >>= 7;
    }
    out.append(char(rest));
}

bool byId(const TDeckCode::TCard& a, const TDeckCode::TCard& b)
{
    return a.id < b.id;
}

// The cards of one section (1, 2, or 3 for "more"), sorted by id.
QList<TDeckCode::TCard> section(const QList<TDeckCode::TCard>& cards, int which)
{
    QList<TDeckCode::TCard> picked;
    for (const TDeckCode::TCard& card : cards) {
        // One and two copies select sections 1 and 2; three or more go to section 3, which alone
        // writes the count.
        const int kind = card.copies <= 2 ? int(card.copies) : 3;
        if (kind == which)
            picked.append(card);
    }
    std::sort(picked.begin(), picked.end(), byId);
    return picked;
}

// Reads the varints of a decoded code one after another; the first failure sticks.
class TVarintReader
{
public:
    explicit TVarintReader(const QByteArray& bytes) : FBytes(bytes) {}

    TDeckCode::TDecodeError error = TDeckCode::TDecodeError::None;

    qint64 Next()
    {
        if (error != TDeckCode::TDecodeError::None)
            return 0;
        quint64 value = 0;
        // Five bytes hold 35 bits, more than any id; a longer run is refused before it shifts.
        for (int shift = 0; FPos < FBytes.size() && shift <= 28; shift += 7) {
            const auto byte = quint8(FBytes.at(FPos++));
            value |= quint64(byte & 0x7F) << shift;
            // A value past MaxId stops the read at once and is reported as BadVarint.
            if (value > quint64(TDeckCode::MaxId))
                break;
            if (!(byte & 0x80))
                return qint64(value);
        }
        // Also reached when the bytes run out mid-varint or a fifth byte still has its high bit
        // set.
        error = TDeckCode::TDecodeError::BadVarint;
        return 0;
    }

    // A count that must stay within a limit.
    qint64 NextCount(qint64 limit)
    {
        // A count over the limit becomes AbsurdCount, and the 0 returned then keeps the caller's
        // loop from reading further.
        const qint64 count = Next();
        if (error == TDeckCode::TDecodeError::None && count > limit)
            error = TDeckCode::TDecodeError::AbsurdCount;
        return error == TDeckCode::TDecodeError::None ? count : 0;
    }

    // Keeps the first error: a later Fail, such as BadVersion after BadHeader, does not replace
    // it.
    void Fail(TDeckCode::TDecodeError why)
    {
        if (error == TDeckCode::TDecodeError::None)
            error = why;
    }

    bool AtEnd() const { return FPos >= FBytes.size(); }

private:
    const QByteArray FBytes;
    qsizetype FPos = 0;
};

// The three sections of cards; sideboard cards carry their owner after each card.
QList<TDeckCode::TCard> readSections(TVarintReader& reader, bool withOwner)
{
    QList<TDeckCode::TCard> cards;
    // Each section begins with its entry count; cards of sections 1 and 2 take their copies from
    // the section number, section 3 reads them.
    for (int which = 1; which <= 3 && reader.error == TDeckCode::TDecodeError::None; ++which) {
        const qint64 entries = reader.NextCount(TDeckCode::MaxSectionEntries);
        for (qint64 i = 0; i < entries && reader.error == TDeckCode::TDecodeError::None; ++i) {
            TDeckCode::TCard card;
            card.id = reader.Next();
            card.copies = which < 3 ? which : reader.NextCount(TDeckCode::MaxCopies);
            if (withOwner)
                card.owner = reader.Next();
            cards.append(card);
        }
    }
    // The sections merge into one list sorted by id, so only the copy count tells which section a
    // card came from.
    std::sort(cards.begin(), cards.end(), byId);
    return cards;
}

} // namespace

qint64 TDeckCode::HeroForPf(int pfId)
{
    // 0 for ids outside 1..9; FromDeckCards takes 0 as no hero.
    return pfId >= 1 && pfId <= int(HeroIds.size()) ? HeroIds[std::size_t(pfId - 1)] : 0;
}

namespace {

// The three sections of cards; sideboard cards with their owner after each card.
bool writeSections(QByteArray& bytes, const QList<TDeckCode::TCard>& cards, bool withOwner)
{
    for (int which = 1; which <= 3; ++which) {
        const QList<TDeckCode::TCard> entries = section(cards, which);
        // The count comes first even for an empty section, so a deck without cards still writes
        // three zeros.
        writeVarint(bytes, entries.size());
        for (const TDeckCode::TCard& card : entries) {
            writeVarint(bytes, card.id);
            if (which == 3)
                writeVarint(bytes, card.copies);
            if (withOwner) {
                // An owner is checked only as it is written; a bad one makes encode return an
                // empty string.
                if (!validId(card.owner))
                    return false;
                writeVarint(bytes, card.owner);
            }
        }
    }
    return true;
}

bool validCards(const QList<TDeckCode::TCard>& cards, bool sideboard)
{
    // A repeated card is refused; in the sideboard the key pairs id with owner, so one id may
    // appear once per owner.
    QList<std::pair<qint64, qint64>> seen;
    for (const TDeckCode::TCard& card : cards) {
        const std::pair<qint64, qint64> key{card.id, sideboard ? card.owner : 0};
        if (!validId(card.id) || card.copies < 1 || card.copies > TDeckCode::MaxCopies || seen.contains(key))
            return false;
        seen.append(key);
    }
    return true;
}

QString encode(const TDeckCode::TDeck& deck, bool withSideboard)
{
    // Plain Encode refuses a deck that has a sideboard, returning an empty string rather than
    // leaving the sideboard out.
    if (!knownFormat(deck.format) || (!withSideboard && !deck.sideboard.isEmpty()) ||
        deck.heroes.size() > TDeckCode::MaxHeroes || !validCards(deck.cards, false) ||
        !validCards(deck.sideboard, true))
        return QString();
    QList<qint64> heroes = deck.heroes;
    std::sort(heroes.begin(), heroes.end());
    QByteArray bytes;
    // The leading 0 and Version are the header Decode checks first.
    writeVarint(bytes, 0);
    writeVarint(bytes, Version);
    writeVarint(bytes, deck.format);
    writeVarint(bytes, heroes.size());
    // Heroes are checked as they are written; a bad one discards the bytes written so far.
    for (const qint64 hero : heroes) {
        if (!validId(hero))
            return QString();
        writeVarint(bytes, hero);
    }
    writeSections(bytes, deck.cards, false);
    // The marker and sideboard sections are written only when there is a sideboard; Decode reads a
    // stream ending after the main sections as having none.
    if (!deck.sideboard.isEmpty()) {
        writeVarint(bytes, 1);
        if (!writeSections(bytes, deck.sideboard, true))
            return QString();
    }
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

QString TDeckCode::Encode(const TDeck& deck)
{
    return encode(deck, false);
}

QString TDeckCode::EncodeWithSideboard(const TDeck& deck)
{
    return encode(deck, true);
}

TDeckCode::TDecoded TDeckCode::Decode(const QString& code)
{
    TDecoded decoded;
    const QByteArray text = code.trimmed().toLatin1();
    // Base64 of a deck code is ASCII only; toLatin1 turns anything else into '?', refused below.
    const auto base64 = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    // Empty text, bad base64 or no decoded bytes return the default TDecoded untouched.
    if (code.trimmed().isEmpty() || !base64 || base64.decoded.isEmpty())
        return decoded;

    TVarintReader reader(base64.decoded);
    TDeck deck;
    // Every step runs even after a failure, since Next then returns 0 and Fail keeps the first
    // error.
    if (reader.Next() != 0)
        reader.Fail(TDecodeError::BadHeader);
    if (reader.Next() != Version)
        reader.Fail(TDecodeError::BadVersion);
    deck.format = reader.Next();
    if (!knownFormat(deck.format))
        reader.Fail(TDecodeError::BadFormat);
    // A hero count over MaxHeroes fails as AbsurdCount and reads as 0, so no hero is read.
    const qint64 heroCount = reader.NextCount(MaxHeroes);
    for (qint64 i = 0; i < heroCount; ++i)
        deck.heroes.append(reader.Next());
    std::sort(deck.heroes.begin(), deck.heroes.end());
    deck.cards = readSections(reader, false);
    // The sideboard marker of newer codes: absent in older ones, 0 for none, 1 for a section.
    if (!reader.AtEnd()) {
        // A marker other than 0 or 1 is reported as TrailingBytes.
        const qint64 marker = reader.Next();
        if (marker == 1)
            deck.sideboard = readSections(reader, true);
        else if (marker != 0)
            reader.Fail(TDecodeError::TrailingBytes);
    }
    if (!reader.AtEnd())
        reader.Fail(TDecodeError::TrailingBytes);
    // Only an error-free read hands out the deck; otherwise decoded.deck keeps its default.
    decoded.error = reader.error;
    if (decoded.error == TDecodeError::None)
        decoded.deck = deck;
    return decoded;
}

// Rows with a count below 1 are skipped; rows of one id add up in the map, which also sorts by id:
// two rows of one id with 1 copy each become one card of 2 copies.
TDeckCode::TDeckResult TDeckCode::FromDeckCards(int pfId, const QList<TViewCardDetailData>& cards)
{
    TDeckResult result;
    QMap<qint64, qint64> copiesById;
    for (const TViewCardDetailData& row : cards) {
        if (row.m_cardcount < 1)
            continue;
        // An uncodable id is flagged but still counted, so copies stays the list's real total.
        if (!validId(row.m_cardid))
            result.oddities |= UncodableId;
        copiesById[row.m_cardid] += row.m_cardcount;
    }
    TDeck deck;
    // The code is always written as Wild.
    deck.format = Wild;
    const qint64 hero = HeroForPf(pfId);
    if (hero != 0)
        deck.heroes.append(hero);
    else
        result.oddities |= UnknownClass;
    for (auto it = copiesById.cbegin(); it != copiesById.cend(); ++it) {
        // Copies beyond what a code may say are no deck of the game either: say so, copy nothing.
        if (it.value() > MaxCopies)
            result.oddities |= UncodableId;
        if (it.value() > 2)
            result.oddities |= CountAboveTwo;
        result.copies += it.value();
        deck.cards.append(TCard{it.key(), it.value(), 0});
    }
    // Any total but DeckSize sets NotThirty, e.g. 29 or 31 copies.
    if (result.copies != DeckSize)
        result.oddities |= NotThirty;
    // An uncodable id or count leaves the code empty; the other oddities still give a code.
    if (!(result.oddities & UncodableId))
        result.code = Encode(deck);
    return result;
}

QString TDeckCode::TipText(const TDeckResult& result)
{
    // An empty code is worded as the uncodable case too.
    if (result.oddities & UncodableId || result.code.isEmpty())
        return QStringLiteral("卡组含无效卡牌编号，未复制代码");
    QStringList odd;
    if (result.oddities & NotThirty)
        odd.append(result.copies < DeckSize ? QStringLiteral("卡组不足30张") : QStringLiteral("卡组超过30张"));
    if (result.oddities & CountAboveTwo)
        odd.append(QStringLiteral("有卡牌超过2张"));
    if (result.oddities & UnknownClass)
        odd.append(QStringLiteral("职业未知"));
    if (odd.isEmpty())
        return QStringLiteral("卡组代码已复制");
    // The notes keep the order size, count, class, joined by a full-width comma and followed by
    // the copied note.
    return odd.join(QStringLiteral("，")) + QStringLiteral("，代码已复制");
}
