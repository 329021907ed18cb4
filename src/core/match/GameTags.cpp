/*
 * Converts tag names and values read from the game's log into TGameTags numbers. Each lookup tries
 * a plain decimal number first and a name table second; names must match exactly, including case.
 * Tag accepts a number only if it appears in TagNames, while Value and BlockType accept any
 * number. Value chooses the name table by tag, and BlockType has its own table, so "PLAY" reads as
 * 1 through Value for Zone but as 7 through BlockType.
 */
#include "GameTags.h"

#include <array>
#include <utility>

namespace {

using TName = std::pair<QByteArrayView, int>;

// The tags the tracker follows, paired with their numbers; the same table lets isKnownTag accept a
// tag written as a number.
constexpr std::array TagNames{
    TName{"PLAYSTATE", TGameTags::PlayState},
    TName{"STEP", TGameTags::Step},
    TName{"TURN", TGameTags::Turn},
    TName{"CURRENT_PLAYER", TGameTags::CurrentPlayer},
    TName{"FIRST_PLAYER", TGameTags::FirstPlayer},
    TName{"HERO_ENTITY", TGameTags::HeroEntity},
    TName{"PLAYER_ID", TGameTags::PlayerId},
    TName{"ZONE", TGameTags::Zone},
    TName{"CONTROLLER", TGameTags::Controller},
    TName{"ENTITY_ID", TGameTags::EntityId},
    TName{"NEXT_STEP", TGameTags::NextStep},
    TName{"CARDTYPE", TGameTags::CardType},
    TName{"STATE", TGameTags::State},
    TName{"ZONE_POSITION", TGameTags::ZonePosition},
    TName{"MULLIGAN_STATE", TGameTags::MulliganState},
    TName{"CREATOR", TGameTags::Creator},
    TName{"LAST_CARD_PLAYED", TGameTags::LastCardPlayed},
};

// Each value table maps a word to its number for one tag; a word missing from its table reads as
// -1.
constexpr std::array ZoneNames{
    TName{"INVALID", 0},         TName{"PLAY", 1},     TName{"DECK", 2},   TName{"HAND", 3}, TName{"GRAVEYARD", 4},
    TName{"REMOVEDFROMGAME", 5}, TName{"SETASIDE", 6}, TName{"SECRET", 7},
};

constexpr std::array CardTypeNames{
    TName{"INVALID", 0}, TName{"GAME", 1},  TName{"PLAYER", 2},      TName{"HERO", 3},
    TName{"MINION", 4},  TName{"SPELL", 5}, TName{"ENCHANTMENT", 6}, TName{"WEAPON", 7},
    TName{"ITEM", 8},    TName{"TOKEN", 9}, TName{"HERO_POWER", 10},
};

constexpr std::array StateNames{
    TName{"INVALID", 0},
    TName{"LOADING", 1},
    TName{"RUNNING", 2},
    TName{"COMPLETE", 3},
};

constexpr std::array PlayStateNames{
    TName{"INVALID", 0}, TName{"PLAYING", 1}, TName{"WINNING", 2},      TName{"LOSING", 3},   TName{"WON", 4},
    TName{"LOST", 5},    TName{"TIED", 6},    TName{"DISCONNECTED", 7}, TName{"CONCEDED", 8},
};

// The step names also serve NEXT_STEP, whose values are steps.
constexpr std::array StepNames{
    TName{"INVALID", 0},         TName{"BEGIN_FIRST", 1},    TName{"BEGIN_SHUFFLE", 2},
    TName{"BEGIN_DRAW", 3},      TName{"BEGIN_MULLIGAN", 4}, TName{"MAIN_BEGIN", 5},
    TName{"MAIN_READY", 6},      TName{"MAIN_RESOURCE", 7},  TName{"MAIN_DRAW", 8},
    TName{"MAIN_START", 9},      TName{"MAIN_ACTION", 10},   TName{"MAIN_COMBAT", 11},
    TName{"MAIN_END", 12},       TName{"MAIN_NEXT", 13},     TName{"FINAL_WRAPUP", 14},
    TName{"FINAL_GAMEOVER", 15}, TName{"MAIN_CLEANUP", 16},  TName{"MAIN_START_TRIGGERS", 17},
};

constexpr std::array BlockTypeNames{
    TName{"INVALID", 0},      TName{"ATTACK", 1},  TName{"JOUST", 2},        TName{"POWER", 3},
    TName{"SCRIPT", 4},       TName{"TRIGGER", 5}, TName{"DEATHS", 6},       TName{"PLAY", 7},
    TName{"FATIGUE", 8},      TName{"RITUAL", 9},  TName{"REVEAL_CARD", 10}, TName{"GAME_RESET", 11},
    TName{"MOVE_MINION", 12},
};

// A linear search over a short table that returns the first match, or -1 when there is none.
template <typename TTable> int lookUp(const TTable& table, QByteArrayView text)
{
    for (const TName& name : table)
        if (name.first == text)
            return name.second;
    return -1;
}

// Searches by number, so a tag written numerically is accepted only when the tracker knows it.
bool isKnownTag(int number)
{
    for (const TName& name : TagNames)
        if (name.second == number)
            return true;
    return false;
}

} // namespace

int TGameTags::Number(QByteArrayView text)
{
    // Allowing at most nine digits keeps the value below 10^9, within int, so the loop cannot
    // overflow: "1234567890" gives -1, and so does empty text.
    if (text.isEmpty() || text.size() > 9)
        return -1;
    int value = 0;
    for (char c : text) {
        // Any non-digit, including a sign or a blank, makes the whole text -1.
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int TGameTags::Tag(QByteArrayView name)
{
    const int number = Number(name);
    // Example: "49" gives Zone, while "12" gives Unknown because no listed tag has that number.
    if (number >= 0)
        return isKnownTag(number) ? number : Unknown;
    const int tag = lookUp(TagNames, name);
    return tag < 0 ? Unknown : tag;
}

int TGameTags::Value(int tag, QByteArrayView text)
{
    const int number = Number(text);
    // A number passes through for any tag, even one that has a name table.
    if (number >= 0)
        return number;
    switch (tag) {
    case Zone:
        return lookUp(ZoneNames, text);
    case CardType:
        return lookUp(CardTypeNames, text);
    case State:
        return lookUp(StateNames, text);
    case PlayState:
        return lookUp(PlayStateNames, text);
    case Step:
    case NextStep:
        return lookUp(StepNames, text);
    // A tag without a table, such as Turn or Controller, accepts only numbers.
    default:
        return -1;
    }
}

int TGameTags::BlockType(QByteArrayView text)
{
    const int number = Number(text);
    // Example: "7" and "PLAY" both give 7.
    return number >= 0 ? number : lookUp(BlockTypeNames, text);
}
