#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/PrivateBus.h"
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

constexpr char kSaverFolder[] = "/usr/libexec/xscreensaver";

// mate-screensaver runs a saver only from its own folders and XScreenSaver's,
// where the package puts Velmora: `argv` runs in a private mount namespace
// whose /usr/libexec/xscreensaver is `lent`, a folder holding the build's
// program (gone with the namespace; nothing on the machine changes).
std::vector<std::string> WithSaverFolder(const std::string& lent, const std::vector<std::string>& argv)
{
    std::vector<std::string> command = {"unshare", "--mount"};
    if (geteuid() != 0)
        command.push_back("--map-root-user");
    command.insert(command.end(), {"sh", "-c", std::string("mount --bind \"$1\" ") + kSaverFolder +
                                                   " && shift && exec \"$@\"",
                                   "with-saver-folder", lent});
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

// The build's velmora among what `ancestor` started; 0 when none runs.
pid_t VelmoraUnder(pid_t ancestor)
{
    return test::DescendantRunning(ancestor, fs::canonical(test::VelmoraProgram()).string());
}

// Whether the X window `window` (as $XSCREENSAVER_WINDOW writes it) shows the map.
bool WindowShowsTheMap(const std::string& display, const std::string& window, const test::TempFolder& pictures)
{
    const std::string file = pictures.File("window.png");
    if (test::RunProgram({"import", "-display", display, "-window", window, file}, 10000) != 0)
        return false;
    return test::LooksLikeTheMap(QImage(QString::fromStdString(file)));
}

}  // namespace

// mate-screensaver (and xfce4-screensaver, which reads the same files) finds
// Velmora by the shipped desktop file: its preferences list it and preview it,
// the daemon runs it on activation in the window it names in
// $XSCREENSAVER_WINDOW, and a key ends it.
TEST(MateScreenSaver, ListsPreviewsRunsAndEndsVelmora)
{
    if (access(test::SystemProgram("mate-screensaver").c_str(), X_OK) != 0 || !fs::is_directory(kSaverFolder))
        GTEST_SKIP() << "mate-screensaver or XScreenSaver's saver folder is missing";
    test::XvfbServer xvfb(800, 600);
    ASSERT_TRUE(xvfb.Running());
    test::PrivateBus sessionBus;
    ASSERT_TRUE(sessionBus.Running());

    test::TempFolder home, settings, data, lent, pictures;
    for (const std::string& folder : {data.File("applications/screensavers"), home.File(".config/velmora"),
                                      settings.File("glib-2.0/settings")})
        fs::create_directories(folder);
    fs::copy_file(VELMORA_SOURCE_DIR "/packaging/screensavers/velmora.desktop",
                  data.File("applications/screensavers/velmora.desktop"));
    fs::create_symlink(test::VelmoraProgram(), lent.File("velmora"));
    // The saver gets only a few variables from its host (HOME, DISPLAY, PATH...):
    // its settings are those of the home folder. Offline and silent.
    home.Write(".config/velmora/HKEY_CURRENT_USER.reg",
               test::UserHive({{"OnlineStatusDetection", "3"}, {"VLVersion", "1.20"}, {"EnableSound", "0"}}));
    // GLib's key file backend: the settings in a file of the test's own, no dconf.
    settings.Write("glib-2.0/settings/keyfile", "[org/mate/screensaver]\n"
                                                "mode='single'\n"
                                                "themes=['screensavers-velmora']\n"
                                                "lock-enabled=false\n"
                                                "idle-activation-enabled=false\n");
    const std::map<std::string, std::string> env = {{"DISPLAY", xvfb.Display()},
                                                    {"HOME", home.Path()},
                                                    {"DBUS_SESSION_BUS_ADDRESS", sessionBus.Address()},
                                                    {"GSETTINGS_BACKEND", "keyfile"},
                                                    {"XDG_CONFIG_HOME", settings.Path()},
                                                    {"XDG_DATA_DIRS", data.Path() + ":/usr/share"},
                                                    {"XDG_CURRENT_DESKTOP", "MATE"},
                                                    {"NO_AT_BRIDGE", "1"}};

    // The preferences: Velmora is on the list, chosen, and previewed in their window.
    {
        test::ChildProcess preferences(WithSaverFolder(lent.Path(), {"mate-screensaver-preferences"}), env);
        ASSERT_TRUE(preferences.Started());
        pid_t preview = 0;
        ASSERT_TRUE(test::WaitUntil([&] { return (preview = VelmoraUnder(preferences.Pid())) != 0; }, 60s, 200ms))
            << "mate-screensaver-preferences started no Velmora preview";
        const std::string window = test::EnvironmentVariableOf(preview, "XSCREENSAVER_WINDOW");
        ASSERT_FALSE(window.empty());
        EXPECT_TRUE(test::WaitUntil([&] { return WindowShowsTheMap(xvfb.Display(), window, pictures); }, 60s, 500ms))
            << "no map in the preview";
        if (const char* keep = std::getenv("VELMORA_KEEP_SCREENSHOTS"))
            test::RunProgram({"import", "-display", xvfb.Display(), "-window", "root",
                              std::string(keep) + "/mate-screensaver-preferences.png"});
    }

    // The daemon: activation runs Velmora full screen; a key ends it.
    test::ChildProcess daemon(WithSaverFolder(lent.Path(), {"mate-screensaver", "--no-daemon"}), env);
    ASSERT_TRUE(daemon.Started());
    const auto command = [&](const std::string& option) {
        return test::RunCapturing({"mate-screensaver-command", option}, 10000, env);
    };
    ASSERT_TRUE(test::WaitUntil([&] { return command("--query").exitCode == 0 || daemon.Exited(); }, 30s, 200ms));
    ASSERT_FALSE(daemon.Exited());
    ASSERT_EQ(command("--activate").exitCode, 0);
    pid_t saver = 0;
    ASSERT_TRUE(test::WaitUntil([&] { return (saver = VelmoraUnder(daemon.Pid())) != 0; }, 60s, 200ms))
        << "mate-screensaver ran no Velmora on activation";
    EXPECT_EQ(test::CommandLineOf(saver), (std::vector<std::string>{"velmora", "-root"}));
    const std::string window = test::EnvironmentVariableOf(saver, "XSCREENSAVER_WINDOW");
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(test::WaitUntil([&] { return WindowShowsTheMap(xvfb.Display(), window, pictures); }, 60s, 500ms))
        << "no map on the screen";

    ASSERT_EQ(test::RunProgram({"xdotool", "key", "space"}, 10000, {{"DISPLAY", xvfb.Display()}}), 0);
    EXPECT_TRUE(test::WaitUntil([&] { return VelmoraUnder(daemon.Pid()) == 0; }, 30s, 50ms))
        << "the saver still runs after a key";
    EXPECT_NE(command("--query").out.find("inactive"), std::string::npos);
}
