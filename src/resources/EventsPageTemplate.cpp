/*
 * Lays out the page for event sources, colors, appearance and the service address as a constant
 * table, grouped on screen by four frames.
 */
#include "resources/DialogTemplate.h"

namespace velmora {
namespace {

using K = ControlKind;

// The ids do not follow the order of the rows (1143 stands before 1142), so controls have to be
// addressed by id and not by position. The color rows are 15 units apart, and each button starts 3
// above its label so that their middles meet: 58 + 14 / 2 and 61 + 8 / 2 are both 65. The letters
// after "&" differ throughout the page; a new caption needs a free one.
constexpr ControlTemplate kControls[] = {
    {1125, K::GroupBox, 7, 7, 366, 40, "Sources", "cspevents.st.framesource"},
    {1126, K::LabelRight, 13, 15, 112, 8, "&Earthquakes info:", "cspevents.st.earthquakesinfo"},
    {1127, K::DropList, 129, 13, 145, 102, "", nullptr},
    {1140, K::LabelRight, 13, 33, 112, 8, "&Update rate:", "cspevents.st.updaterate"},
    {1141, K::DropList, 129, 31, 145, 102, "", nullptr},
    {1083, K::PushButton, 280, 21, 85, 14, "&Force update", "cspevents.bt.updatenow"},
    {1128, K::GroupBox, 7, 50, 204, 84, "Colors", "cspevents.st.framecolors"},
    {1143, K::LabelRight, 14, 61, 81, 8, "&Blinking:", "cspevents.st.blinking"},
    {1142, K::ColourButton, 107, 58, 84, 14, "blinking", "cspevents.bt.blinking"},
    {1132, K::LabelRight, 14, 76, 81, 8, "&Last hour:", "cspevents.st.lasthour"},
    {1129, K::ColourButton, 107, 73, 84, 14, "last hour", "cspevents.bt.lasthour"},
    {1133, K::LabelRight, 14, 91, 81, 8, "Last &day:", "cspevents.st.lastday"},
    {1130, K::ColourButton, 107, 88, 84, 14, "last day", "cspevents.bt.lastday"},
    {1134, K::LabelRight, 14, 106, 81, 8, "Last &week:", "cspevents.st.lastweek"},
    {1131, K::ColourButton, 107, 103, 84, 14, "last week", "cspevents.bt.lastweek"},
    {1139, K::LabelRight, 14, 121, 81, 8, "&Other:", "cspevents.st.lastother"},
    {1138, K::ColourButton, 107, 118, 84, 14, "other", "cspevents.bt.lastother"},
    {1135, K::GroupBox, 219, 50, 154, 46, "Event appearance", "cspevents.st.framesize2"},
    {1136, K::LabelRight, 227, 63, 103, 8, "Event base &size:", "cspevents.st.basesize"},
    {1137, K::NumberEdit, 340, 60, 24, 14, "", nullptr},
    {1144, K::LabelRight, 227, 80, 67, 8, "Orde&r by:", "cspevents.st.orderby"},
    {1164, K::DropList, 299, 78, 65, 127, "", nullptr},
    {1165, K::GroupBox, 219, 99, 154, 35, "FDSN service &address", "cspevents.st.fdsnaddress"},
    {1166, K::Edit, 227, 112, 138, 14, "", nullptr},
};

}  // namespace

// The frames keep a margin of 7 inside this size: the right ones end at 219 + 154 = 373 of 380,
// the lower ones at 134 of 141.
const DialogTemplate kEventsPageTemplate{196, "Events", 380, 141, kControls};

}  // namespace velmora
