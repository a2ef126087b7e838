#pragma once

#include <string>
#include <vector>

#include "platform/gui/NativeWindow.h"

namespace velmora {

// How XScreenSaver starts a saver: "-root" (draw into the window that
// $XSCREENSAVER_WINDOW names, else into the root window; mate-screensaver and
// xfce4-screensaver start "velmora -root" the same way) and "-window-id ID"
// (its settings preview), each with one or two dashes, in any mix: the
// settings dialog appends its "--window-id ID" to the command's own "-root".
// The last window id wins over the root. The options XScreenSaver may pass to
// every hack are accepted and, meaning nothing here, ignored: -install,
// -visual ID, -geometry G, -fps, -no-fps. A command line is hosted when its
// first argument is one of these words and -root or -window-id is among them;
// it is read before every other switch.
enum class HostedSwitch {
    None,      // not a hosted start: the other switches decide
    Root,      // -root alone
    WindowId,  // -window-id ID
    Bad,       // a missing or unreadable argument, or a word that is none of these
};

struct HostedRequest {
    HostedSwitch which = HostedSwitch::None;
    platform::NativeWindowId window = 0;  // Root and WindowId: the window to draw into
    std::string error;                    // Bad: one line for the user
};

// `xscreensaverWindow` is the value of $XSCREENSAVER_WINDOW, null when unset.
HostedRequest ReadHostedSwitch(const std::vector<std::string>& argv, const char* xscreensaverWindow);
// With this process's $XSCREENSAVER_WINDOW (platform::HostWindowVariable).
HostedRequest ReadHostedSwitch(const std::vector<std::string>& argv);

// A window id as X11 programs write it: decimal, or hexadecimal after "0x";
// 0 when the text is anything else.
platform::NativeWindowId ReadWindowId(const std::string& text);

}  // namespace velmora
