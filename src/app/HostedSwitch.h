#pragma once

#include <string>
#include <vector>

#include "platform/gui/NativeWindow.h"

namespace velmora {

// How XScreenSaver starts a saver: "-root" (draw into the window that
// $XSCREENSAVER_WINDOW names, else into the root window) or "-window-id ID"
// (its settings preview); each also with two dashes. Read before every other
// switch, from the first argument.
enum class HostedSwitch {
    None,      // not a hosted start: the other switches decide
    Root,      // -root
    WindowId,  // -window-id ID
    Bad,       // a hosted switch with a missing, extra or unreadable argument
};

struct HostedRequest {
    HostedSwitch which = HostedSwitch::None;
    platform::NativeWindowId window = 0;  // Root and WindowId: the window to draw into
    std::string error;                    // Bad: one line for the user
};

// `xscreensaverWindow` is the value of $XSCREENSAVER_WINDOW, null when unset.
HostedRequest ReadHostedSwitch(const std::vector<std::string>& argv, const char* xscreensaverWindow);
// With this process's $XSCREENSAVER_WINDOW.
HostedRequest ReadHostedSwitch(const std::vector<std::string>& argv);

// A window id as X11 programs write it: decimal, or hexadecimal after "0x";
// 0 when the text is anything else.
platform::NativeWindowId ReadWindowId(const std::string& text);

}  // namespace velmora
