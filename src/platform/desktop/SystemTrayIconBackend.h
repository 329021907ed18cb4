#pragma once

#include "TrayIconBackend.h"

class QSystemTrayIcon;

// The notification-area icon of the desktop (XEmbed tray or StatusNotifier, as Qt finds it). A
// StatusNotifier host shows the icon's menu itself, from the menu given here; an XEmbed tray
// leaves the right button to the owner.
class TSystemTrayIconBackend : public TTrayIconBackend
{
    Q_OBJECT

public:
    explicit TSystemTrayIconBackend(QObject* parent = nullptr);
    ~TSystemTrayIconBackend() override;

    bool Add() override;
    void Remove() override;
    void SetIcon(const QIcon& icon) override;
    void SetToolTip(const QString& tip) override;
    void ShowMessage(const QString& title, const QString& text, int timeoutMs) override;
    void SetMenu(QMenu* menu) override;

    // True when the session's StatusNotifier watcher has a host: the toolkit then shows the icon
    // as a StatusNotifier item instead of in an XEmbed tray.
    static bool StatusNotifierHostRegistered();

private:
    QSystemTrayIcon* FIcon;
};
