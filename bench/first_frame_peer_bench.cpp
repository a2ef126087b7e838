// The full-screen saver's first frame against XScreenSaver's slidescreen
// showing the same JPEG (the shipped 5120 x 2560 world map): the wall time
// from starting the program until a row of the screen shows the picture
// (many colours where there were the root window's two), on an Xvfb screen
// of 1920 x 1080, both in a session with a session bus as a desktop has
// (without one, libdbus would start a bus of its own for Qt's first window,
// some 80 ms). velmora /s cold (no cache file of the stretched map) and
// cached (the file of the run before); slidescreen -root reading the picture
// through xscreensaver-getimage from a private image folder. slidescreen
// (Debian package xscreensaver-data) is measured only, never used by the
// program. Run with --benchmark_enable_random_interleaving=true and
// repetitions so that all three share the machine's moods alike.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "map/MapPicture.h"
#include "quake/FeedFile.h"
#include "quake/GeoJsonFeed.h"
#include "support/FeedText.h"
#include "support/PrivateBus.h"
#include "support/TempFolder.h"
#include "support/gui/SaverRun.h"

// Last: Xlib's macros (Status, None) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// A row inside the map and outside the start-up splash of either program.
constexpr int kRow = kHeight / 4;
constexpr size_t kPictureColours = 32;
const char* const kSlidescreen = "/usr/libexec/xscreensaver/slidescreen";

struct Scene {
    Scene() : run(kWidth, kHeight)
    {
        std::string rss;
        GeoJsonToRss(test::UsgsFeatureCollection(1024), 0, kFeedBufferBytes, rss);
        run.ProgramFolder().Write("eqdata-2.xml", rss);
        fs::create_directories(home.File("images"));
        fs::copy_file(std::string(VELMORA_SOURCE_DIR) + "/data/world.map", home.File("images/world.jpg"));
        std::ofstream(home.File(".xscreensaver")) << "grabDesktopImages: False\ngrabVideoFrames: False\n"
                                                     "chooseRandomImages: True\nimageDirectory: "
                                                  << home.File("images") << "\n";
        display = XOpenDisplay(run.Display().c_str());
    }
    ~Scene()
    {
        if (display)
            XCloseDisplay(display);
    }

    test::SaverRun run;
    test::PrivateBus session;
    test::TempFolder home;   // slidescreen's
    test::TempFolder cache;  // velmora's XDG_CACHE_HOME
    Display* display = nullptr;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

size_t ColoursInRow(Display* display)
{
    XImage* row = XGetImage(display, DefaultRootWindow(display), 0, kRow, kWidth, 1, AllPlanes, ZPixmap);
    if (!row)
        return 0;
    std::set<unsigned long> colours;
    for (int x = 0; x < kWidth && colours.size() < kPictureColours; ++x)
        colours.insert(XGetPixel(row, x, 0));
    XDestroyImage(row);
    return colours.size();
}

// Starts the program on a cleared root window and waits for the picture.
void MeasureFirstFrame(benchmark::State& state, const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& env, const std::function<void()>& before)
{
    Scene& scene = TheScene();
    if (!scene.run.Ready() || !scene.session.Running() || !scene.display || !fs::exists(argv[0])) {
        state.SkipWithError("no X server, map picture or program");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        before();
        XClearWindow(scene.display, DefaultRootWindow(scene.display));
        XSync(scene.display, False);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        test::ChildProcess program(argv, env);
        while (ColoursInRow(scene.display) < kPictureColours) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30) || program.WaitForExit(0)) {
                state.SkipWithError("no picture came");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        program.Signal(SIGTERM);
        program.WaitForExit(10000);
    }
}

std::map<std::string, std::string> VelmoraEnvironment()
{
    return {{"DISPLAY", TheScene().run.Display()},
            {"QT_QPA_PLATFORM", "xcb"},
            {"PULSE_SERVER", "unix:/nonexistent/velmora-no-sound"},
            {"XDG_CACHE_HOME", TheScene().cache.Path()},
            {"DBUS_SESSION_BUS_ADDRESS", TheScene().session.Address()},
            {"TZ", "UTC"}};
}

std::string CacheFile()
{
    // The map area of the World map at 1920 x 1080 under the default font's bands.
    return TheScene().cache.File("velmora/" + MapPicture::CacheFileName(1920, 960));
}

void BM_VelmoraCold(benchmark::State& state)
{
    MeasureFirstFrame(state, {test::VelmoraProgram(), "/s"}, VelmoraEnvironment(),
                      [] { fs::remove_all(TheScene().cache.File("velmora")); });
}

void BM_VelmoraCached(benchmark::State& state)
{
    bool warmed = false;
    MeasureFirstFrame(state, {test::VelmoraProgram(), "/s"}, VelmoraEnvironment(), [&] {
        if (warmed || fs::exists(CacheFile()))
            return;
        warmed = true;
        test::ChildProcess warm({test::VelmoraProgram(), "/s"}, VelmoraEnvironment());
        for (int i = 0; i < 300 && !fs::exists(CacheFile()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        warm.Signal(SIGTERM);
        warm.WaitForExit(10000);
    });
    state.counters["cache_file"] = fs::exists(CacheFile()) ? 1 : 0;
}

void BM_Slidescreen(benchmark::State& state)
{
    MeasureFirstFrame(state, {kSlidescreen, "-root"},
                      {{"DISPLAY", TheScene().run.Display()},
                       {"HOME", TheScene().home.Path()},
                       {"DBUS_SESSION_BUS_ADDRESS", TheScene().session.Address()},
                       {"PATH", "/usr/libexec/xscreensaver:/usr/bin:/bin"}},
                      [] {});
}

BENCHMARK(BM_VelmoraCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_VelmoraCached)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Slidescreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
