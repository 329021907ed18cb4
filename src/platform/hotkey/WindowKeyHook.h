#pragma once

#include "RawKeyEvent.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>

#include <functional>

// Raw key access for our own windows on X11: a procedure per window sees its key presses and
// releases before the toolkit does (the hotkey field reads combinations the toolkit would
// otherwise turn into shortcuts). Active from construction to the object's end; UI thread only,
// after the QGuiApplication exists.
class TWindowKeyHook : public QObject, private QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // Sees a key press or release of one window before the toolkit does; returns true to
    // consume it (the toolkit then never sees it).
    using TKeyProc = std::function<bool(const TRawKeyEvent&)>;

    explicit TWindowKeyHook(QObject* parent = nullptr);
    ~TWindowKeyHook() override;

    // Makes proc see the window's raw key events from now on and returns the procedure it
    // replaces (empty when there was none). An empty proc removes the hook (also of a native
    // window that is gone). When the handle is not a live window of this program nothing
    // changes, the result is empty and ok is false.
    TKeyProc ReplaceWindowProc(WId window, TKeyProc proc, bool* ok = nullptr);

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    QHash<WId, TKeyProc> FProcs;
};
