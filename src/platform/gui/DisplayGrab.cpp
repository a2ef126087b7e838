#include "platform/gui/DisplayGrab.h"

#include <QGuiApplication>

#include <X11/Xlib.h>  // after Qt's headers: it defines Status and Bool

namespace velmora::platform {

// The toolkit's own connection: the grab must hold for the requests the
// toolkit sends for its windows, in the order it sends them.
DisplayGrab::DisplayGrab()
{
    if (const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        display_ = x11->display();
    if (display_)
        XGrabServer(display_);
}

DisplayGrab::~DisplayGrab()
{
    if (display_) {
        XUngrabServer(display_);
        XFlush(display_);
    }
}

void DisplayGrab::FocusWindow(NativeWindowId window) const
{
    if (display_)
        XSetInputFocus(display_, static_cast<Window>(window), RevertToParent, CurrentTime);
}

}  // namespace velmora::platform
