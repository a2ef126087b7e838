/*
 * Lays out the page for online detection and proxy settings as a constant table.
 */
#include "resources/DialogTemplate.h"

namespace velmora {
namespace {

using K = ControlKind;

// Ids are unique only within a template: 1140 is a group box here and a label on the events page,
// so a lookup must go to the right template. The first list ends at 25 + 123 = 148, past the page
// height of 141, because its height counts the open list.
constexpr ControlTemplate kControls[] = {
    {1138, K::GroupBox, 7, 7, 366, 45, "&Online status detection", "cspconnect.st.frameonline"},
    {1139, K::DropList, 47, 25, 287, 123, "", nullptr},
    {1140, K::GroupBox, 7, 58, 366, 76, "&Proxy settings", "cspconnect.st.frameproxy"},
    {1142, K::DropList, 105, 69, 162, 72, "", nullptr},
    {1143, K::LabelRight, 16, 91, 79, 8, "Proxy hos&t:", "cspconnect.st.proxyhost"},
    {1145, K::Edit, 106, 88, 258, 14, "", nullptr},
    {1144, K::LabelRight, 16, 111, 79, 8, "Proxy po&rt:", "cspconnect.st.proxyport"},
    {1146, K::NumberEdit, 106, 108, 40, 14, "", nullptr},
};

}  // namespace

const DialogTemplate kConnectionPageTemplate{197, "Connection", 380, 141, kControls};

}  // namespace velmora
