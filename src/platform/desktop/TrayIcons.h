#pragma once

#include "TrayIconBackend.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

// The main window's notification-area icon with its tooltip and balloon notices. It keeps the
// bookkeeping of the icon (added or not, wanted visible or not, the texts within their limits)
// and leaves the drawing to a backend: the desktop's tray by default, a recording one in tests.
// UI thread only.
class TTrayIcons : public QObject
{
    Q_OBJECT

public:
    static constexpr int CallbackMessage = 1320; // the icon's messages to its window (WM_USER + 296)
    static constexpr int LeftButtonDown = 513;
    static constexpr int RightButtonDown = 516;
    static constexpr int MaxTipLength = 127;
    static constexpr int MaxBalloonTitleLength = 63;
    static constexpr int MaxBalloonTextLength = 255;

    // Nothing is shown yet: not visible, not added, no icon, empty tooltip. Without a backend the
    // desktop's tray is used.
    explicit TTrayIcons(QWidget* window, std::unique_ptr<TTrayIconBackend> backend = nullptr,
                        QObject* parent = nullptr);
    // Removes the icon from the notification area, whether it was shown or not.
    ~TTrayIcons() override;

    // Only on a change: true adds the icon (added when the desktop accepts it), false removes it.
    void SetVisible(bool visible);
    // Only on a change: stores the icon and updates the shown one.
    void SetIcon(const QIcon& icon);
    // Only on a change: stores the text and shows at most its first 127 characters.
    void SetHint(const QString& hint);
    // The menu a StatusNotifier host shows for the icon (the owner keeps it).
    void SetMenu(QMenu* menu) { FBackend->SetMenu(menu); }
    // Only while visible and added: a balloon with the information symbol, the title cut to 63
    // characters and the text to 255; otherwise nothing.
    void ShowBalloon(const QString& title, const QString& text, int timeoutMs);

    bool Visible() const { return FVisible; }
    bool IsAdd() const { return FIsAdd; }
    QIcon Icon() const { return FIcon; }
    QString Hint() const { return FHint; }
    QWidget* Window() const { return FHandle; }

    // The first `length` characters of the text; a character made of two UTF-16 units is never
    // split (it is left out whole).
    static QString Cut(const QString& text, int length);

Q_SIGNALS:
    // A mouse button went down on the icon: LeftButtonDown or RightButtonDown.
    void trayMessage(int message);
    void leftButtonDown();
    void rightButtonDown();

private:
    void OnMouseMessage(int message);

    bool FIsAdd = false;
    QIcon FIcon;
    QPointer<QWidget> FHandle;
    std::unique_ptr<TTrayIconBackend> FBackend; // the icon as the desktop holds it
    QString FHint;
    bool FVisible = false;
};
