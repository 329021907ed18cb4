#include "SystemTrayIconBackend.h"

#include "TrayIcons.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSystemTrayIcon>

namespace {
constexpr int WatcherCallMs = 1000;
}

TSystemTrayIconBackend::TSystemTrayIconBackend(QObject* parent)
    : TTrayIconBackend(parent), FIcon(new QSystemTrayIcon(this))
{
    // Qt reports a press of the left button as Trigger and of the right one as Context (no
    // context menu is attached: the owner pops its own menu on the right button).
    connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            Q_EMIT mouseMessage(TTrayIcons::LeftButtonDown);
        else if (reason == QSystemTrayIcon::Context)
            Q_EMIT mouseMessage(TTrayIcons::RightButtonDown);
    });
}

TSystemTrayIconBackend::~TSystemTrayIconBackend()
{
    FIcon->hide();
}

bool TSystemTrayIconBackend::Add()
{
    // Shown even without a tray host, so that the icon appears when one starts later; only an
    // icon the desktop has taken counts as added.
    FIcon->show();
    return QSystemTrayIcon::isSystemTrayAvailable() && FIcon->isVisible();
}

void TSystemTrayIconBackend::Remove()
{
    FIcon->hide();
}

void TSystemTrayIconBackend::SetIcon(const QIcon& icon)
{
    FIcon->setIcon(icon);
}

void TSystemTrayIconBackend::SetToolTip(const QString& tip)
{
    FIcon->setToolTip(tip);
}

void TSystemTrayIconBackend::ShowMessage(const QString& title, const QString& text, int timeoutMs)
{
    FIcon->showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
}

void TSystemTrayIconBackend::SetMenu(QMenu* menu)
{
    if (StatusNotifierHostRegistered())
        FIcon->setContextMenu(menu);
}

bool TSystemTrayIconBackend::StatusNotifierHostRegistered()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, WatcherCallMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}
