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
// (bound), or the portal is missing or refuses (unavailable). A new Bind closes the session and
// starts again.
class TPortalGlobalShortcut : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* ShortcutId = "show-panel";
    static constexpr const char* PortalService = "org.freedesktop.portal.Desktop";
    static constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* Interface = "org.freedesktop.portal.GlobalShortcuts";
    static constexpr int CallTimeoutMs = 30000;

    // description: what the desktop shows beside the shortcut in its settings.
    TPortalGlobalShortcut(const QDBusConnection& bus, const QString& description, QObject* parent = nullptr);
    ~TPortalGlobalShortcut() override;

    // preferredTrigger in the shortcut format of the portal ("CTRL+SHIFT+x").
    void Bind(const QString& preferredTrigger);
    // Closes the session: no trigger any more.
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
    void OnActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                     const QVariantMap& options);
    void OnShortcutsChanged(const QDBusMessage& message);

private:
    void CheckVersion();
    void CreateSession();
    void BindShortcut();
    // Calls a portal method that answers through a Request object; the slot gets its Response.
    void Request(const QString& method, QList<QVariant> arguments, const char* responseSlot);
    void Fail();
    void ForgetRequest();
    QString NextToken();
    void TakeShortcuts(const QDBusArgument& shortcuts);

    QDBusConnection FBus;
    QString FDescription;
    QString FPreferredTrigger;
    QString FSession;
    QString FRequestPath;
    const char* FResponseSlot = nullptr;
    QString FBoundTrigger;
    int FGeneration = 0;
    int FTokens = 0;
};
