// Decoding and drawing the world map: MapImage against a plain libjpeg-turbo
// decode and against QPainter, on the map the program ships.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include <jpeglib.h>

#include "map/ImageStatus.h"
#include "map/MapImage.h"

namespace {

const std::string kWorldMap = std::string(VELMORA_SOURCE_DIR) + "/data/world.map";

// Resident set figures of this process, in bytes ("VmRSS", "VmHWM").
long StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(line.find(':') + 1)) * 1024;
    }
    return -1;
}

// Forgets the peak so far, so that the next VmHWM is the peak of what follows.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak is kept over every load of the run, the first one included (later
// ones find the decoder's freed working memory still in the heap).
void BM_MapImageLoad(benchmark::State& state)
{
    static long extra = 0;
    size_t pixelBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto image = std::make_unique<velmora::MapImage>();
            const long before = StatusBytes("VmRSS");
            ResetPeak();
            state.ResumeTiming();
            if (image->Load(kWorldMap) != velmora::ImageStatus::kDecoded) {
                state.SkipWithError("data/world.map does not decode");
                return;
            }
            state.PauseTiming();
            pixelBytes = image->Stride() * static_cast<size_t>(image->Height());
            extra = std::max(extra, StatusBytes("VmHWM") - before - static_cast<long>(pixelBytes));
        }
        state.ResumeTiming();
    }
    state.counters["pixel_MB"] = static_cast<double>(pixelBytes) / 1e6;
    state.counters["peak_above_pixels_MB"] = static_cast<double>(extra) / 1e6;
}
BENCHMARK(BM_MapImageLoad)->Unit(benchmark::kMillisecond)->MinTime(3);

// The reference: libjpeg-turbo's own fastest road to RGB, top row first.
void BM_PlainLibjpegRgb(benchmark::State& state)
{
    for (auto _ : state) {
        std::FILE* file = std::fopen(kWorldMap.c_str(), "rb");
        if (!file) {
            state.SkipWithError("no data/world.map");
            return;
        }
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        const size_t rowBytes = size_t{info.output_width} * 3;
        std::unique_ptr<uint8_t[]> pixels(new uint8_t[rowBytes * info.output_height]);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.get() + rowBytes * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        benchmark::DoNotOptimize(pixels.get());
    }
}
BENCHMARK(BM_PlainLibjpegRgb)->Unit(benchmark::kMillisecond)->MinTime(3);

const velmora::MapImage& WorldImage()
{
    static velmora::MapImage image;
    static const int status = image.Load(kWorldMap);
    (void)status;
    return image;
}

// The World map's crop rectangle into a full frame of the given size.
void BM_MapImageDraw(benchmark::State& state)
{
    const velmora::MapImage& image = WorldImage();
    if (image.IsEmpty()) {
        state.SkipWithError("no data/world.map");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    QImage frame(width, height, QImage::Format_RGB32);
    const velmora::PixelSurface surface{frame.bits(), width, height,
                                        static_cast<int32_t>(frame.bytesPerLine())};
    for (auto _ : state) {
        image.Draw(surface, {0, 0, width, height}, {0, 0, 5120, 2560});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapImageDraw)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// QPainter with the same rectangles, no smoothing, from a source in the given
// format (RGB32 is its fastest; RGB888 holds the same bytes per pixel as ours).
void BM_QPainterDraw(benchmark::State& state, QImage::Format format)
{
    const velmora::MapImage& image = WorldImage();
    if (image.IsEmpty()) {
        state.SkipWithError("no data/world.map");
        return;
    }
    QImage source(image.Width(), image.Height(), QImage::Format_RGB32);
    const velmora::PixelSurface whole{source.bits(), image.Width(), image.Height(),
                                      static_cast<int32_t>(source.bytesPerLine())};
    image.Draw(whole, {0, 0, image.Width(), image.Height()}, {});
    source = source.convertToFormat(format);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    QImage frame(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, width, height), source, QRect(0, 0, 5120, 2560));
        painter.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_QPainterDraw, rgb32, QImage::Format_RGB32)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QPainterDraw, rgb888, QImage::Format_RGB888)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
