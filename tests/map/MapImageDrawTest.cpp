/*
 * Draws small generated pictures through MapImage::Draw and compares the 32-bit target pixel by
 * pixel with the source. The fixture saves a pattern as a BMP and loads it before each test; a
 * test then draws into a Frame filled with a marker colour, so wrong pixels and stray writes both
 * show. Destination rectangles count rows from the top, source rectangles from the bottom. The
 * last test instead follows catalogue indexes through MapCatalog to a file that MapPicture opens.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ImageFixtures.h"
#include "map/ImageStatus.h"
#include "map/MapCatalog.h"
#include "map/MapImage.h"
#include "map/MapPicture.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using test::Rgb;

// Its top byte is 0x12 while Packed sets 0xFF there, so no drawn pixel can be mistaken for an
// untouched one.
constexpr uint32_t kUntouched = 0x12345678;

uint32_t Packed(Rgb p)
{
    return 0xFF000000u | uint32_t{p.red} << 16 | uint32_t{p.green} << 8 | p.blue;
}

// A surface that remembers which pixels were left alone.
struct Frame {
    Frame(int w, int h) : width(w), height(h), pixels(size_t(w) * h, kUntouched) {}
    // The surface points into pixels without owning them, so it must not outlive the frame.
    PixelSurface Surface() { return {reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4}; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

class MapImageDraw : public testing::Test {
protected:
    void SetUp() override
    {
        const test::Bytes bmp = test::Bmp(picture_);
        ASSERT_EQ(image_.Load(folder_.Write("p.bmp", bmp)), ImageStatus::kDecoded);
    }
    // The picture's pixel, top-down as a person sees it.
    uint32_t Source(int x, int y) const { return Packed(picture_.At(x, y)); }

    test::TempFolder folder_;
    test::RgbPicture picture_ = test::Pattern(4, 3);
    MapImage image_;
};

TEST_F(MapImageDraw, DoublingRepeatsEveryPixel)
{
    Frame frame(8, 6);
    // An all-zero source rectangle selects the whole picture; the other empty ones draw nothing,
    // as EmptyRectanglesAndPicturesDrawNothing checks.
    image_.Draw(frame.Surface(), {0, 0, 8, 6}, {});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(frame.At(x, y), Source(x / 2, y / 2)) << x << "," << y;
}

TEST_F(MapImageDraw, WideRowsDoubleEvenly)
{
    const test::RgbPicture wide = test::Pattern(21, 3);
    MapImage image;
    ASSERT_EQ(image.Load(folder_.Write("wide.bmp", test::Bmp(wide))), ImageStatus::kDecoded);
    Frame frame(42, 6);
    image.Draw(frame.Surface(), {0, 0, 42, 6}, {});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 42; ++x)
            ASSERT_EQ(frame.At(x, y), Packed(wide.At(x / 2, y / 2))) << x << "," << y;
}

TEST_F(MapImageDraw, HalvingKeepsThePixelsUnderTheCentres)
{
    const test::Bytes bmp = test::Bmp(test::Pattern(8, 6));
    MapImage large;
    ASSERT_EQ(large.Load(folder_.Write("large.bmp", bmp)), ImageStatus::kDecoded);
    Frame frame(4, 3);
    large.Draw(frame.Surface(), {0, 0, 4, 3}, {0, 0, 8, 6});
    // Target column 3 has its centre at 3.5, which doubles to 7.0 and so picks source column 7,
    // the last of eight.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(frame.At(x, y), Packed(test::Pattern(8, 6).At(2 * x + 1, 2 * y + 1))) << x << "," << y;
}

TEST_F(MapImageDraw, SourceRowsCountFromTheBottom)
{
    Frame frame(10, 10);
    // Columns 1-2 of the two upper rows: rows 1 and 2 counted from the bottom.
    image_.Draw(frame.Surface(), {5, 5, 7, 7}, {1, 1, 3, 3});
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 5 && x < 7 && y >= 5 && y < 7;
            // Target pixel (5, 5) shows column 1 of the top row, which is row 2 counted from the
            // bottom.
            ASSERT_EQ(frame.At(x, y), inside ? Source(x - 4, y - 5) : kUntouched) << x << "," << y;
        }
    }
}

TEST_F(MapImageDraw, DestinationIsClippedToTheSurface)
{
    Frame frame(3, 3);
    // The scale comes from the full 8 by 6 rectangle, not from its visible part: frame pixel (0,
    // 0) lies two columns and one row inside it and shows source pixel (1, 0).
    image_.Draw(frame.Surface(), {-2, -1, 6, 5}, {});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            ASSERT_EQ(frame.At(x, y), Source((x + 2) / 2, (y + 1) / 2)) << x << "," << y;
}

TEST_F(MapImageDraw, SourceOutsideThePictureLeavesTheTargetAlone)
{
    Frame frame(4, 3);
    image_.Draw(frame.Surface(), {0, 0, 4, 3}, {-2, 0, 2, 3});
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(frame.At(0, y), kUntouched);
        EXPECT_EQ(frame.At(1, y), kUntouched);
        EXPECT_EQ(frame.At(2, y), Source(0, y));
        EXPECT_EQ(frame.At(3, y), Source(1, y));
    }
}

TEST_F(MapImageDraw, UnevenScalesRepeatColumnsEvenly)
{
    Frame frame(10, 1);
    // Row 2 from the bottom is the top one of three. Ten target columns over four source columns
    // make 2.5 each, hence two or three repeats.
    image_.Draw(frame.Surface(), {0, 0, 10, 1}, {0, 2, 4, 3});
    std::vector<int> repeats(4, 0);
    for (int x = 0; x < 10; ++x) {
        int column = 0;
        // Finding the column by colour needs four different pixels in the pattern's top row;
        // ending at 4 means that none matched.
        while (column < 4 && frame.At(x, 0) != Source(column, 0))
            ++column;
        ASSERT_LT(column, 4) << x;
        ++repeats[column];
    }
    for (int count : repeats)
        EXPECT_TRUE(count == 2 || count == 3);
    EXPECT_EQ(repeats[0] + repeats[1] + repeats[2] + repeats[3], 10);
}

TEST_F(MapImageDraw, EmptyRectanglesAndPicturesDrawNothing)
{
    Frame frame(4, 3);
    image_.Draw(frame.Surface(), {0, 0, 0, 3}, {});
    image_.Draw(frame.Surface(), {0, 3, 4, 0}, {});
    image_.Draw(frame.Surface(), {0, 0, 4, 3}, {3, 0, 1, 3});
    image_.Draw(frame.Surface(), {0, 0, 4, 3}, {0, 0, 4, 0});
    image_.Draw(frame.Surface(), {10, 10, 20, 20}, {});
    MapImage().Draw(frame.Surface(), {0, 0, 4, 3}, {});
    for (uint32_t pixel : frame.pixels)
        EXPECT_EQ(pixel, kUntouched);
}

TEST(MapCatalogImage, LoadsTheWorldPictureFromTheImageDirectory)
{
    test::TempFolder folder;
    MapCatalog catalog;
    catalog.SetImageDirectory(folder.Path() + "/");
    MapPicture picture;
    const auto open = [&](int index) { return picture.Open(catalog.ImagePath(index), "", 8, 4, {}); };
    EXPECT_EQ(open(0), ImageStatus::kCannotOpen);  // no world.map yet
    EXPECT_TRUE(picture.IsEmpty());

    folder.Write("world.map", test::Bmp(test::Pattern(8, 4)));
    // The folder holds only world.map, so each of these indexes, -1 included, has to lead to that
    // file.
    for (int index : {0, 8, 10, -1}) {
        EXPECT_EQ(open(index), ImageStatus::kDecoded) << index;
        EXPECT_FALSE(picture.IsEmpty()) << index;
    }
    // A JPEG that decodes only with warnings counts as no picture.
    const std::string ppm = folder.Write("p.ppm", test::Ppm(test::Pattern(64, 64)));
    ASSERT_TRUE(test::Convert(ppm + " jpg:" + folder.File("world.jpg")));
    const std::string jpeg = folder.Read("world.jpg");
    // This overwrites the good BMP, so the empty picture below also shows that the one opened
    // before is dropped.
    folder.Write("world.map", jpeg.substr(0, jpeg.size() - 200));
    EXPECT_EQ(open(0), ImageStatus::kJpegWarnings);
    EXPECT_TRUE(picture.IsEmpty());
}

}  // namespace
}  // namespace velmora
