#pragma once

#include <cstdint>

#include "map/MapDef.h"
#include "map/PixelSurface.h"

namespace velmora {

// A map's cut-out scaled into an area of a frame: where a place lands in the
// frame's pixels. Everything drawn over the map goes through it, so discs and
// lines agree.
class MapPlacement {
public:
    struct Pixel {
        int64_t x = 0;
        int64_t y = 0;
    };
    struct Point {
        double x = 0;
        double y = 0;
    };

    MapPlacement() = default;
    // map is not copied: it must outlive the placement's use of it. An empty
    // area has no scale: every place lands on its corner.
    MapPlacement(const MapDef* map, const PixelRect& area);

    const MapDef* Map() const { return map_; }
    const PixelRect& Area() const { return area_; }
    bool HasArea() const { return map_ && area_.Width() > 0 && area_.Height() > 0; }

    // The map's own projection in whole picture pixels, scaled and truncated:
    // the pixel a disc is centred on.
    Pixel PixelAt(double latitude, double longitude) const;
    // The same place without rounding, for lines between places.
    Point PointAt(double latitude, double longitude) const;

private:
    const MapDef* map_ = nullptr;
    PixelRect area_;
    double scaleAcross_ = 0;
    double scaleDown_ = 0;
};

}  // namespace velmora
