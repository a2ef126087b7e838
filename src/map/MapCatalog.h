#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/MapDef.h"

namespace velmora {

class AppSettings;

// The one equirectangular picture every map is cut from.
struct WorldImage {
    std::string fileName = "world.map";
    int32_t width = 5120;
    int32_t height = 2560;
    double west = -180;
    double east = 180;
    double south = -90;
    double north = 90;
};

// What the map choice reads from the settings, converted to numbers.
struct MapSelection {
    // "UseCustomMap", the four custom bounds read like atof, and "MapName" read
    // by the leading-integer rule (text that is no number gives 0).
    static MapSelection FromSettings(const AppSettings& settings);

    bool useCustomMap = false;
    int mapIndex = 0;  // the "MapName" choice
    double minLongitude = 0;
    double maxLongitude = 0;
    double minLatitude = 0;
    double maxLatitude = 0;
};

// The chosen map and the catalogue index whose picture it is cut from.
struct MapChoice {
    MapDef map;
    int imageIndex = 0;
};

// The ten predefined regional maps of the world image, and custom maps on request.
class MapCatalog {
public:
    static constexpr int kCapacity = 64;
    static constexpr const char* kCustomMapName = "Custom";

    MapCatalog();

    int Count() const { return static_cast<int>(maps_.size()); }

    // A copy of the map at index; an index out of range gives the World map.
    MapDef Get(int index) const;

    // The cut-out of the world image for the given bounds, in degrees.
    MapDef MakeMap(const std::string& name, double west, double east, double south, double north) const;

    // The custom box when asked for (its picture is the World map's), else the
    // predefined map of the index.
    MapChoice Choose(const MapSelection& selection) const;
    MapChoice Choose(const AppSettings& settings) const
    {
        return Choose(MapSelection::FromSettings(settings));
    }

    // The picture file of the map at index (clamped as in Get), in the image directory.
    std::string ImagePath(int index) const { return imageDirectory_ + Get(index).imageFile; }

    const WorldImage& World() const { return world_; }

    // Prepended to a map's image file name; ends with a path separator.
    void SetImageDirectory(const std::string& directory) { imageDirectory_ = directory; }

private:
    int ClampIndex(int index) const;

    WorldImage world_;
    std::vector<MapDef> maps_;
    std::string imageDirectory_;
};

}  // namespace velmora
