#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HostedSwitch.h"

using namespace velmora;

TEST(HostedSwitch, XScreenSaversSwitchesAndTheirWindow)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* xscreensaverWindow;
        HostedSwitch which;
        platform::NativeWindowId window;
    };
    const Case cases[] = {
        {{"-root"}, "0x2a", HostedSwitch::Root, 42},
        {{"--root"}, "123", HostedSwitch::Root, 123},
        {{"-root"}, "0x", HostedSwitch::Bad, 0},
        {{"-root"}, "window", HostedSwitch::Bad, 0},
        {{"-root", "-fps"}, "0x2a", HostedSwitch::Bad, 0},
        {{"-window-id", "0x1F"}, nullptr, HostedSwitch::WindowId, 31},
        {{"--window-id", "77"}, "0x2a", HostedSwitch::WindowId, 77},
        {{"-window-id"}, nullptr, HostedSwitch::Bad, 0},
        {{"-window-id", "12abc"}, nullptr, HostedSwitch::Bad, 0},
        {{"-window-id", "-5"}, nullptr, HostedSwitch::Bad, 0},
        {{"-window-id", "0"}, nullptr, HostedSwitch::Bad, 0},
        {{"-window-id", "5", "/s"}, nullptr, HostedSwitch::Bad, 0},
        // The other switches stay as they are: -r is /r, -rootx an unknown word.
        {{"/s"}, "0x2a", HostedSwitch::None, 0},
        {{"-r"}, "0x2a", HostedSwitch::None, 0},
        {{"-rootx"}, "0x2a", HostedSwitch::None, 0},
        {{"/s", "-root"}, "0x2a", HostedSwitch::None, 0},
        {{}, "0x2a", HostedSwitch::None, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{"velmora"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const HostedRequest request = ReadHostedSwitch(argv, c.xscreensaverWindow);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(request.which, c.which) << shown;
        if (c.which != HostedSwitch::Bad) {
            EXPECT_EQ(request.window, c.window) << shown;
        } else {
            EXPECT_FALSE(request.error.empty()) << shown;
        }
    }
}
