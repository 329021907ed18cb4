// A small global shortcuts back end for the desktop portal, for the Wayland session test of the
// route newer desktops take: the session comes without shortcuts and BindShortcuts binds them
// (KDE Plasma 5.27's back end binds at the session's creation). It binds every shortcut to its
// preferred trigger and presses one when told to (cn.mirva.test.Press on the same object).
// Run by run-in-kwin.sh with the portal pointed at a portal file that names it.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDateTime>

struct TEntry {
    QString id;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(TEntry)

QDBusArgument& operator<<(QDBusArgument& argument, const TEntry& entry)
{
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TEntry& entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

class TShortcutsBackend : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.GlobalShortcuts")

public:
    explicit TShortcutsBackend(QObject* parent) : QDBusAbstractAdaptor(parent) {}

    QList<QDBusObjectPath> Sessions;

public Q_SLOTS:
    uint CreateSession(const QDBusObjectPath& handle, const QDBusObjectPath& session, const QString& appId,
                       const QVariantMap& options, QVariantMap& results)
    {
        Q_UNUSED(handle);
        Q_UNUSED(appId);
        Q_UNUSED(options);
        Sessions.append(session);
        results.insert(QStringLiteral("session_handle"), session.path());
        return 0;
    }

    uint BindShortcuts(const QDBusObjectPath& handle, const QDBusObjectPath& session, const QList<TEntry>& shortcuts,
                       const QString& parentWindow, const QVariantMap& options, QVariantMap& results)
    {
        Q_UNUSED(handle);
        Q_UNUSED(session);
        Q_UNUSED(parentWindow);
        Q_UNUSED(options);
        QList<TEntry> bound;
        for (const TEntry& entry : shortcuts) {
            QVariantMap properties;
            properties.insert(QStringLiteral("description"), entry.properties.value(QStringLiteral("description")));
            properties.insert(QStringLiteral("trigger_description"),
                              entry.properties.value(QStringLiteral("preferred_trigger")));
            bound.append({entry.id, properties});
        }
        results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(bound));
        return 0;
    }

    uint ListShortcuts(const QDBusObjectPath& handle, const QDBusObjectPath& session, QVariantMap& results)
    {
        Q_UNUSED(handle);
        Q_UNUSED(session);
        results.clear();
        return 0;
    }

Q_SIGNALS:
    void Activated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp, const QVariantMap& options);
    void Deactivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                     const QVariantMap& options);
    void ShortcutsChanged(const QDBusObjectPath& session, const QList<TEntry>& shortcuts);
};

// What the test uses in place of a key press.
class TPressAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "cn.mirva.test")

public:
    TPressAdaptor(QObject* parent, TShortcutsBackend* backend) : QDBusAbstractAdaptor(parent), FBackend(backend) {}

public Q_SLOTS:
    // Presses the shortcut in every session made so far.
    void Press(const QString& id)
    {
        const auto now = static_cast<qulonglong>(QDateTime::currentMSecsSinceEpoch());
        for (const QDBusObjectPath& session : std::as_const(FBackend->Sessions)) {
            Q_EMIT FBackend->Activated(session, id, now, {});
            Q_EMIT FBackend->Deactivated(session, id, now, {});
        }
    }

private:
    TShortcutsBackend* FBackend;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<TEntry>();
    qDBusRegisterMetaType<QList<TEntry>>();
    QObject root;
    auto* backend = new TShortcutsBackend(&root);
    new TPressAdaptor(&root, backend);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &root) ||
        !bus.registerService(QStringLiteral("org.freedesktop.impl.portal.desktop.mirvahstest")))
        return 1;
    return app.exec();
}

#include "shortcuts_backend.moc"
