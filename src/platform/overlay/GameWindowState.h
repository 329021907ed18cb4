#pragma once

#include <QMetaType>
#include <QRect>

// The game's window as the X display shows it: where it is (in the display's pixels), and
// whether the player can see it at all.
struct TGameWindowState {
    quint32 window = 0; // 0: no game window found
    QRect geometry;
    bool shown = false; // mapped, neither minimised nor hidden
    bool fullScreen = false;

    bool operator==(const TGameWindowState&) const = default;
};

Q_DECLARE_METATYPE(TGameWindowState)
