/*
 * Builds small GIFs in memory, writes them to a temporary folder, loads them through MapImage and
 * checks the status, the drawn pixels and the GIF fields. Expected pixels come from the colour
 * indices a test wrote, looked up in its palette, and some tests also compare with ImageMagick's
 * decoding of the same file, which needs its convert program on the machine. One MapImage serves
 * every load within a test, so a later load has to replace whatever an earlier one left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ImageFixtures.h"
#include "map/ImageStatus.h"
#include "map/MapImage.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using test::Bytes;
using test::GifWriter;
using test::Rgb;
using test::RgbPicture;

// Looks each index up without a bounds check, so every index must be below the palette's size. The
// list must also hold width * height entries, because At finds a pixel by its position alone.
RgbPicture Shown(const std::vector<uint8_t>& indices, const std::vector<Rgb>& palette, int width, int height)
{
    RgbPicture picture{width, height, {}};
    for (uint8_t index : indices)
        picture.pixels.push_back(palette[index]);
    return picture;
}

// Compares sizes before pixels because At has no bounds check. A failed ImageMagick run returns a
// 0 by 0 picture and so fails on the width. ASSERT_EQ leaves only this helper, so the calling test
// goes on to its next statement.
void ExpectPicture(const RgbPicture& actual, const RgbPicture& expected)
{
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            ASSERT_EQ(actual.At(x, y), expected.At(x, y)) << x << "," << y;
}

class GifFiles : public testing::Test {
protected:
    // Keeps the path in path_ so that a test can hand the very same file to DecodeWithImageMagick
    // afterwards. Each call uses the same file name and the same image_.
    int Load(const Bytes& bytes)
    {
        path_ = folder_.Write("picture.gif", bytes);
        return image_.Load(path_);
    }

    test::TempFolder folder_;
    std::string path_;
    MapImage image_;
};

TEST_F(GifFiles, InterlacedRowsLandInPlaceForEveryHeight)
{
    const auto palette = test::Palette(16);
    // The heights decide which interlace passes have rows: 1 fills only the first pass, 2 the
    // first and last, 3 skips the second, and 5 is the smallest that uses all four. With 9 and 17
    // the first pass gets a second and a third row.
    for (int height : {1, 2, 3, 5, 8, 9, 17}) {
        SCOPED_TRACE(height);
        const auto indices = test::IndexPattern(7, height, 16);
        GifWriter gif;
        gif.Header()
            .Screen(7, height, palette)
            .Image(7, height, test::InterlacedOrder(indices, 7, height), 4, {}, true)
            .Trailer();
        ASSERT_EQ(Load(gif.Data()), ImageStatus::kDecoded);
        ExpectPicture(test::Drawn(image_), Shown(indices, palette, 7, height));
        ExpectPicture(test::Drawn(image_), test::DecodeWithImageMagick(path_));
    }
}

TEST_F(GifFiles, LocalTableReplacesTheGlobalOne)
{
    const auto global = test::Palette(4);
    std::vector<Rgb> local = test::Palette(256);
    // Reversing the local table makes its first colours differ from the global ones, so even
    // indices 0 to 3, which both tables hold, show which table was used.
    std::reverse(local.begin(), local.end());
    const auto indices = test::IndexPattern(11, 6, 200);
    GifWriter gif;
    gif.Header("GIF87a").Screen(11, 6, global).Image(11, 6, indices, 8, local).Trailer();
    ASSERT_EQ(Load(gif.Data()), ImageStatus::kDecoded);
    EXPECT_EQ(image_.Header().bitCount, 8);
    EXPECT_EQ(image_.Header().clrUsed, 256u);
    ExpectPicture(test::Drawn(image_), Shown(indices, local, 11, 6));
    ExpectPicture(test::Drawn(image_), test::DecodeWithImageMagick(path_));
    EXPECT_EQ(image_.Gif().globalColourCount, 4);
    EXPECT_EQ(image_.Gif().globalColours[1], (DibColour{global[1].blue, global[1].green, global[1].red, 0}));
}

TEST_F(GifFiles, BitDepthFollowsTheColourCount)
{
    // The bitmap depth is the smallest of 1, 4 and 8 bits that holds the colour count, so 32
    // colours already need 8.
    const struct {
        int colours;
        int bits;
    } cases[] = {{2, 1}, {4, 4}, {16, 4}, {32, 8}, {256, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colours);
        const auto palette = test::Palette(c.colours);
        const auto indices = test::IndexPattern(13, 3, c.colours);
        GifWriter gif;
        // The minimum code size is 8 even for 4 or 16 colours, so the depth has to come from the
        // colour table and not from the code stream. Two colours use 2, the smallest size GIF
        // allows.
        gif.Header().Screen(13, 3, palette).Image(13, 3, indices, c.bits == 1 ? 2 : 8).Trailer();
        ASSERT_EQ(Load(gif.Data()), ImageStatus::kDecoded);
        EXPECT_EQ(image_.Header().bitCount, c.bits);
        EXPECT_EQ(image_.Header().clrUsed, 1u << c.bits);
        // Rows are padded to 4 bytes. For 13 pixels that is 13 bytes to 16 at 8 bits, 7 to 8 at 4
        // bits, and 2 to 4 at 1 bit.
        EXPECT_EQ(image_.Stride(), c.bits == 8 ? 16u : c.bits == 4 ? 8u : 4u);
        ExpectPicture(test::Drawn(image_), Shown(indices, palette, 13, 3));
    }
}

TEST_F(GifFiles, KeepsTheFirstFrameAndTheExtensionFields)
{
    const auto palette = test::Palette(16);
    const auto first = test::IndexPattern(5, 4, 16);
    // The 9 by 8 screen is larger than the 5 by 4 frame, so the picture's size must come from the
    // frame. The second frame is filled with index 3 and would fail the comparison if it were
    // drawn over the first. The raw block needs its explicit length of 19 because it contains zero
    // bytes.
    GifWriter gif;
    gif.Header()
        .Screen(9, 8, palette, 3, 49, 5)
        .Raw(Bytes("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19))
        .GraphicControl(2, true, 1234, 7)
        .Comment("made by a test")
        .Image(5, 4, first, 4)
        .GraphicControl(1, false, 10, -1)
        .Image(5, 4, std::vector<uint8_t>(20, 3), 4)
        .Trailer();
    ASSERT_EQ(Load(gif.Data()), ImageStatus::kDecoded);
    ExpectPicture(test::Drawn(image_), Shown(first, palette, 5, 4));
    ExpectPicture(test::Drawn(image_), test::DecodeWithImageMagick(path_));
    const GifInfo& info = image_.Gif();
    EXPECT_EQ(info.screenWidth, 9);
    EXPECT_EQ(info.screenHeight, 8);
    EXPECT_EQ(info.backgroundIndex, 3);
    EXPECT_EQ(info.aspect, 49);
    EXPECT_EQ(info.colourResolution, 11);
    // The last graphic control extension read is kept.
    EXPECT_EQ(info.disposal, 1);
    EXPECT_EQ(info.userInput, 0);
    EXPECT_EQ(info.delay, 10);
    // The second graphic control has its transparency flag clear, so it replaces the disposal,
    // input and delay but leaves the index 7 from the first one.
    EXPECT_EQ(info.transparentIndex, 7);
}

TEST_F(GifFiles, NoGraphicControlLeavesTheFieldsUnset)
{
    GifWriter gif;
    gif.Header().Screen(2, 2, test::Palette(4)).Image(2, 2, {0, 1, 2, 3}, 2).Trailer();
    ASSERT_EQ(Load(gif.Data()), ImageStatus::kDecoded);
    // -1 means that no value was read, which keeps a missing delay apart from a delay of 0.
    // Disposal has no such marker and stays 0.
    EXPECT_EQ(image_.Gif().transparentIndex, -1);
    EXPECT_EQ(image_.Gif().delay, -1);
    EXPECT_EQ(image_.Gif().userInput, -1);
    EXPECT_EQ(image_.Gif().disposal, 0);
}

TEST_F(GifFiles, ImageMagickFramesAndCompression)
{
    const std::string a = folder_.Write("a.ppm", test::Ppm(test::Pattern(40, 30)));
    const std::string b = folder_.Write("b.ppm", test::Ppm(test::Pattern(30, 40)));
    path_ = folder_.File("frames.gif");
    // The rotation applies to the picture read so far, so the first turns from 40 by 30 to 30 by
    // 40 and matches the second. ImageMagick's encoder also writes codes for pixel runs, which
    // LiteralCodes never does.
    ASSERT_TRUE(test::Convert("-delay 20 " + a + " -rotate 90 " + b + " -colors 128 " + path_));
    ASSERT_EQ(image_.Load(path_), ImageStatus::kDecoded);
    ExpectPicture(test::Drawn(image_), test::DecodeWithImageMagick(path_));
    EXPECT_EQ(image_.Gif().delay, 20);
}

TEST_F(GifFiles, BrokenCodeStreamsStayInsideTheImage)
{
    const auto palette = test::Palette(4);
    // An image separator, position 0,0, size 3 by 2 and no local table. The length is given
    // because the bytes contain zeros.
    const Bytes descriptor("\x2C\0\0\0\0\x03\0\x02\0\0", 10);
    struct Case {
        const char* name;
        // Codes are read from the lowest bit up: 0xCC 0x01 gives 100, 001, 111, that is 4, 1, 7,
        // and 0x34 gives 4, 6.
        Bytes codes;  // after the minimum code size 2
        std::vector<uint8_t> expected;
    };
    // Codes are 3 bits: clear 4, end 5.
    const Case cases[] = {
        // clear, 1, code 7 (not defined yet: the table's next entry is 6), ...
        {"undefined code", test::SubBlocks(Bytes("\xCC\x01", 2)), {1, 0, 0, 0, 0, 0}},
        // a code before any literal that names a table entry
        {"entry before a literal", test::SubBlocks(Bytes("\x34", 1)), {0, 0, 0, 0, 0, 0}},
        // ten literals 1 for six pixels: the rest is dropped
        {"more pixels than the image",
         test::SubBlocks(test::LiteralCodes(std::vector<uint8_t>(10, 1), 2)),
         {1, 1, 1, 1, 1, 1}},
        // data ends after two pixels, without an end code
        {"no end code", test::SubBlocks(Bytes("\x8C\x00", 2)), {1, 2, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifWriter gif;
        gif.Header().Screen(3, 2, palette).Raw(descriptor + "\x02" + c.codes).Trailer();
        // A damaged code stream still counts as decoded. Pixels that it never supplied are
        // expected to have index 0.
        ASSERT_EQ(Load(gif.Data()), ImageStatus::kDecoded);
        ExpectPicture(test::Drawn(image_), Shown(c.expected, palette, 3, 2));
    }
}

TEST_F(GifFiles, StatusOfBrokenFiles)
{
    const auto palette = test::Palette(4);
    // The screen takes 25 bytes: 6 of signature, 7 of descriptor and 12 of colour table. Cutting
    // at 10 therefore ends inside the descriptor, and cutting at 15 ends two bytes into the table.
    const Bytes screen = GifWriter().Header().Screen(3, 2, palette).Data();
    const Bytes image = GifWriter().Image(3, 2, {1, 2, 3, 0, 1, 2}, 2).Data();
    const struct {
        const char* name;
        Bytes bytes;
        int status;
    } cases[] = {
        {"short signature", "GIF8", ImageStatus::kBadSignature},
        {"wrong version", "GIF88a" + screen.substr(6), ImageStatus::kUnknownFormat},
        {"not GIF", "GIFFY!" + screen.substr(6), ImageStatus::kUnknownFormat},
        {"short screen", screen.substr(0, 10), ImageStatus::kUnknownFormat},
        {"short global table", screen.substr(0, 15), ImageStatus::kGifTruncated},
        {"no trailer", screen + image, ImageStatus::kGifTruncated},
        {"no image", screen + ";", ImageStatus::kBadLayout},
        {"zero width", screen + Bytes("\x2C\0\0\0\0\0\0\x02\0\0\x02\x00", 12) + ";", ImageStatus::kBadLayout},
        {"code size 12", screen + Bytes("\x2C\0\0\0\0\x03\0\x02\0\0\x0C\x00", 12) + ";",
         ImageStatus::kBadLayout},
        {"absurd size", screen + Bytes("\x2C\0\0\0\0\xFF\xFF\xFF\xFF\0\x02\x00", 12) + ";",
         ImageStatus::kNoMemory},
        {"bytes between blocks are skipped", screen + "\x01\x02" + image + Bytes("\0;", 2),
         ImageStatus::kDecoded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes), c.status);
        // A failed load must leave the image empty, whichever status it returns.
        EXPECT_EQ(image_.IsEmpty(), c.status != ImageStatus::kDecoded);
    }
    // Every cut of a complete file ends with a status.
    const Bytes whole = GifWriter()
                            .Header()
                            .Screen(3, 2, palette)
                            .GraphicControl(0, false, 5, 1)
                            .Comment("x")
                            .Raw(image)
                            .Trailer()
                            .Data();
    ASSERT_EQ(Load(whole), ImageStatus::kDecoded);
    // Lengths run from 0 to size - 2. The cut that lacks just the trailer has the same shape as
    // the "no trailer" case above. Since image_ holds a decoded picture when the loop starts, the
    // first cut also shows that a failure clears it.
    for (size_t length = 0; length + 1 < whole.size(); ++length) {
        const int status = Load(whole.substr(0, length));
        EXPECT_NE(status, ImageStatus::kDecoded) << length;
        EXPECT_TRUE(image_.IsEmpty()) << length;
    }
}

}  // namespace
}  // namespace velmora
