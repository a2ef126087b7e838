/*
 * Generates test pictures, encodes them as BMP, GIF or PPM bytes, and reads pictures back through
 * MapImage or ImageMagick for comparison. Patterns and palettes are computed by formula, so the
 * same arguments give the same picture. The GIF writer appends each piece to one buffer in call
 * order and checks nothing, which lets a test leave out, repeat or damage pieces; a valid file
 * needs header, screen, images and trailer in that order. Both decoding routes end in the same
 * top-down RGB form, so their results can be compared directly.
 */
#include "ImageFixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "map/PixelSurface.h"

namespace velmora::test {

namespace {

// Low byte first, as BMP and GIF store numbers: 1234 is 0x04D2 and becomes D2 04. Bits above the
// sixteenth are dropped.
void Put16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(Bytes& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The real ImageMagick, not a wrapper that may sit earlier on the path.
const char* ConvertProgram()
{
    // When the fixed location has no such file, the bare name leaves the search to the shell.
    return std::ifstream("/usr/bin/convert").good() ? "/usr/bin/convert" : "convert";
}

}  // namespace

int MaxDifference(const RgbPicture& a, const RgbPicture& b)
{
    // 256 lies above the largest possible channel difference of 255, so a size mismatch cannot
    // pass for a close match.
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        worst = std::max({worst, std::abs(a.pixels[i].red - b.pixels[i].red),
                          std::abs(a.pixels[i].green - b.pixels[i].green),
                          std::abs(a.pixels[i].blue - b.pixels[i].blue)});
    }
    return worst;
}

RgbPicture Pattern(int width, int height)
{
    RgbPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red grows from left to right and green from top to bottom, so mirroring or flipping
            // swaps their ends. At width 40, column 20 gets 20 * 255 / 39 = 130. The max keeps a
            // width or height of 1 from dividing by zero.
            picture.pixels.push_back({static_cast<uint8_t>(x * 255 / std::max(1, width - 1)),
                                      static_cast<uint8_t>(y * 255 / std::max(1, height - 1)),
                                      static_cast<uint8_t>((x * 7 + y * 13) % 256)});
        }
    }
    return picture;
}

// The x * y term gives each row its own step between neighbours, so rows are not merely shifted
// copies. With 16 colours, x = 2 and y = 1 give 2 + 3 + 2 = 7. An index is one byte, so colours
// must be from 1 to 256.
std::vector<uint8_t> IndexPattern(int width, int height, int colours)
{
    std::vector<uint8_t> indices;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indices.push_back(static_cast<uint8_t>((x + 3 * y + x * y) % colours));
    return indices;
}

// The products wrap at 256: entry 24 is (120, 247, 120). Because 37 is odd, red alone differs
// between any two of up to 256 entries, so a wrong index shows as a wrong colour.
std::vector<Rgb> Palette(int colours)
{
    std::vector<Rgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i * 11),
                           static_cast<uint8_t>(i * 101)});
    return palette;
}

Bytes Ppm(const RgbPicture& picture)
{
    Bytes out = "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    for (const Rgb& p : picture.pixels) {
        out.push_back(static_cast<char>(p.red));
        out.push_back(static_cast<char>(p.green));
        out.push_back(static_cast<char>(p.blue));
    }
    return out;
}

bool Convert(const std::string& arguments)
{
    // The arguments pass through the shell, so callers must quote what needs it. Error output is
    // discarded, and the exit status alone tells whether the run succeeded.
    const std::string command = std::string(ConvertProgram()) + " " + arguments + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

RgbPicture DecodeWithImageMagick(const std::string& path)
{
    const std::string ppm = path + ".oracle.ppm";
    // The [0] picks the first frame and sits inside the quotes so that the shell does not treat it
    // as a pattern. A depth of 8 gives one byte per channel, which the reading loop below relies
    // on.
    if (!Convert("'" + path + "[0]' -strip -depth 8 -colorspace sRGB -type TrueColor ppm:'" + ppm + "'"))
        return {};
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Exactly one whitespace byte separates the maximum from the pixels. Left unread, it would
    // become the first red value and shift all that follow.
    in.get();
    RgbPicture picture{width, height, {}};
    for (int i = 0; i < width * height && in; ++i) {
        Rgb p;
        p.red = static_cast<uint8_t>(in.get());
        p.green = static_cast<uint8_t>(in.get());
        p.blue = static_cast<uint8_t>(in.get());
        picture.pixels.push_back(p);
    }
    // Removed before the checks, so the temporary file goes away whether or not its content is
    // accepted.
    std::remove(ppm.c_str());
    if (magic != "P6" || maximum != 255 || picture.pixels.size() != static_cast<size_t>(width) * height)
        return {};
    return picture;
}

RgbPicture Drawn(const MapImage& image)
{
    const int width = image.Width();
    const int height = image.Height();
    // The frame starts as zeros, so a pixel that Draw leaves untouched reads back as black. Each
    // value holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    std::vector<uint32_t> frame(static_cast<size_t>(width) * height, 0);
    const PixelSurface surface{reinterpret_cast<uint8_t*>(frame.data()), width, height, width * 4};
    image.Draw(surface, {0, 0, width, height}, {});
    RgbPicture picture{width, height, {}};
    for (uint32_t value : frame)
        picture.pixels.push_back({static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value)});
    return picture;
}

