#pragma once

#include "map/MapDef.h"
#include "map/PixelSurface.h"
#include "map/SolarPosition.h"

namespace velmora {

// Darkens the part of a drawn map where the sun is below the horizon, with a
// soft edge through civil twilight: full darkness once the sun is 6 degrees
// down. area is where the map's cut-out was drawn; pixels of it outside the
// surface are left alone.
class NightShade {
public:
    static constexpr double kTwilightDegrees = 6;
    // What is left of each colour channel in full darkness, in 256ths.
    static constexpr uint32_t kNightBrightness = 102;

    static void Draw(const PixelSurface& target, const PixelRect& area, const MapDef& map,
                     const SunPosition& sun);

    // 256 in daylight down to kNightBrightness, from the sine of the sun's altitude.
    static uint32_t Brightness(double sineOfAltitude);
};

}  // namespace velmora
