#include "resources/DialogTemplate.h"

namespace velmora {
namespace {

using K = ControlKind;

// The product, notice and maker's address lines are set when the page opens.
constexpr ControlTemplate kControls[] = {
    {128, K::Picture, 6, 21, 20, 20, "", nullptr},  // the program icon, set with the page
    {1035, K::Label, 50, 14, 136, 8, "", nullptr},
    {1037, K::Label, 50, 26, 136, 8, "for Linux desktops (X11)", "cspgeneral.st.systems"},
    {1038, K::Label, 50, 38, 136, 8, "", nullptr},
    {1039, K::Link, 50, 50, 136, 8, "", nullptr},
    {1148, K::PushButton, 19, 81, 136, 14, "&Check for updates", "cspgeneral.bt.checkforupdates"},
    {1099, K::Link, 6, 119, 179, 8, "Default language file", "cspgeneral.st.translatedby"},
    {1155, K::GroupBox, 193, 7, 180, 70, "USGS Earthquakes", "cspgeneral.st.frameusgs"},
    {1153, K::TextBlock, 201, 20, 165, 30,
     "Earthquakes are obtained via RSS feeds provided by the USGS Earthquake Hazards web site.\r\n\r\n",
     "cspgeneral.st.usgs"},
    {1156, K::Link, 201, 60, 96, 8, "USGS RSS feeds", "cspgeneral.st.usgsurl"},
    {1161, K::PictureLink, 303, 54, 63, 17, ":/art/usgs-badge.png", nullptr},
    // The credit the plate boundaries' licence asks for.
    {1162, K::TextBlock, 193, 84, 180, 26,
     "Plate boundaries: P. Bird (2003), PB2002; collection by H. Ahlenius, Nordpil, ODC-BY 1.0",
     "cspgeneral.st.platesource"},
};

}  // namespace

const DialogTemplate kGeneralPageTemplate{135, "About", 380, 141, kControls};

}  // namespace velmora
