/*
 * Binds one global shortcut through the desktop portal's GlobalShortcuts interface on D-Bus and
 * reports the outcome as signals. Bind() starts a chain of asynchronous steps: CheckVersion(),
 * then CreateSession() and BindShortcut() through Request(). Each portal Response arrives in
 * OnCreateSessionResponse() or OnBindResponse(); success ends in bound(), and any failure in
 * Fail() and unavailable(). Forget() bumps FGeneration so that answers to calls made before a
 * Release() or a new Bind() are dropped. FSession, FRequestPath and FResponseSlot are shared
 * state: one request is followed at a time, and Activated and ShortcutsChanged count only for the
 * current session.
 */
#include "PortalGlobalShortcut.h"

#include "HotKeyCodec.h"
#include "LogCategories.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <X11/Xlib.h>

namespace {

// One entry of the portal's shortcut lists, a(sa{sv}).
struct TShortcutEntry {
    // Compared with ShortcutId to pick our entry out of the portal's lists.
    QString id;
    QVariantMap properties;
};

// Request handles emit Response; session handles take Close.
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// Wraps the class's char constants (service, path, interface, shortcut id) for D-Bus calls.
QString Text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

} // namespace

// Declared at global scope so that QVariant and QDBusArgument can hold an entry; the constructor
// registers it and its list with D-Bus.
Q_DECLARE_METATYPE(TShortcutEntry)

