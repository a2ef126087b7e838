// What the running saver costs: processor time and peak resident memory of
// `velmora /s` full screen at 1920 × 1080 on Xvfb, with the cached sample feed,
// over a run of VELMORA_BENCH_SECONDS (default 60) ended by a key press;
// silent, and with its sounds played into a PulseAudio null sink.
#include "support/PulseAudioServer.h"
#include "support/gui/SaverRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

int RunSeconds()
{
    const char* text = std::getenv("VELMORA_BENCH_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 60;
}

void BM_FullScreenRun(benchmark::State& state)
{
    const bool withSound = state.range(0) != 0;
    for (auto _ : state) {
        velmora::test::PulseAudioServer sound;
        velmora::test::SaverRun run(1920, 1080);
        if (withSound) {
            if (!sound.Start()) {
                state.SkipWithError(sound.Error().c_str());
                return;
            }
            run.UseSoundServer(std::getenv("PULSE_SERVER"));
        }
        if (!run.Ready() || !run.Start()) {
            state.SkipWithError("no X server or no map picture");
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(RunSeconds()));
        run.PressKey("Escape");
        if (!run.Process().WaitForExit(10000)) {
            state.SkipWithError("the saver did not end on a key");
            return;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(wall);
        state.counters["cpu_s"] = run.Process().CpuSeconds();
        state.counters["cpu_percent_of_core"] = 100.0 * run.Process().CpuSeconds() / wall;
        state.counters["peak_rss_MiB"] = run.Process().PeakRssKiB() / 1024.0;
    }
}
BENCHMARK(BM_FullScreenRun)
    ->ArgName("sound")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
