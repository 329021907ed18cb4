#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

class QMenu;

// What the tray icon bookkeeping needs from the desktop's notification area. The desktop's own
// implementation sits on QSystemTrayIcon; tests put a recording one in its place, so the
// bookkeeping runs without a tray host.
class TTrayIconBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~TTrayIconBackend() override = default;

    // Puts the icon into the notification area; whether the desktop accepted it.
    virtual bool Add() = 0;
    // Takes the icon out of the notification area (harmless when it is not there).
    virtual void Remove() = 0;
    virtual void SetIcon(const QIcon& icon) = 0;
    virtual void SetToolTip(const QString& tip) = 0;
    // A balloon notice with the information symbol.
    virtual void ShowMessage(const QString& title, const QString& text, int timeoutMs) = 0;
    // The icon's menu, for notification areas that show it themselves (a StatusNotifier host
    // reads it over D-Bus); where the owner pops its menu on the right button, nothing.
    virtual void SetMenu(QMenu* menu) { Q_UNUSED(menu); }

Q_SIGNALS:
    // A mouse button went down on the icon: 513 left, 516 right (the window message numbers).
    void mouseMessage(int message);
};
