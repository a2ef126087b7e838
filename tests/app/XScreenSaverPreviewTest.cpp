#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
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

// The build's velmora among what `ancestor` started; 0 when none runs.
pid_t BuildsVelmoraUnder(pid_t ancestor)
{
    return test::DescendantRunning(ancestor, fs::canonical(test::VelmoraProgram()).string());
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

// XScreenSaver with a home of its own: it refuses to run as root, so it runs
// as an ordinary user, with Velmora's settings offline.
class XScreenSaver : public testing::Test {
protected:
    void SetUp() override
    {
        if (access(test::SystemProgram("xscreensaver-settings").c_str(), X_OK) != 0)
            GTEST_SKIP() << "XScreenSaver is not installed";
        ASSERT_TRUE(xvfb_.Running());
        for (const test::TempFolder* folder : {&home_, &registry_})
            test::ShareWithEveryone(folder->Path());
        // Offline: the schedule never downloads.
        test::ShareWithEveryone(registry_.Write(
            "HKEY_CURRENT_USER.reg", test::UserHive({{"OnlineStatusDetection", "3"}, {"VLVersion", "1.20"}})));
        env_ = {{"DISPLAY", xvfb_.Display()},
                {"HOME", home_.Path()},
                {"VELMORA_REGISTRY_DIR", registry_.Path()},
                {"XDG_CACHE_HOME", ""},
                {"XDG_CONFIG_HOME", ""},
                {"NO_AT_BRIDGE", "1"},
                {"PULSE_SERVER", "unix:/nonexistent/velmora-no-sound"}};
    }

    // The daemon, once it answers.
    void StartDaemon()
    {
        daemon_ = std::make_unique<test::ChildProcess>(test::AsOrdinaryUser({"xscreensaver", "-no-splash"}), env_);
        ASSERT_TRUE(daemon_->Started());
        ASSERT_TRUE(test::WaitUntil([&] { return Command({"-time"}) == 0 || daemon_->Exited(); },
                                    test::kEventLimit, 200ms));
        ASSERT_FALSE(daemon_->Exited());
    }

    int Command(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv = {"xscreensaver-command"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return test::RunProgram(test::AsOrdinaryUser(argv), 10000, env_);
    }

    test::XvfbServer xvfb_{1024, 768};
    test::TempFolder home_, registry_;
    std::map<std::string, std::string> env_;
    std::unique_ptr<test::ChildProcess> daemon_;
};

// XScreenSaver's own settings dialog, with Velmora on its programs: line,
// shows the map in its preview pane (it starts "velmora --root --window-id ID").
TEST_F(XScreenSaver, TheSettingsPreviewShowsTheMap)
{
    // The build's program by its absolute path: XScreenSaver puts its own
    // folder first on PATH, where an installed velmora may be.
    test::ShareWithEveryone(home_.Write(".xscreensaver", "mode:\t\tone\nselected:\t0\nprograms:\t\\\n  \"Velmora\"  " +
                                                             test::VelmoraProgram() + " -root  \\n\\\n\n"));
    // The daemon first, so that the dialog does not offer to start it over the preview.
    StartDaemon();
    test::ChildProcess settings(test::AsOrdinaryUser({"xscreensaver-settings"}), env_);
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
            if (test::RunProgram({"import", "-display", xvfb_.Display(), "-window", window, file}, 10000) != 0)
                return false;
            shown = QImage(QString::fromStdString(file));
            return test::LooksLikeTheMap(shown);
        },
        90s, 500ms))
        << "no map in the preview pane";
    if (const char* keep = std::getenv("VELMORA_KEEP_SCREENSHOTS"))
        test::RunProgram({"import", "-display", xvfb_.Display(), "-window", "root",
                          std::string(keep) + "/xscreensaver.png"});
    EXPECT_NE(HostedChildOf(settings.Pid()), 0) << "the preview ended";
}

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The number that "xscreensaver-command -select" gives the entry on the line
// holding `needle`: the list's lines after "programs:" are one entry each,
// counted from 1. 0 when no such line follows.
int EntryNumber(const std::string& text, const std::string& needle)
{
    int number = -1;
    for (const std::string& line : Lines(text)) {
        if (number < 0) {
            number = line.starts_with("programs:") ? 0 : -1;
            continue;
        }
        ++number;
        if (line.find(needle) != std::string::npos)
            return number;
    }
    return 0;
}

}  // namespace

