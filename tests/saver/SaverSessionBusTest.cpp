// Whatever session bus the desktop has, starting Velmora never stops the X
// display: every other program keeps being answered, the saver (or the
// dialog) shows, and Escape ends it. Showing a window makes Qt connect to the
// session bus; without an address libdbus runs dbus-launch, which needs the X
// server itself, so a server grab around it freezes the whole display.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QRect>

#include <X11/Xlib.h>  // after Qt's headers: it defines Status and Bool
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/PrivateBus.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/UnixSocket.h"
#include "support/WaitUntil.h"
#include "support/gui/DisplayProbe.h"
#include "support/gui/ForeignWindow.h"
#include "support/gui/MapPicture.h"
#include "support/gui/SaverRun.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

enum class Bus {
    NoAddress,  // a plain startx, VNC or ssh -X session: libdbus runs dbus-launch
    Silent,     // a bus that takes connections and never answers
    Working,
};

enum class Mode { FullScreen, Root, WindowId, Dialog };

constexpr unsigned long kHostBackground = 0x00FF80;  // a colour the saver never draws
constexpr auto kProbeSpan = 10s;
constexpr auto kProbePeriod = 100ms;
constexpr auto kLongestWait = 200ms;

// dbus-launch as libdbus runs it without a bus address (found on PATH where
// Debian's dbus-x11 is not installed): it asks the X server before anything
// else, then finds no bus.
constexpr char kDbusLaunchStandIn[] =
    "#!/bin/sh\n"
    "/usr/bin/xprop -root -display \"$DISPLAY\" _NET_SUPPORTED >/dev/null 2>&1\n"
    "exit 1\n";

// The session bus of one kind, and what the program started on it gets in
// its environment.
class SessionBus {
public:
    explicit SessionBus(Bus kind)
    {
        switch (kind) {
        case Bus::NoAddress: {
            unset_.emplace("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
            const std::string bin = folder_.File("bin");
            mkdir(bin.c_str(), 0755);
            chmod(folder_.Write("bin/dbus-launch", kDbusLaunchStandIn).c_str(), 0755);
            const char* path = std::getenv("PATH");
            env_["PATH"] = bin + ":" + (path ? path : "/usr/bin:/bin");
            // No $XDG_RUNTIME_DIR/bus to fall back on; a real dbus-launch
            // notes the bus it starts under $HOME.
            const std::string runtime = folder_.File("runtime");
            mkdir(runtime.c_str(), 0700);
            env_["XDG_RUNTIME_DIR"] = runtime;
            const std::string home = folder_.File("home");
            mkdir(home.c_str(), 0700);
            env_["HOME"] = home;
            ready_ = true;
            break;
        }
        case Bus::Silent: {
            // Connections wait in the queue of a socket nobody reads.
            const std::string socketPath = folder_.File("bus");
            silent_ = std::make_unique<test::SilentUnixSocket>(socketPath);
            ready_ = silent_->Listening();
            env_["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + socketPath;
            break;
        }
        case Bus::Working:
            daemon_ = std::make_unique<test::PrivateBus>();
            ready_ = daemon_->Running();
            env_["DBUS_SESSION_BUS_ADDRESS"] = daemon_->Address();
            break;
        }
    }
    bool Ready() const { return ready_; }
    const std::map<std::string, std::string>& Environment() const { return env_; }

private:
    test::TempFolder folder_;
    std::optional<test::ScopedEnv> unset_;
    std::unique_ptr<test::PrivateBus> daemon_;
    std::unique_ptr<test::SilentUnixSocket> silent_;
    bool ready_ = false;
    std::map<std::string, std::string> env_;
};

std::string HexId(unsigned long id)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

// What the screen shows in an area, read without a server grab (ImageMagick's
// import holds one while it reads, which the probe would count).
QImage ScreenArea(const std::string& display, const QRect& area)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return {};
    QImage picture;
    if (XImage* image = XGetImage(x, DefaultRootWindow(x), area.x(), area.y(), static_cast<unsigned>(area.width()),
                                  static_cast<unsigned>(area.height()), AllPlanes, ZPixmap)) {
        picture = QImage(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y)
            for (int x0 = 0; x0 < area.width(); ++x0)
                picture.setPixel(x0, y, static_cast<QRgb>(XGetPixel(image, x0, y) & 0xFFFFFF));
        XDestroyImage(image);
    }
    XCloseDisplay(x);
    return picture;
}

// The share of the picture that is not black (an empty Xvfb screen).
double LitShare(const QImage& image)
{
    if (image.isNull())
        return 0;
    long lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return static_cast<double>(lit) / (static_cast<double>(image.width()) * image.height());
}

class SaverSessionBus : public testing::TestWithParam<std::tuple<Bus, Mode>> {
protected:
    Bus BusKind() const { return std::get<0>(GetParam()); }
    Mode RunMode() const { return std::get<1>(GetParam()); }

