// Steady memory of the full-screen saver: `velmora /s` on Xvfb screens of
// 1920 x 1080 and 3840 x 2160 with 1,024 cached events, its resident and
// proportional set size (/proc/PID/smaps_rollup) after VELMORA_BENCH_SECONDS
// (default 15) of presenting them, silent. Each size runs twice in one
// process: without and with the stretched map's cache file of the first run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "quake/FeedFile.h"
#include "quake/GeoJsonFeed.h"
#include "support/FeedText.h"
#include "support/gui/SaverRun.h"

namespace velmora {
namespace {

constexpr int kEvents = 1024;

int RunSeconds()
{
    const char* text = std::getenv("VELMORA_BENCH_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 15;
}

// A field of /proc/PID/smaps_rollup in KiB; -1 when it cannot be read.
long RollupKiB(pid_t pid, const std::string& field)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string name;
    long kib = 0;
    std::string unit;
    while (rollup >> name) {
        if (name == field + ":" && rollup >> kib >> unit)
            return kib;
        rollup.ignore(1 << 20, '\n');
    }
    return -1;
}

void BM_SteadyMemory(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::string rss;
    GeoJsonToRss(test::UsgsFeatureCollection(kEvents), 0, kFeedBufferBytes, rss);
    for (auto _ : state) {
        test::SaverRun run(width, height);
        run.ProgramFolder().Write("eqdata-2.xml", rss);
        for (const char* start : {"cold", "cached"}) {
            if (!run.Ready() || !run.Start()) {
                state.SkipWithError("no X server or no map picture");
                return;
            }
            std::this_thread::sleep_for(std::chrono::seconds(RunSeconds()));
            const long rssKiB = RollupKiB(run.Process().Pid(), "Rss");
            const long pssKiB = RollupKiB(run.Process().Pid(), "Pss");
            run.PressKey("Escape");
            if (!run.Process().WaitForExit(10000)) {
                state.SkipWithError("the saver did not end on a key");
                return;
            }
            state.counters[std::string(start) + "_rss_MiB"] = rssKiB / 1024.0;
            state.counters[std::string(start) + "_pss_MiB"] = pssKiB / 1024.0;
            state.counters[std::string(start) + "_peak_rss_MiB"] = run.Process().PeakRssKiB() / 1024.0;
        }
    }
}
BENCHMARK(BM_SteadyMemory)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
