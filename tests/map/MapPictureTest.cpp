#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "map/ImageStatus.h"
#include "map/MapImage.h"
#include "map/MapPicture.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A 32-bit frame of a colour no picture pixel has, so that what was left
// alone shows.
struct Frame {
    Frame(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0x12345678) {}
    PixelSurface Surface() { return {reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4}; }
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

// The picture's file, its stretches' cache folder and what MapImage::Draw
// makes of the same picture: the frame every other way of drawing must match.
class MapPictureTest : public testing::Test {
protected:
    void WritePicture(const test::RgbPicture& picture)
    {
        path_ = folder_.Write("world.map", test::Bmp(picture));
        ASSERT_EQ(reference_.Load(path_), ImageStatus::kDecoded);
    }
    // Replaces the file's bytes in place with those of another picture of
    // the same size, keeping its inode, size and time: a cache made from
    // the first picture still matches it.
    void ReplaceKeepingIdentity(const test::RgbPicture& picture)
    {
        struct stat before {};
        ASSERT_EQ(stat(path_.c_str(), &before), 0);
        std::fstream(path_, std::ios::in | std::ios::out | std::ios::binary) << test::Bmp(picture);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, path_.c_str(), times, 0), 0);
        ASSERT_EQ(reference_.Load(path_), ImageStatus::kDecoded);
    }
    Frame Expected(int width, int height, const PixelRect& destination, const PixelRect& crop) const
    {
        Frame frame(width, height);
        reference_.Draw(frame.Surface(), destination, crop);
        return frame;
    }
    std::string CacheFolder() const { return folder_.File("cache") + "/"; }
    std::string CacheFile(int width, int height) const
    {
        return CacheFolder() + MapPicture::CacheFileName(width, height);
    }

    test::TempFolder folder_;
    std::string path_;
    MapImage reference_;
};

TEST_F(MapPictureTest, ColdDrawStretchAndCachedStartAllDrawWhatThePictureDraws)
{
    WritePicture(test::Pattern(61, 37));
    struct Case {
        int frameWidth, frameHeight;
        PixelRect destination;
        PixelRect crop;  // rows counted upward, as maps give them
    };
    const Case cases[] = {
        {40, 30, {0, 0, 40, 30}, {}},         // shrinking, the whole picture
        {200, 90, {3, 5, 190, 85}, {}},       // growing, off the frame's corner
        {33, 17, {0, 0, 33, 17}, {7, 4, 50, 30}},  // a cut-out
        {61, 37, {0, 0, 61, 37}, {}},         // one to one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.destination.Width() << "x" << c.destination.Height());
        fs::remove_all(CacheFolder());
        const Frame expected = Expected(c.frameWidth, c.frameHeight, c.destination, c.crop);
        const int width = static_cast<int>(c.destination.Width());
        const int height = static_cast<int>(c.destination.Height());

        MapPicture cold;
        ASSERT_EQ(cold.Open(path_, CacheFolder(), width, height, c.crop), ImageStatus::kDecoded);
        Frame first(c.frameWidth, c.frameHeight);
        cold.Draw(first.Surface(), c.destination, c.crop);
        EXPECT_EQ(first.pixels, expected.pixels) << "from the decoded picture";
        ASSERT_TRUE(cold.HasPendingStretch());
        cold.FinishStretch();
        EXPECT_TRUE(fs::exists(CacheFile(width, height)));
        Frame again(c.frameWidth, c.frameHeight);
        cold.Draw(again.Surface(), c.destination, c.crop);
        EXPECT_EQ(again.pixels, expected.pixels) << "from the stretch";

        MapPicture cached;
        ASSERT_EQ(cached.Open(path_, CacheFolder(), width, height, c.crop), ImageStatus::kDecoded);
        Frame fromCache(c.frameWidth, c.frameHeight);
        cached.Draw(fromCache.Surface(), c.destination, c.crop);
        EXPECT_EQ(fromCache.pixels, expected.pixels) << "from the cache file";
        EXPECT_FALSE(cached.HasPendingStretch());
    }
}

