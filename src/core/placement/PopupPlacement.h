#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a popup goes beside the main panel: to its left, 10 pixels apart, when there is room
// on that side (panel left minus popup width still above 0), otherwise 3 pixels right of the
// panel; in both cases centred vertically on the panel (integer halves, rounded toward zero).
class TPopupPlacement
{
public:
    TPopupPlacement() = delete;

    static constexpr int GapLeft = 10;
    static constexpr int GapRight = 3;

    static int Left(int panelLeft, int panelWidth, int popupWidth);
    static int Top(int panelTop, int panelHeight, int popupHeight);
    // The popup's top-left for a panel at the given place and size.
    static QPoint Place(const QRect& panel, const QSize& popup);
};
