/*
 * Turns bounds in degrees into cut-outs of one world image and picks the map to show. The
 * constructor builds the predefined maps with the same MakeMap that Choose uses for a custom box,
 * so both kinds get crops and scales from one formula. ClampIndex catches a bad index from the
 * settings, while custom bounds are used as they come.
 */
#include "map/MapCatalog.h"

#include "settings/AppSettings.h"
#include "settings/NumberText.h"

namespace velmora {

namespace {

struct MapBounds {
    const char* name;
    double west;
    double east;
    double south;
    double north;
};

// In the order the "MapName" setting counts them.
constexpr MapBounds kPredefinedMaps[] = {
    {"World", -180, 180, -90, 90},
    {"North America", -173, -52, 20, 82},
    {"Central America", -116, -40, -8, 34},
    {"South America", -100, -20, -60, 15},
    {"Europe", -14, 50, 32, 78},
    {"Africa", -30, 65, -40, 40},
    {"South Asia", 25, 151, -12, 53},
    {"Australia", 110, 180, -53, 0},
    {"Japan", 122, 158, 25, 50},
    {"California", -135, -100, 25, 50},
};

}  // namespace

MapSelection MapSelection::FromSettings(const AppSettings& settings)
{
    MapSelection selection;
    selection.useCustomMap = settings.GetBool(setting::kUseCustomMap);
    selection.mapIndex = LeadingInt(settings.GetChoice(setting::kMapName));
    selection.minLongitude = LeadingDecimal(settings.GetText(setting::kCustomMapMinLongitude));
    selection.maxLongitude = LeadingDecimal(settings.GetText(setting::kCustomMapMaxLongitude));
    selection.minLatitude = LeadingDecimal(settings.GetText(setting::kCustomMapMinLatitude));
    selection.maxLatitude = LeadingDecimal(settings.GetText(setting::kCustomMapMaxLatitude));
    return selection;
}

MapCatalog::MapCatalog()
{
    maps_.reserve(kCapacity);
    for (const MapBounds& bounds : kPredefinedMaps)
        maps_.push_back(MakeMap(bounds.name, bounds.west, bounds.east, bounds.south, bounds.north));
}

// Falls back to entry 0, not to the nearest end: with ten maps both -1 and 10 give World.
int MapCatalog::ClampIndex(int index) const
{
    return index < 0 || index >= Count() ? 0 : index;
}

MapDef MapCatalog::Get(int index) const
{
    return maps_[ClampIndex(index)];
}

MapDef MapCatalog::MakeMap(const std::string& name, double west, double east, double south,
                           double north) const
{
    MapDef map;
    map.name = name;
    map.imageFile = world_.fileName;
    map.west = west;
    map.east = east;
    map.south = south;
    map.north = north;
    // Pixels per degree of the whole image, 5120 / 360 = 14.22 both ways, whatever box is being
    // cut.
    const double sx = world_.width / (world_.east - world_.west);
    const double sy = world_.height / (world_.north - world_.south);
    if (sx != 0 && sy != 0) {
        // Europe's west bound of -14 lies 166 degrees from the image's edge, so its left column is
        // 14.22 * 166, truncated to 2360; its north bound of 78 gives cropTop 2389, counted up
        // from the south edge.
        map.cropLeft = TruncateToInt32(sx * (west - world_.west));
        map.cropRight = TruncateToInt32(sx * (east - world_.west));
        map.cropBottom = TruncateToInt32(sy * (south - world_.south));
        map.cropTop = TruncateToInt32(sy * (north - world_.south));
        map.degreesPerPixelAcross = 1 / sx;
        map.degreesPerPixelDown = 1 / sy;
    }
    return map;
}

MapChoice MapCatalog::Choose(const MapSelection& selection) const
{
    if (selection.useCustomMap) {
        return {MakeMap(kCustomMapName, selection.minLongitude, selection.maxLongitude, selection.minLatitude,
                        selection.maxLatitude),
                0};
    }
    const int index = ClampIndex(selection.mapIndex);
    return {Get(index), index};
}

}  // namespace velmora