// A picture decoding ahead is not waited for by Open but by the first look
// at it, and then draws what the picture draws; one that does not decode
// leaves nothing to draw; a cached stretch starts no decoding at all.
TEST_F(MapPictureTest, APictureDecodedAheadIsTakenAtTheFirstLook)
{
    WritePicture(test::Pattern(61, 37));
    const std::string damaged = folder_.Write("damaged.map", "not a picture at all");
    const Frame expected = Expected(40, 30, {0, 0, 40, 30}, {});
    struct Case {
        const char* what;
        std::string path;
        int opened;
        bool drawn;
    };
    const Case cases[] = {
        {"no stretch cached", path_, ImageStatus::kDecodingAhead, true},
        {"the stretch of the run before", path_, ImageStatus::kDecoded, true},
        {"a file that does not decode", damaged, ImageStatus::kDecodingAhead, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapPicture::DecodeAhead(c.path, CacheFolder());
        MapPicture picture;
        ASSERT_EQ(picture.Open(c.path, CacheFolder(), 40, 30, {}), c.opened);
        EXPECT_EQ(picture.IsEmpty(), !c.drawn);
        Frame frame(40, 30);
        picture.Draw(frame.Surface(), {0, 0, 40, 30}, {});
        EXPECT_EQ(frame.pixels, c.drawn ? expected.pixels : Frame(40, 30).pixels);
        picture.FinishStretch();
    }
    EXPECT_TRUE(fs::exists(CacheFile(40, 30)));
}

// The cache is read only while it matches the picture file, the size and
// the cut-out, and is whole: anything else decodes the file again.
TEST_F(MapPictureTest, AMismatchedOrDamagedCacheDecodesThePictureAgain)
{
    const PixelRect destination{0, 0, 30, 20};
    const auto cacheOf = [&](const test::RgbPicture& picture) {
        fs::remove_all(CacheFolder());
        WritePicture(picture);
        MapPicture first;
        first.Open(path_, CacheFolder(), 30, 20, {});
        Frame frame(30, 20);
        first.Draw(frame.Surface(), destination, {});
        first.FinishStretch();
        ASSERT_TRUE(fs::exists(CacheFile(30, 20)));
    };
    const auto drawn = [&](const PixelRect& crop) {
        MapPicture picture;
        EXPECT_EQ(picture.Open(path_, CacheFolder(), 30, 20, crop), ImageStatus::kDecoded);
        Frame frame(30, 20);
        picture.Draw(frame.Surface(), destination, crop);
        return frame.pixels;
    };
    const test::RgbPicture original = test::Pattern(50, 40);
    test::RgbPicture changed = original;
    for (test::Rgb& pixel : changed.pixels)
        pixel = {static_cast<uint8_t>(255 - pixel.red), pixel.blue, pixel.green};

    // Same identity, other bytes: the cache is taken, and shows what it was made of.
    cacheOf(original);
    const std::vector<uint32_t> old = drawn({});
    ReplaceKeepingIdentity(changed);
    EXPECT_EQ(drawn({}), old);
    EXPECT_NE(drawn({}), Expected(30, 20, destination, {}).pixels);

    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const std::string file = CacheFile(30, 20);
    const Damage damages[] = {
        {"cut short", [&] { fs::resize_file(file, fs::file_size(file) - 1); }},
        {"one more byte", [&] { std::ofstream(file, std::ios::app) << 'x'; }},
        {"a pixel changed",
         [&] {
             std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(-7, std::ios::end);
             bytes.put('\x5a');
         }},
        {"another signature",
         [&] {
             std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
             bytes.put('X');
         }},
        {"empty", [&] { std::ofstream(file, std::ios::trunc); }},
        {"a folder", [&] { fs::remove(file), fs::create_directory(file); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        cacheOf(original);
        ReplaceKeepingIdentity(changed);
        damage.apply();
        EXPECT_EQ(drawn({}), Expected(30, 20, destination, {}).pixels);
    }

    // The file changed (its time), another cut-out, another size.
    cacheOf(original);
    WritePicture(changed);
    EXPECT_EQ(drawn({}), Expected(30, 20, destination, {}).pixels);
    cacheOf(original);
    ReplaceKeepingIdentity(changed);
    const PixelRect crop{1, 1, 49, 39};
    EXPECT_EQ(drawn(crop), Expected(30, 20, destination, crop).pixels);
    MapPicture otherSize;
    otherSize.Open(path_, CacheFolder(), 31, 20, {});
    Frame frame(31, 20);
    otherSize.Draw(frame.Surface(), {0, 0, 31, 20}, {});
    EXPECT_EQ(frame.pixels, Expected(31, 20, {0, 0, 31, 20}, {}).pixels);
}

// A cut-out reaching past the picture leaves the frame's pixels there alone:
// no stretch can hold that, so the decoded picture stays and nothing is cached.
TEST_F(MapPictureTest, ACropBeyondThePictureDrawsFromTheDecodedPicture)
{
    WritePicture(test::Pattern(20, 10));
    const PixelRect crop{-10, 0, 30, 10};
    MapPicture picture;
    ASSERT_EQ(picture.Open(path_, CacheFolder(), 40, 10, crop), ImageStatus::kDecoded);
    for (int round = 0; round < 2; ++round) {
        Frame frame(40, 10);
        picture.Draw(frame.Surface(), {0, 0, 40, 10}, crop);
        EXPECT_EQ(frame.pixels, Expected(40, 10, {0, 0, 40, 10}, crop).pixels) << round;
        picture.FinishStretch();
    }
    EXPECT_FALSE(fs::exists(CacheFile(40, 10)));
}

// A new size after the stretch decodes the file again; when the file has
// gone since, the last stretch is scaled instead of leaving the map empty.
TEST_F(MapPictureTest, ANewSizeDecodesAgainOrScalesTheLastStretch)
{
    WritePicture(test::Pattern(50, 40));
    MapPicture picture;
    picture.Open(path_, CacheFolder(), 25, 20, {});
    Frame small(25, 20);
    picture.Draw(small.Surface(), {0, 0, 25, 20}, {});
    picture.FinishStretch();

    Frame larger(40, 32);
    picture.Draw(larger.Surface(), {0, 0, 40, 32}, {});
    EXPECT_EQ(larger.pixels, Expected(40, 32, {0, 0, 40, 32}, {}).pixels);
    picture.FinishStretch();

    fs::remove(path_);
    Frame wider(50, 40);
    picture.Draw(wider.Surface(), {0, 0, 50, 40}, {});
    EXPECT_EQ(wider.pixels[0] & 0xFF000000u, 0xFF000000u) << "the map is still drawn";
    EXPECT_FALSE(picture.IsEmpty());
}

}  // namespace
}  // namespace velmora
