/*
 * Derives the search window's frame and section heights from the main panel's frame and layout,
 * with fractional layout sizes cut to whole pixels by wholePart.
 */
#include "SearchPlacement.h"

#include <QtGlobal>

#include <cmath>

namespace {

// The whole part, toward zero, kept inside int.
int wholePart(qreal value)
{
    const qreal truncated = std::trunc(value);
    if (std::isnan(truncated))
        return 0;
    // NaN gives 0, and out-of-range values are clamped before the cast, which would otherwise be
    // undefined.
    return int(qBound(qreal(-2147483647), truncated, qreal(2147483647)));
}

} // namespace

QPoint TSearchPlacement::Follow(const QPoint& panelTopLeft, const TPanelLayout& layout)
{
    // With the default layout this is 131 + 28 - 4 = 155 pixels below the panel's top.
    return QPoint(panelTopLeft.x(), panelTopLeft.y() + wholePart(layout.headTopHeight + layout.searchHeight - 4));
}

QRect TSearchPlacement::Place(const QRect& panel, const TPanelLayout& layout)
{
    const QPoint topLeft = Follow(panel.topLeft(), layout);
    const int width = wholePart(layout.searchWidth);
    const int height = wholePart(panel.height() - layout.searchTop - layout.searchHeight - layout.navigationHeight + 2);
    return QRect(topLeft, QSize(width, height));
}

TSearchPlacement::TSections TSearchPlacement::Sections(int windowHeight, int topStripHeight)
{
    TSections sections;
    const int body = qMax(0, windowHeight - topStripHeight);
    sections.cards = body / 3;
    sections.articles = body / 3;
    // The collection section takes the remainder, so a 100-high body splits into 33, 33 and 34.
    sections.collection = body - sections.cards - sections.articles;
    return sections;
}
