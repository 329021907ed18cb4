/*
 * Turns one DebugPrintPower message into a TPowerPacket. The first word picks the packet kind, and
 * a helper fills in the entity, card id, tag and value, block type or player account. Any message
 * that fails to match leaves the kind None. An entity is a number, "GameEntity", or a bracketed
 * description whose id EntityId finds; any other entity text is kept as entityName. Separators are
 * found with lastIndexOf, so entity text that contains spaces stays whole. Every view in the
 * packet points into the message.
 */
#include "PowerLogParser.h"

#include "GameTags.h"

using TKind = TPowerPacket::TKind;

namespace {

bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isWord(QByteArrayView text)
{
    for (char c : text)
        if (!isWordChar(c))
            return false;
    // Empty text counts as a word; readEntityAndCard uses its own flag to reject an empty card id.
    return true;
}

// The word at the start of text.
QByteArrayView leadingWord(QByteArrayView text)
{
    qsizetype n = 0;
    while (n < text.size() && isWordChar(text[n]))
        ++n;
    // May be empty when the text does not start with a word character.
    return text.first(n);
}

// The entity of a packet, by id when it has one.
void setEntity(TPowerPacket* packet, QByteArrayView text)
{
    packet->entity = TPowerLogParser::EntityId(text);
    // The text is kept as a name only when it gives no id.
    if (packet->entity < 0)
        packet->entityName = text;
}

// "tag=T value=V" at the start of text: both words must be there.
bool readTagValue(QByteArrayView text, TPowerPacket* packet)
{
    if (!text.startsWith("tag="))
        return false;
    text = text.sliced(4);
    const QByteArrayView tag = leadingWord(text);
    text = text.sliced(tag.size());
    // The tag word must be followed directly by " value=".
    if (tag.isEmpty() || !text.startsWith(" value="))
        return false;
    const QByteArrayView value = leadingWord(text.sliced(7));
    if (value.isEmpty())
        return false;
    packet->tag = TGameTags::Tag(tag);
    // An unknown tag gets value -1, and its value word is not read.
    packet->value = packet->tag == TGameTags::Unknown ? -1 : TGameTags::Value(packet->tag, value);
    return true;
}

// "<entity> CardID=<card>": the entity runs to the last " CardID=", the card id to the end.
bool readEntityAndCard(QByteArrayView text, TPowerPacket* packet, bool cardMayBeEmpty)
{
    const qsizetype at = text.lastIndexOf(" CardID=");
    // Zero means the entity text would be empty, so the packet is rejected.
    if (at <= 0)
        return false;
    const QByteArrayView card = text.sliced(at + 8);
    // The card id runs to the end of the message and must be all word characters; it may be empty
    // only when cardMayBeEmpty allows it (FULL_ENTITY "Updating").
    if ((card.isEmpty() && !cardMayBeEmpty) || !isWord(card))
        return false;
    setEntity(packet, text.first(at));
    packet->cardId = card;
    return true;
}

TPowerPacket fullEntity(QByteArrayView rest)
{
    TPowerPacket packet;
    if (rest.startsWith("Creating ID=")) {
        // The 12 characters of "Creating ID=" are skipped, leaving the id word.
        rest = rest.sliced(12);
        const QByteArrayView id = leadingWord(rest);
        const QByteArrayView after = rest.sliced(id.size());
        if (!after.startsWith(" CardID=") || !isWord(after.sliced(8)))
            return packet;
        packet.entity = TGameTags::Number(id);
        packet.cardId = after.sliced(8);
    } else if (rest.startsWith("Updating ")) {
        if (!readEntityAndCard(rest.sliced(9), &packet, true))
            return packet;
        packet.updating = true;
    }
    // The kind is set only for a positive id, so a non-numeric id, or an "Updating" line naming
    // its entity by name, gives None.
    if (packet.entity > 0)
        packet.kind = TKind::FullEntity;
    return packet;
}

TPowerPacket entityUpdate(TKind kind, QByteArrayView rest)
{
    TPowerPacket packet;
    // The 16 characters of "Updating Entity=" are skipped; the card id here must not be empty.
    if (rest.startsWith("Updating Entity=") && readEntityAndCard(rest.sliced(16), &packet, false))
        packet.kind = kind;
    return packet;
}

// "Entity=E tag=T value=V" (TAG_CHANGE, HIDE_ENTITY): the entity runs to the last " tag=".
TPowerPacket entityTag(TKind kind, QByteArrayView rest)
{
    TPowerPacket packet;
    if (!rest.startsWith("Entity="))
        return packet;
    rest = rest.sliced(7);
    const qsizetype at = rest.lastIndexOf(" tag=");
    // at+1 skips the blank, so readTagValue sees "tag=" at the start of its text.
    if (at <= 0 || !readTagValue(rest.sliced(at + 1), &packet))
        return packet;
    setEntity(&packet, rest.first(at));
    packet.kind = kind;
    return packet;
}

// "BlockType=T Entity=E EffectCardId=..." (also "SubType=T Entity=E ...") or, in the oldest
// logs, "Entity=E SubType=T Index=I Target=X".
TPowerPacket blockStart(QByteArrayView rest)
{
    TPowerPacket packet;
    QByteArrayView type, entity;
    if (rest.startsWith("BlockType=") || rest.startsWith("SubType=")) {
        // Skips past the first '=', whichever of the two keys opened the text.
        rest = rest.sliced(rest.indexOf('=') + 1);
        type = leadingWord(rest);
        rest = rest.sliced(type.size());
        const qsizetype end = rest.lastIndexOf(" EffectCardId=");
        // end below 8 would put " EffectCardId=" inside " Entity="; end equal to 8 gives an empty
        // entity, which is rejected below.
        if (!rest.startsWith(" Entity=") || end < 8)
            return packet;
        entity = rest.sliced(8, end - 8);
    } else if (rest.startsWith("Entity=")) {
        rest = rest.sliced(7);
        qsizetype end = rest.lastIndexOf(" SubType=");
        // The oldest logs may use " BlockType=" in place of " SubType=".
        if (end < 0)
            end = rest.lastIndexOf(" BlockType=");
        if (end <= 0)
            return packet;
        entity = rest.first(end);
        // The type is the word after the '=' of whichever marker was found.
        type = leadingWord(rest.sliced(rest.indexOf('=', end) + 1));
    } else {
        return packet;
    }
    if (type.isEmpty() || entity.isEmpty())
        return packet;
    packet.blockType = TGameTags::BlockType(type);
    setEntity(&packet, entity);
    packet.kind = TKind::BlockStart;
    return packet;
}

TPowerPacket player(QByteArrayView rest)
{
    // "EntityID=2 PlayerID=1 GameAccountId=[hi=144115198130930503 lo=17412774]"
    TPowerPacket packet;
    if (!rest.startsWith("EntityID="))
        return packet;
    const QByteArrayView id = leadingWord(rest.sliced(9));
    rest = rest.sliced(9 + id.size());
    if (!rest.startsWith(" PlayerID="))
        return packet;
    const QByteArrayView playerId = leadingWord(rest.sliced(10));
    rest = rest.sliced(10 + playerId.size());
    const qsizetype lo = rest.indexOf(" lo=");
    // The account must be the bracketed form that ends the message; "lo=" is looked for anywhere
    // in the rest.
    if (!rest.startsWith(" GameAccountId=[hi=") || lo < 0 || !rest.endsWith("]"))
        return packet;
    const QByteArrayView account = rest.sliced(lo + 4).chopped(1);
    // The 19 characters of " GameAccountId=[hi=" come before hi, which runs up to " lo="; for
    // "[hi=5 lo=7]" hi is "5" and lo is "7" (the closing bracket is chopped).
    const QByteArrayView hi = rest.sliced(19, lo - 19);
    bool ok = false, hiOk = false;
    packet.accountLo = account.toLongLong(&ok);
    packet.accountHi = hi.toLongLong(&hiOk);
    ok = ok && hiOk;
    packet.entity = TGameTags::Number(id);
    packet.playerId = TGameTags::Number(playerId);
    // A player id of 0 is accepted; the entity id must be positive and both account numbers must
    // parse.
    if (ok && packet.entity > 0 && packet.playerId >= 0)
        packet.kind = TKind::Player;
    return packet;
}

} // namespace

