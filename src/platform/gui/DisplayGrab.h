#pragma once

#include "platform/gui/NativeWindow.h"

struct _XDisplay;

namespace velmora::platform {

// While it lives, the X server serves this program alone: every other
// program's requests, the input a test or a remote desktop sends among them,
// wait until it goes. For a few requests that must follow each other with
// nothing in between. Does nothing where the program does not run on X.
class DisplayGrab {
public:
    DisplayGrab();
    ~DisplayGrab();
    DisplayGrab(const DisplayGrab&) = delete;
    DisplayGrab& operator=(const DisplayGrab&) = delete;

    // Gives the keyboard focus to one of this program's windows, which must be
    // on screen; until then keys go to whichever window had it before.
    void FocusWindow(NativeWindowId window) const;

private:
    ::_XDisplay* display_ = nullptr;
};

}  // namespace velmora::platform
