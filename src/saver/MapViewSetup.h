#pragma once

#include "map/MapDef.h"
#include "map/MapImage.h"

#include <memory>
#include <string>

namespace velmora {

class AppSettings;
class GisMapWnd;

// The map view as the settings want it at the start of the display: the
// chosen map and its decoded picture (held here, for as long as the view
// shows them), the text font, the colours, the disc scale, the earthquake
// prefix and the list order. The full-screen start and --render share it.
class MapViewSetup {
public:
    // Chooses the map by the settings and decodes its picture from the
    // program folder; a picture that cannot be read leaves none.
    MapViewSetup(const AppSettings& settings, const std::string& programFolder);

    void ApplyTo(GisMapWnd& view, const AppSettings& settings) const;

    const MapDef& Map() const { return map_; }
    const MapImage* Image() const { return image_.get(); }

private:
    MapDef map_;
    std::unique_ptr<MapImage> image_;
};

}  // namespace velmora
