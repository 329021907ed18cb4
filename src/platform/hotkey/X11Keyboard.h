#pragma once

#include <qwindowdefs.h>

// What the hotkey grabs and the window key hook both need from the X connection. The Xlib
// types stay out of this header: their macros clash with Qt's.
namespace X11Keyboard {

// The toolkit's Xlib display (a Display*), or nullptr when not on X11.
void* Display();
// Whether the handle is a live top-level window of this program.
bool IsOurWindow(WId window);
// The modifier bit that Num Lock sets on this server (Mod2 on nearly every keyboard map).
unsigned int NumLockMask(void* display);

} // namespace X11Keyboard
