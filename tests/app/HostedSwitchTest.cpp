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
        // The daemon: the programs: line's command, its window in the environment.
        {{"-root"}, "0x2a", HostedSwitch::Root, 42},
        {{"--root"}, "123", HostedSwitch::Root, 123},
        {{"-root"}, "0x", HostedSwitch::Bad, 0},
        {{"-root"}, "window", HostedSwitch::Bad, 0},
        // The settings preview appends its window to the command's own -root.
        {{"-root", "--window-id", "0x400E43"}, nullptr, HostedSwitch::WindowId, 0x400E43},
        {{"--root", "--window-id", "0x400E43"}, "0x2a", HostedSwitch::WindowId, 0x400E43},
        {{"-window-id", "0x1F"}, nullptr, HostedSwitch::WindowId, 31},
        {{"--window-id", "77"}, "0x2a", HostedSwitch::WindowId, 77},
        {{"-window-id", "5", "-root"}, "garbage", HostedSwitch::WindowId, 5},
        {{"-window-id", "5", "-window-id", "6"}, nullptr, HostedSwitch::WindowId, 6},
        // What XScreenSaver may pass every hack: accepted, ignored.
        {{"-root", "-fps", "-install", "-visual", "0x21", "-geometry", "640x480+0+0"},
         "9",
         HostedSwitch::Root,
         9},
        {{"-no-fps", "--window-id", "8"}, nullptr, HostedSwitch::WindowId, 8},
        {{"-root", "-visual"}, "9", HostedSwitch::Bad, 0},
        {{"-window-id"}, nullptr, HostedSwitch::Bad, 0},
        {{"-window-id", "12abc"}, nullptr, HostedSwitch::Bad, 0},
        {{"-window-id", "-5"}, nullptr, HostedSwitch::Bad, 0},
        {{"-window-id", "0"}, nullptr, HostedSwitch::Bad, 0},
        {{"-window-id", "5", "/s"}, nullptr, HostedSwitch::Bad, 0},
        {{"-root", "-speed", "3"}, "9", HostedSwitch::Bad, 0},
        // The other switches stay as they are: -r is /r, -rootx an unknown word,
        // and an ignored option without a window is the letter it starts with.
        {{"/s"}, "0x2a", HostedSwitch::None, 0},
        {{"-r"}, "0x2a", HostedSwitch::None, 0},
        {{"-rootx"}, "0x2a", HostedSwitch::None, 0},
        {{"/s", "-root"}, "0x2a", HostedSwitch::None, 0},
        {{"-fps"}, "0x2a", HostedSwitch::None, 0},
        {{"-visual", "0x21"}, "0x2a", HostedSwitch::None, 0},
        {{}, "0x2a", HostedSwitch::None, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{"velmora"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const HostedRequest request = ReadHostedSwitch(argv, c.xscreensaverWindow);
        std::string shown;
        for (const std::string& word : c.arguments)
            shown += word + ' ';
        EXPECT_EQ(request.which, c.which) << shown;
        if (c.which != HostedSwitch::Bad) {
            EXPECT_EQ(request.window, c.window) << shown;
        } else {
            EXPECT_FALSE(request.error.empty()) << shown;
        }
    }
}
