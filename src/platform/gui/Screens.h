#pragma once

namespace velmora::platform {

// A screen rectangle in pixels; right and bottom are one past the last pixel.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// (0, 0, width, height) of the primary screen; all zero without a display
// (no QGuiApplication).
Rect PrimaryScreenRect();
// The rectangle over every screen, in the desktop coordinates that windows
// are placed in; all zero without a display.
Rect VirtualScreenRect();
// The number of screens; 0 without a display.
int ScreenCount();

}  // namespace velmora::platform
