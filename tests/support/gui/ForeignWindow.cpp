/*
 * Holds one window on a connection of its own to an X display. Each change is followed by XSync,
 * so the server has handled it by the time the method returns. A window of 0 means there is none,
 * either because the display did not open or after Destroy; the methods that talk to the server
 * test it before they use the display pointer, which may be null.
 */
#include "support/gui/ForeignWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace velmora::test {

struct ForeignWindow::Connection {
    Display* display = nullptr;
    Window window = 0;
    int width = 0;
    int height = 0;
};

ForeignWindow::ForeignWindow(const std::string& display, int width, int height, unsigned long background)
    : x_(std::make_unique<Connection>())
{
    x_->display = XOpenDisplay(display.c_str());
    if (!x_->display)
        return;
    const int screen = DefaultScreen(x_->display);
    x_->window =
        XCreateSimpleWindow(x_->display, RootWindow(x_->display, screen), 10, 10,
                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, background);
    // Kept for Grab, which reads exactly this rectangle; Resize has to update both.
    x_->width = width;
    x_->height = height;
    XMapWindow(x_->display, x_->window);
    XSync(x_->display, False);
}

ForeignWindow::~ForeignWindow()
{
    // The window goes first, while its connection is still open.
    Destroy();
    if (x_->display)
        XCloseDisplay(x_->display);
}

bool ForeignWindow::Created() const
{
    return x_->window != 0;
}

unsigned long ForeignWindow::Id() const
{
    return x_->window;
}

namespace {

std::vector<Window> Children(Display* display, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!window || !XQueryTree(display, window, &root, &parent, &children, &count))
        return {};
    std::vector<Window> list(children, children + count);
    if (children)
        XFree(children);
    return list;
}

}  // namespace

int ForeignWindow::ChildCount() const
{
    return static_cast<int>(Children(x_->display, x_->window).size());
}

QSize ForeignWindow::ChildSize() const
{
    const std::vector<Window> children = Children(x_->display, x_->window);
    XWindowAttributes attributes{};
    // XQueryTree lists children from the bottom of the stack up, so front() is the lowest one.
    if (children.empty() || !XGetWindowAttributes(x_->display, children.front(), &attributes))
        return {};
    return {attributes.width, attributes.height};
}

QImage ForeignWindow::Grab() const
{
    if (!x_->window)
        return {};
    XImage* image = XGetImage(x_->display, x_->window, 0, 0, static_cast<unsigned>(x_->width),
                              static_cast<unsigned>(x_->height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(x_->width, x_->height, QImage::Format_RGB32);
    for (int y = 0; y < x_->height; ++y) {
        // XGetPixel hides the image's byte order and row layout, and the mask keeps the 24 colour
        // bits.
        for (int x = 0; x < x_->width; ++x)
            out.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y) & 0xFFFFFF));
    }
    XDestroyImage(image);
    return out;
}

void ForeignWindow::Resize(int width, int height)
{
    if (!x_->window)
        return;
    XResizeWindow(x_->display, x_->window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(x_->display, False);
    x_->width = width;
    x_->height = height;
}

void ForeignWindow::TakeFocus()
{
    if (!x_->window)
        return;
    // If the window stops being viewable, the focus reverts to the root window the pointer is on.
    XSetInputFocus(x_->display, x_->window, RevertToPointerRoot, CurrentTime);
    XSync(x_->display, False);
}

void ForeignWindow::Destroy()
{
    if (!x_->window)
        return;
    // The server destroys child windows along with it. Clearing the id afterwards makes a second
    // call, such as the destructor's, do nothing.
    XDestroyWindow(x_->display, x_->window);
    XSync(x_->display, False);
    x_->window = 0;
}

}  // namespace velmora::test
