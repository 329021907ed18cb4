#include "AutoHideGeometry.h"

#include <QtGlobal>

namespace {

// One edge's steps are taken first, then the other edge is judged from the new left.
bool AtRight(int left, int top, int width, int edge)
{
    return top > 0 && left + width >= edge;
}

bool AtTop(int left, int top, int width, int workRight)
{
    return left + width < workRight && top <= 0;
}

} // namespace

QList<QPoint> TAutoHideGeometry::SlideOut(const QRect& window, int workRight)
{
    QList<QPoint> steps;
    int left = window.x();
    int top = window.y();
    const int width = window.width();
    const int height = window.height();
    if (AtRight(left, top, width, workRight - 1)) {
        while (left < workRight - Step) {
            left += Step;
            steps.append(QPoint(left, top));
        }
    }
    if (AtTop(left, top, width, workRight)) {
        while (top > Step - height) {
            top -= Step;
            steps.append(QPoint(left, top));
        }
    }
    return steps;
}

QList<QPoint> TAutoHideGeometry::SlideBack(const QRect& window, int workRight)
{
    QList<QPoint> steps;
    int left = window.x();
    int top = window.y();
    const int width = window.width();
    // The last step may be shorter: the window ends flush with the edge, its close mark and its
    // tips inside the work area.
    if (AtRight(left, top, width, workRight)) {
        while (left + width > workRight) {
            left = qMax(left - Step, workRight - width);
            steps.append(QPoint(left, top));
        }
    }
    if (AtTop(left, top, width, workRight)) {
        while (top < 0) {
            top = qMin(top + Step, 0);
            steps.append(QPoint(left, top));
        }
    }
    return steps;
}
