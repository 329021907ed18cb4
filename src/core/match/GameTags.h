#pragma once

#include <QByteArrayView>

// The few tags and values of the game's log that the match tracker reads, by the numbers the
// game gives them. The log names a tag or a value by its name or by its number; both read the same.
class TGameTags
{
public:
    TGameTags() = delete;

    enum TTag : int {
        Unknown = -1,
        PlayState = 17,
        Step = 19,
        Turn = 20,
        CurrentPlayer = 23,
        FirstPlayer = 24,
        HeroEntity = 27,
        PlayerId = 30,
        Zone = 49,
        Controller = 50,
        EntityId = 53,
        NextStep = 198,
        CardType = 202,
        State = 204,
        ZonePosition = 263,
        MulliganState = 305,
        Creator = 313,
        LastCardPlayed = 397,
    };

    enum TZone : int { NoZone = 0, Play = 1, Deck = 2, Hand = 3, Graveyard = 4, Removed = 5, SetAside = 6, Secret = 7 };
    enum TState : int { Running = 2, Complete = 3 };
    enum TPlayState : int { Playing = 1, Won = 4, Lost = 5, Tied = 6, Conceded = 8 };
    enum TStep : int { BeginMulligan = 4, MainBegin = 5, MainReady = 6 };
    enum TCardType : int { GameType = 1, PlayerType = 2, Hero = 3, Minion = 4, Spell = 5, Enchantment = 6 };
    enum TBlockType : int { PlayBlock = 7, GameResetBlock = 11 };

    // The tag a name or a number stands for; Unknown for a tag the tracker ignores or for
    // anything that is neither.
    static int Tag(QByteArrayView name);
    // The value of tag as written; -1 when the text is no value of that tag.
    static int Value(int tag, QByteArrayView text);
    // A block type by name or number; -1 when unknown.
    static int BlockType(QByteArrayView text);
    // A decimal number of at most nine digits; -1 otherwise.
    static int Number(QByteArrayView text);
};
