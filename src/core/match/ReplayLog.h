#pragma once

#include <QString>

#include <cstdio>

// "mirvahs --replay-log FILE": reads a finished Power.log and prints, game by game, the friendly
// player's card moves, one "g<game> t<turn> <DRAW|BACK_TO_DECK|PLAY> <entity> [<card>]" line
// each. No window, no lock, no network.
class TReplayLog
{
public:
    TReplayLog() = delete;

    // 0 when the file was read to its end; 1, with a message on err, when it cannot be read.
    static int Run(const QString& path, std::FILE* out, std::FILE* err);
};
