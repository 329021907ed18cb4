#pragma once

#include "TrayIconBackend.h"

class QSystemTrayIcon;

// The notification-area icon of the desktop (XEmbed tray or StatusNotifier, as Qt finds it).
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

private:
    QSystemTrayIcon* FIcon;
};
