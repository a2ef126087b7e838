/*
 * Carries the settings over into the map view, then picks the map and opens its picture at the
 * size the view gives it. The view receives pointers into the caller's ShownMap, so what is loaded
 * there must outlive the view's use of it. Events are not loaded here.
 */
#include "saver/DisplayStart.h"

#include "lang/LangTable.h"
#include "map/MapCatalog.h"
#include "platform/FontFaces.h"
#include "platform/Locale.h"
#include "platform/UserFolders.h"
#include "settings/AppSettings.h"
#include "settings/OptionLists.h"

namespace velmora {

namespace {

GisMapWnd::ColorRef Colour(const AppSettings& settings, const char* name)
{
    return static_cast<GisMapWnd::ColorRef>(settings.GetColour(name));
}

}  // namespace

void StartMapView(const AppSettings& settings, const std::string& programFolder, GisMapWnd& view,
                  ShownMap& shown)
{
    view.SetFont(settings.GetText(setting::kFontName), settings.GetInt(setting::kFontSize),
                 Colour(settings, setting::kFontFillColor));
    // The language file's script in its own forms: Qt's fallback for a face
    // without Chinese takes the first CJK face, whose forms are Japanese. The
    // generic family, as a named face like Arial outweighs the language.
    const std::string locale = LangTable::FileLocaleName(LangTable::Instance().File());
    view.SetScriptFace(platform::ScriptFaceForLanguage("sans-serif", platform::LanguageTag(locale)));
    // Multiplying by 0.5 keeps the fraction: a base size of 5 gives a scale of 2.5.
    view.SetDiscScale(settings.GetInt(setting::kEventBaseSize) * 0.5);
    view.SetBackgroundColour(Colour(settings, setting::kBKColor));
    // The position in this array is the age class passed to SetFillColour, so the order must match
    // the view's numbering.
    const char* const ageColours[GisMapWnd::kAgeClassCount] = {
        setting::kLastHourColor, setting::kLastDayColor, setting::kLastWeekColor, setting::kOtherColor};
    for (int ageClass = 0; ageClass < GisMapWnd::kAgeClassCount; ++ageClass)
        view.SetFillColour(GisMapWnd::kEarthquakeKind, ageClass, Colour(settings, ageColours[ageClass]));
    view.SetFlashColour(Colour(settings, setting::kBlinkingColor));
    view.SetShowNight(settings.GetBool(setting::kShowNight));
    const bool showPlates = settings.GetBool(setting::kShowPlates);
    // The boundary file is read only when wanted, though the view gets the pointer either way.
    if (showPlates)
        shown.plates.Load(programFolder + PlateBoundaries::kFileName);
    view.SetPlateBoundaries(&shown.plates, showPlates);
    view.SetKindPrefix(GisMapWnd::kEarthquakeKind,
                       LangTable::Instance().Text("csaverwnd.const.earthquake", "Earthquake"));
    // FeedRefresh reads this mode back from the event list to set the priority of each feed
    // document.
    view.Events().SetSortMode(CurrentOptionIndex(OptionList::Order, settings));

    // Last: the map's area follows the bands' font.
    MapCatalog catalog;
    catalog.SetImageDirectory(programFolder);
    const MapChoice choice = catalog.Choose(settings);
    // Copied out of the local choice first, because the view is given the address of the map in
    // shown.
    shown.map = choice.map;
    view.SetMap(&shown.picture, &shown.map);
    // The picture is opened for the view's own map area, so the font and the map must be set
    // before the area is asked for.
    const QRect area = view.MapRect();
    shown.picture.Open(catalog.ImagePath(choice.imageIndex), platform::UserCacheFolder(), area.width(),
                       area.height(), shown.map.PictureCrop());
    view.Invalidate();
}

}  // namespace velmora
