/*
 * Lets a window be moved by dragging its background, through an event filter on that window. Press
 * arms the drag on the left button and records the offset from the frame's top-left. Move starts a
 * system move past the drag distance, or else moves the window itself while the button stays down.
 * Release and Hide both call Reset, which ends either state.
 */
#include "WindowDragger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

TWindowDragger::TWindowDragger(QWidget* window) : QObject(window), FWindow(window)
{
    // The window is also the parent, so the dragger is destroyed with it.
    if (FWindow)
        FWindow->installEventFilter(this);
}

bool TWindowDragger::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FWindow)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        Press(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        Move(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
        Reset();
        break;
    default:
        break;
    }
    // Returning false leaves every event to the window as well.
    return false;
}

void TWindowDragger::Press(const QMouseEvent* event)
{
    Reset();
    if (event->button() != Qt::LeftButton)
        return;
    FArmed = true;
    FPressPos = event->globalPosition().toPoint();
    // Frame geometry keeps the grab point fixed on a decorated window.
    FOffset = FPressPos - FWindow->frameGeometry().topLeft();
}

void TWindowDragger::Move(const QMouseEvent* event)
{
    // A move with the left button up means the release was missed; the drag ends here.
    if (!(event->buttons() & Qt::LeftButton)) {
        Reset();
        return;
    }
    const QPoint pos = event->globalPosition().toPoint();
    if (FManual) {
        FWindow->move(pos - FOffset);
        return;
    }
    if (!FArmed || (pos - FPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    FArmed = false;
    // When the system move succeeds, FManual stays false, so Dragging reports false during it.
    if (FWindow->windowHandle() && FWindow->windowHandle()->startSystemMove()) {
        // The window manager has the pointer now; the release never reaches us.
        return;
    }
    FManual = true;
    FWindow->move(pos - FOffset);
}

void TWindowDragger::Reset()
{
    FArmed = false;
    FManual = false;
}
