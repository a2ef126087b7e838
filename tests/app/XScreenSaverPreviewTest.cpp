#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ProcessTable.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"
#include "support/gui/MapPicture.h"

using namespace velmora;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A running process that `parent` started as "velmora ... -window-id ID"
// (any number of dashes); pid 0 when there is none.
pid_t HostedChildOf(pid_t parent)
{
    for (const test::ProcessInfo& process : test::DescendantsOf(parent)) {
        const std::vector<std::string> argv = test::CommandLineOf(process.pid);
        if (process.parent == parent && !argv.empty() && fs::path(argv[0]).filename() == "velmora")
            return process.pid;
    }
    return 0;
}

std::string WindowIdOf(const std::vector<std::string>& argv)
{
    for (std::size_t i = 1; i + 1 < argv.size(); ++i) {
        if (argv[i].ends_with("-window-id"))
            return argv[i + 1];
    }
    return {};
}
}  // namespace

// XScreenSaver's own settings dialog, with Velmora on its programs: line,
// shows the map in its preview pane (it starts "velmora --root --window-id ID").
TEST(XScreenSaver, TheSettingsPreviewShowsTheMap)
{
    if (access(test::SystemProgram("xscreensaver-settings").c_str(), X_OK) != 0)
        GTEST_SKIP() << "XScreenSaver is not installed";
    test::XvfbServer xvfb(1024, 768);
    ASSERT_TRUE(xvfb.Running());
    // XScreenSaver refuses to run as root: an ordinary user with a home of its own.
    test::TempFolder home, registry;
    for (const test::TempFolder* folder : {&home, &registry})
        test::ShareWithEveryone(folder->Path());
    // The build's program by its absolute path: XScreenSaver puts its own
    // folder first on PATH, where an installed velmora may be.
    home.Write(".xscreensaver", "mode:\t\tone\nselected:\t0\nprograms:\t\\\n  \"Velmora\"  " +
                                    test::VelmoraProgram() + " -root  \\n\\\n\n");
    // Offline: the schedule never downloads.
    registry.Write("HKEY_CURRENT_USER.reg",
                   test::UserHive({{"OnlineStatusDetection", "3"}, {"VLVersion", "1.20"}}));
    test::ShareWithEveryone(home.File(".xscreensaver"));
    test::ShareWithEveryone(registry.File("HKEY_CURRENT_USER.reg"));
    const std::map<std::string, std::string> env = {{"DISPLAY", xvfb.Display()},
                                                    {"HOME", home.Path()},
                                                    {"VELMORA_REGISTRY_DIR", registry.Path()},
                                                    {"XDG_CACHE_HOME", ""},
                                                    {"XDG_CONFIG_HOME", ""},
                                                    {"NO_AT_BRIDGE", "1"},
                                                    {"PULSE_SERVER", "unix:/nonexistent/velmora-no-sound"}};
    // The daemon first, so that the dialog does not offer to start it over the preview.
    test::ChildProcess daemon(test::AsOrdinaryUser({"xscreensaver", "-no-splash"}), env);
    ASSERT_TRUE(daemon.Started());
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            return test::RunProgram({"xscreensaver-command", "-time"}, 5000, env) == 0 || daemon.Exited();
        },
        20s, 200ms));
    test::ChildProcess settings(test::AsOrdinaryUser({"xscreensaver-settings"}), env);
    ASSERT_TRUE(settings.Started());

    pid_t preview = 0;
    ASSERT_TRUE(test::WaitUntil([&] { return (preview = HostedChildOf(settings.Pid())) != 0; }, 90s, 200ms))
        << "xscreensaver-settings started no preview";
    EXPECT_EQ(test::ExecutableOf(preview), fs::canonical(test::VelmoraProgram()).string())
        << "the preview runs another velmora than the build's";
    const std::string window = WindowIdOf(test::CommandLineOf(preview));
    ASSERT_FALSE(window.empty());

    test::TempFolder pictures;
    QImage shown;
    EXPECT_TRUE(test::WaitUntil(
        [&] {
            const std::string file = pictures.File("preview.png");
            if (test::RunProgram({"import", "-display", xvfb.Display(), "-window", window, file}, 10000) != 0)
                return false;
            shown = QImage(QString::fromStdString(file));
            return test::LooksLikeTheMap(shown);
        },
        90s, 500ms))
        << "no map in the preview pane";
    if (const char* keep = std::getenv("VELMORA_KEEP_SCREENSHOTS"))
        test::RunProgram({"import", "-display", xvfb.Display(), "-window", "root",
                          std::string(keep) + "/xscreensaver.png"});
    EXPECT_NE(HostedChildOf(settings.Pid()), 0) << "the preview ended";
}
