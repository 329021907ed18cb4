#include "WindowFuncs.h"

#include "MyFuncs.h"

#include <QBackingStore>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace {

// Changing a window's flags takes it off the screen; it comes back where it was, at its size.
void changeFlags(QWidget* window, Qt::WindowFlags flags)
{
    if (flags == window->windowFlags())
        return;
    const bool wasVisible = window->isVisible();
    const QPoint pos = window->pos();
    const QSize size = window->size();
    window->setWindowFlags(flags);
    window->move(pos);
    window->resize(size);
    if (wasVisible)
        window->show();
}

} // namespace

bool TWindowFuncs::OpenURL(const QString& url)
{
    const QUrl target(url.trimmed());
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        target.host().isEmpty())
        return false;
    QDesktopServices::openUrl(target);
    return true;
}

QRect TWindowFuncs::GetWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void TWindowFuncs::CenterOnWorkArea(QWidget* window)
{
    if (!window)
        return;
    window->move(TMyFuncs::CenterOnWorkArea(GetWorkArea().size(), window->size()));
}

void TWindowFuncs::SetToolWindow(QWidget* window)
{
    if (!window || window->windowType() == Qt::Tool)
        return;
    changeFlags(window, (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
}

WId TWindowFuncs::NativeWindow(QWidget* window)
{
    if (!window)
        return 0;
    window->winId();
    QWindow* handle = window->windowHandle();
    return handle ? handle->winId() : window->winId();
}

void TWindowFuncs::SetOwner(QWidget* window, QWidget* owner)
{
    if (!window)
        return;
    // The native window, so that the owner is known to the window manager when it maps it.
    window->winId();
    QWindow* handle = window->windowHandle();
    QWidget* top = owner ? owner->window() : nullptr;
    QWindow* ownerHandle = top && top != window && top->isVisible() ? top->windowHandle() : nullptr;
    if (handle && handle->transientParent() != ownerHandle)
        handle->setTransientParent(ownerHandle);
}

void TWindowFuncs::SetTopMost(QWidget* window, bool topMost)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
    if (flags == window->windowFlags())
        return;
    QWindow* handle = window->windowHandle();
    if (!handle) {
        changeFlags(window, flags);
        return;
    }
    // The native window stays (the desktop is told of the change): its id is what the hotkey,
    // the updater's message and the windows it owns know it by.
    window->overrideWindowFlags(flags);
    handle->setFlags(flags);
}

void TWindowFuncs::ReleaseBackingStore(QWidget* window)
{
    QBackingStore* store = window && window->isWindow() && !window->isVisible() ? window->backingStore() : nullptr;
    if (store && store->size().width() * store->size().height() > 1)
        store->resize(QSize(1, 1));
}