namespace {

// Marshals the entry as the (sa{sv}) structure of the portal's shortcut lists.
QDBusArgument& operator<<(QDBusArgument& argument, const TShortcutEntry& entry)
{
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

// Reads the fields in the order they were written; TakeShortcuts() checks the signature before any
// list is extracted.
const QDBusArgument& operator>>(const QDBusArgument& argument, TShortcutEntry& entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

// A value of a Response's results that may come as a string or as an object path.
QString PathOrString(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

// Nothing is sent to the portal until Bind(); the two signal connections last for the object's
// life, and the slots filter by session.
TPortalGlobalShortcut::TPortalGlobalShortcut(const QDBusConnection& bus, const QString& description,
                                             const QString& sessionName, QObject* parent)
    : QObject(parent), FBus(bus), FDescription(description), FSessionName(sessionName)
{
    qDBusRegisterMetaType<TShortcutEntry>();
    qDBusRegisterMetaType<QList<TShortcutEntry>>();
    // Slots that take the message: a slot with D-Bus types in its signature connects only once
    // something registered those types, and the portal's signals go to every client.
    FBus.connect(Text(PortalService), Text(PortalPath), Text(Interface), QStringLiteral("Activated"), this,
                 SLOT(OnActivated(QDBusMessage)));
    FBus.connect(Text(PortalService), Text(PortalPath), Text(Interface), QStringLiteral("ShortcutsChanged"), this,
                 SLOT(OnShortcutsChanged(QDBusMessage)));
}

// Only local state and the Response listener are dropped; no Close call is sent, unlike Release().
TPortalGlobalShortcut::~TPortalGlobalShortcut()
{
    Forget();
}

// Modifiers come in the fixed order CTRL, ALT, SHIFT, LOGO, each with a plus, then the X keysym
// name of the key. Example: Ctrl and Shift with a key named F5 give CTRL+SHIFT+F5. The result is
// empty when the value does not decode, decodes to key 0, or the key has no keysym or name.
QString TPortalGlobalShortcut::PreferredTrigger(quint32 hotKey)
{
    THotKeyCodec::TShiftState shift;
    quint16 key = 0;
    if (!THotKeyCodec::DecodeHotKey(hotKey, shift, key) || key == 0)
        return QString();
    const quint32 keysym = THotKeyCodec::VirtualKeyToKeysym(key);
    const char* name = keysym != 0 ? XKeysymToString(keysym) : nullptr;
    if (name == nullptr)
        return QString();
    QString trigger;
    if (shift.testFlag(THotKeyCodec::ssCtrl))
        trigger += QStringLiteral("CTRL+");
    if (shift.testFlag(THotKeyCodec::ssAlt))
        trigger += QStringLiteral("ALT+");
    if (shift.testFlag(THotKeyCodec::ssShift))
        trigger += QStringLiteral("SHIFT+");
    if (shift.testFlag(THotKeyCodec::ssCommand))
        trigger += QStringLiteral("LOGO+");
    return trigger + QString::fromLatin1(name);
}

// While a request is still pending (FRequestPath set), even the same trigger restarts, since
// nothing is bound yet; otherwise the old session is closed and the chain begins again at the
// version check.
void TPortalGlobalShortcut::Bind(const QString& preferredTrigger)
{
    // The same trigger again: the session stands (a new one would lose the keys on some desktops).
    if (!FSession.isEmpty() && FRequestPath.isEmpty() && preferredTrigger == FPreferredTrigger) {
        Q_EMIT bound(FBoundTrigger);
        return;
    }
    Release();
    FPreferredTrigger = preferredTrigger;
    CheckVersion();
}

// Close is sent without waiting for its answer; Forget() then drops local state at once, so a late
// answer about the old session is ignored.
void TPortalGlobalShortcut::Release()
{
    if (!FSession.isEmpty())
        FBus.asyncCall(
            QDBusMessage::createMethodCall(Text(PortalService), FSession, SessionInterface, QStringLiteral("Close")));
    Forget();
}

void TPortalGlobalShortcut::Forget()
{
    // Pending watcher callbacks compare this value with the one they captured, so every call made
    // before this point is disowned.
    ++FGeneration;
    ForgetRequest();
    FSession.clear();
    FBoundTrigger.clear();
}

// Only whether the Get call fails matters; the version value is never read, and an error or a
// timeout after CallTimeoutMs ends in Fail().
void TPortalGlobalShortcut::CheckVersion()
{
    // The portal exports the interface only when one of its back ends offers it.
    QDBusMessage get =
        QDBusMessage::createMethodCall(Text(PortalService), Text(PortalPath),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << Text(Interface) << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(get, CallTimeoutMs), this);
    const int generation = FGeneration;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        // Release() or a new Bind() came in between: this answer belongs to an abandoned chain.
        if (generation != FGeneration)
            return;
        if (call->isError()) {
            qCInfo(lcPlatform) << "no global shortcuts portal:" << call->error().message();
            Fail();
            return;
        }
        CreateSession();
    });
}

// The counter gives each request of this object its own handle token and so its own request path.
QString TPortalGlobalShortcut::NextToken()
{
    return QStringLiteral("mirvahs%1").arg(++FTokens);
}

// The path is formed from the unique bus name without its colon and with dots turned into
// underscores. Example: :1.42 gives .../request/1_42/<token>. The Response slot is connected
// before the call goes out, and ForgetRequest() drops any earlier listener first.
void TPortalGlobalShortcut::Request(const QString& method, QList<QVariant> arguments, const char* responseSlot)
{
    // The Response may come before the call's answer: listen on the path the portal will use.
    const QString token = NextToken();
    // takeLast() needs a non-empty list ending in the options map; CreateSession() and
    // BindShortcut() both pass one.
    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    QString sender = FBus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    ForgetRequest();
    FRequestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    FResponseSlot = responseSlot;
    FBus.connect(Text(PortalService), FRequestPath, RequestInterface, QStringLiteral("Response"), this, responseSlot);

    QDBusMessage call = QDBusMessage::createMethodCall(Text(PortalService), Text(PortalPath), Text(Interface), method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call, CallTimeoutMs), this);
    const int generation = FGeneration;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (generation != FGeneration)
            return;
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        if (reply.isError()) {
            qCWarning(lcPlatform) << "global shortcuts portal:" << reply.error().message();
            Fail();
            return;
        }
        // An older portal may choose another request path.
        const QString path = reply.value().path();
        // The slot is saved first because ForgetRequest() clears it along with the path.
        if (path != FRequestPath) {
            const char* slot = FResponseSlot;
            ForgetRequest();
            FRequestPath = path;
            FResponseSlot = slot;
            FBus.connect(Text(PortalService), FRequestPath, RequestInterface, QStringLiteral("Response"), this, slot);
        }
    });
}

// Disconnecting needs the slot signature that was connected, which is why FResponseSlot is kept
// beside the path.
void TPortalGlobalShortcut::ForgetRequest()
{
    if (!FRequestPath.isEmpty() && FResponseSlot != nullptr)
        FBus.disconnect(Text(PortalService), FRequestPath, RequestInterface, QStringLiteral("Response"), this,
                        FResponseSlot);
    FRequestPath.clear();
    FResponseSlot = nullptr;
}

// An empty trigger is left out rather than sent as a preference.
QVariantMap TPortalGlobalShortcut::ShortcutProperties() const
{
    QVariantMap properties;
    properties.insert(QStringLiteral("description"), FDescription);
    if (!FPreferredTrigger.isEmpty())
        properties.insert(QStringLiteral("preferred_trigger"), FPreferredTrigger);
    return properties;
}

