/*
 * Describes the frame of the configuration dialog as constant data, which the template refers to
 * through a span.
 */
#include "resources/DialogTemplate.h"

namespace velmora {
namespace {

using K = ControlKind;

// The buttons are 60 wide with gaps of 8: 197 to 257, 265 to 325 and 333 to 393, which leaves a
// margin of 7 in the width of 400.
constexpr ControlTemplate kControls[] = {
    {1, K::DefaultButton, 265, 176, 60, 14, "OK", "csavercfgdlg.bt.idok"},
    {2, K::PushButton, 333, 176, 60, 14, "Cancel", "csavercfgdlg.bt.idcancel"},
    {1163, K::PushButton, 197, 176, 60, 14, "&Help", "csavercfgdlg.bt.help"},
    {1000, K::Frame, 7, 7, 20, 20, "", nullptr},
    {1001, K::Link, 25, 177, 121, 8, "", nullptr},
};

}  // namespace

const DialogTemplate kConfigDialogTemplate{134, "Screensaver Configuration", 400, 197, kControls};

}  // namespace velmora
