/*
 * Loads BMP, JPEG and GIF files with MapImage and checks the returned status, the bitmap header
 * and the pixels. Good files are mostly made by ImageMagick from a generated pattern, and its own
 * decoding serves as the reference; damaged ones are cut or assembled from bytes. The fixture
 * keeps one image for all loads of a test, so a check on image_ speaks of the latest load, and a
 * failed load after a good one shows whether the old picture is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ImageFixtures.h"
#include "map/ImageStatus.h"
#include "map/MapImage.h"
#include "support/FifoFile.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using test::Bytes;
using test::Rgb;
using test::RgbPicture;

class MapImageFiles : public testing::Test {
protected:
    // Loads a file of the folder; the status, with the image kept in image_.
    int Load(const std::string& name, const Bytes& bytes) { return image_.Load(folder_.Write(name, bytes)); }

    test::TempFolder folder_;
    MapImage image_;
};

// Files ImageMagick writes from one pattern; our decoding must match its own.
struct OracleCase {
    // The name's extension also tells ImageMagick which format to write, unless a prefix in the
    // options does.
    const char* name;
    const char* options;  // convert options before the output name
    // Largest channel difference allowed; the lossless formats get 0.
    int tolerance;        // JPEG decoders may round differently
    int bitCount;
};

// JPEGs come out with 24 bits even when grey, while palette files keep indexes: 2 colours give 1
// bit, 16 give 4, and 64 or more give 8.
constexpr OracleCase kOracleCases[] = {
    {"colour.jpg", "-quality 90", 1, 24},
    {"progressive.jpg", "-quality 85 -interlace JPEG -sampling-factor 2x2", 1, 24},
    {"grey.jpg", "-colorspace Gray -quality 90", 1, 24},
    {"cmyk.jpg", "-colorspace CMYK -quality 95", 12, 24},
    {"true.bmp", "BMP3:", 0, 24},
    {"palette.bmp", "-colors 200 -type Palette BMP3:", 0, 8},
    {"two.gif", "-colors 2", 0, 1},
    {"sixteen.gif", "-colors 16", 0, 4},
    {"many.gif", "-colors 256", 0, 8},
    {"interlaced.gif", "-colors 64 -interlace GIF", 0, 8},
};

TEST_F(MapImageFiles, DecodesLikeImageMagick)
{
    // Neither 37 nor 23 is a multiple of 8, so the JPEG cases end in partly used blocks.
    const std::string source = folder_.Write("pattern.ppm", test::Ppm(test::Pattern(37, 23)));
    for (const OracleCase& c : kOracleCases) {
        SCOPED_TRACE(c.name);
        std::string options = c.options;
        std::string prefix;
        // The format prefix has to touch the output path, so it moves from the options to the
        // path. Everything from it onwards is erased, which is why it must stand last in the
        // options.
        if (const size_t colon = options.find("BMP3:"); colon != std::string::npos) {
            prefix = "BMP3:";
            options.erase(colon);
        }
        const std::string path = folder_.File(c.name);
        ASSERT_TRUE(test::Convert(source + " " + options + " " + prefix + path));
        ASSERT_EQ(image_.Load(path), ImageStatus::kDecoded);
        EXPECT_EQ(image_.Header().bitCount, c.bitCount);
        const RgbPicture expected = test::DecodeWithImageMagick(path);
        ASSERT_EQ(expected.width, 37);
        EXPECT_LE(test::MaxDifference(test::Drawn(image_), expected), c.tolerance);
    }
}

TEST_F(MapImageFiles, JpegBecomesAPaddedBottomUpBgrBitmap)
{
    const std::string source = folder_.Write("pattern.ppm", test::Ppm(test::Pattern(37, 23)));
    const std::string path = folder_.File("picture.map");
    // Top quality and unreduced colour resolution keep the corner pixel within 2 of the pattern.
    // The jpg: prefix is needed because the .map extension names no image format.
    ASSERT_TRUE(test::Convert(source + " -quality 100 -sampling-factor 1x1 jpg:" + path));
    ASSERT_EQ(image_.Load(path), ImageStatus::kDecoded);
    const BitmapInfoHeader& h = image_.Header();
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.width, 37);
    EXPECT_EQ(h.height, 23);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitCount, 24);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(image_.Stride(), 112u);  // 37 * 3 = 111, padded to 4
    EXPECT_EQ(h.sizeImage, 112u * 23);
    EXPECT_EQ(h.clrUsed, 0u);
    EXPECT_EQ(image_.ColourTable(), nullptr);
    // Bottom row first, blue-green-red: the first bytes are the picture's bottom-left pixel.
    const Rgb bottomLeft = test::Pattern(37, 23).At(0, 22);
    EXPECT_NEAR(image_.Pixels()[0], bottomLeft.blue, 2);
    EXPECT_NEAR(image_.Pixels()[1], bottomLeft.green, 2);
    EXPECT_NEAR(image_.Pixels()[2], bottomLeft.red, 2);
    // Bytes 0 to 110 hold the row's 37 pixels, leaving one byte to reach 112.
    EXPECT_EQ(image_.Pixels()[111], 0);  // padding
}

TEST_F(MapImageFiles, GreyJpegHasEqualChannels)
{
    const std::string source = folder_.Write("pattern.ppm", test::Ppm(test::Pattern(16, 9)));
    const std::string path = folder_.File("grey.jpg");
    ASSERT_TRUE(test::Convert(source + " -colorspace Gray " + path));
    ASSERT_EQ(image_.Load(path), ImageStatus::kDecoded);
    for (const Rgb& p : test::Drawn(image_).pixels) {
        EXPECT_EQ(p.red, p.green);
        EXPECT_EQ(p.green, p.blue);
    }
}

TEST_F(MapImageFiles, DamagedJpegs)
{
    const std::string source = folder_.Write("pattern.ppm", test::Ppm(test::Pattern(64, 48)));
    const std::string path = folder_.File("good.jpg");
    ASSERT_TRUE(test::Convert(source + " -quality 90 " + path));
    const Bytes good = folder_.Read("good.jpg");
    // Keeps the subtraction of 300 below from wrapping and leaves more than 300 bytes in the cut
    // file.
    ASSERT_GT(good.size(), 600u);

    // Cut in the middle of the entropy-coded data: the decoder fills in and warns.
    EXPECT_EQ(Load("cut.jpg", good.substr(0, good.size() - 300)), ImageStatus::kJpegWarnings);
    // A load with warnings keeps what was decoded, whereas a fatal one leaves the image empty.
    EXPECT_FALSE(image_.IsEmpty());
    // Only the start-of-image marker, or garbage after it: fatal.
    EXPECT_EQ(Load("soi.jpg", good.substr(0, 2)), ImageStatus::kJpegFatal);
    EXPECT_EQ(Load("garbage.jpg", Bytes("\xFF\xD8") + Bytes(100, 'x')), ImageStatus::kJpegFatal);
    EXPECT_TRUE(image_.IsEmpty());
    // Every prefix ends with a status, never a crash.
    for (size_t length = 2; length < good.size(); length += 37) {
        // Lengths run 2, 39, 76 and so on: never under the two marker bytes that make it a JPEG,
        // and never the whole file. A cut may be fatal or only warn, so both pass.
        const int status = Load("prefix.jpg", good.substr(0, length));
        EXPECT_TRUE(status == ImageStatus::kJpegFatal || status == ImageStatus::kJpegWarnings)
            << length << ": " << status;
    }
}

TEST_F(MapImageFiles, FormatComesFromTheFirstTwoBytes)
{
    const Bytes bmp = test::Bmp(test::Pattern(2, 2));
    EXPECT_EQ(Load("world.map", bmp), ImageStatus::kDecoded);
    test::GifWriter gif;
    gif.Header().Screen(2, 1, test::Palette(4)).Image(2, 1, {1, 2}, 2).Trailer();
    EXPECT_EQ(Load("picture.jpg", gif.Data()), ImageStatus::kDecoded);
    // Four colours need only two bits, but the bitmap gets the next depth used here, 4.
    EXPECT_EQ(image_.Header().bitCount, 4);

    EXPECT_EQ(Load("empty.map", ""), ImageStatus::kUnknownFormat);
    // One byte is too short for a signature, even though BMP files begin with this letter.
    EXPECT_EQ(Load("one.map", "B"), ImageStatus::kUnknownFormat);
    EXPECT_EQ(Load("png.map", "\x89PNG\r\n\x1a\n"), ImageStatus::kUnknownFormat);
    EXPECT_TRUE(image_.IsEmpty());
    EXPECT_EQ(image_.Load(folder_.File("missing.map")), ImageStatus::kCannotOpen);
}

// A FIFO in place of the map file would wait for a writer for ever.
TEST_F(MapImageFiles, WhatIsNoRegularFileCannotBeOpened)
{
    const test::FifoFile fifo(folder_.File("world.map"));
    ASSERT_TRUE(fifo.Made());
    // The device would open but never reach an end, and a folder holds no bytes to decode.
    for (const std::string& path : {folder_.File("world.map"), std::string("/dev/zero"), folder_.Path()}) {
        // Starts as success, so a load that never sets it fails the status check too.
        int status = ImageStatus::kDecoded;
        EXPECT_TRUE(fifo.ReturnsWithoutBlocking([&] { status = image_.Load(path); })) << path;
        EXPECT_EQ(status, ImageStatus::kCannotOpen) << path;
    }
}

TEST_F(MapImageFiles, FailedLoadReplacesTheEarlierPicture)
{
    const Bytes bmp = test::Bmp(test::Pattern(2, 2));
    ASSERT_EQ(Load("a.bmp", bmp), ImageStatus::kDecoded);
    // A BMP lacking a single byte is refused outright, unlike a cut JPEG, which can still give a
    // picture.
    EXPECT_EQ(Load("b.bmp", bmp.substr(0, bmp.size() - 1)), ImageStatus::kBadLayout);
    EXPECT_TRUE(image_.IsEmpty());
}

}  // namespace
}  // namespace velmora