// The shortcut is offered already here; the Response decides whether BindShortcuts is still
// needed.
void TPortalGlobalShortcut::CreateSession()
{
    QVariantMap options;
    options.insert(QStringLiteral("session_handle_token"), FSessionName);
    // Desktops that bind at the session's creation read the shortcuts here; others ignore it.
    const QList<TShortcutEntry> shortcuts{{Text(ShortcutId), ShortcutProperties()}};
    options.insert(QStringLiteral("shortcuts"), QVariant::fromValue(shortcuts));
    Request(QStringLiteral("CreateSession"), {options}, SLOT(OnCreateSessionResponse(uint, QVariantMap)));
}

// Response 0 is success; any other code, or a missing session handle, ends in Fail().
void TPortalGlobalShortcut::OnCreateSessionResponse(uint response, const QVariantMap& results)
{
    ForgetRequest();
    FSession = PathOrString(results.value(QStringLiteral("session_handle")));
    if (response != 0 || FSession.isEmpty()) {
        qCWarning(lcPlatform) << "the desktop refused a global shortcuts session:" << response;
        Fail();
        return;
    }
    // Bound already: asking again would send the member to the desktop's shortcut settings.
    const QVariant shortcuts = results.value(QStringLiteral("shortcuts"));
    // When our id is listed, TakeShortcuts() has already emitted bound().
    if (shortcuts.isValid() && TakeShortcuts(qvariant_cast<QDBusArgument>(shortcuts)))
        return;
    BindShortcut();
}

void TPortalGlobalShortcut::BindShortcut()
{
    // The empty string is the parent window argument, and the empty map is where Request() adds
    // the handle token.
    const QList<TShortcutEntry> shortcuts{{Text(ShortcutId), ShortcutProperties()}};
    Request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(FSession)), QVariant::fromValue(shortcuts), QString(), QVariantMap()},
            SLOT(OnBindResponse(uint, QVariantMap)));
}

// When the list names our id, bound() carries its trigger description; otherwise it carries
// FBoundTrigger as it stands.
void TPortalGlobalShortcut::OnBindResponse(uint response, const QVariantMap& results)
{
    ForgetRequest();
    if (response != 0) {
        qCWarning(lcPlatform) << "the desktop refused the global shortcut:" << response;
        Fail();
        return;
    }
    // Not listed: the desktop took the shortcut and leaves its keys to the member.
    if (!TakeShortcuts(qvariant_cast<QDBusArgument>(results.value(QStringLiteral("shortcuts")))))
        Q_EMIT bound(FBoundTrigger);
}

// The argument is read only when it is an array with this exact signature; anything else leaves
// the list empty and returns false without touching FBoundTrigger. If our id appears more than
// once, the last entry's description wins, and a missing description gives an empty trigger.
bool TPortalGlobalShortcut::TakeShortcuts(const QDBusArgument& shortcuts)
{
    QList<TShortcutEntry> entries;
    if (shortcuts.currentType() == QDBusArgument::ArrayType &&
        shortcuts.currentSignature() == QLatin1String("a(sa{sv})"))
        shortcuts >> entries;
    bool ours = false;
    for (const TShortcutEntry& entry : std::as_const(entries)) {
        if (entry.id == Text(ShortcutId)) {
            FBoundTrigger = entry.properties.value(QStringLiteral("trigger_description")).toString();
            ours = true;
        }
    }
    if (ours)
        Q_EMIT bound(FBoundTrigger);
    return ours;
}

// Only the first two arguments are read: the session handle and the shortcut id.
void TPortalGlobalShortcut::OnActivated(const QDBusMessage& message)
{
    // Every client's sessions are announced to all: only ours counts.
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || FSession.isEmpty())
        return;
    if (qvariant_cast<QDBusObjectPath>(arguments.at(0)).path() == FSession &&
        arguments.at(1).toString() == Text(ShortcutId))
        Q_EMIT activated();
}

// Argument 1 is the new shortcut list; when it names our id, bound() is emitted again with the new
// trigger.
void TPortalGlobalShortcut::OnShortcutsChanged(const QDBusMessage& message)
{
    // The member changed the trigger in the desktop's settings.
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || FSession.isEmpty())
        return;
    if (qvariant_cast<QDBusObjectPath>(arguments.at(0)).path() != FSession)
        return;
    TakeShortcuts(qvariant_cast<QDBusArgument>(arguments.at(1)));
}

// Clears the same state as Forget() but keeps the generation, then tells the owner through
// unavailable() that no shortcut is bound.
void TPortalGlobalShortcut::Fail()
{
    ForgetRequest();
    FSession.clear();
    FBoundTrigger.clear();
    Q_EMIT unavailable();
}