Bytes Bmp(const BmpLayout& layout)
{
    const int rows = std::abs(layout.height);
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits make 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes.
    const size_t stride = ((static_cast<size_t>(layout.width) * layout.bitCount + 31) / 32) * 4;
    Bytes pixels;
    for (int r = 0; r < rows; ++r) {
        const int y = layout.height < 0 ? r : rows - 1 - r;  // file row r shows picture row y
        // Zero filling matters because the 1-bit and 4-bit cases OR pixels into shared bytes, and
        // because the padding and the fourth byte of 32-bit pixels are never written.
        Bytes row(stride, '\0');
        for (int x = 0; x < layout.width; ++x) {
            const size_t i = static_cast<size_t>(y) * layout.width + x;
            switch (layout.bitCount) {
            case 1:
                // The leftmost pixel takes the highest bit: x = 9 goes to byte 1, shifted left by
                // 6. The index must be 0 or 1, or it spills into neighbouring pixels.
                row[x / 8] = static_cast<char>(row[x / 8] | layout.indices[i] << (7 - x % 8));
                break;
            case 4:
                row[x / 2] = static_cast<char>(row[x / 2] | layout.indices[i] << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[x] = static_cast<char>(layout.indices[i]);
                break;
            case 16: {
                const Rgb p = layout.rgb.pixels[i];
                // Compression 3 packs 5-6-5 bits and anything else 5-5-5. The colour (255, 128, 8)
                // becomes 0xFC01 or 0x7E01. The masks in the layout are written as given, so they
                // must describe the same 5-6-5 split.
                const uint32_t v = layout.compression == 3
                                       ? (p.red >> 3) << 11 | (p.green >> 2) << 5 | p.blue >> 3
                                       : (p.red >> 3) << 10 | (p.green >> 3) << 5 | p.blue >> 3;
                row[2 * x] = static_cast<char>(v & 0xFF);
                row[2 * x + 1] = static_cast<char>(v >> 8);
                break;
            }
            default: {
                const Rgb p = layout.rgb.pixels[i];
                const size_t at = static_cast<size_t>(x) * (layout.bitCount / 8);
                row[at] = static_cast<char>(p.blue);
                row[at + 1] = static_cast<char>(p.green);
                row[at + 2] = static_cast<char>(p.red);
                break;
            }
            }
        }
        pixels += row;
    }
    Bytes table;
    for (const Rgb& c : layout.palette) {
        table += static_cast<char>(c.blue);
        table += static_cast<char>(c.green);
        table += static_cast<char>(c.red);
        table += '\0';
    }
    for (uint32_t mask : layout.masks)
        Put32(table, mask);
    table += Bytes(layout.paddingAfterTable, '\0');

    // The pixels start after the 14-byte file header, the 40-byte info header and the table with
    // its masks and padding. With 16 colours and nothing else that is 54 + 64 = 118.
    const uint32_t offset = static_cast<uint32_t>(14 + 40 + table.size());
    Bytes out = "BM";
    Put32(out, static_cast<uint32_t>(offset + pixels.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(layout.width));
    // The cast keeps a negative height as two's complement, so -2 is stored as FE FF FF FF and
    // still marks top-down rows.
    Put32(out, static_cast<uint32_t>(layout.height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(layout.bitCount));
    Put32(out, layout.compression);
    Put32(out, static_cast<uint32_t>(pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    // Written as given and not derived from the palette, so a test can declare a count that
    // differs from the entries present.
    Put32(out, layout.clrUsed);
    Put32(out, 0);
    return out + table + pixels;
}

Bytes Bmp(const RgbPicture& picture)
{
    BmpLayout layout;
    layout.width = picture.width;
    layout.height = picture.height;
    layout.rgb = picture;
    return Bmp(layout);
}

GifWriter& GifWriter::Header(const char* signature)
{
    data_ += signature;
    return *this;
}

void GifWriter::Table(const std::vector<Rgb>& table)
{
    for (const Rgb& c : table) {
        data_ += static_cast<char>(c.red);
        data_ += static_cast<char>(c.green);
        data_ += static_cast<char>(c.blue);
    }
}

// GIF stores a table size as n for 2^(n+1) entries, so 2 gives 0, 16 gives 3 and 256 gives 7.
// Table adds no padding, so a valid file needs a power of two from 2 to 256.
static int TableSizeBits(size_t entries)
{
    int bits = 0;
    while ((2u << bits) < entries)
        ++bits;
    return bits;
}

GifWriter& GifWriter::Screen(int width, int height, const std::vector<Rgb>& globalTable, uint8_t background,
                             uint8_t aspect, int colourResolution)
{
    Put16(data_, static_cast<uint32_t>(width));
    Put16(data_, static_cast<uint32_t>(height));
    // The top bit announces a global table. Sixteen colours with a resolution of 5 give 0x80 |
    // 0x50 | 3 = 0xD3. An empty table clears both the flag and the size.
    const int packed = (globalTable.empty() ? 0 : 0x80) | (colourResolution & 7) << 4 |
                       (globalTable.empty() ? 0 : TableSizeBits(globalTable.size()));
    data_ += static_cast<char>(packed);
    data_ += static_cast<char>(background);
    data_ += static_cast<char>(aspect);
    Table(globalTable);
    return *this;
}

GifWriter& GifWriter::GraphicControl(int disposal, bool userInput, int delay, int transparentIndex)
{
    data_ += "\x21\xF9\x04";
    // A negative transparent index clears the lowest bit and is stored as 0. Disposal 2 with user
    // input and an index gives 8 | 2 | 1 = 0x0B.
    data_ += static_cast<char>(disposal << 2 | (userInput ? 2 : 0) | (transparentIndex >= 0 ? 1 : 0));
    Put16(data_, static_cast<uint32_t>(delay));
    data_ += static_cast<char>(transparentIndex >= 0 ? transparentIndex : 0);
    data_ += '\0';
    return *this;
}

GifWriter& GifWriter::Comment(const std::string& text)
{
    data_ += "\x21\xFE";
    data_ += SubBlocks(text);
    return *this;
}

// The interlaced argument only sets the flag; the caller must already have put the rows in order
// with InterlacedOrder. Indices must be below 1 << minimumCodeSize, since the next two values are
// the clear and end codes.
GifWriter& GifWriter::Image(int width, int height, const std::vector<uint8_t>& indicesInStreamOrder,
                            int minimumCodeSize, const std::vector<Rgb>& localTable, bool interlaced)
{
    data_ += ',';
    Put16(data_, 0);
    Put16(data_, 0);
    Put16(data_, static_cast<uint32_t>(width));
    Put16(data_, static_cast<uint32_t>(height));
    const int packed =
        (localTable.empty() ? 0 : 0x80 | TableSizeBits(localTable.size())) | (interlaced ? 0x40 : 0);
    data_ += static_cast<char>(packed);
    Table(localTable);
    data_ += static_cast<char>(minimumCodeSize);
    data_ += SubBlocks(LiteralCodes(indicesInStreamOrder, minimumCodeSize));
    return *this;
}

GifWriter& GifWriter::Raw(const Bytes& bytes)
{
    data_ += bytes;
    return *this;
}

GifWriter& GifWriter::Trailer()
{
    data_ += ';';
    return *this;
}

Bytes SubBlocks(const Bytes& payload)
{
    Bytes out;
    // A payload of 300 bytes becomes blocks of 255 and 45. An empty payload yields just the
    // terminator.
    for (size_t at = 0; at < payload.size(); at += 255) {
        const size_t length = std::min<size_t>(255, payload.size() - at);
        out += static_cast<char>(length);
        out += payload.substr(at, length);
    }
    out += '\0';
    return out;
}

Bytes LiteralCodes(const std::vector<uint8_t>& indices, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    const int size = minimumCodeSize + 1;
    Bytes out;
    uint32_t buffer = 0;
    int bits = 0;
    // Adds a code above the bits still waiting and writes out full bytes. Fewer than 8 bits remain
    // after each call, so the 32-bit buffer has ample room.
    auto emit = [&](int code) {
        buffer |= static_cast<uint32_t>(code) << bits;
        bits += size;
        while (bits >= 8) {
            out += static_cast<char>(buffer & 0xFF);
            buffer >>= 8;
            bits -= 8;
        }
    };
    // After a clear, the first literal adds no table entry and each later one adds one. With
    // minimum size 2, two literals fill entry 6, while a third would fill 7 and widen the codes to
    // 4 bits. The minimum size must be at least 2, or run becomes 0 and the modulo divides by
    // zero.
    const int run = clear - 2;  // literals before the decoder would widen its codes
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % run == 0)
            emit(clear);
        emit(indices[i]);
    }
    // For indices 1, 2, 3 with minimum size 2 the codes are 4, 1, 2, 4, 3, 5, which pack into 8C
    // B8 02. The last byte is filled up with zero bits.
    emit(clear + 1);
    if (bits > 0)
        out += static_cast<char>(buffer & 0xFF);
    return out;
}

// Four passes take every 8th row from 0, every 8th from 4, every 4th from 2 and every 2nd from 1.
// Nine rows come out as 0, 8, 4, 2, 6, 1, 3, 5, 7.
std::vector<uint8_t> InterlacedOrder(const std::vector<uint8_t>& indices, int width, int height)
{
    std::vector<uint8_t> out;
    const int starts[4] = {0, 4, 2, 1};
    const int steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            out.insert(out.end(), indices.begin() + y * width, indices.begin() + (y + 1) * width);
    return out;
}

}  // namespace velmora::test
