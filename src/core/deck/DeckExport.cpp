/*
 * Converts between the builder's deck and the game's deck code, and writes the deck as a plain
 * card list. FromText picks the code line and an optional "###" name out of a paste, decodes it
 * through TDeckCode::Decode, works out the class from the hero or the cards, and lists the ids the
 * card table lacks. ToCode goes the other way and falls back to the class's default hero from the
 * Heroes table when the deck names none. ToText looks each card up in the table to get its cost
 * and name, then sorts the lines.
 */
#include "DeckExport.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

struct THero {
    TCardTable::TClass heroClass;
    qint64 dbfId;
};

// Each class appears once, so HeroOf finds one id per class and classOf maps such a hero id back
// to its class.
constexpr std::array<THero, 11> Heroes = {{
    {TCardTable::DeathKnight, 78065},
    {TCardTable::DemonHunter, 56550},
    {TCardTable::Druid, 274},
    {TCardTable::Hunter, 31},
    {TCardTable::Mage, 637},
    {TCardTable::Paladin, 671},
    {TCardTable::Priest, 813},
    {TCardTable::Rogue, 930},
    {TCardTable::Shaman, 1066},
    {TCardTable::Warlock, 893},
    {TCardTable::Warrior, 7},
}};

// The deck's class: its hero's, else that of its first card of one class.
TCardTable::TClass classOf(const TDeckCode::TDeck& deck, const TCardTable& table)
{
    // Heroes are tried before cards. A hero id missing from Heroes still gives a class when the
    // table knows it as a card of exactly one non-neutral class: qPopulationCount of 1 means one
    // bit is set in the classes mask, so a two-class card is passed over.
    for (const qint64 hero : deck.heroes) {
        for (const THero& h : Heroes)
            if (h.dbfId == hero)
                return h.heroClass;
        // The MaxId bound keeps int() from cutting down an id that does not fit.
        const TCardTable::TCard* card = hero <= TDeckCode::MaxId ? table.ByDbfId(int(hero)) : nullptr;
        if (card && qPopulationCount(card->classes) == 1 && card->classes != TCardTable::Neutral)
            return TCardTable::TClass(card->classes);
    }
    for (const TDeckCode::TCard& entry : deck.cards) {
        const TCardTable::TCard* card = entry.id <= TDeckCode::MaxId ? table.ByDbfId(int(entry.id)) : nullptr;
        if (card && qPopulationCount(card->classes) == 1 && card->classes != TCardTable::Neutral)
            return TCardTable::TClass(card->classes);
    }
    // This is the fallback when nothing tells the class, for example a deck of neutral cards only
    // with no known hero.
    return TCardTable::Mage;
}

// The line that holds the code: the first that is neither empty nor a "#" comment.
QString codeLine(const QString& text, QString* name)
{
    QString code;
    // Only the first MaxPasteChars characters are read. The first "###" line gives the name,
    // capped at 100 characters. A later "###" line also starts with "#", so it is skipped. When no
    // line qualifies, the empty string goes to Decode.
    for (const QString& raw : text.left(TDeckExport::MaxPasteChars).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("###")) && name->isEmpty())
            *name = line.mid(3).trimmed().left(100);
        else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')) && code.isEmpty())
            code = line;
    }
    return code;
}

} // namespace

qint64 TDeckExport::HeroOf(TCardTable::TClass heroClass)
{
    for (const THero& h : Heroes)
        if (h.heroClass == heroClass)
            return h.dbfId;
    return 0;
}

TDeckExport::TImport TDeckExport::FromText(const QString& text, const TCardTable& table)
{
    TImport result;
    QString name;
    // codeLine fills 'name' as a side effect.
    const TDeckCode::TDecoded decoded = TDeckCode::Decode(codeLine(text, &name));
    result.error = decoded.error;
    if (decoded.error != TDeckCode::TDecodeError::None)
        return result;
    TBuilderDeck& deck = result.deck;
    deck.name = name;
    deck.format = decoded.deck.format;
    deck.heroClass = classOf(decoded.deck, table);
    // Only the first hero is kept, and 0 stands for none.
    deck.hero = decoded.deck.heroes.isEmpty() ? 0 : decoded.deck.heroes.first();
    deck.cards = decoded.deck.cards;
    deck.sideboard = decoded.deck.sideboard;
    // Ids are gathered from both the cards and the sideboard, each only once. The cards stay in
    // the deck even when the table does not know them.
    for (const QList<TDeckCode::TCard>* cards : {&deck.cards, &deck.sideboard})
        for (const TDeckCode::TCard& card : *cards)
            if (!table.ByDbfId(int(card.id)) && !result.unknownIds.contains(card.id))
                result.unknownIds.append(card.id);
    return result;
}

QString TDeckExport::ToCode(const TBuilderDeck& deck)
{
    TDeckCode::TDeck code;
    code.format = deck.format;
    // Example: with hero 0 and class Hunter, this gives 31. When HeroOf returns 0, the code
    // carries no hero.
    const qint64 hero = deck.hero > 0 ? deck.hero : HeroOf(deck.heroClass);
    if (hero > 0)
        code.heroes.append(hero);
    code.cards = deck.cards;
    code.sideboard = deck.sideboard;
    return TDeckCode::EncodeWithSideboard(code);
}

QString TDeckExport::ToText(const TBuilderDeck& deck, const TCardTable& table)
{
    struct TLine {
        int cost;
        QString name;
        qint64 copies;
    };
    QList<TLine> lines;
    for (const TDeckCode::TCard& entry : deck.cards) {
        const TCardTable::TCard* card = entry.id <= TDeckCode::MaxId ? table.ByDbfId(int(entry.id)) : nullptr;
        if (card)
            lines.append({card->cost, card->cn, entry.copies});
        else
            lines.append({-1, QStringLiteral("未知卡牌 #%1").arg(entry.id), entry.copies});
    }
    // Unknown cards have cost -1, so they sort first and show "?". The stable sort keeps deck
    // order for equal cost and name. Example line: "2x (3) 火球术".
    std::stable_sort(lines.begin(), lines.end(), [](const TLine& a, const TLine& b) {
        return a.cost != b.cost ? a.cost < b.cost : a.name < b.name;
    });
    QStringList text;
    if (!deck.name.isEmpty())
        text.append(QStringLiteral("### ") + deck.name);
    for (const TLine& line : lines) {
        const QString cost = line.cost < 0 ? QStringLiteral("?") : QString::number(line.cost);
        text.append(QStringLiteral("%1x (%2) %3").arg(line.copies).arg(cost, line.name));
    }
    return text.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// BadFormat and BadVersion each get their own message. Every other error shares one message, and
// None gives an empty string.
QString TDeckExport::ErrorText(TDeckCode::TDecodeError error)
{
    switch (error) {
    case TDeckCode::TDecodeError::None:
        return QString();
    case TDeckCode::TDecodeError::BadFormat:
        return QStringLiteral("卡组代码的模式无法识别");
    case TDeckCode::TDecodeError::BadVersion:
        return QStringLiteral("卡组代码的版本无法识别");
    default:
        return QStringLiteral("这不是有效的卡组代码");
    }
}
