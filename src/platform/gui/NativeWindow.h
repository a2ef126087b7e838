#pragma once

#include <string>

#include "platform/gui/Screens.h"

namespace velmora::platform {

// A window of another program on the X display ($DISPLAY), such as the
// preview area a screensaver host hands over by its id.
using NativeWindowId = unsigned long;

// Whether the id names an existing window. Never fails hard: a bad id, or no
// display, answers false.
bool NativeWindowExists(NativeWindowId id);

// The window's client rectangle, (0, 0, width, height); all zero only when
// the window does not exist (an X window is at least one pixel each way).
Rect NativeWindowClientRect(NativeWindowId id);

// The root window of the display's default screen; 0 without a display.
NativeWindowId RootWindowId();

// The window a screensaver host gives a saver started with -root, by the
// convention XScreenSaver, mate-screensaver and xfce4-screensaver share: its
// id in $XSCREENSAVER_WINDOW. Null when the variable is unset.
const char* HostWindowVariable();

}  // namespace velmora::platform

namespace velmora::platform {

// Why no window can be shown: empty when the X display of $DISPLAY answers
// (the connection is opened, not guessed from the environment), else one line
// for the user. Velmora is an X11 program: under Wayland it needs Xwayland.
std::string DisplayProblem();

}  // namespace velmora::platform
