/*
 * A single-shot idle timer stops cursor blinking by setting the application's cursor flash time to
 * 0, after saving the current value. An application-wide event filter restarts the timer on key,
 * mouse press, input method and activation events, putting the saved time back first. The
 * destructor also puts it back if blinking is stopped.
 */
#include "CursorBlinkLimit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

TCursorBlinkLimit::TCursorBlinkLimit(int timeoutMs, QObject* parent) : QObject(parent)
{
    FIdle.setSingleShot(true);
    FIdle.setInterval(timeoutMs);
    connect(&FIdle, &QTimer::timeout, this, &TCursorBlinkLimit::Stop);
    // Installed on the application object, the filter sees events sent to every object; the
    // application must already exist.
    QCoreApplication::instance()->installEventFilter(this);
    FIdle.start();
}

TCursorBlinkLimit::~TCursorBlinkLimit()
{
    if (FStopped)
        QGuiApplication::styleHints()->setCursorFlashTime(FFlashTime);
}

bool TCursorBlinkLimit::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::ApplicationActivate:
        Restart();
        break;
    default:
        break;
    }
    // Events are only watched, never consumed.
    return QObject::eventFilter(watched, event);
}

void TCursorBlinkLimit::Restart()
{
    if (FStopped) {
        FStopped = false;
        QGuiApplication::styleHints()->setCursorFlashTime(FFlashTime);
    }
    FIdle.start();
}

void TCursorBlinkLimit::Stop()
{
    QStyleHints* hints = QGuiApplication::styleHints();
    // When blinking is already off, nothing is saved and FStopped stays false, so Restart leaves
    // the flash time alone.
    if (hints->cursorFlashTime() <= 0)
        return;
    FFlashTime = hints->cursorFlashTime();
    FStopped = true;
    hints->setCursorFlashTime(0);
}
