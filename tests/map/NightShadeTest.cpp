#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "map/MapCatalog.h"
#include "map/NightShade.h"

namespace velmora {
namespace {

constexpr uint32_t kDay = 256;            // daylight leaves a channel as it is
constexpr uint32_t kColour = 0xFFC86432;  // red 200, green 100, blue 50

// The sun over the equator, as at an equinox.
SunPosition SunOverLongitude(double longitude)
{
    SunPosition sun;
    sun.subsolarLongitude = longitude;
    return sun;
}

TEST(NightShade, BrightnessFallsSmoothlyThroughCivilTwilight)
{
    const double twilight = std::sin(NightShade::kTwilightDegrees * M_PI / 180);
    EXPECT_EQ(NightShade::Brightness(0.5), kDay);
    EXPECT_EQ(NightShade::Brightness(0.0), kDay);
    EXPECT_EQ(NightShade::Brightness(std::numeric_limits<double>::quiet_NaN()), kDay);
    EXPECT_EQ(NightShade::Brightness(-twilight), NightShade::kNightBrightness);
    EXPECT_EQ(NightShade::Brightness(-1.0), NightShade::kNightBrightness);
    // No step at either end of the edge, and darker all the way down.
    EXPECT_GE(NightShade::Brightness(-twilight * 0.02), kDay - 1);
    EXPECT_LE(NightShade::Brightness(-twilight * 0.98), NightShade::kNightBrightness + 1);
    uint32_t previous = kDay;
    for (int step = 1; step <= 100; ++step) {
        const uint32_t brightness = NightShade::Brightness(-twilight * step / 100);
        EXPECT_LE(brightness, previous) << step;
        previous = brightness;
    }
}

// A surface of one colour with a frame of pixels around the area, to see
// that nothing outside the area is touched.
struct Canvas {
    Canvas(int w, int h) : width(w), height(h), pixels(size_t(w) * h, kColour) {}
    PixelSurface Surface() { return {reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4}; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    int width, height;
    std::vector<uint32_t> pixels;
};

TEST(NightShade, FullNightKeepsTheSameShareOfEveryChannel)
{
    // Midnight at longitude 0 on the equinox: the whole middle of the World map is dark.
    Canvas canvas(360, 180);
    NightShade::Draw(canvas.Surface(), {0, 0, 360, 180}, MapCatalog().Get(0), SunOverLongitude(180));
    const uint32_t b = NightShade::kNightBrightness;
    EXPECT_EQ(canvas.At(180, 90), 0xFF000000u | (200 * b >> 8) << 16 | (100 * b >> 8) << 8 | (50 * b >> 8));
    EXPECT_EQ(canvas.At(1, 90), kColour);  // 178.5 degrees west, near the sun's meridian
}

// Every pixel against the sun's altitude at its centre, worked out on its own:
// the shading finds its runs of night and twilight by halving, and a run put
// in the wrong place shows here. A pixel right on an edge may round to the
// other side, which changes a channel by at most one.
TEST(NightShade, EveryPixelAsTheAltitudeAtItsCentreSays)
{
    const MapCatalog catalog;
    struct Case {
        const char* name;
        MapDef map;
        int64_t time;
        int width, height;
    };
    const Case cases[] = {
        {"World at the June solstice", catalog.Get(0), 1782043200, 400, 200},      // 2026-06-21 12:00
        {"Europe on a December afternoon", catalog.Get(4), 1797867000, 300, 220},  // 2026-12-21 15:30
        {"a box around the date line", catalog.MakeMap("Custom", -170, 170, -60, 60),
         1773000000 /* 2026-03-08 20:00 */, 350, 150},
        {"a box edited to three turns", catalog.MakeMap("Custom", -540, 540, -80, 80), 1782043200, 500, 100},
        {"a box edited past the poles", catalog.MakeMap("Custom", -30, 60, -120, 120), 1797867000, 90, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SunPosition sun = SolarPosition(c.time);
        Canvas canvas(c.width, c.height);
        NightShade::Draw(canvas.Surface(), {0, 0, c.width, c.height}, c.map, sun);
        const double across = c.map.CropWidth() * c.map.degreesPerPixelAcross / c.width;
        const double down = c.map.CropHeight() * c.map.degreesPerPixelDown / c.height;
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            const double latitude = std::clamp(c.map.north - (y + 0.5) * down, -90.0, 90.0);
            for (int x = 0; x < c.width; ++x) {
                const double altitude = SunAltitude(sun, latitude, c.map.west + (x + 0.5) * across);
                const uint32_t b = NightShade::Brightness(std::sin(altitude * M_PI / 180));
                const uint32_t pixel = canvas.At(x, y);
                const bool near = std::abs(int((pixel >> 16) & 0xFF) - int(200 * b >> 8)) <= 1 &&
                                  std::abs(int((pixel >> 8) & 0xFF) - int(100 * b >> 8)) <= 1 &&
                                  std::abs(int(pixel & 0xFF) - int(50 * b >> 8)) <= 1 && pixel >> 24 == 0xFF;
                if (!near && ++wrong <= 5)
                    ADD_FAILURE() << x << "," << y << ": " << std::hex << pixel << " for brightness "
                                  << std::dec << b;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(NightShade, LeavesEverythingOutsideTheAreaAndTheSurfaceAlone)
{
    const MapDef world = MapCatalog().Get(0);
    const SunPosition night = SunOverLongitude(180);
    struct Case {
        PixelRect area;
        MapDef map;
    };
    // An area inside, one over every edge of the surface, an empty box, and a
    // box edited by hand into nonsense.
    MapDef empty = MapCatalog().MakeMap("Custom", 0, 0, 0, 0);
    MapDef nonsense = world;
    nonsense.west = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{{10, 10, 90, 50}, world},
                          {{-40, -30, 140, 90}, world},
                          {{10, 10, 90, 50}, empty},
                          {{10, 10, 90, 50}, nonsense}};
    for (const Case& c : cases) {
        Canvas canvas(100, 60);
        NightShade::Draw(canvas.Surface(), c.area, c.map, night);
        int dark = 0;
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                const bool inside =
                    x >= c.area.left && x < c.area.right && y >= c.area.top && y < c.area.bottom;
                if (canvas.At(x, y) != kColour) {
                    ++dark;
                    EXPECT_TRUE(inside) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(dark > 0, c.map.CropWidth() > 0 && !std::isnan(c.map.west)) << c.area.left;
    }
}

}  // namespace
}  // namespace velmora
