/*
 * Turns the settings into a map view in two steps: the constructor picks the map and loads its
 * picture, and ApplyTo hands these, the font, colours, disc scale and sort order to a view.
 */
#include "saver/MapViewSetup.h"

#include "lang/LangTable.h"
#include "map/GisMapWnd.h"
#include "map/MapCatalog.h"
#include "quake/NumberText.h"
#include "settings/AppSettings.h"

namespace velmora {

MapViewSetup::MapViewSetup(const AppSettings& settings, const std::string& programFolder)
{
    // The catalogue is needed only to make the choice.
    MapCatalog catalog;
    catalog.SetImageDirectory(programFolder);
    const MapChoice choice = catalog.Choose(settings);
    map_ = choice.map;
    image_ = catalog.LoadImage(choice.imageIndex);
}

void MapViewSetup::ApplyTo(GisMapWnd& view, const AppSettings& settings) const
{
    // The view gets pointers into this object, so the object must stay in place while the view
    // uses them. The picture pointer is null when none was loaded.
    view.SetMap(image_.get(), &map_);
    view.SetFont(settings.GetText(setting::kFontName), settings.GetInt(setting::kFontSize),
                 settings.GetColour(setting::kFontFillColor));
    view.SetDiscScale(settings.GetInt(setting::kEventBaseSize) * 0.5);
    view.SetBackgroundColour(settings.GetColour(setting::kBKColor));
    // The position in this array is the age class, so the order must match the view's classes.
    const char* ageColours[GisMapWnd::kAgeClassCount] = {setting::kLastHourColor, setting::kLastDayColor,
                                                         setting::kLastWeekColor, setting::kOtherColor};
    for (int ageClass = 0; ageClass < GisMapWnd::kAgeClassCount; ++ageClass)
        view.SetFillColour(GisMapWnd::kEarthquakeKind, ageClass, settings.GetColour(ageColours[ageClass]));
    view.SetFlashColour(settings.GetColour(setting::kBlinkingColor));
    view.SetKindPrefix(GisMapWnd::kEarthquakeKind,
                       LangTable::Instance().Text("csaverwnd.const.earthquake", "Earthquake"));
    view.Events().SetSortMode(LeadingInt(settings.GetChoice(setting::kOrderBy)));
}

}  // namespace velmora
