#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

class TMatchGame;

// "mirvahs --replay-log FILE": reads a finished Power.log and prints, game by game, the friendly
// player's card moves, one "g<game> t<turn> <DRAW|BACK_TO_DECK|PLAY> <entity> [<card>]" line
// each. With "--games", one line per game instead:
//   g<game> <WON|LOST|TIED|CONCEDED|NONE> friendly=<hero> opponent=<hero> turns=<n> first=<0|1>
// No window, no lock, no network.
class TReplayLog
{
public:
    enum class TMode { Moves, Games };

    TReplayLog() = delete;

    // 0 when the file was read to its end; 1, with a message on err, when it cannot be read.
    static int Run(const QString& path, std::FILE* out, std::FILE* err, TMode mode = TMode::Moves);
    // A game's "--games" line without its end; empty when its friendly player was never told.
    static QByteArray GameLine(const TMatchGame& game);
};
