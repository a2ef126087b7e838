/*
 * Lays out the page for the map choice, its overlays and the custom map bounds as a constant
 * table.
 */
#include "resources/DialogTemplate.h"

namespace velmora {
namespace {

using K = ControlKind;

// The bounds form a grid: the edits at x 159 stand under "Min." and those at x 209 under "Max",
// with longitude in the upper row and latitude in the lower. Moving a heading means moving both
// edits below it.
constexpr ControlTemplate kControls[] = {
    {1114, K::GroupBox, 7, 7, 366, 127, "Map", "cspmap.st.framemaps"},
    {1109, K::LabelRight, 13, 19, 112, 8, "&Map to show:", "cspmap.st.map"},
    {1110, K::DropList, 129, 17, 147, 102, "", nullptr},
    {1124, K::CheckBox, 95, 33, 278, 10, "Shade the &night side", "cspmap.bt.shownight"},
    {1125, K::CheckBox, 95, 44, 278, 10, "Show &plate boundaries", "cspmap.bt.showplates"},
    {1115, K::CheckBox, 95, 55, 278, 10, "&Use custom map", "cspmap.bt.usecustommapreg"},
    {1118, K::LabelCentre, 159, 69, 40, 8, "Min.", "cspmap.st.min"},
    {1119, K::LabelCentre, 209, 69, 40, 8, "Max", "cspmap.st.max"},
    {1117, K::LabelRight, 12, 85, 140, 8, "L&ongitude:", "cspmap.st.longitude"},
    {1116, K::Edit, 159, 82, 40, 14, "", nullptr},
    {1121, K::Edit, 209, 82, 40, 14, "", nullptr},
    {1120, K::LabelRight, 12, 103, 140, 8, "L&atitude:", "cspmap.st.latitude"},
    {1122, K::Edit, 159, 98, 40, 14, "", nullptr},
    {1123, K::Edit, 209, 98, 40, 14, "", nullptr},
};

}  // namespace

// Id 1125 is a check box in this template but a group box on the events page.
const DialogTemplate kMapPageTemplate{195, "Map", 380, 141, kControls};

}  // namespace velmora