int TPowerLogParser::EntityId(QByteArrayView text)
{
    // The game entity is always id 1.
    if (text == "GameEntity")
        return 1;
    const int number = TGameTags::Number(text);
    if (number >= 0)
        return number;
    if (!text.startsWith('[') || !text.endsWith(']'))
        return -1;
    // The last "id=<digits>" inside the brackets: a card's name comes first and the
    // "cardId=" key is spelled with a capital.
    for (qsizetype at = text.lastIndexOf("id="); at > 0; at = text.first(at).lastIndexOf("id=")) {
        // When the digits after the last "id=" do not form a number, the loop searches again only
        // in the text before that match.
        const QByteArrayView digits = leadingWord(text.sliced(at + 3));
        const int id = TGameTags::Number(digits);
        if (id >= 0)
            return id;
    }
    return -1;
}

TPowerPacket TPowerLogParser::Parse(QByteArrayView message)
{
    const qsizetype space = message.indexOf(' ');
    const QByteArrayView opcode = space < 0 ? message : message.first(space);
    // rest is empty when the message has no space.
    const QByteArrayView rest = space < 0 ? QByteArrayView() : message.sliced(space + 1);
    TPowerPacket packet;
    // Tag lines begin with "tag=" and are parsed from the whole message.
    if (opcode.startsWith("tag=")) {
        if (readTagValue(message, &packet))
            packet.kind = TKind::Tag;
    } else if (opcode == "TAG_CHANGE") {
        packet = entityTag(TKind::TagChange, rest);
    } else if (opcode == "BLOCK_START" || opcode == "ACTION_START") {
        packet = blockStart(rest);
    } else if (opcode == "BLOCK_END" || opcode == "ACTION_END") {
        // BLOCK_END and ACTION_END count only when nothing follows the opcode.
        packet.kind = space < 0 ? TKind::BlockEnd : TKind::None;
    } else if (opcode == "FULL_ENTITY") {
        // These opcodes require "- " before their fields; without it the packet stays None.
        packet = rest.startsWith("- ") ? fullEntity(rest.sliced(2)) : TPowerPacket();
    } else if (opcode == "SHOW_ENTITY") {
        packet = rest.startsWith("- ") ? entityUpdate(TKind::ShowEntity, rest.sliced(2)) : TPowerPacket();
    } else if (opcode == "CHANGE_ENTITY") {
        packet = rest.startsWith("- ") ? entityUpdate(TKind::ChangeEntity, rest.sliced(2)) : TPowerPacket();
    } else if (opcode == "HIDE_ENTITY") {
        packet = rest.startsWith("- ") ? entityTag(TKind::HideEntity, rest.sliced(2)) : TPowerPacket();
    } else if (opcode == "CREATE_GAME") {
        packet.kind = space < 0 ? TKind::CreateGame : TKind::None;
    } else if (opcode == "GameEntity") {
        // The game entity's id comes from "EntityID="; a missing or non-positive id leaves the
        // kind None.
        packet.entity = rest.startsWith("EntityID=") ? TGameTags::Number(leadingWord(rest.sliced(9))) : -1;
        packet.kind = packet.entity > 0 ? TKind::GameEntity : TKind::None;
    } else if (opcode == "Player") {
        packet = player(rest);
    }
    return packet;
}
