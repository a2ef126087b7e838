#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/Registry.h"
#include "saver/CHostedWnd.h"
#include "support/ProcessTable.h"
#include "support/PulseAudioServer.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/gui/ForeignWindow.h"
#include "support/gui/MapPicture.h"
#include "support/gui/SaverRun.h"

using namespace velmora;
using velmora::test::ForeignWindow;
using velmora::test::SaverRun;

namespace {

std::string HexId(unsigned long id)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

// A colour the saver never draws with its default settings.
constexpr unsigned long kHostBackground = 0x00FF80;

bool WaitForMap(const ForeignWindow& host)
{
    return test::WaitUntil([&] { return test::CoveredByTheMap(host.Grab(), kHostBackground); },
                           std::chrono::seconds(30), std::chrono::milliseconds(100));
}

// /run/user/UID as the login manager makes it (the user's, mode 0700), for a
// test's time on a machine that has none: made, and removed again with all
// in it. Two test runs take turns through a lock on /run/user; a folder
// another run left behind carries its mark and is taken over. A folder the
// machine's own session uses is never touched, and only root can make one:
// Made() is false then.
class TemporaryUserRuntimeFolder {
public:
    TemporaryUserRuntimeFolder()
        : path_(std::string(kRoot) + "/" + std::to_string(getuid())),
          lock_(open(kRoot, O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        namespace fs = std::filesystem;
        if (lock_ < 0 || flock(lock_, LOCK_EX) != 0)
            return;
        std::error_code error;
        if (fs::exists(path_, error) && !fs::exists(path_ + "/" + kMark, error))
            return;
        fs::remove_all(path_, error);
        if (!fs::create_directory(path_, error) || chmod(path_.c_str(), 0700) != 0)
            return;
        std::ofstream(path_ + "/" + kMark).put('\n');
        made_ = true;
    }
    ~TemporaryUserRuntimeFolder()
    {
        if (made_) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
        if (lock_ >= 0)
            close(lock_);
    }
    TemporaryUserRuntimeFolder(const TemporaryUserRuntimeFolder&) = delete;
    TemporaryUserRuntimeFolder& operator=(const TemporaryUserRuntimeFolder&) = delete;

    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }

private:
    static constexpr const char* kRoot = "/run/user";
    static constexpr const char* kMark = ".made-by-a-velmora-test";
    std::string path_;
    int lock_;
    bool made_ = false;
};

}  // namespace

TEST(HostedSaver, WindowIdFillsTheHostsWindowAndFollowsItsSize)
{
    SaverRun run(800, 600);
    ASSERT_TRUE(run.Ready());
    ForeignWindow host(run.Display(), 320, 200, kHostBackground);
    ASSERT_TRUE(host.Created());
    ASSERT_TRUE(run.Start({"-window-id", HexId(host.Id())}));
    ASSERT_TRUE(WaitForMap(host)) << "the map never filled the 320x200 window";

    host.Resize(560, 420);
    EXPECT_TRUE(WaitForMap(host)) << "the map did not follow the window to 560x420";

    // Input is the host's business: a key does not end the saver.
    ASSERT_TRUE(run.PressKey("Escape"));
    EXPECT_FALSE(run.Process().WaitForExit(1000));

    // The host's window going ends the saver.
    host.Destroy();
    ASSERT_TRUE(run.Process().WaitForExit(30000));
    EXPECT_EQ(run.Process().ExitCode(), 0);
}

// At a device pixel ratio of 2 the host's 600 x 350 pixels are 300 x 175
// logical ones: the saver's window has the host's size, not twice it, and the
// map in it is drawn at the device's pixels, not blown up in 2 x 2 blocks.
TEST(HostedSaver, TakesTheHostsSizeInDevicePixelsAndDrawsAtThem)
{
    SaverRun run(1280, 720);
    ASSERT_TRUE(run.Ready());
    ForeignWindow host(run.Display(), 600, 350, kHostBackground);
    ASSERT_TRUE(host.Created());
    ASSERT_TRUE(run.Start({"-window-id", HexId(host.Id())}, {{"QT_SCALE_FACTOR", "2"}}));
    ASSERT_TRUE(WaitForMap(host));
    EXPECT_EQ(host.ChildSize(), QSize(600, 350));

    const QImage shown = host.Grab();
    const std::filesystem::path shots = std::filesystem::path(VELMORA_BINARY_DIR) / "Testing";
    std::filesystem::create_directories(shots);
    shown.save(QString::fromStdString((shots / "hosted-ratio-2.png").string()));
    // The World map at 600 x 300 between the bands: count the aligned 2 x 2
    // squares of the map whose pixels are not all the same.
    int detailed = 0;
    int squares = 0;
    for (int y = 26; y + 1 < 324; y += 2) {
        for (int x = 0; x + 1 < 600; x += 2) {
            const QRgb p = shown.pixel(x, y);
            ++squares;
            detailed +=
                shown.pixel(x + 1, y) != p || shown.pixel(x, y + 1) != p || shown.pixel(x + 1, y + 1) != p;
        }
    }
    EXPECT_GT(detailed, squares / 5) << detailed << " of " << squares;
}

