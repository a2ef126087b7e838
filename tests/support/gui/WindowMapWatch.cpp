/*
 * Subscribes to the root window's child events on its own X connection at construction; WaitForMap
 * later drains them, so a window mapped between the two still counts.
 */
#include "support/gui/WindowMapWatch.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>

namespace velmora::test {

struct WindowMapWatch::Connection {
    Display* display = nullptr;
};

WindowMapWatch::WindowMapWatch(const std::string& display) : x_(std::make_unique<Connection>())
{
    x_->display = XOpenDisplay(display.c_str());
    if (!x_->display)
        return;
    XSelectInput(x_->display, DefaultRootWindow(x_->display), SubstructureNotifyMask);
    // Without this round trip the selection could sit in Xlib's output buffer and an early map go
    // unreported.
    XSync(x_->display, False);
}

WindowMapWatch::~WindowMapWatch()
{
    if (x_->display)
        XCloseDisplay(x_->display);
}

bool WindowMapWatch::Connected() const
{
    return x_->display != nullptr;
}

bool WindowMapWatch::WaitForMap(int timeoutMs, unsigned long except)
{
    if (!x_->display)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Drained before polling, since events Xlib has already read no longer make the socket
        // readable.
        while (XPending(x_->display) > 0) {
            XEvent event;
            XNextEvent(x_->display, &event);
            if (event.type == MapNotify && event.xmap.window != except)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Tested after the drain, so a timeout of 0 still finds a map already queued.
        if (left.count() <= 0)
            return false;
        pollfd wait{ConnectionNumber(x_->display), POLLIN, 0};
        // Timeout, signal or unrelated event alike: the loop looks again with the time left.
        poll(&wait, 1, static_cast<int>(left.count()));
    }
}

}  // namespace velmora::test
