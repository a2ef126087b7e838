/*
 * Checks how map boxes in degrees become crop edges and pixels of one 5120 by 2560 world picture,
 * and how a map is chosen by index, by custom box or from text settings. Expected edges are
 * written out as numbers, so a change in scale or rounding shows up as a difference of a pixel.
 * Crop rows count upwards from the south edge, whereas projected pixels count downwards from the
 * map's north-west corner. Later tests feed in empty, infinite and NaN boxes, and one decodes the
 * shipped picture to confirm that its orientation fits the projection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "map/ImageStatus.h"
#include "map/MapCatalog.h"
#include "map/MapImage.h"
#include "settings/AppSettings.h"

namespace velmora {
namespace {

// The initialisers in kCrops rely on this member order: left, right, bottom, top.
struct CropCase {
    int index;
    const char* name;
    int left, right, bottom, top;
};

// The crop columns and rows each predefined map must land on.
constexpr CropCase kCrops[] = {
    {0, "World", 0, 5120, 0, 2560},
    {1, "North America", 99, 1820, 1564, 2446},
    {2, "Central America", 910, 1991, 1166, 1763},
    {3, "South America", 1137, 2275, 426, 1493},
    {4, "Europe", 2360, 3271, 1735, 2389},
    {5, "Africa", 2133, 3484, 711, 1848},
    {6, "South Asia", 2915, 4707, 1109, 2033},
    {7, "Australia", 4124, 5120, 526, 1280},
    {8, "Japan", 4295, 4807, 1635, 1991},
    {9, "California", 640, 1137, 1635, 1991},
};

TEST(MapCatalog, PredefinedMapsHaveTheirCropRectangles)
{
    const MapCatalog catalog;
    ASSERT_EQ(catalog.Count(), 10);
    for (const CropCase& c : kCrops) {
        SCOPED_TRACE(c.name);
        const MapDef map = catalog.Get(c.index);
        EXPECT_EQ(map.name, c.name);
        EXPECT_EQ(map.imageFile, "world.map");
        EXPECT_EQ(map.cropLeft, c.left);
        EXPECT_EQ(map.cropRight, c.right);
        EXPECT_EQ(map.cropBottom, c.bottom);
        EXPECT_EQ(map.cropTop, c.top);
        // 360 / 5120 and 180 / 2560 are both 0.0703125, which a double holds exactly.
        EXPECT_DOUBLE_EQ(map.degreesPerPixelAcross, 0.0703125);
        EXPECT_DOUBLE_EQ(map.degreesPerPixelDown, 0.0703125);
    }
}

TEST(MapCatalog, IndexOutOfRangeGivesTheWorldMap)
{
    const MapCatalog catalog;
    // 10 is the first index past the table, so it catches a bound that is off by one.
    for (int index : {-1, 10, 64, std::numeric_limits<int>::min()})
        EXPECT_EQ(catalog.Get(index).name, "World") << index;
}

TEST(MapDef, BoundsAreInclusive)
{
    // Contains takes latitude first, then longitude. Europe spans 32 to 78 north and 14 west to 50
    // east.
    const MapDef europe = MapCatalog().Get(4);
    EXPECT_TRUE(europe.Contains(32, -14));
    EXPECT_TRUE(europe.Contains(78, 50));
    EXPECT_TRUE(europe.Contains(48.2, 16.4));
    EXPECT_FALSE(europe.Contains(32 - 1e-6, 0));
    EXPECT_FALSE(europe.Contains(78 + 1e-6, 0));
    EXPECT_FALSE(europe.Contains(40, -14 - 1e-6));
    EXPECT_FALSE(europe.Contains(40, 50 + 1e-6));
    // Comparisons with NaN are false, so the test for being inside must be written to require true
    // ones; one that only looks for values outside would accept NaN.
    EXPECT_FALSE(europe.Contains(std::nan(""), 0));
}

TEST(MapDef, ProjectsFromTheNorthWestCorner)
{
    const MapCatalog catalog;
    const MapDef europe = catalog.Get(4);
    // The offset from the corner is scaled before the fraction is cut: 30.4 * 14.222 = 432.4
    // across and 29.8 * 14.222 = 423.8 down. Subtracting already truncated world columns would
    // give 2793 - 2360 = 433 instead.
    EXPECT_EQ(europe.Project(48.2, 16.4), (MapPixel{432, 423}));
    EXPECT_EQ(europe.Project(78, -14), (MapPixel{0, 0}));
    const MapDef world = catalog.Get(0);
    // The south-east corner lands one past the last column and row, so code that reads pixels
    // there must handle that itself.
    EXPECT_EQ(world.Project(-90, 180), (MapPixel{5120, 2560}));
    EXPECT_EQ(world.Project(0, 0), (MapPixel{2560, 1280}));
}

TEST(MapCatalog, MakeMapCutsTheGivenBox)
{
    // The numbers are west, east, south and north, in that order.
    const MapDef map = MapCatalog().MakeMap("Custom", 10.5, 20.5, -5, 5);
    EXPECT_EQ(map.name, "Custom");
    EXPECT_EQ(map.imageFile, "world.map");
    EXPECT_EQ(map.cropLeft, 2709);    // 190.5 * 14.222 = 2709.33
    EXPECT_EQ(map.cropRight, 2851);   // 200.5 * 14.222 = 2851.56
    EXPECT_EQ(map.cropBottom, 1208);  // 85 * 14.222 = 1208.89
    EXPECT_EQ(map.cropTop, 1351);     // 95 * 14.222 = 1351.11
    EXPECT_EQ(map.west, 10.5);
    EXPECT_EQ(map.north, 5);
}

TEST(MapCatalog, ChoosesThePredefinedMapByIndex)
{
    const MapCatalog catalog;
    MapSelection selection;
    selection.mapIndex = 8;
    MapChoice choice = catalog.Choose(selection);
    EXPECT_EQ(choice.map.name, "Japan");
    EXPECT_EQ(choice.imageIndex, 8);

    selection.mapIndex = 11;
    choice = catalog.Choose(selection);
    EXPECT_EQ(choice.map.name, "World");
    // The picture index falls back together with the map, so the two stay in step.
    EXPECT_EQ(choice.imageIndex, 0);
}

TEST(MapCatalog, ChoosesTheCustomBoxWithTheWorldPicture)
{
    const MapCatalog catalog;
    MapSelection selection;
    selection.useCustomMap = true;
    // This index would select Japan, so the result shows that the custom box takes precedence. The
    // box equals Europe's, hence the same edges as in kCrops.
    selection.mapIndex = 8;
    selection.minLongitude = -14;
    selection.maxLongitude = 50;
    selection.minLatitude = 32;
    selection.maxLatitude = 78;
    const MapChoice choice = catalog.Choose(selection);
    EXPECT_EQ(choice.map.name, "Custom");
    EXPECT_EQ(choice.imageIndex, 0);
    EXPECT_EQ(choice.map.cropLeft, 2360);
    EXPECT_EQ(choice.map.cropTop, 2389);
}

TEST(MapCatalog, ChoosesFromTheSettings)
{
    const MapCatalog catalog;
    AppSettings settings;
    // The number at the start of the text selects the map. A bare name has no number and gives the
    // world map, even when a map of that name exists.
    settings.SetText(setting::kMapName, "8 - Japan");
    EXPECT_EQ(catalog.Choose(settings).map.name, "Japan");
    settings.SetText(setting::kMapName, "Japan");
    EXPECT_EQ(catalog.Choose(settings).map.name, "World");

    settings.SetText(setting::kUseCustomMap, "1");
    // Number parsing skips leading spaces, ignores trailing text and accepts exponents and a plus
    // sign. Text without a number reads as 0, which here leaves north at 0, below south at 32; the
    // edges are neither swapped nor rejected.
    settings.SetText(setting::kCustomMapMinLongitude, " -14 east");
    settings.SetText(setting::kCustomMapMaxLongitude, "5e1");
    settings.SetText(setting::kCustomMapMinLatitude, "+32.0");
    settings.SetText(setting::kCustomMapMaxLatitude, "seventy");
    const MapChoice choice = catalog.Choose(settings);
    EXPECT_EQ(choice.map.name, "Custom");
    EXPECT_EQ(choice.imageIndex, 0);
    EXPECT_EQ(choice.map.west, -14);
    EXPECT_EQ(choice.map.east, 50);
    EXPECT_EQ(choice.map.south, 32);
    EXPECT_EQ(choice.map.north, 0);

    settings.SetText(setting::kUseCustomMap, "2");  // only 1 reads as true
    // With the custom map off, the name set earlier applies again, and "Japan" has no number.
    EXPECT_EQ(catalog.Choose(settings).map.name, "World");
}

// The map the program ships: the right size, north up, land where land is.
TEST(MapCatalog, ShippedWorldMapDecodes)
{
    MapCatalog catalog;
    catalog.SetImageDirectory(std::string(VELMORA_BINARY_DIR) + "/");
    const auto image = std::make_unique<MapImage>();
    ASSERT_EQ(image->Load(catalog.ImagePath(0)), ImageStatus::kDecoded);
    EXPECT_EQ(image->Width(), 5120);
    EXPECT_EQ(image->Height(), 2560);
    EXPECT_EQ(image->Header().bitCount, 24);

    const MapDef world = catalog.Get(0);
    auto green = [&](double latitude, double longitude) {
        const MapPixel p = world.Project(latitude, longitude);
        // Rows are stored bottom-up with 3 bytes per pixel in blue, green, red order. The Sahara
        // point projects to x = 2702, y = 952, so it is read from stored row 2559 - 952 = 1607 at
        // byte 8106.
        const uint8_t* bgr = image->Pixels() + (2559 - p.y) * image->Stride() + p.x * 3;
        return bgr[1];
    };
    const int sahara = green(23, 10);
    const int pacific = green(0, -160);
    const int antarctica = green(-85, 0);
    const int arcticOcean = green(87, 0);
    // The margin of 15 asks for a clear difference in green between land and sea. A picture stored
    // upside down would swap the two polar samples and fail the second check.
    EXPECT_GT(sahara, pacific + 15);
    EXPECT_GT(antarctica, arcticOcean + 15);
}

// A default selection has all four edges at 0. The inclusive bounds still contain that single
// point, and projecting it must not depend on the box having a size.
TEST(MapCatalog, EmptyCustomBoxIsHarmless)
{
    MapSelection selection;
    selection.useCustomMap = true;
    const MapDef map = MapCatalog().Choose(selection).map;
    EXPECT_EQ(map.west, 0);
    EXPECT_EQ(map.east, 0);
    EXPECT_EQ(map.CropWidth(), 0);
    EXPECT_EQ(map.CropHeight(), 0);
    EXPECT_TRUE(map.Contains(0, 0));
    EXPECT_EQ(map.Project(0, 0), (MapPixel{0, 0}));
}

TEST(MapCatalog, AbsurdCustomBoxSaturatesInsteadOfOverflowing)
{
    // Converting a double outside the int32 range is undefined in C++, so the edges have to be
    // clamped before the cast. NaN has no nearest bound and is expected as 0.
    const MapDef map = MapCatalog().MakeMap("Custom", -1e300, 1e300, std::nan(""), 1e20);
    EXPECT_EQ(map.cropLeft, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(map.cropRight, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(map.cropBottom, 0);
    EXPECT_EQ(map.cropTop, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(map.Project(1e300, -1e300).y, std::numeric_limits<int32_t>::min());
}

// Boxes edited by hand in the registry: the crop edges saturate at the int32
// bounds, and the cut-out's size, which spans them, is counted in 64 bits.
TEST(MapCatalog, AHugeCustomBoxHasItsSizeIn64Bits)
{
    const MapCatalog catalog;
    AppSettings settings;
    settings.SetText(setting::kUseCustomMap, "1");
    // Held in 64 bits so that the subtraction below is too: the span is 2^32 - 1 = 4294967295,
    // which does not fit in int32.
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t kSpan = std::numeric_limits<int32_t>::max() - kLowest;
    const struct {
        const char *low, *high;
        int64_t width, height;
    } cases[] = {
        {"-1e10", "1e10", kSpan, kSpan},     {"-3e9", "3e9", kSpan, kSpan},
        {"-1e300", "1e300", kSpan, kSpan},   {"-1e999", "1e999", kSpan, kSpan},
        {"1e999", "-1e999", -kSpan, -kSpan}, {"-3e9", "0", 2560 - kLowest, 1280 - kLowest},
    };
    for (const auto& c : cases) {
        settings.SetText(setting::kCustomMapMinLongitude, c.low);
        settings.SetText(setting::kCustomMapMaxLongitude, c.high);
        settings.SetText(setting::kCustomMapMinLatitude, c.low);
        settings.SetText(setting::kCustomMapMaxLatitude, c.high);
        const MapDef map = catalog.Choose(settings).map;
        EXPECT_EQ(map.CropWidth(), c.width) << c.low << " " << c.high;
        EXPECT_EQ(map.CropHeight(), c.height) << c.low << " " << c.high;
    }
}

}  // namespace
}  // namespace velmora
