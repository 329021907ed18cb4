/*
 * Slides a window off the right edge of the work area and back again. The window's own enter and
 * leave events choose the direction. TAutoHideGeometry turns the current frame and the edge into a
 * list of positions. A timer then moves the window to one position per tick until the list is used
 * up.
 */
#include "EdgeAutoHide.h"

#include "AutoHideGeometry.h"
#include "WindowFuncs.h"

#include <QEvent>
#include <QWidget>

TEdgeAutoHide::TEdgeAutoHide(QWidget* window, const bool& autoHide, QObject* parent)
    : QObject(parent), FWindow(window), FAutoHide(autoHide)
{
    // One move per tick keeps the slide on the event loop, so painting and input go on between
    // steps.
    FTimer.setInterval(1);
    connect(&FTimer, &QTimer::timeout, this, &TEdgeAutoHide::NextStep);
    if (FWindow)
        FWindow->installEventFilter(this);
}

bool TEdgeAutoHide::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FWindow) {
        if (event->type() == QEvent::Enter)
            SlideBack();
        else if (event->type() == QEvent::Leave)
            SlideOut();
    }
    // The event is passed on, not swallowed, so the window still gets its own enter and leave.
    return QObject::eventFilter(watched, event);
}

int TEdgeAutoHide::WorkRight() const
{
    const QRect area = TWindowFuncs::GetWorkArea();
    return area.x() + area.width();
}

void TEdgeAutoHide::SlideOut()
{
    if (!FAutoHide || !FWindow)
        return;
    // A slide still under way ends where it is; the new one starts from there.
    Run(TAutoHideGeometry::SlideOut(FWindow->frameGeometry(), WorkRight()));
    // Set even when no step was produced. A window slid away while the setting was on can still
    // come back by SlideBack after the setting is turned off.
    FIsMarginsHide = true;
}

void TEdgeAutoHide::SlideBack()
{
    if (!(FAutoHide || FIsMarginsHide) || !FWindow || !FWindow->isVisible())
        return;
    Run(TAutoHideGeometry::SlideBack(FWindow->frameGeometry(), WorkRight()));
    FIsMarginsHide = false;
}

void TEdgeAutoHide::Reveal()
{
    if (FIsMarginsHide)
        SlideBack();
}

void TEdgeAutoHide::Run(const QList<QPoint>& steps)
{
    // Replacing the list drops any steps the previous slide had left.
    FSteps = steps;
    if (FSteps.isEmpty())
        FTimer.stop();
    else
        FTimer.start();
}

void TEdgeAutoHide::NextStep()
{
    // FWindow is a QPointer and reads null once the window is destroyed; the timer then stops
    // instead of moving nothing.
    if (!FWindow || FSteps.isEmpty()) {
        FTimer.stop();
        return;
    }
    FWindow->move(FSteps.takeFirst());
}
