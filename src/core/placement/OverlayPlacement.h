#pragma once

#include <QRect>

// Where the overlay's two strips go over the game's window, in the display's pixels: the
// player's deck at the left edge, the opponent's side at the right, sized by the game window's
// height (a 1080-high window is the design's size) and the player's scale. Only the part of the
// game window on the screen is used; on a window too narrow for the strips nothing is shown,
// and rows that do not fit are cut.
class TOverlayPlacement
{
public:
    struct TInput {
        QRect game;   // the game window
        QRect screen; // the display's area
        int scalePercent = 100;
        bool deck = true;     // the deck's strip wanted
        bool opponent = true; // the opponent's strip wanted
        int deckRows = 0;     // rows each strip would show, all of them
        int opponentRows = 0;
    };
    struct TLayout {
        QRect window;   // the overlay window; empty: nothing to show
        QRect deck;     // in the window; empty when left out
        QRect opponent; // in the window; empty when left out
        double scale = 1;
        int rowHeight = 0;
        int headerHeight = 0;
        int deckRows = 0; // rows that fit
        int opponentRows = 0;
        bool operator==(const TLayout&) const = default;
    };

    TOverlayPlacement() = delete;

    static TLayout Place(const TInput& input);

    static constexpr int DesignHeight = 1080;
    static constexpr int StripWidth = 220;
    static constexpr int RowHeight = 24;
    static constexpr int HeaderHeight = 28;
    static constexpr double MaxShare = 0.45;
    static constexpr double MinScale = 0.4;
    static constexpr double MaxScale = 3.0;
};
