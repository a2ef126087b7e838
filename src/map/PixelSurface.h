#pragma once

#include <cstdint>

namespace velmora {

// A rectangle with the right and bottom edges excluded.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int64_t Width() const { return int64_t{right} - left; }
    int64_t Height() const { return int64_t{bottom} - top; }
    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool operator==(const PixelRect&) const = default;
};

// A 32-bit frame someone else owns, rows top-down, each pixel 0xFFRRGGBB in a
// native uint32 (QImage::Format_RGB32 has this layout).
struct PixelSurface {
    uint8_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;  // bytes from one row to the next
};

}  // namespace velmora
