#include "platform/gui/NativeWindow.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace velmora::platform {

namespace {

// A bad id raises an X protocol error, whose default handler ends the
// process; ours only lets the failed call report failure.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// One connection for the whole process, opened on first use.
Display* Connection()
{
    static Display* display = [] {
        XSetErrorHandler(IgnoreXError);
        return XOpenDisplay(nullptr);
    }();
    return display;
}

bool Attributes(NativeWindowId id, XWindowAttributes& attributes)
{
    Display* display = Connection();
    if (!display || id == 0)
        return false;
    // It waits for its replies, so a BadWindow reaches the handler before it
    // returns: no XSync needed.
    return XGetWindowAttributes(display, static_cast<Window>(id), &attributes) != 0;
}

}  // namespace

bool NativeWindowExists(NativeWindowId id)
{
    XWindowAttributes attributes{};
    return Attributes(id, attributes);
}

Rect NativeWindowClientRect(NativeWindowId id)
{
    XWindowAttributes attributes{};
    if (!Attributes(id, attributes))
        return {};
    return {0, 0, attributes.width, attributes.height};
}

NativeWindowId RootWindowId()
{
    Display* display = Connection();
    return display ? static_cast<NativeWindowId>(DefaultRootWindow(display)) : 0;
}

const char* HostWindowVariable()
{
    return std::getenv("XSCREENSAVER_WINDOW");
}

}  // namespace velmora::platform

namespace velmora::platform {

std::string DisplayProblem()
{
    if (Connection())
        return {};
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return std::string("cannot open the X display ") + display;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland)
        return "Velmora is an X11 program, and this Wayland session offers no Xwayland (DISPLAY is not set)";
    return "no X display to show a window on (DISPLAY is not set)";
}

}  // namespace velmora::platform
