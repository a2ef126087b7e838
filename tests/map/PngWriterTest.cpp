#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "map/PngWriter.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

// A frame of random colours, rows `padding` pixels longer than the picture.
struct Frame {
    int32_t width, height, padding;
    std::vector<uint32_t> pixels;

    Frame(int32_t w, int32_t h, int32_t pad, unsigned seed) : width(w), height(h), padding(pad)
    {
        pixels.resize(static_cast<std::size_t>((w + pad) * h));
        std::mt19937 random(seed);
        for (uint32_t& pixel : pixels)
            pixel = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    int32_t Stride() const { return (width + padding) * 4; }
    const uint8_t* Bits() const { return reinterpret_cast<const uint8_t*>(pixels.data()); }

    // R, G, B of each pixel, rows top-down, as a decoder gives them.
    std::string Rgb() const
    {
        std::string rgb;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t pixel = pixels[static_cast<std::size_t>(y * (width + padding) + x)];
                rgb += {char(pixel >> 16), char(pixel >> 8), char(pixel)};
            }
        return rgb;
    }
};

// The PNG decoded by another program, ImageMagick, to raw R, G, B bytes.
std::string DecodedByImageMagick(const test::TempFolder& folder, const std::string& png)
{
    const std::string path = folder.Write("frame.png", png);
    const test::ProgramOutput decoded =
        test::RunCapturing({"/usr/bin/convert", "png:" + path, "-depth", "8", "rgb:-"}, 60000);
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    return decoded.out;
}

TEST(PngWriterTest, AnotherDecoderReadsBackEveryPixel)
{
    struct Case {
        int32_t width, height, padding;
    } const cases[] = {{1, 1, 0}, {7, 3, 5}, {640, 480, 0}, {1001, 17, 3}};
    test::TempFolder folder;
    for (const Case& c : cases) {
        const Frame frame(c.width, c.height, c.padding, static_cast<unsigned>(c.width * 31 + c.height));
        std::string png;
        ASSERT_TRUE(EncodePng(frame.Bits(), frame.width, frame.height, frame.Stride(), png)) << c.width;
        ASSERT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
        EXPECT_TRUE(DecodedByImageMagick(folder, png) == frame.Rgb()) << c.width << "x" << c.height;
    }
}

TEST(PngWriterTest, AnEmptyFrameIsNoPicture)
{
    const uint32_t pixel = 0xFF102030u;
    const auto* bits = reinterpret_cast<const uint8_t*>(&pixel);
    std::string png = "old";
    EXPECT_FALSE(EncodePng(bits, 0, 1, 4, png));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(EncodePng(bits, 1, 0, 4, png));
    EXPECT_FALSE(EncodePng(nullptr, 1, 1, 4, png));
    EXPECT_TRUE(EncodePng(bits, 1, 1, 4, png));
}

}  // namespace
}  // namespace velmora
