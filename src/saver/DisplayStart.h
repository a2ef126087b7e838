#pragma once

#include <string>

#include "map/MapDef.h"
#include "map/MapPicture.h"
#include "map/PlateBoundaries.h"
#include "view/GisMapWnd.h"

namespace velmora {

class AppSettings;

// The map being shown, its picture and the plates' boundaries. The map view
// refers to them, so they stay for as long as it shows them.
struct ShownMap {
    MapDef map;
    MapPicture picture;     // empty: the picture is missing or broken
    PlateBoundaries plates;  // read only when they are shown
};

// The part of the display start that readies the map view from the settings:
// the chosen map with its picture from the program folder (its stretch to the
// view's map area from the user's cache folder when one was kept), the font,
// the colours, the night shade, the plates' boundaries, the disc scale, the
// earthquake prefix and the list's order. The view's size must be set before. The full-screen window and the
// picture renderer start the view the same way.
void StartMapView(const AppSettings& settings, const std::string& programFolder, GisMapWnd& view,
                  ShownMap& shown);

}  // namespace velmora
