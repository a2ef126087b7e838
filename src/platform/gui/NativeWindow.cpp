#include "platform/gui/NativeWindow.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <initializer_list>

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
    const Status status = XGetWindowAttributes(display, static_cast<Window>(id), &attributes);
    XSync(display, False);
    return status != 0;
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

}  // namespace velmora::platform

namespace velmora::platform {

bool DisplayAvailable()
{
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return true;
    }
    return Connection() != nullptr;
}

}  // namespace velmora::platform
