/*
 * Formats a card move as one text line, "g<game> t<turn> <KIND> <entity>", followed by the card id
 * when it is known; KindName supplies the kind's upper-case word.
 */
#include "CardMove.h"

const char* TCardMove::KindName(TKind kind)
{
    switch (kind) {
    case TKind::Draw:
        return "DRAW";
    case TKind::BackToDeck:
        return "BACK_TO_DECK";
    case TKind::Play:
        return "PLAY";
    }
    return "";
}

QByteArray TCardMove::Line() const
{
    QByteArray line;
    // The reserve is only a size hint; the array grows if the numbers are longer.
    line.reserve(40 + cardId.size());
    line += 'g';
    line += QByteArray::number(game);
    line += " t";
    line += QByteArray::number(turn);
    line += ' ';
    line += KindName(kind);
    line += ' ';
    line += QByteArray::number(entity);
    if (!cardId.isEmpty()) {
        line += ' ';
        line += cardId;
    }
    return line;
}
