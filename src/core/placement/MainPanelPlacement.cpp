/*
 * Right-aligns the panel: a work area at x 0, 1920 wide, gives left 1920 - 280 - 30 = 1610.
 */
#include "MainPanelPlacement.h"

#include <QtGlobal>

QRect TMainPanelPlacement::Place(const QRect& workArea, int panelWidth)
{
    const int right = workArea.x() + workArea.width();
    const int left = right - panelWidth - RightGap;
    const int height = qMax(1, workArea.height() - HeightMargin);
    return QRect(left, Top, panelWidth, height);
}
