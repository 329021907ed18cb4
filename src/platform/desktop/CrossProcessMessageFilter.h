#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

// Receives the messages of TCrossProcessMessage for the windows of this process. Installs itself
// on the application while it lives; inert on a platform other than X11.
class TCrossProcessMessageFilter : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit TCrossProcessMessageFilter(QObject* parent = nullptr);
    ~TCrossProcessMessageFilter() override;

    // Announces the window (one of ours) under the name, for AnnouncedWindow of another
    // process, until the window or this program ends. False without an X11 display.
    bool Announce(quint64 window, const QString& name);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    // Any message that arrived for one of our windows.
    void MessageArrived(quint32 message, quint64 window, quint32 wParam, quint32 lParam);
    // The updater's message 1321: the program should end normally (it may come more than once).
    void QuitRequested();

private:
    quint32 FAtom = 0;
};
