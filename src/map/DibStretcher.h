#pragma once

#include <cstdint>
#include <vector>

#include "map/DibPicture.h"
#include "map/PixelSurface.h"

namespace velmora {

// Nearest-neighbour scaling of a DIB rectangle into a 32-bit surface: every
// destination pixel takes the source pixel under its centre, never a blend.
class DibStretcher {
public:
    explicit DibStretcher(const DibPicture& picture) : picture_(picture) {}

    // source counts rows upward from the picture's bottom row; the surface's
    // rows run top-down, so the source's last row lands on the destination's top.
    void Draw(const PixelSurface& target, const PixelRect& destination, const PixelRect& source);

private:
    // Source coordinate per destination pixel, trimmed to where both exist.
    struct Span {
        int32_t firstTarget = 0;  // first destination pixel that is drawn
        std::vector<int32_t> sources;
    };

    template <class Fetch>
    void Stretch(const PixelSurface& target, const Span& columns, const Span& rows, const Fetch& fetch) const;

    const DibPicture& picture_;
};

}  // namespace velmora
