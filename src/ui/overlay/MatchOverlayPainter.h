#pragma once

#include "MatchView.h"
#include "OverlayPlacement.h"

class QPainter;

// Draws the overlay's two strips in the display's pixels, in the colours of the match page:
// the deck (cost, name, copies left, greyed at 0, the cards drawn this turn lit; cards left
// and the next draw's odds below) and the opponent's side (the hand, each card with the turn
// it came and the mulligan's marks; the cards played, the latest last).
class TMatchOverlayPainter
{
public:
    // opaque: no compositing manager, so nothing may be drawn see-through.
    TMatchOverlayPainter(QPainter& painter, const TOverlayPlacement::TLayout& layout, bool opaque, int opacity);

    void Deck(const TMatchView& view);
    void Opponent(const TMatchView& view);

    // The rows each strip would show with room for all of them.
    static int DeckRows(const TMatchView& view);
    static int OpponentRows(const TMatchView& view);

private:
    void Frame(const QRect& strip, const QString& title, const QString& foot);
    void Row(const QRect& strip, int index, const QString& left, const QString& text, const QString& right, bool dim,
             bool lit);
    QRect RowRect(const QRect& strip, int index) const;

    QPainter& FPainter;
    const TOverlayPlacement::TLayout& FLayout;
    int FAlpha; // of the strips' background
};
