// The game's own logs, Power.log and Decks.log, through the line splitter, the line parser and
// the game state. Whatever the bytes, the moves come out the same whether the bytes arrive
// whole or cut in two at any point, every move names a created entity of the friendly player,
// and a deck found in Decks.log is a deck code that decodes.
#include "FuzzInput.h"

#include "CardMove.h"
#include "DeckCode.h"
#include "DecksLog.h"
#include "LineSplitter.h"
#include "MatchTracker.h"

namespace {

QByteArrayList replay(QByteArrayView bytes, qsizetype cut, TDecksLog* decks)
{
    QByteArrayList lines;
    TMatchTracker tracker([&lines, &tracker](const TCardMove& move) {
        const TMatchGame* game = tracker.Game();
        FUZZ_CHECK(game && move.game == game->Index() && move.controller == game->FriendlyPlayer());
        FUZZ_CHECK(move.entity > 0 && move.entity <= TMatchGame::MaxEntityId);
        lines.append(move.Line());
    });
    TLineSplitter splitter;
    const auto feed = [&tracker, decks](QByteArrayView line) {
        tracker.ReadLine(line);
        if (decks)
            decks->ReadLine(line);
    };
    splitter.Feed(bytes.first(cut), feed);
    splitter.Feed(bytes.sliced(cut), feed);
    splitter.Finish(feed);
    tracker.Finish();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    TDecksLog decks;
    const QByteArrayList whole = replay(bytes, bytes.size(), &decks);
    const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(data[0]) * 131 % bytes.size();
    FUZZ_CHECK(replay(bytes, cut, nullptr) == whole);
    if (decks.Deck().serial > 0)
        FUZZ_CHECK(TDeckCode::Decode(decks.Deck().code).error == TDeckCode::TDecodeError::None);
    return 0;
}
