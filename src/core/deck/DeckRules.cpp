/*
 * Checks a builder deck against the copy, class and format rules and turns the result into status
 * lines. Check gives each card row a bitmask of problems and keeps only rows that have one. Texts
 * ORs those masks so that each kind of problem yields a single line, plus a line when the total is
 * not DeckSize. AddRefusal stands apart and is asked before one more copy is added.
 */
#include "DeckRules.h"

QStringList TDeckRules::TCheck::Texts() const
{
    // Example: rows {A: TooManyCopies, B: TooManyCopies|OtherClass} OR to both bits, which gives
    // two lines and not three.
    unsigned all = 0;
    for (const unsigned problems : rows)
        all |= problems;
    QStringList texts;
    if (total != TDeckCode::DeckSize)
        texts.append(QStringLiteral("卡组%1张，应为%2张").arg(total).arg(TDeckCode::DeckSize));
    if (all & TooManyCopies)
        texts.append(QStringLiteral("超出携带数量（每张至多2张，传说1张）"));
    if (all & OtherClass)
        texts.append(QStringLiteral("含其他职业的卡牌"));
    if (all & OutsideFormat)
        texts.append(QStringLiteral("含本模式不可用的卡牌"));
    if (all & UnknownCard)
        texts.append(QStringLiteral("含卡牌表中没有的卡牌"));
    return texts;
}

TDeckRules::TCheck TDeckRules::Check(const TBuilderDeck& deck, const TCardTable& table)
{
    TCheck check;
    check.total = deck.Total();
    for (const TDeckCode::TCard& entry : deck.cards) {
        const TCardTable::TCard* card = entry.id <= TDeckCode::MaxId ? table.ByDbfId(int(entry.id)) : nullptr;
        unsigned problems = RowOk;
        // An unknown card is marked only UnknownCard, because the other tests need the card's
        // data.
        if (!card) {
            problems = UnknownCard;
        } else {
            if (entry.copies > MaxCopies(*card))
                problems |= TooManyCopies;
            if (!FitsClass(*card, deck.heroClass))
                problems |= OtherClass;
            if (!InFormat(table, *card, deck.format))
                problems |= OutsideFormat;
        }
        if (problems != RowOk)
            check.rows.insert(entry.id, problems);
    }
    return check;
}

QString TDeckRules::AddRefusal(const TBuilderDeck& deck, const TCardTable::TCard* card, qint64 dbfId)
{
    const int copies = deck.Copies(dbfId);
    const QString name = card ? card->cn : QStringLiteral("#%1").arg(dbfId);
    // The legendary test comes first, so a legendary at its limit gets the legendary message and
    // not the two-copy one. Copy limits come before the deck-size limit.
    if (card && card->IsLegendary() && copies >= MaxCopies(*card))
        return QStringLiteral("传说卡牌每套卡组只能携带1张：%1").arg(name);
    // A card the table does not know is held to TBuilderDeck::MaxCopiesEdited.
    if (copies >= (card ? MaxCopies(*card) : TBuilderDeck::MaxCopiesEdited))
        return QStringLiteral("每张卡牌至多携带2张：%1").arg(name);
    if (deck.Total() >= TBuilderDeck::MaxCardsEdited)
        return QStringLiteral("卡组已有%1张，不能再加").arg(deck.Total());
    return QString();
}

bool TDeckRules::FitsClass(const TCardTable::TCard& card, TCardTable::TClass deckClass)
{
    // classes is a bitmask. A neutral card fits any deck, and a multi-class card fits when any of
    // its bits matches the deck's class.
    return (card.classes & (deckClass | TCardTable::Neutral)) != 0;
}

bool TDeckRules::InFormat(const TCardTable& table, const TCardTable::TCard& card, qint64 format)
{
    if (card.IsHeroSkin() || !card.collectible)
        return false;
    switch (format) {
    case TDeckCode::Standard:
    case TDeckCode::Twist: {
        const QSet<QString>* sets =
            table.FormatSets(format == TDeckCode::Standard ? TCardTable::Standard : TCardTable::Twist);
        // When the table names no sets for the format (null), every card passes.
        return !sets || sets->contains(card.set);
    }
    case TDeckCode::Classic:
        return card.set == QLatin1String("VANILLA");
    default:
        // Wild and any unknown format accept every card that got past the hero-skin and
        // collectible test.
        return true;
    }
}

QString TDeckRules::FormatName(qint64 format)
{
    switch (format) {
    case TDeckCode::Standard:
        return QStringLiteral("标准");
    case TDeckCode::Classic:
        return QStringLiteral("经典");
    case TDeckCode::Twist:
        return QStringLiteral("幻变");
    default:
        // Any unknown format is shown as Wild.
        return QStringLiteral("狂野");
    }
}
