#pragma once

#include "PowerPacket.h"

#include <QByteArrayView>

// Reads one message of "GameState.DebugPrintPower()" (the text after "() - ", without its
// indentation) into a packet. Old (ACTION_START, "[name=..]") and new (BLOCK_START,
// "[entityName=..]") layouts read the same; anything else gives a packet of kind None.
class TPowerLogParser
{
public:
    TPowerLogParser() = delete;

    static TPowerPacket Parse(QByteArrayView message);
    // An entity as the log writes it: "12", "GameEntity", "[entityName=X id=12 zone=HAND ...]";
    // -1 for anything else (then it is a player's name).
    static int EntityId(QByteArrayView text);
};
