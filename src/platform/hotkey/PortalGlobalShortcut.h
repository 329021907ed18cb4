#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QDBusArgument;
class QDBusMessage;

// The system-wide hotkey in a Wayland session, where a program cannot grab keys itself: the
// desktop portal's GlobalShortcuts interface binds one shortcut for the program and tells when
// it is pressed. Everything runs asynchronously over the given bus: Bind opens a portal session
// and asks for the preferred trigger; the desktop answers with the trigger it actually bound
// (bound), or the portal is missing or refuses (unavailable). A new Bind with another trigger
// closes the session and starts again.
//
// Some desktops (KDE Plasma 5.27) take the shortcuts when the session is created, name their
// group after the session's token, and forget its keys when the session is closed: the shortcut
// goes with the session request too, the token is the same on every start (sessionName), and the
// session is not closed when the client goes away; it ends with the program's bus connection.
class TPortalGlobalShortcut : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* ShortcutId = "show-panel";
    static constexpr const char* PortalService = "org.freedesktop.portal.Desktop";
    static constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* Interface = "org.freedesktop.portal.GlobalShortcuts";
    static constexpr int CallTimeoutMs = 30000;

    static constexpr const char* SessionName = "mirvahs";

    // description: what the desktop shows beside the shortcut in its settings; sessionName: the
    // session's token, letters, digits and '_' (one client at a time per name and bus).
    TPortalGlobalShortcut(const QDBusConnection& bus, const QString& description,
                          const QString& sessionName = QString::fromLatin1(SessionName), QObject* parent = nullptr);
    ~TPortalGlobalShortcut() override;

    // preferredTrigger in the shortcut format of the portal ("CTRL+SHIFT+x").
    void Bind(const QString& preferredTrigger);
    // Closes the session: no trigger any more (some desktops forget the member's keys for it).
    void Release();
    // The trigger the desktop reported, empty before it did.
    QString BoundTrigger() const { return FBoundTrigger; }

    // A stored hotkey value (see THotKeyCodec) in the portal's format; empty for none.
    static QString PreferredTrigger(quint32 hotKey);

Q_SIGNALS:
    // The desktop bound the shortcut; the text is how it names the trigger (may be empty when
    // it left the shortcut without one).
    void bound(const QString& triggerDescription);
    // No portal offers global shortcuts, or it refused the session or the binding.
    void unavailable();
    // The bound trigger was pressed.
    void activated();

private Q_SLOTS:
    void OnCreateSessionResponse(uint response, const QVariantMap& results);
    void OnBindResponse(uint response, const QVariantMap& results);
    void OnActivated(const QDBusMessage& message);
    void OnShortcutsChanged(const QDBusMessage& message);

private:
    void CheckVersion();
    void CreateSession();
    void BindShortcut();
    // Calls a portal method that answers through a Request object; the slot gets its Response.
    void Request(const QString& method, QList<QVariant> arguments, const char* responseSlot);
    void Fail();
    // Stops listening for answers; the session, if any, stays open.
    void Forget();
    QVariantMap ShortcutProperties() const;
    // The shortcuts of a Response or ShortcutsChanged; false when ours is not among them.
    bool TakeShortcuts(const QDBusArgument& shortcuts);
    void ForgetRequest();
    QString NextToken();

    QDBusConnection FBus;
    QString FDescription;
    QString FSessionName;
    QString FPreferredTrigger;
    QString FSession;
    QString FRequestPath;
    const char* FResponseSlot = nullptr;
    QString FBoundTrigger;
    int FGeneration = 0;
    int FTokens = 0;
};
