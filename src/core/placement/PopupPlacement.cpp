/*
 * Places a popup beside the panel; Place only feeds the panel's frame and the popup's size to Left
 * and Top.
 */
#include "PopupPlacement.h"

int TPopupPlacement::Left(int panelLeft, int panelWidth, int popupWidth)
{
    // A 300-wide popup beside a panel at x 300 leaves 0, so it goes to the right.
    if (panelLeft - popupWidth > 0)
        return panelLeft - popupWidth - GapLeft;
    return panelLeft + panelWidth + GapRight;
}

int TPopupPlacement::Top(int panelTop, int panelHeight, int popupHeight)
{
    // C++ division truncates toward zero, as the halves are meant.
    return panelTop + panelHeight / 2 - popupHeight / 2;
}

QPoint TPopupPlacement::Place(const QRect& panel, const QSize& popup)
{
    return QPoint(Left(panel.left(), panel.width(), popup.width()), Top(panel.top(), panel.height(), popup.height()));
}