// At a fractional ratio the host's pixels are no whole number of logical
// ones: the logical size is rounded up, so the window covers the host whole
// (602 / 1.5 = 401.3 and 352 / 1.5 = 234.7 logical pixels; 402 x 235 of them
// are 603 x 353 device pixels at most).
TEST(HostedSaver, AtAFractionalRatioTheWindowStillCoversTheHost)
{
    SaverRun run(1280, 720);
    ASSERT_TRUE(run.Ready());
    ForeignWindow host(run.Display(), 602, 352, kHostBackground);
    ASSERT_TRUE(host.Created());
    ASSERT_TRUE(run.Start({"-window-id", HexId(host.Id())}, {{"QT_SCALE_FACTOR", "1.5"}}));
    ASSERT_TRUE(WaitForMap(host));
    const QSize child = host.ChildSize();
    EXPECT_TRUE(child.width() >= 602 && child.width() <= 603) << child.width();
    EXPECT_TRUE(child.height() >= 352 && child.height() <= 353) << child.height();
}

TEST(HostedSaver, SizesAreFullInAScreenWideWindowAndSmallerInAPreview)
{
    struct Case {
        int width;
        std::vector<int> screens;
        double scale;
    };
    const Case cases[] = {
        {1920, {1920}, 1.0},       {320, {1920}, 1.0 / 6}, {1366, {1920, 1366}, 1.0},
        {320, {1920, 1280}, 0.25}, {2000, {1920}, 1.0},    {320, {}, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CHostedWnd::MiniatureScaleFor(c.width, c.screens), c.scale) << c.width;
}

TEST(HostedSaver, RootDrawsIntoTheXScreenSaverWindow)
{
    SaverRun run(800, 600);
    ASSERT_TRUE(run.Ready());
    ForeignWindow host(run.Display(), 400, 300, kHostBackground);
    ASSERT_TRUE(host.Created());
    ASSERT_TRUE(run.Start({"--root"}, {{"XSCREENSAVER_WINDOW", HexId(host.Id())}}));
    EXPECT_TRUE(WaitForMap(host));
    EXPECT_EQ(host.ChildCount(), 1);
}

// xscreensaver-settings appends its preview's window to the command's -root.
TEST(HostedSaver, ThePreviewsWindowIdWinsOverTheRoot)
{
    SaverRun run(800, 600);
    ASSERT_TRUE(run.Ready());
    ForeignWindow elsewhere(run.Display(), 100, 100, kHostBackground);
    for (const char* root : {"-root", "--root"}) {
        ForeignWindow preview(run.Display(), 320, 240, kHostBackground);
        ASSERT_TRUE(preview.Created());
        ASSERT_TRUE(run.Start({root, "--window-id", HexId(preview.Id())},
                              {{"XSCREENSAVER_WINDOW", HexId(elsewhere.Id())}}));
        EXPECT_TRUE(WaitForMap(preview)) << root;
        EXPECT_EQ(elsewhere.ChildCount(), 0) << root;
        run.Process().Signal(SIGTERM);
        EXPECT_TRUE(run.Process().WaitForExit(30000)) << root;
    }
}

TEST(HostedSaver, BadHostedSwitchesEndWithOneLineAndStatusTwo)
{
    SaverRun run(320, 200);
    ASSERT_TRUE(run.Ready());
    const std::vector<std::vector<std::string>> cases = {
        {"-window-id"}, {"--window-id", "window"}, {"-window-id", "0x"}, {"-root", "/s"}};
    for (const auto& switches : cases) {
        ASSERT_TRUE(run.Start(switches));
        ASSERT_TRUE(run.Process().WaitForExit(test::kEventLimitMs));
        EXPECT_EQ(run.Process().ExitCode(), 2) << switches[0];
    }
    // An id that names no window ends the program at once.
    ASSERT_TRUE(run.Start({"-window-id", "0x7ffffff"}));
    ASSERT_TRUE(run.Process().WaitForExit(test::kEventLimitMs));
    EXPECT_EQ(run.Process().ExitCode(), 0);
}

TEST(HostedSaver, TerminationSignalsEndEveryWindowModeAtOnceWithStatusZero)
{
    SaverRun run(640, 480);
    ASSERT_TRUE(run.Ready());
    ForeignWindow host(run.Display(), 320, 240);
    ASSERT_TRUE(host.Created());
    struct Case {
        std::vector<std::string> switches;
        int signal;
    };
    const Case cases[] = {
        {{"-window-id", HexId(host.Id())}, SIGTERM},  {{"-root"}, SIGINT}, {{"/s"}, SIGTERM},
        {{"/p", std::to_string(host.Id())}, SIGTERM}, {{"/c"}, SIGINT},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(run.Start(c.switches));
        // From the moment it can answer the signal; a signal it did not
        // answer would end it with another status, or not at all.
        ASSERT_TRUE(test::WaitUntil([&] { return test::CatchesSignal(run.Process().Pid(), c.signal); },
                                    std::chrono::seconds(30), std::chrono::milliseconds(1)))
            << c.switches[0];
        ASSERT_FALSE(run.Process().WaitForExit(0)) << c.switches[0];
        run.Process().Signal(c.signal);
        EXPECT_TRUE(run.Process().WaitForExit(30000)) << c.switches[0];
        EXPECT_EQ(run.Process().ExitCode(), 0) << c.switches[0];
    }
}

// XScreenSaver's preview pane shows the saver beside the user's work: a host's
// window smaller than its screen plays no sound, while one as wide as the
// screen (a saver per monitor) keeps them. Both play into one sound server,
// whose log names the process of every sound: the screen-wide one's sounds
// tell that the preview had its events too.
TEST(HostedSaver, APreviewPlaysNoSoundAScreenWideWindowDoes)
{
    test::PulseAudioServer sound;
    ASSERT_TRUE(sound.Start()) << sound.Error();
    const std::string server = std::getenv("PULSE_SERVER");
    const std::string hive =
        test::UserHive({{"OnlineStatusDetection", "3"}, {"VLVersion", "1.20"}, {"ShowDelay", "2"}});

    SaverRun wide(1024, 768);
    SaverRun small(1024, 768);
    ASSERT_TRUE(wide.Ready() && small.Ready());
    ForeignWindow wideHost(wide.Display(), 1024, 768, kHostBackground);
    ForeignWindow preview(small.Display(), 400, 300, kHostBackground);
    ASSERT_TRUE(wideHost.Created() && preview.Created());
    for (SaverRun* run : {&wide, &small}) {
        run->Registry().WriteHive(platform::Hive::CurrentUser, hive);
        run->UseSoundServer(server);
    }
    ASSERT_TRUE(small.Start({"-window-id", HexId(preview.Id())}));
    ASSERT_TRUE(WaitForMap(preview));
    // As wide as its screen, it reaches past its edge: no picture of it is taken.
    ASSERT_TRUE(wide.Start({"-window-id", HexId(wideHost.Id())}));
    EXPECT_TRUE(test::WaitUntil([&] { return sound.StreamsOf(wide.Process().Pid()) >= 2; },
                                std::chrono::seconds(30), std::chrono::milliseconds(200)))
        << "the screen-wide window played no sound";
    EXPECT_EQ(sound.StreamsOf(small.Process().Pid()), 0);
}

// A screen locker may start the saver without XDG_RUNTIME_DIR: the sounds
// still reach the user's sound server, which listens in /run/user/UID.
TEST(HostedSaver, SoundFindsTheUsersServerWithoutXdgRuntimeDir)
{
    const TemporaryUserRuntimeFolder runtime;
    if (!runtime.Made())
        GTEST_SKIP() << runtime.Path() << " is a session's of this machine, or only root could make it";
    const std::string pulse = runtime.Path() + "/pulse";
    ASSERT_TRUE(std::filesystem::create_directory(pulse));
    chmod(pulse.c_str(), 0700);
    test::PulseAudioServer sound;
    ASSERT_TRUE(sound.StartAt(pulse + "/native")) << sound.Error();
    // No address given, no server started in its place.
    test::TempFolder client;
    client.Write("client.conf", "autospawn = no\n");
    test::ScopedEnv noServer("PULSE_SERVER", std::nullopt);
    test::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);

    SaverRun run(1024, 768);
    ASSERT_TRUE(run.Ready());
    run.Registry().WriteHive(
        platform::Hive::CurrentUser,
        test::UserHive({{"OnlineStatusDetection", "3"}, {"VLVersion", "1.20"}, {"ShowDelay", "2"}}));
    run.UseSoundServer("");
    ForeignWindow host(run.Display(), 1024, 768, kHostBackground);
    ASSERT_TRUE(host.Created());
    ASSERT_TRUE(
        run.Start({"-window-id", HexId(host.Id())}, {{"PULSE_CLIENTCONFIG", client.File("client.conf")}}));
    EXPECT_TRUE(test::WaitUntil([&] { return sound.StreamsOf(run.Process().Pid()) >= 1; },
                                std::chrono::seconds(30), std::chrono::milliseconds(200)))
        << "no sound reached the server in " << pulse;
}
