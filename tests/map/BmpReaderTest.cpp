/*
 * Loads BMP files through MapImage and compares the pixels drawn with the ones the file was made
 * from. A BmpLayout feeds both sides: test::Bmp turns it into a file and Expected into the picture
 * that should come out. ImageMagick serves as a second reader for the uncompressed files. The
 * damage tests patch single header fields or cut the file short and check the status that Load
 * returns.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ImageFixtures.h"
#include "map/ImageStatus.h"
#include "map/MapImage.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using test::BmpLayout;
using test::Bytes;
using test::Rgb;
using test::RgbPicture;

BmpLayout Indexed(int width, int height, int bitCount, int colours)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = bitCount;
    layout.palette = test::Palette(colours);
    layout.indices = test::IndexPattern(width, std::abs(height), colours);
    return layout;
}

BmpLayout Direct(int width, int height, int bitCount)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = bitCount;
    // The layout keeps the sign of the height, which marks rows stored top-down, while the pattern
    // needs the plain row count: -7 still gives 7 rows.
    layout.rgb = test::Pattern(width, std::abs(height));
    return layout;
}

// What the layout's pixels look like, top-down.
RgbPicture Expected(const BmpLayout& layout)
{
    if (layout.bitCount > 8)
        return layout.rgb;
    RgbPicture picture{layout.width, std::abs(layout.height), {}};
    for (uint8_t index : layout.indices)
        picture.pixels.push_back(layout.palette[index]);
    return picture;
}

// Overwrites four bytes in place, lowest byte first, as BMP fields are stored: 0xFFFFFFF0 becomes
// F0 FF FF FF. The buffer must already reach at + 4.
void PutAt(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct LayoutCase {
    const char* name;
    BmpLayout layout;
    int tolerance;  // 16-bit channels are widened from 5 or 6 bits
};

TEST(BmpReader, ReadsEveryUncompressedLayout)
{
    BmpLayout fields565 = Direct(13, 7, 16);
    fields565.compression = 3;
    fields565.masks = {0xF800, 0x07E0, 0x001F};
    BmpLayout fields32 = Direct(13, 7, 32);
    fields32.compression = 3;
    fields32.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    BmpLayout shortTable = Indexed(9, 4, 8, 5);
    // An 8-bit picture is taken to have 256 table entries unless this field says fewer, and the
    // file holds only five.
    shortTable.clrUsed = 5;
    BmpLayout padded = Indexed(9, 4, 4, 16);
    padded.paddingAfterTable = 1500;  // more than a colour table's room, skipped
    const LayoutCase cases[] = {
        {"1 bit", Indexed(19, 5, 1, 2), 0},     {"4 bits", Indexed(19, 5, 4, 16), 0},
        {"8 bits", Indexed(19, 5, 8, 256), 0},  {"8 bits, 5 colours", shortTable, 0},
        {"16 bits 555", Direct(13, 7, 16), 8},  {"16 bits 565", fields565, 8},
        {"24 bits", Direct(13, 7, 24), 0},      {"24 bits top-down", Direct(13, -7, 24), 0},
        {"32 bits", Direct(13, 7, 32), 0},      {"32 bits with masks", fields32, 0},
        {"padding after the table", padded, 0},
    };
    test::TempFolder folder;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("picture.bmp", test::Bmp(c.layout));
        MapImage image;
        ASSERT_EQ(image.Load(path), ImageStatus::kDecoded);
        EXPECT_EQ(image.Height(), std::abs(c.layout.height));
        EXPECT_EQ(image.Header().bitCount, c.layout.bitCount);
        EXPECT_EQ(image.ColourTable() != nullptr, c.layout.bitCount <= 8);
        const RgbPicture drawn = test::Drawn(image);
        EXPECT_LE(test::MaxDifference(drawn, Expected(c.layout)), c.tolerance);
        // Here 16-bit pictures get no extra tolerance: their widened channels must agree with
        // ImageMagick's to within 1.
        EXPECT_LE(test::MaxDifference(drawn, test::DecodeWithImageMagick(path)), 1);
    }
}

TEST(BmpReader, ReadsTheLargeHeaderImageMagickWrites)
{
    test::TempFolder folder;
    const std::string source = folder.Write("pattern.ppm", test::Ppm(test::Pattern(21, 11)));
    const std::string path = folder.File("v5.bmp");
    ASSERT_TRUE(test::Convert(source + " BMP:" + path));
    MapImage image;
    ASSERT_EQ(image.Load(path), ImageStatus::kDecoded);
    EXPECT_EQ(test::MaxDifference(test::Drawn(image), test::DecodeWithImageMagick(path)), 0);
}

// A BMP of the layout's header and colour table with the given run-length data.
Bytes RunLengthBmp(const BmpLayout& layout, uint32_t compression, const Bytes& data)
{
    Bytes bytes = test::Bmp(layout);
    // Keeps the file header (14 bytes), the info header (40) and four bytes per colour, and drops
    // the plain pixels: four colours leave 70 bytes. The run-length data then starts where the
    // pixels did.
    bytes.resize(14 + 40 + layout.palette.size() * 4);
    PutAt(bytes, 30, compression);
    PutAt(bytes, 34, static_cast<uint32_t>(data.size()));
    return bytes + data;
}

TEST(BmpReader, DecodesRunLengthCoding)
{
    // Rows are coded from the bottom up, while shown lists them top-down. In the first case 03 01
    // puts three 1s in the bottom row and 00 00 ends it; 00 03 copies the literals 2, 3, 1 and
    // skips a padding byte; 00 02 01 00 moves one pixel right, so the two 2s land in columns 1 and
    // 2 of the top row. In RLE4 the run 04 12 alternates the halves of its byte: 1, 2, 1, 2.
    // Pixels no code reaches stay 0.
    const struct {
        const char* name;
        int bitCount;
        uint32_t compression;
        Bytes data;
        std::vector<uint8_t> shown;  // top-down
    } cases[] = {
        {"RLE8 runs, literal, line ends, jump",
         8,
         1,
         Bytes("\x03\x01\x00\x00"
               "\x00\x03\x02\x03\x01\x00\x00\x00"
               "\x00\x02\x01\x00\x02\x02\x00\x01",
               20),
         {0, 2, 2, 0, 2, 3, 1, 0, 1, 1, 1, 0}},
        {"RLE4 runs and literal",
         4,
         2,
         Bytes("\x04\x12\x00\x00\x00\x03\x31\x20\x00\x01", 10),
         {0, 0, 0, 0, 3, 1, 2, 0, 1, 2, 1, 2}},
        {"runs past the row and the picture are dropped",
         8,
         1,
         Bytes("\xFF\x02\x00\x02\x00\x09\x05\x03", 8),
         {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2}},
        {"data that breaks off",
         8,
         1,
         Bytes("\x02\x03\x00\x05\x01", 5),
         {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0}},
    };
    test::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BmpLayout layout = Indexed(4, 3, c.bitCount, 4);
        const std::string path = folder.Write("rle.bmp", RunLengthBmp(layout, c.compression, c.data));
        MapImage image;
        ASSERT_EQ(image.Load(path), ImageStatus::kDecoded);
        // The header describes the picture as unpacked, so it no longer names a run-length coding.
        EXPECT_EQ(image.Header().compression, 0u);
        layout.indices = c.shown;
        EXPECT_EQ(test::MaxDifference(test::Drawn(image), Expected(layout)), 0);
    }
}

// Files whose headers promise more than they hold, or nonsense.
TEST(BmpReader, RejectsLayoutsThatDoNotFit)
{
    const Bytes good = test::Bmp(Indexed(19, 5, 8, 256));
    struct Damage {
        const char* name;
        size_t at;
        uint32_t value;
        int status;
    };
    // The good file has rows of 19 bytes padded to 20, so 100 bytes of pixels. Width 20 would
    // still fit; 21 pads to 24 and needs 120, as do six rows of 20.
    const Damage damages[] = {
        {"width beyond the pixel block", 18, 21, ImageStatus::kBadLayout},
        {"height beyond the pixel block", 22, 6, ImageStatus::kBadLayout},
        {"zero width", 18, 0, ImageStatus::kBadLayout},
        {"zero height", 22, 0, ImageStatus::kBadLayout},
        {"absurd size", 18, 0x7FFFFFFF, ImageStatus::kNoMemory},
        {"colour table beyond 256 entries", 46, 257, ImageStatus::kBadLayout},
        {"pixels inside the header", 10, 20, ImageStatus::kBadLayout},
        {"pixels past the end", 10, 0xFFFFFFF0, ImageStatus::kBadLayout},
        {"header size too small", 14, 12, ImageStatus::kBadLayout},
        {"header size too large", 14, 4000, ImageStatus::kBadLayout},
        {"JPEG compression", 30, 4, ImageStatus::kBadLayout},
        {"unknown bit count", 28, 7, ImageStatus::kBadLayout},
    };
    test::TempFolder folder;
    MapImage image;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        Bytes bad = good;
        // The bit count is only two bytes wide; PutAt would write over the compression field at 30
        // as well.
        if (d.at == 28)
            bad[28] = static_cast<char>(d.value);
        else
            PutAt(bad, d.at, d.value);
        EXPECT_EQ(image.Load(folder.Write("bad.bmp", bad)), d.status);
        EXPECT_TRUE(image.IsEmpty());
    }
    // The file size field is not trusted either way.
    Bytes wrongSize = good;
    PutAt(wrongSize, 2, 12);
    EXPECT_EQ(image.Load(folder.Write("size.bmp", wrongSize)), ImageStatus::kDecoded);

    EXPECT_EQ(image.Load(folder.Write("sig.bmp", "BX" + good.substr(2))), ImageStatus::kUnknownFormat);
    // Starts at 2 to keep the signature whole, since a wrong one gives kUnknownFormat. Even one
    // missing pixel byte is refused, unlike run-length data that breaks off, which still decodes.
    for (size_t length = 2; length < good.size(); ++length) {
        const int status = image.Load(folder.Write("cut.bmp", good.substr(0, length)));
        EXPECT_EQ(status, ImageStatus::kBadLayout) << length;
    }
}

}  // namespace
}  // namespace velmora
