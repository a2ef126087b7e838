#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"
#include "support/gui/ForeignWindow.h"

using namespace velmora;
using test::VelmoraProgram;
using namespace std::chrono_literals;

namespace {

// Exactly one line, and ours.
bool OneVelmoraLine(const std::string& text)
{
    return text.starts_with("velmora: ") && text.find('\n') == text.size() - 1;
}

}  // namespace

// A window mode that cannot show its window says why in one line and ends
// with status 1, never by a signal (Qt's abort is status 134).
TEST(DisplayCheck, EveryFatalPathSaysOneLineAndExitsWithoutASignal)
{
    test::RegistrySandbox registry;
    test::XvfbServer xvfb(320, 200);
    ASSERT_TRUE(xvfb.Running());
    // A copy of the program whose Qt finds no platform plugin: Qt's own fatal message.
    test::TempFolder lonely;
    std::filesystem::copy_file(VelmoraProgram(), lonely.File("velmora"));
    std::filesystem::permissions(lonely.File("velmora"), std::filesystem::perms::owner_all);
    lonely.Write("qt.conf", "[Paths]\nPlugins=" + lonely.Path() + "/no-plugins\n");

    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        std::vector<std::string> argv;
        Env env;
        const char* saying;  // a word the line holds
    };
    const std::string velmora = VelmoraProgram();
    const Case cases[] = {
        {"no DISPLAY, xcb asked for", {velmora, "/c"}, {{"QT_QPA_PLATFORM", "xcb"}}, "DISPLAY"},
        {"no DISPLAY, Wayland asked for", {velmora, "/s"}, {{"QT_QPA_PLATFORM", "wayland"}}, "DISPLAY"},
        {"a Wayland session without Xwayland", {velmora, "/c"}, {{"WAYLAND_DISPLAY", "wayland-0"}}, "X11"},
        {"no DISPLAY, hosted", {velmora, "-root", "--window-id", "0x400E43"}, {}, "DISPLAY"},
        {"no DISPLAY, XScreenSaver's -root", {velmora, "-root"}, {}, "DISPLAY"},
        {"an X display that does not answer", {velmora, "/s"}, {{"DISPLAY", ":4093"}}, ":4093"},
        {"no Qt platform plugin",
         {lonely.File("velmora"), "/s"},
         {{"DISPLAY", xvfb.Display()}},
         "platform plugin"},
    };
    for (const Case& c : cases) {
        Env env = {{"DISPLAY", ""},
                   {"WAYLAND_DISPLAY", ""},
                   {"QT_QPA_PLATFORM", ""},
                   {"XSCREENSAVER_WINDOW", ""},
                   {"VELMORA_REGISTRY_DIR", registry.Folder()}};
        for (const auto& [name, value] : c.env)
            env[name] = value;
        const test::ProgramOutput run = test::RunCapturing(c.argv, 30000, env);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(OneVelmoraLine(run.err)) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.saying), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
    }
}

// Velmora is an X11 program: a session that asks Qt for Wayland still gets
// the window on the X display (Xwayland there).
TEST(DisplayCheck, WindowModesUseTheXDisplayWhateverQtIsAskedFor)
{
    test::RegistrySandbox registry;
    test::XvfbServer xvfb(320, 200);
    ASSERT_TRUE(xvfb.Running());
    test::ForeignWindow host(xvfb.Display(), 200, 150);
    ASSERT_TRUE(host.Created());
    test::ChildProcess preview({VelmoraProgram(), "/p", std::to_string(host.Id())},
                               {{"DISPLAY", xvfb.Display()},
                                {"WAYLAND_DISPLAY", "wayland-0"},
                                {"QT_QPA_PLATFORM", "wayland"},
                                {"VELMORA_REGISTRY_DIR", registry.Folder()}});
    ASSERT_TRUE(preview.Started());
    EXPECT_TRUE(test::WaitUntil([&] { return host.ChildCount() == 1; }, test::kEventLimit));
    preview.Signal(SIGTERM);
    EXPECT_TRUE(preview.WaitForExit(30000));
    EXPECT_EQ(preview.ExitCode(), 0);
}
