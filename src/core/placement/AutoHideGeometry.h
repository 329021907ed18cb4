#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where the main panel goes when it slides out of view at the desktop's edge and back, without
// any window system. A slide is a list of positions, each 5 pixels on from the one before; the
// window is moved through them in order.
class TAutoHideGeometry
{
public:
    static constexpr int Step = 5;

    // window: the window's frame in screen coordinates; workRight: the x just past the work
    // area's right edge. Docked at the right edge (top below 0, right edge at the work area's
    // edge or beyond): right until at most 5 pixels stay visible. Docked at the top (top at or
    // above 0, not at the right edge): up until at most 5 pixels of its bottom stay visible.
    // Otherwise (the top-right corner included) no step.
    static QList<QPoint> SlideOut(const QRect& window, int workRight);
    // The way back: left until the right edge is at the work area's edge, or down until the top
    // is at 0; the last step is shorter when the distance is not a multiple of 5.
    static QList<QPoint> SlideBack(const QRect& window, int workRight);

private:
    TAutoHideGeometry() = default;
};
