// velmora --render with the shipped world map and no feed, at two sizes: the
// whole command (decode, paint, PNG, write), and the PNG encoding of one frame
// alone: the command's encoder (no row filter, zlib level 1), and Qt's (every
// filter tried on every row) at level 1 and at its default, level 6.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/RenderCommand.h"
#include "app/ToolOptions.h"
#include "map/PngWriter.h"
#include "settings/AppSettings.h"

namespace {

const std::string kProgramFolder = std::string(VELMORA_SOURCE_DIR) + "/data/";

std::string Scratch()
{
    static const std::string folder = [] {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/velmora-render-XXXXXX";
        return mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    }();
    return folder;
}

void BM_RenderCommand(benchmark::State& state)
{
    const velmora::AppSettings settings;
    velmora::ToolOptions options;
    options.path = Scratch() + "/frame.png";
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.feed = kProgramFolder + "world.map";  // read as a feed: no channel, so no events
    options.now = 1'700'000'000;
    std::ostringstream err;
    for (auto _ : state)
        benchmark::DoNotOptimize(velmora::RunRenderCommand(options, settings, kProgramFolder, err));
    state.counters["PNG bytes"] = static_cast<double>(std::filesystem::file_size(options.path));
}
BENCHMARK(BM_RenderCommand)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The frame the command wrote, encoded again at a Qt quality.
void BM_EncodePng(benchmark::State& state)
{
    const QImage frame(
        QString::fromStdString(Scratch() + "/frame-" + std::to_string(state.range(0)) + ".png"));
    QByteArray png;
    for (auto _ : state) {
        png.clear();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "PNG", static_cast<int>(state.range(1)));
    }
    state.counters["PNG bytes"] = png.size();
}

// The same frame through the command's own encoder (no row filter, level 1).
void BM_EncodePngDirect(benchmark::State& state)
{
    const QImage frame =
        QImage(QString::fromStdString(Scratch() + "/frame-" + std::to_string(state.range(0)) + ".png"))
            .convertToFormat(QImage::Format_RGB32);
    std::string png;
    for (auto _ : state)
        velmora::EncodePng(frame.constBits(), frame.width(), frame.height(),
                           static_cast<int32_t>(frame.bytesPerLine()), png);
    state.counters["PNG bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_EncodePngDirect)->ArgName("width")->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);

// Writes the frames the encoding benchmarks read.
void PrepareFrames()
{
    const velmora::AppSettings settings;
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        velmora::ToolOptions options;
        options.path = Scratch() + "/frame-" + std::to_string(width) + ".png";
        options.width = width;
        options.height = height;
        options.feed = kProgramFolder + "world.map";
        options.now = 1'700'000'000;
        std::ostringstream err;
        velmora::RunRenderCommand(options, settings, kProgramFolder, err);
    }
}

}  // namespace

BENCHMARK(BM_EncodePng)
    ->ArgNames({"width", "quality"})
    ->Args({1920, 80})
    ->Args({1920, -1})
    ->Args({3840, 80})
    ->Args({3840, -1})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    PrepareFrames();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(Scratch());
    return 0;
}
