/*
 * Keeps the tray icon's state and passes only changes on to a TTrayIconBackend, which it owns and
 * which defaults to TSystemTrayIconBackend. Mouse presses from the backend come back through
 * OnMouseMessage as trayMessage, plus leftButtonDown or rightButtonDown.
 */
#include "TrayIcons.h"

#include "SystemTrayIconBackend.h"

TTrayIcons::TTrayIcons(QWidget* window, std::unique_ptr<TTrayIconBackend> backend, QObject* parent)
    : QObject(parent), FHandle(window),
      FBackend(backend ? std::move(backend) : std::make_unique<TSystemTrayIconBackend>())
{
    connect(FBackend.get(), &TTrayIconBackend::mouseMessage, this, &TTrayIcons::OnMouseMessage);
}

TTrayIcons::~TTrayIcons()
{
    FBackend->Remove();
    FIsAdd = false;
}

void TTrayIcons::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    if (visible) {
        FIsAdd = FBackend->Add();
    } else {
        FBackend->Remove();
        FIsAdd = false;
    }
}

void TTrayIcons::SetIcon(const QIcon& icon)
{
    // Icons are compared by cache key, so a separately built icon that looks the same still counts
    // as a change.
    if (icon.cacheKey() == FIcon.cacheKey())
        return;
    FIcon = icon;
    FBackend->SetIcon(FIcon);
}

void TTrayIcons::SetHint(const QString& hint)
{
    if (hint == FHint)
        return;
    FHint = hint;
    FBackend->SetToolTip(Cut(FHint, MaxTipLength));
}

void TTrayIcons::ShowBalloon(const QString& title, const QString& text, int timeoutMs)
{
    if (!FVisible || !FIsAdd)
        return;
    FBackend->ShowMessage(Cut(title, MaxBalloonTitleLength), Cut(text, MaxBalloonTextLength), timeoutMs);
}

QString TTrayIcons::Cut(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    qsizetype n = qMax(0, length);
    // For example, with length 3 and "ab" followed by a surrogate pair, n is 3 with a high
    // surrogate at index 2, so n falls to 2 and the result is "ab".
    if (n > 0 && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
        --n;
    return text.left(n);
}

void TTrayIcons::OnMouseMessage(int message)
{
    Q_EMIT trayMessage(message);
    if (message == LeftButtonDown)
        Q_EMIT leftButtonDown();
    else if (message == RightButtonDown)
        Q_EMIT rightButtonDown();
}
