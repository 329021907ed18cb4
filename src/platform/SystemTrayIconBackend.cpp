#include "SystemTrayIconBackend.h"

#include "TrayIcons.h"

#include <QSystemTrayIcon>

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
