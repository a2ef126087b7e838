/*
 * Turns a latitude and longitude into a position in a frame: the constructor fixes one scale per
 * axis, and both lookups multiply by it and add the area's corner.
 */
#include "map/MapPlacement.h"

namespace velmora {

MapPlacement::MapPlacement(const MapDef* map, const PixelRect& area) : map_(map), area_(area)
{
    // A crop of no size would otherwise divide by zero.
    if (HasArea() && map->CropWidth() > 0 && map->CropHeight() > 0) {
        scaleAcross_ = static_cast<double>(area.Width()) / map->CropWidth();
        scaleDown_ = static_cast<double>(area.Height()) / map->CropHeight();
    }
}

MapPlacement::Pixel MapPlacement::PixelAt(double latitude, double longitude) const
{
    if (!map_)
        return {area_.left, area_.top};
    const MapPixel pixel = map_->Project(latitude, longitude);
    // Truncated before the corner is added, so the rounding does not depend on where the area
    // lies; the 64-bit sum cannot overflow.
    return {int64_t{TruncateToInt32(pixel.x * scaleAcross_)} + area_.left,
            int64_t{TruncateToInt32(pixel.y * scaleDown_)} + area_.top};
}

MapPlacement::Point MapPlacement::PointAt(double latitude, double longitude) const
{
    if (!map_ || map_->degreesPerPixelAcross == 0 || map_->degreesPerPixelDown == 0)
        return {static_cast<double>(area_.left), static_cast<double>(area_.top)};
    return {(longitude - map_->west) / map_->degreesPerPixelAcross * scaleAcross_ + area_.left,
            (map_->north - latitude) / map_->degreesPerPixelDown * scaleDown_ + area_.top};
}

}  // namespace velmora
