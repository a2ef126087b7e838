#pragma once

#include <cstdint>

#include "map/PixelSurface.h"

namespace velmora {

// An ellipse in the box [left, right) x [top, bottom): the right and bottom
// edges are outside, as the Windows ellipse has it, so a box 2r wide covers
// exactly 2r columns. Its outline is a ring `width` pixels wide inside that
// edge. Both edges are anti-aliased: a pixel takes of the outline and of the
// fill the share by which its centre lies inside them (from none half a pixel
// outside to all of it half a pixel inside), so that discs of a few pixels
// stay round; what lies further inside is the fill exactly. Distances count
// across, the ellipse's proportion of them up and down: exact for a circle.
// Colours are surface pixels (0xFFRRGGBB); what falls outside the surface is
// left out.
class BoxEllipse {
public:
    BoxEllipse(int64_t left, int64_t top, int64_t right, int64_t bottom);

    void Draw(const PixelSurface& target, uint32_t fill, uint32_t outline, int width = 1) const;

private:
    // Columns of one row from first to last, empty when first > last.
    struct Span {
        int64_t first = 1;
        int64_t last = 0;
        bool Empty() const { return first > last; }
    };

    // The pixels of a row whose centres lie within `reach` of the centre
    // across, the ellipse's proportion of that up and down.
    Span SpanOf(int64_t row, double reach) const;
    static Span Clipped(Span span, int64_t first, int64_t last);

    int64_t top_;
    int64_t bottom_;
    double centreX_;
    double centreY_;
    double radiusX_;
    double radiusY_;
};

}  // namespace velmora
