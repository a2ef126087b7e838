#pragma once

#include <cstdint>

#include "map/PixelSurface.h"

namespace velmora {

// An ellipse in the box [left, right) x [top, bottom): the right and bottom
// edges are outside, as the Windows ellipse has it, so a box 2r wide covers
// exactly 2r columns. A pixel belongs to it when its centre lies inside; the
// outline is every pixel with a pixel outside at most `width` steps up, down,
// left or right: one pixel wide at width 1. Colours are surface pixels
// (0xFFRRGGBB); what falls outside the surface is left out.
class BoxEllipse {
public:
    BoxEllipse(int64_t left, int64_t top, int64_t right, int64_t bottom);

    void Draw(const PixelSurface& target, uint32_t fill, uint32_t outline, int width = 1) const;

private:
    // One row of pixels inside the ellipse: first and last column, empty when first > last.
    struct Span {
        int64_t first = 1;
        int64_t last = 0;
        bool Empty() const { return first > last; }
    };

    Span SpanOf(int64_t row) const;
    static void FillSpan(uint32_t* pixels, int64_t width, Span span, uint32_t colour);

    int64_t top_;
    int64_t bottom_;
    double centreX_;
    double centreY_;
    double radiusX_;
    double radiusY_;
};

}  // namespace velmora
