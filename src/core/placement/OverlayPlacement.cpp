#include "OverlayPlacement.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

int scaled(int design, double scale)
{
    return std::max(1, int(std::lround(design * scale)));
}

// A strip of the given rows from the top margin down, as many rows as fit under its header
// and above its footer.
QRect strip(int x, int width, int rows, int height, const TOverlayPlacement::TLayout& layout, int* shown)
{
    const int top = layout.headerHeight / 2;
    const int chrome = 2 * layout.headerHeight;
    const int room = std::max(0, (height - top - chrome) / layout.rowHeight);
    *shown = std::min(rows, room);
    return QRect(x, top, width, chrome + *shown * layout.rowHeight);
}

} // namespace

TOverlayPlacement::TLayout TOverlayPlacement::Place(const TInput& input)
{
    TLayout layout;
    const QRect visible = input.game.intersected(input.screen);
    if (visible.isEmpty() || input.game.height() <= 0 || (!input.deck && !input.opponent))
        return layout;
    const double player = std::clamp(input.scalePercent, 10, 1000) / 100.0;
    layout.scale = std::clamp(double(input.game.height()) / DesignHeight * player, MinScale, MaxScale);
    layout.rowHeight = scaled(RowHeight, layout.scale);
    layout.headerHeight = scaled(HeaderHeight, layout.scale);
    const int width = scaled(StripWidth, layout.scale);
    // A strip takes at most MaxShare of the width: on a narrower window it would hide the game.
    if (width > visible.width() * MaxShare || visible.height() < 2 * layout.headerHeight + layout.rowHeight)
        return layout;
    layout.window = visible;
    if (input.deck)
        layout.deck = strip(0, width, input.deckRows, visible.height(), layout, &layout.deckRows);
    if (input.opponent)
        layout.opponent =
            strip(visible.width() - width, width, input.opponentRows, visible.height(), layout, &layout.opponentRows);
    return layout;
}
