// velmora --render against xplanet drawing the same picture: the shipped
// world map (5120 x 2560 JPEG) stretched to the whole frame with the same
// 1,024 events marked, written as PNG, each the whole program run from
// start to end. xplanet (Debian package xplanet) is measured only, never
// used by the program. Run with --benchmark_enable_random_interleaving=true
// and repetitions so that both share the machine's moods alike.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quake/FeedFile.h"
#include "quake/GeoJsonFeed.h"
#include "support/ChildProcess.h"
#include "support/FeedText.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

constexpr int kEvents = 1024;
const std::string kMap = std::string(VELMORA_SOURCE_DIR) + "/data/world.map";

// The events as the saver's feed file and as xplanet's marker file.
struct Scene {
    Scene()
    {
        std::string rss;
        GeoJsonToRss(test::UsgsFeatureCollection(kEvents), 0, kFeedBufferBytes, rss);
        feed = folder.Write("feed.xml", rss);
        std::ofstream markers(folder.File("markers"));
        for (std::size_t at = rss.find("<geo:lat>"); at != std::string::npos;
             at = rss.find("<geo:lat>", at + 1)) {
            const std::size_t lat = at + 9, lon = rss.find("<geo:long>", at) + 10;
            markers << rss.substr(lat, rss.find('<', lat) - lat) << ' '
                    << rss.substr(lon, rss.find('<', lon) - lon) << " \"\" symbolsize=4 color=red\n";
        }
        std::filesystem::copy_file(kMap, folder.File("world.jpg"));
        std::ofstream config(folder.File("xplanet.conf"));
        config << "[earth]\nmap=" << folder.File("world.jpg") << "\nmarker_file=" << folder.File("markers")
               << "\nshade=100\n";
    }

    test::TempFolder folder;
    test::RegistrySandbox registry;
    std::string feed;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// Wall time of each run, and the processor time of the program itself,
// which a busy machine stretches less.
void RunEach(benchmark::State& state, const std::vector<std::string>& argv)
{
    double cpu = 0;
    for (auto _ : state) {
        test::ChildProcess program(argv, {{"DISPLAY", ""}});
        if (!program.WaitForExit(120000) || program.ExitCode() != 0) {
            state.SkipWithError("the program failed");
            return;
        }
        cpu += program.CpuSeconds();
    }
    state.counters["program_cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

std::string Size(const benchmark::State& state)
{
    return std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
}

void BM_VelmoraRender(benchmark::State& state)
{
    Scene& scene = TheScene();
    RunEach(state, {test::VelmoraProgram(), "--render", scene.folder.File("velmora.png"), "--size",
                    Size(state), "--feed", scene.feed, "--now", "1797584400"});
}

void BM_Xplanet(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (access("/usr/bin/xplanet", X_OK) != 0) {
        state.SkipWithError("xplanet is not installed");
        return;
    }
    RunEach(state, {"/usr/bin/xplanet", "-config", scene.folder.File("xplanet.conf"), "-projection",
                    "rectangular", "-geometry", Size(state), "-num_times", "1", "-output",
                    scene.folder.File("xplanet.png"), "-date", "20261218.090000"});
}

BENCHMARK(BM_VelmoraRender)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xplanet)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
