// Filling the Settings page's face list with every installed face. The first
// fill and the first measuring of the samples run once each, in this order, as
// when the dialog opens: the fill the page waits for, then the measuring that
// follows in idle time (it loads every font file). The refill shows the cost
// once fontconfig and the fonts are loaded. Each benchmark makes what it needs
// itself, so that any filter and any number of repetitions run.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "config/CFontFaceCombo.h"
#include "platform/FontFaces.h"

namespace {

// The list the first fill filled, handed to the measuring that follows it.
std::unique_ptr<velmora::CFontFaceCombo> filledCombo;

std::unique_ptr<velmora::CFontFaceCombo> NewCombo()
{
    auto combo = std::make_unique<velmora::CFontFaceCombo>();
    combo->SetFontHeight(20, false);
    return combo;
}

void BM_FirstFillFontList(benchmark::State& state)
{
    filledCombo = NewCombo();
    for (auto _ : state)
        filledCombo->FillFontList();
    state.counters["faces"] = filledCombo->count();
}
BENCHMARK(BM_FirstFillFontList)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstMeasureSamples(benchmark::State& state)
{
    if (!filledCombo) {  // the fill was filtered out, or an earlier repetition measured its list
        filledCombo = NewCombo();
        filledCombo->FillFontList();
    }
    for (auto _ : state)
        filledCombo->FinishMeasuring();
    state.counters["faces"] = filledCombo->count();
    filledCombo.reset();
}
BENCHMARK(BM_FirstMeasureSamples)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RefillFontList(benchmark::State& state)
{
    const auto combo = NewCombo();
    for (auto _ : state)
        combo->FillFontList();
    state.counters["faces"] = combo->count();
}
BENCHMARK(BM_RefillFontList)->Unit(benchmark::kMillisecond);

void BM_EnumerateInstalledFaces(benchmark::State& state)
{
    size_t faces = 0;
    for (auto _ : state)
        faces = velmora::platform::InstalledFontFaces().size();
    state.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_EnumerateInstalledFaces)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
