#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/MapImage.h"

namespace velmora::test {

// Bytes of a picture file built in the test.
using Bytes = std::string;

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A picture as rows top-down, what a person sees.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The largest difference of one channel between two pictures; 256 when
// their sizes differ.
int MaxDifference(const RgbPicture& a, const RgbPicture& b);

// A colourful picture that shows a flipped, mirrored or shifted decode.
RgbPicture Pattern(int width, int height);
// Colour index per pixel, top-down, each below colours.
std::vector<uint8_t> IndexPattern(int width, int height, int colours);
std::vector<Rgb> Palette(int colours);

// A binary PPM (P6) of the picture, for ImageMagick to convert.
Bytes Ppm(const RgbPicture& picture);

// ImageMagick's decoding of a file (its first frame), or an empty picture.
RgbPicture DecodeWithImageMagick(const std::string& path);
// Runs ImageMagick's convert with the arguments; true when it succeeded.
bool Convert(const std::string& arguments);

// What MapImage shows, read back through Draw at the picture's own size.
RgbPicture Drawn(const MapImage& image);

// Uncompressed Windows BMPs with a plain 40-byte header.
struct BmpLayout {
    int width = 0;
    int height = 0;  // negative: rows stored top-down
    int bitCount = 24;
    std::vector<Rgb> palette;      // for 1, 4 and 8 bits
    std::vector<uint8_t> indices;  // top-down, for 1, 4 and 8 bits
    RgbPicture rgb;                // for 16, 24 and 32 bits
    uint32_t compression = 0;
    std::vector<uint32_t> masks;  // written after the header for bit fields
    uint32_t clrUsed = 0;
    uint32_t paddingAfterTable = 0;  // bytes between the colour table and the pixels
};
Bytes Bmp(const BmpLayout& layout);
// A 24-bit BMP of the picture.
Bytes Bmp(const RgbPicture& picture);

// GIF files built piece by piece, so tests can write every structure and break
// any of them. The image data is LZW coded without growing the code size (a
// clear code before the table would need a wider code), which every decoder reads.
class GifWriter {
public:
    GifWriter& Header(const char* signature = "GIF89a");
    GifWriter& Screen(int width, int height, const std::vector<Rgb>& globalTable, uint8_t background = 0,
                      uint8_t aspect = 0, int colourResolution = 7);
    GifWriter& GraphicControl(int disposal, bool userInput, int delay, int transparentIndex);
    GifWriter& Comment(const std::string& text);
    GifWriter& Image(int width, int height, const std::vector<uint8_t>& indicesInStreamOrder,
                     int minimumCodeSize, const std::vector<Rgb>& localTable = {}, bool interlaced = false);
    // Raw image data: descriptor and code stream as given.
    GifWriter& Raw(const Bytes& bytes);
    GifWriter& Trailer();
    const Bytes& Data() const { return data_; }

private:
    void Table(const std::vector<Rgb>& table);
    Bytes data_;
};

// Sub-blocks of at most 255 bytes and the zero terminator.
Bytes SubBlocks(const Bytes& payload);
// LZW codes of literal pixels, least significant bit first, ending with the end code.
Bytes LiteralCodes(const std::vector<uint8_t>& indices, int minimumCodeSize);
// The indices of a top-down picture in interlaced row order.
std::vector<uint8_t> InterlacedOrder(const std::vector<uint8_t>& indices, int width, int height);

}  // namespace velmora::test
