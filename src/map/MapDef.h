#pragma once

#include <cstdint>
#include <string>

#include "map/PixelSurface.h"

namespace velmora {

// Pixel offsets from the north-west corner of a map's cut-out, in world-image pixels.
struct MapPixel {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const MapPixel&) const = default;
};

// One map: a rectangular cut-out of the equirectangular world image. Crop rows
// are counted upward from the south edge, because the decoded image is held
// bottom row first; Project counts rows down from the cut-out's north edge.
struct MapDef {
    std::string name;
    std::string imageFile;
    int32_t cropLeft = 0;
    int32_t cropRight = 0;   // column just past the cut-out
    int32_t cropBottom = 0;  // south edge, counted from the image's bottom row
    int32_t cropTop = 0;     // north edge, counted the same way
    double west = 0;
    double east = 0;
    double south = 0;
    double north = 0;
    double degreesPerPixelAcross = 0;
    double degreesPerPixelDown = 0;

    // In 64 bits: a box edited by hand may span the whole int32 range.
    int64_t CropWidth() const { return int64_t{cropRight} - cropLeft; }
    int64_t CropHeight() const { return int64_t{cropTop} - cropBottom; }
    // The cut-out as pictures are drawn from it: rows counted upward.
    PixelRect PictureCrop() const { return PixelRect{cropLeft, cropBottom, cropRight, cropTop}; }

    // All four bounds are inclusive.
    bool Contains(double latitude, double longitude) const;

    // Measured from the exact west and north bounds, truncated toward zero. A map
    // without scales (an empty custom box) projects everything to (0, 0).
    MapPixel Project(double latitude, double longitude) const;
};

// double to int32 by discarding the fraction; saturates instead of overflowing,
// and NaN gives 0, so that boxes edited by hand in the registry stay harmless.
int32_t TruncateToInt32(double value);

}  // namespace velmora