// velmora --xscreensaver-add on the file that xscreensaver-settings wrote: one
// line more, the old file kept beside it, the daemon runs Velmora from its
// list; the second add changes nothing, and --xscreensaver-remove gives back
// the very file. Without a file, the add makes one from XScreenSaver's
// defaults, with its own savers and Velmora.
TEST_F(XScreenSaver, OneCommandPutsVelmoraOnTheListAndOneTakesItOff)
{
    StartDaemon();
    const std::string file = home_.File(".xscreensaver");
    {
        // A real file: the settings dialog writes it once a setting changes (here
        // "Blank After" one minute up, clicked until the dialog is there).
        // Without a window manager the dialog lies at the screen's top left.
        test::ChildProcess settings(test::AsOrdinaryUser({"xscreensaver-settings"}), env_);
        ASSERT_TRUE(settings.Started());
        ASSERT_TRUE(test::WaitUntil(
            [&] {
                test::RunProgram({"xdotool", "mousemove", "269", "504", "click", "1"}, 10000,
                                 {{"DISPLAY", xvfb_.Display()}});
                return fs::exists(file);
            },
            90s, 1s))
            << "xscreensaver-settings wrote no ~/.xscreensaver";
    }
    const std::string written = ReadFile(file);
    ASSERT_NE(written.find("# Written by xscreensaver-settings"), std::string::npos);

    const auto velmora = [&](const std::string& option) {
        return test::RunCapturing(test::AsOrdinaryUser({test::VelmoraProgram(), option}), 30000, env_);
    };
    const test::ProgramOutput add = velmora("--xscreensaver-add");
    EXPECT_EQ(add.exitCode, 0) << add.err;
    EXPECT_NE(add.out.find("Velmora is on XScreenSaver's list in " + file), std::string::npos) << add.out;
    const std::string added = ReadFile(file);
    const std::string line = "  \"Velmora\"  " + test::VelmoraProgram() + " -root  \\n\\";
    std::vector<std::string> withoutIt = Lines(added);
    const auto found = std::find(withoutIt.begin(), withoutIt.end(), line);
    ASSERT_NE(found, withoutIt.end()) << added;
    withoutIt.erase(found);
    EXPECT_EQ(withoutIt, Lines(written));
    EXPECT_EQ(added.size(), written.size() + line.size() + 1);
    EXPECT_EQ(ReadFile(file + ".velmora-backup"), written);

    const test::ProgramOutput again = velmora("--xscreensaver-add");
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_NE(again.out.find("already"), std::string::npos) << again.out;
    EXPECT_EQ(ReadFile(file), added);

    // XScreenSaver runs the saver it lists under that number.
    const auto runsVelmora = [&](const std::string& text) {
        const int number = EntryNumber(text, test::VelmoraProgram());
        EXPECT_GT(number, 0);
        EXPECT_EQ(Command({"-select", std::to_string(number)}), 0);
        const bool ran = test::WaitUntil([&] { return BuildsVelmoraUnder(daemon_->Pid()) != 0; }, 60s, 200ms);
        Command({"-deactivate"});
        EXPECT_TRUE(test::WaitUntil([&] { return BuildsVelmoraUnder(daemon_->Pid()) == 0; }, 30s, 100ms));
        return ran;
    };
    EXPECT_TRUE(runsVelmora(added)) << "XScreenSaver does not run Velmora from its list";

    const test::ProgramOutput remove = velmora("--xscreensaver-remove");
    EXPECT_EQ(remove.exitCode, 0) << remove.err;
    EXPECT_EQ(ReadFile(file), written);
    const test::ProgramOutput removeAgain = velmora("--xscreensaver-remove");
    EXPECT_NE(removeAgain.out.find("not on"), std::string::npos) << removeAgain.out;
    EXPECT_EQ(ReadFile(file), written);

    fs::remove(file);
    const test::ProgramOutput create = velmora("--xscreensaver-add");
    EXPECT_EQ(create.exitCode, 0) << create.err;
    EXPECT_NE(create.out.find("made with XScreenSaver's own savers"), std::string::npos) << create.out;
    const std::string made = ReadFile(file);
    EXPECT_NE(made.find("maze --root"), std::string::npos) << made;
    // A daemon that reads it afresh: the file's time may be the second it read the last one.
    daemon_.reset();
    StartDaemon();
    EXPECT_TRUE(runsVelmora(made)) << "XScreenSaver does not run Velmora from the file made from its defaults";
}
