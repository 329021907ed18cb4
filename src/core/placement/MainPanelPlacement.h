#pragma once

#include <QRect>

// Where the main panel stands on the desktop: a strip 280 pixels wide, 30 pixels in from the
// right edge of the work area, 10 pixels from the top of the screen and 20 pixels shorter than
// the work area.
class TMainPanelPlacement
{
public:
    TMainPanelPlacement() = delete;

    static constexpr int PanelWidth = 280;
    static constexpr int RightGap = 30;
    static constexpr int Top = 10;
    static constexpr int HeightMargin = 20;

    // The panel's frame for a work area (its right edge is left + width, exclusive). The height
    // is never below 1.
    static QRect Place(const QRect& workArea, int panelWidth = PanelWidth);
};
