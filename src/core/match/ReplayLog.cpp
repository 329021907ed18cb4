/*
 * Replays a saved power log through a match tracker and prints either each friendly card move or
 * one summary line per game to the given stream. Run hooks the tracker's move sink or its
 * game-left callback, depending on the mode. It then feeds the file to the tracker line by line
 * and calls Finish only once the file has been read; GameLine builds the summary from the game the
 * tracker hands back.
 */
#include "ReplayLog.h"

#include "GameTags.h"
#include "MatchTracker.h"
#include "PowerLogFile.h"

namespace {

void write(std::FILE* out, QByteArray line)
{
    // The line arrives as a copy, so the added newline never reaches the caller's array.
    line += '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), out);
}

QByteArray resultName(int playState)
{
    switch (playState) {
    case TGameTags::Won:
        return "WON";
    case TGameTags::Lost:
        return "LOST";
    case TGameTags::Tied:
        return "TIED";
    case TGameTags::Conceded:
        return "CONCEDED";
    default:
        return "NONE";
    }
}

QByteArray heroOf(const TMatchGame& game, const TMatchGame::TPlayer* player)
{
    const TMatchEntity* hero = player ? game.Entity(player->startingHero) : nullptr;
    return hero ? hero->cardId : QByteArray();
}

} // namespace

QByteArray TReplayLog::GameLine(const TMatchGame& game)
{
    const TMatchGame::TPlayer* friendly = game.Friendly();
    if (!friendly)
        return {};
    const TMatchEntity* player = game.Entity(friendly->entity);
    // E.g. game index 3, a Won result and turn 12 give "g3 WON friendly=<hero> opponent=<hero>
    // turns=12 first=0" when the player's entity is missing or not first.
    return 'g' + QByteArray::number(game.Index()) + ' ' + resultName(friendly->result) +
           " friendly=" + heroOf(game, friendly) + " opponent=" + heroOf(game, game.Opponent()) +
           " turns=" + QByteArray::number(game.Turn()) + " first=" + (player && player->firstPlayer ? '1' : '0');
}

int TReplayLog::Run(const QString& path, std::FILE* out, std::FILE* err, TMode mode)
{
    TMatchGame::TMoveSink moves;
    if (mode == TMode::Moves)
        moves = [out](const TCardMove& move) { write(out, move.Line()); };
    TMatchTracker tracker(moves);
    if (mode == TMode::Games)
        tracker.SetGameLeft([out](const TMatchGame& game) {
            const QByteArray line = GameLine(game);
            if (!line.isEmpty())
                write(out, line);
        });
    QString why;
    if (!TPowerLogFile::Read(
            path, [&tracker](QByteArrayView line) { tracker.ReadLine(line); }, &why)) {
        std::fprintf(err, "mirvahs: cannot read %s: %s\n", path.toLocal8Bit().constData(),
                     why.toLocal8Bit().constData());
        return 1;
    }
    tracker.Finish();
    std::fflush(out);
    return 0;
}
