#include "platform/gui/FocusedShow.h"

#include <QAccessible>
#include <QGuiApplication>

#include <X11/Xlib.h>  // after Qt's headers: it defines Status and Bool

namespace velmora::platform {

void PrepareFirstShow()
{
    // The first question about assistive tools makes the bridge.
    QAccessible::isActive();
}

std::optional<QPoint> MapWithKeyboardFocus(NativeWindowId id)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    // The toolkit's own connection: these requests come after the ones that
    // made the window.
    const auto window = static_cast<Window>(id);
    XGrabServer(display);
    XMapRaised(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    // Its reply comes once the server has done all of the above.
    XQueryPointer(display, window, &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons);
    XUngrabServer(display);
    XFlush(display);
    return QPoint(rootX, rootY);
}

}  // namespace velmora::platform
