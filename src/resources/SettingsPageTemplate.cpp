/*
 * Lays out the page for the event delay, sound, splash screen, text font and language as a
 * constant table.
 */
#include "resources/DialogTemplate.h"

namespace velmora {
namespace {

using K = ControlKind;

// The two color buttons share one label: "font" has no access key of its own beside "&Color:",
// while "&background" carries one. The face list ends at 78 + 118 = 196 when open, well past its
// frame, which ends at 134.
constexpr ControlTemplate kControls[] = {
    {1095, K::GroupBox, 7, 7, 366, 51, "General", "cspsettings.st.framegeneral"},
    {1096, K::LabelRight, 13, 19, 129, 8, "&Delay between events:", "cspsettings.st.eventdelay"},
    {1041, K::DropList, 150, 17, 29, 119, "", nullptr},
    {1113, K::CheckBox, 195, 18, 171, 10, "&Mute sound", "cspsettings.bt.mutesound"},
    {1081, K::CheckBox, 195, 40, 171, 10, "Show &splash screen", "cspsettings.bt.showsplashreg"},
    {1103, K::GroupBox, 7, 66, 236, 68, "Text Font", "cspsettings.st.frametextfont"},
    {1104, K::LabelRight, 13, 80, 62, 8, "&Face:", "cspsettings.st.fontface"},
    {1107, K::FaceList, 79, 78, 159, 118, "", nullptr},
    {1105, K::LabelRight, 13, 99, 62, 8, "Si&ze:", "cspsettings.st.fontsize"},
    {1108, K::DropList, 79, 97, 42, 76, "", nullptr},
    {1106, K::LabelRight, 13, 118, 62, 8, "&Color:", "cspsettings.st.fontcolor"},
    {1066, K::ColourButton, 79, 115, 75, 14, "font", "cspsettings.bt.fontcolor"},
    {1065, K::ColourButton, 160, 115, 75, 14, "&background", "cspsettings.bt.bkcolor"},
    {1158, K::GroupBox, 251, 66, 122, 68, "&Language", "cspsettings.st.framelanguage"},
    {1160, K::DropList, 257, 86, 109, 102, "", nullptr},
};

}  // namespace

// The lower frames span the width together: 7 to 243, a gap of 8, then 251 to 373, leaving a
// margin of 7.
const DialogTemplate kSettingsPageTemplate{140, "Settings", 380, 141, kControls};

}  // namespace velmora
