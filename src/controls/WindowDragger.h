#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;
class QWidget;

// Moves a window dragged by its background. A press only arms the drag; the move begins once
// the pointer has gone past the platform's drag distance with the left button held, so a click
// stays a click (a move started on the press itself leaves the window following the pointer
// under some window managers when the button is already up). The window manager moves the
// window where it can; otherwise the window follows the pointer until the button is released.
class TWindowDragger : public QObject
{
    Q_OBJECT

public:
    // Watches the presses that reach the window itself: those no control took.
    explicit TWindowDragger(QWidget* window);

    bool Dragging() const { return FManual; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(const QMouseEvent* event);
    void Move(const QMouseEvent* event);
    void Reset();

    QPointer<QWidget> FWindow;
    bool FArmed = false;
    bool FManual = false;
    QPoint FPressPos;
    QPoint FOffset;
};
