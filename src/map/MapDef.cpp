/*
 * Does the arithmetic between degrees and pixels for one map, with a saturating conversion under
 * it.
 */
#include "map/MapDef.h"

#include <cmath>
#include <limits>

namespace velmora {

int32_t TruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    // Both limits are tested before the cast, because converting a double outside the int32 range
    // is undefined behaviour.
    if (value <= kLowest)
        return std::numeric_limits<int32_t>::min();
    if (value >= kHighest)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

bool MapDef::Contains(double latitude, double longitude) const
{
    return south <= latitude && latitude <= north && west <= longitude && longitude <= east;
}

MapPixel MapDef::Project(double latitude, double longitude) const
{
    if (degreesPerPixelAcross == 0 || degreesPerPixelDown == 0)
        return {};
    // On the Europe map latitude 50, longitude 10 gives x = 24 * 14.22 = 341 and y = 28 * 14.22 =
    // 398.
    return {TruncateToInt32((longitude - west) / degreesPerPixelAcross),
            TruncateToInt32((north - latitude) / degreesPerPixelDown)};
}

}  // namespace velmora
