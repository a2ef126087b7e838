// The map view's drawing: a full repaint (map, 1,024 discs, both bands) at two
// screen sizes, with and without the night side shaded and the plates'
// boundaries, one flash without its 300 ms hold, and reading the boundaries.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "map/MapCatalog.h"
#include "map/MapImage.h"
#include "map/MapPicture.h"
#include "map/PlateBoundaries.h"
#include "support/FeedText.h"
#include "view/GisMapWnd.h"

namespace velmora {
namespace {

constexpr int64_t kNow = 1'700'000'000;

// A world picture with some structure, decoded from a BMP file as the map file would be.
MapPicture& WorldPicture()
{
    static MapPicture picture = [] {
        QImage world(5120, 2560, QImage::Format_RGB32);
        for (int y = 0; y < world.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(world.scanLine(y));
            for (int x = 0; x < world.width(); ++x)
                row[x] = qRgb(x / 20 % 256, y / 10 % 256, (x ^ y) & 0xFF);
        }
        const QString path = QDir::temp().filePath(
            QString("velmora-bench-world-%1.bmp").arg(QCoreApplication::applicationPid()));
        world.save(path, "BMP");
        MapImage image;
        image.Load(path.toStdString());
        QFile::remove(path);
        MapPicture kept;
        kept.Keep(std::move(image));
        return kept;
    }();
    return picture;
}

// A feed description that dates the event.
std::string DescriptionAt(int64_t time)
{
    return test::FeedDateText(static_cast<std::time_t>(time));
}

// The shipped plate boundaries.
const PlateBoundaries& ShippedPlates()
{
    static const PlateBoundaries plates = [] {
        PlateBoundaries read;
        read.Load(std::string(VELMORA_SOURCE_DIR) + "/data/" + PlateBoundaries::kFileName);
        return read;
    }();
    return plates;
}

// A view over the World map at the given size with 1,024 events spread over it.
struct BusyView {
    BusyView(int width, int height, bool night = false, bool plates = false)
    {
        view.SetClock([] { return kNow; });
        view.SetShowNight(night);
        view.SetPlateBoundaries(&ShippedPlates(), plates);
        view.SetFont("Arial", 20, 0xFFFFFF);
        view.Resize(width, height);
        view.SetMap(&WorldPicture(), &map);
        for (int i = 0; i < QuakeList::kCapacity; ++i)
            view.Events().Add(2.5 + (i % 50) / 10.0, -80 + (i * 37) % 160, -179 + (i * 53) % 358,
                              "M 4.5 - somewhere", DescriptionAt(kNow - i * 600));
        view.SetTopText("M>2.5, past 7 days - Last update: 2026-12-18 09:04:58");
        view.SetBottomText("Earthquake M 5.2, Sicily, Italy [2026-12-18 10:04.58]");
        view.SetFlashWait([](std::chrono::milliseconds) {});
    }

    MapDef map = MapCatalog().Get(0);
    GisMapWnd view;
};

void BM_FullRepaint(benchmark::State& state)
{
    BusyView busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) & 1,
                  state.range(2) & 2);
    busy.view.Frame();  // the boundaries are drawn once per map and size, not per repaint
    for (auto _ : state) {
        busy.view.Invalidate();
        benchmark::DoNotOptimize(busy.view.Frame().constBits());
    }
}
// The third argument: 1 shades the night side, 2 draws the plates' boundaries.
BENCHMARK(BM_FullRepaint)
    ->ArgsProduct({{1920}, {1080}, {0, 1, 2, 3}})
    ->ArgsProduct({{3840}, {2160}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

void BM_FlashWithoutHold(benchmark::State& state)
{
    BusyView busy(1920, 1080);
    busy.view.Frame();
    int index = 0;
    for (auto _ : state) {
        busy.view.BlinkEvent(index);
        index = (index + 1) % busy.view.Events().Count();
    }
}
BENCHMARK(BM_FlashWithoutHold)->Unit(benchmark::kMicrosecond);

// The first frame after a change of map or size draws the boundaries' lines.
void BM_FirstRepaintWithPlates(benchmark::State& state)
{
    BusyView busy(1920, 1080, false, true);
    int width = 1920;
    for (auto _ : state) {
        width = width == 1920 ? 1919 : 1920;
        busy.view.Resize(width, 1080);
        benchmark::DoNotOptimize(busy.view.Frame().constBits());
    }
}
BENCHMARK(BM_FirstRepaintWithPlates)->Unit(benchmark::kMillisecond);

void BM_LoadPlates(benchmark::State& state)
{
    const std::string path = std::string(VELMORA_SOURCE_DIR) + "/data/" + PlateBoundaries::kFileName;
    for (auto _ : state) {
        PlateBoundaries plates;
        benchmark::DoNotOptimize(plates.Load(path));
    }
}
BENCHMARK(BM_LoadPlates)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv)
{
    // Text needs a GUI application; the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
