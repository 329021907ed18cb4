/*
 * Opens web links, reports the primary screen's work area and changes window flags; every flag
 * change goes through changeFlags, which puts back the position, size and visibility that
 * setWindowFlags loses.
 */
#include "WindowFuncs.h"

#include "MyFuncs.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QWidget>

namespace {

// Changing a window's flags takes it off the screen; it comes back where it was, at its size.
void changeFlags(QWidget* window, Qt::WindowFlags flags)
{
    // Equal flags return here, so the window is never hidden and shown again for nothing.
    if (flags == window->windowFlags())
        return;
    // Read before setWindowFlags, which hides the window and may drop its geometry.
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
    // Trimmed first, so a pasted link with spaces still parses; the lowercased scheme lets "HTTPS"
    // pass too.
    const QUrl target(url.trimmed());
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        target.host().isEmpty())
        return false;
    // The result of openUrl is not checked: true only means the URL passed the checks above.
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
    // The old window type bits are cleared before Qt::Tool is set, so a Dialog becomes a Tool
    // while its other hints stay.
    changeFlags(window, (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
}

void TWindowFuncs::SetTopMost(QWidget* window, bool topMost)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    // setFlag sets or clears the hint; when it already matches, changeFlags leaves the window
    // untouched.
    flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
    changeFlags(window, flags);
}
