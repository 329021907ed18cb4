#pragma once

#include <QPoint>
#include <QRect>

// Where the search window lies over the main panel: from 4 pixels above the lower edge of the
// search strip down to 2 pixels above the navigation bar, as wide as the strip. Computed from
// the panel's layout as it stands, so a changed layout moves the window with it.
class TSearchPlacement
{
public:
    TSearchPlacement() = delete;

    // The main panel's layout heights and the strip's place (fractional sizes are allowed: the
    // results take the whole part, rounded toward zero).
    struct TPanelLayout {
        qreal headTopHeight = 131;
        qreal searchTop = 131;
        qreal searchWidth = 280;
        qreal searchHeight = 28;
        qreal navigationHeight = 36;
    };

    // The search window's frame for the panel's frame.
    static QRect Place(const QRect& panel, const TPanelLayout& layout);
    // Where the window goes when the panel has moved to this top-left (its size stays).
    static QPoint Follow(const QPoint& panelTopLeft, const TPanelLayout& layout);

    // The search window's sections: the card and article sections each take a third of the
    // height under the top strip; the collection section takes the rest. Never below 0.
    struct TSections {
        int cards = 0;
        int articles = 0;
        int collection = 0;
    };
    static TSections Sections(int windowHeight, int topStripHeight);
};
