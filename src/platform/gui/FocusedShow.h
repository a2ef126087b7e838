#pragma once

#include <QPoint>

#include <optional>

#include "platform/gui/NativeWindow.h"

namespace velmora::platform {

// Does now what showing the program's first window would otherwise wait for
// halfway through: Qt's accessibility bridge connects to the session bus,
// and without a bus address libdbus runs dbus-launch, which talks to the X
// server itself. A bus that never answers holds it for as long as libdbus
// waits. Call it before a window is on the screen, never inside a grab.
void PrepareFirstShow();

// Maps a top-level window of this program (one the window manager leaves
// alone), raises it and gives it the keyboard focus in one step of the X
// server, and reads where the pointer is at that moment: a key pressed the
// instant the window shows reaches it, not the window that had the focus
// before, and no movement falls between. For just these requests the server
// serves this program alone; everything that could wait is done before.
// Returns the pointer's position in the display's pixels; none (and nothing
// done) where the program does not run on X.
std::optional<QPoint> MapWithKeyboardFocus(NativeWindowId window);

}  // namespace velmora::platform
