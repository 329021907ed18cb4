/*
 * Implements the slot clamp, the wrapping timer tick and the headline count.
 */
#include "SlideSequence.h"

#include <QtGlobal>

void TSlideSequence::Show(int n)
{
    FCurIndex = qBound(0, n, SlotCount - 1);
}

int TSlideSequence::Tick()
{
    if (FCurIndex > SlotCount - 1 || FCurIndex < 0)
        FCurIndex = 0;
    const int shown = FCurIndex;
    Show(shown);
    FCurIndex = shown + 1;
    return shown;
}

int TSlideSequence::HeadlineCount(int listHeight, int itemHeight)
{
    // A zero item height would divide by zero; either size at zero or below asks for the big
    // headline only.
    if (itemHeight <= 0 || listHeight <= 0)
        return 1;
    return listHeight / itemHeight * 2 + 1;
}
