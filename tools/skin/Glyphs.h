#pragma once
// Small line icons of the window buttons and tools, as outlines in a box (filled shapes: draw
// them with a brush, no pen).

#include <QPainterPath>
#include <QRectF>

namespace skin::glyph {

QPainterPath house(const QRectF& box);
QPainterPath gear(const QRectF& box);
QPainterPath minus(const QRectF& box);
QPainterPath cross(const QRectF& box, qreal width);
QPainterPath magnifier(const QRectF& box);
QPainterPath globe(const QRectF& box);
QPainterPath tablet(const QRectF& box);
QPainterPath chevron(const QRectF& box, bool right, qreal width);
QPainterPath eye(const QRectF& box);
QPainterPath check(const QRectF& box, qreal width);
QPainterPath exclamation(const QRectF& box);
QPainterPath swords(const QRectF& box);   // two crossed swords: a match
QPainterPath newCard(const QRectF& box);  // a card with a plus over another: building a deck
QPainterPath deerHead(const QRectF& box); // the program's mark: a stag's head with antlers

// Outline of a stroked path, for glyphs drawn as lines.
QPainterPath stroked(const QPainterPath& lines, qreal width);

} // namespace skin::glyph