    std::vector<std::string> Switches() const
    {
        switch (RunMode()) {
        case Mode::FullScreen:
            return {"/s"};
        case Mode::Root:
            return {"-root"};
        case Mode::WindowId:
            return {"-window-id", HexId(host->Id())};
        case Mode::Dialog:
            return {"-c"};
        }
        return {};
    }

    // What the mode shows once it is drawn: the map on the screen or in the
    // host's window, the dialog on the screen.
    bool Drawn() const
    {
        switch (RunMode()) {
        case Mode::FullScreen: {
            // West of where the splash stands, between the bands.
            return test::CoveredByTheMap(ScreenArea(run.Display(), QRect(0, 300, 200, 160)), 0);
        }
        case Mode::Root:
        case Mode::WindowId:
            return test::CoveredByTheMap(host->Grab(), kHostBackground);
        case Mode::Dialog:
            return LitShare(ScreenArea(run.Display(), QRect(0, 0, 1024, 768))) > 0.1;
        }
        return false;
    }

    // Escape, as a person ends it. Full screen the saver ends itself; the
    // dialog takes it for Cancel once it has the focus; in a host's window the
    // key is the host's, and XScreenSaver ends its saver with SIGTERM then.
    void PressEscape() const
    {
        const std::map<std::string, std::string> display{{"DISPLAY", run.Display()}};
        switch (RunMode()) {
        case Mode::FullScreen:
            ASSERT_TRUE(run.PressKey("Escape"));
            break;
        case Mode::Dialog:
            ASSERT_EQ(test::RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Velmora v",
                                        "windowfocus", "--sync"},
                                       30000, display),
                      0);
            ASSERT_TRUE(run.PressKey("Escape"));
            break;
        case Mode::Root:
        case Mode::WindowId:
            ASSERT_TRUE(run.PressKey("Escape"));
            saver->Signal(SIGTERM);
            break;
        }
    }

    test::SaverRun run{1024, 768};
    std::unique_ptr<test::ForeignWindow> host;  // the window a host hands over
    // The saver goes first: a display it froze lets the probe's connection close.
    std::unique_ptr<test::DisplayProbe> probe;
    std::unique_ptr<test::ChildProcess> saver;
};

TEST_P(SaverSessionBus, TheDisplayKeepsAnsweringTheSaverShowsAndEscapeEndsIt)
{
    ASSERT_TRUE(run.Ready());
    const SessionBus bus(BusKind());
    ASSERT_TRUE(bus.Ready());
    std::map<std::string, std::string> env = bus.Environment();
    if (RunMode() == Mode::Root || RunMode() == Mode::WindowId) {
        host = std::make_unique<test::ForeignWindow>(run.Display(), 400, 300, kHostBackground);
        ASSERT_TRUE(host->Created());
    }
    if (RunMode() == Mode::Root)
        env["XSCREENSAVER_WINDOW"] = HexId(host->Id());

    probe = std::make_unique<test::DisplayProbe>(run.Display(), kProbeSpan, kProbePeriod, kLongestWait);
    ASSERT_TRUE(probe->Connected());
    saver = run.Launch(Switches(), env);
    ASSERT_TRUE(saver->Started());
    // First the probe: a frozen display would hold every look at the screen too.
    const int asked = probe->Finish();
    EXPECT_GT(asked, 0);
    ASSERT_EQ(probe->Describe(), "") << "requests of another client the X server kept waiting over "
                                    << kLongestWait.count() << " ms, of " << asked;
    EXPECT_TRUE(test::WaitUntil([this] { return Drawn(); }, 60s, 250ms)) << "nothing was drawn";

    ASSERT_FALSE(saver->WaitForExit(0)) << "it ended by itself, status " << saver->ExitCode();
    PressEscape();
    ASSERT_TRUE(saver->WaitForExit(test::kEventLimitMs)) << "Escape did not end it";
    EXPECT_EQ(saver->ExitCode(), 0);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Bus, Mode>>& info)
{
    static const char* const buses[] = {"NoBusAddress", "SilentBus", "WorkingBus"};
    static const char* const modes[] = {"FullScreen", "Root", "WindowId", "Dialog"};
    return std::string(buses[static_cast<int>(std::get<0>(info.param))]) + "_" +
           modes[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryBusEveryMode, SaverSessionBus,
                         testing::Combine(testing::Values(Bus::NoAddress, Bus::Silent, Bus::Working),
                                          testing::Values(Mode::FullScreen, Mode::Root, Mode::WindowId,
                                                          Mode::Dialog)),
                         CaseName);

}  // namespace
}  // namespace velmora
