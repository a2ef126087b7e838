#include "map/NightShade.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace velmora {

namespace {

constexpr uint32_t kFull = 256;

// sin(6 degrees): the sun's depth below the horizon where full night begins.
constexpr double kTwilightSine = 0.10452846326765347;
static_assert(NightShade::kTwilightDegrees == 6);

// The brightness through twilight in steps of its depth. Smooth at both ends,
// so that the edge shows no seam where the ramp begins or ends; each step
// takes the value at its deeper end, rounded up, so that the shade begins
// where the sun sets, if only by a level the eye cannot see.
constexpr int kRampSteps = 1024;

constexpr std::array<uint16_t, kRampSteps> MakeRamp()
{
    std::array<uint16_t, kRampSteps> ramp{};
    for (int step = 0; step < kRampSteps; ++step) {
        const double depth = (step + 1.0) / kRampSteps;
        const double darkening = depth * depth * (3 - 2 * depth) * (kFull - NightShade::kNightBrightness);
        auto levels = static_cast<uint32_t>(darkening);
        levels += levels < darkening;
        ramp[step] = static_cast<uint16_t>(kFull - levels);
    }
    return ramp;
}

constexpr std::array<uint16_t, kRampSteps> kRamp = MakeRamp();

uint32_t Dimmed(uint32_t pixel, uint32_t brightness)
{
    const uint32_t redBlue = ((pixel & 0xFF00FFu) * brightness >> 8) & 0xFF00FFu;
    const uint32_t green = ((pixel & 0x00FF00u) * brightness >> 8) & 0x00FF00u;
    return (pixel & 0xFF000000u) | redBlue | green;
}

// The same as Dimmed for a run of pixels, two at a time in 16-bit lanes: the
// night covers half the map, and this is most of the shading's time.
void DimRun(uint32_t* pixels, int64_t count, uint16_t brightness)
{
    using Bytes = uint8_t __attribute__((vector_size(8)));
    using Words = uint16_t __attribute__((vector_size(16)));
    // The alpha byte is multiplied by 256 and so kept.
    constexpr int kAlpha = std::endian::native == std::endian::little ? 3 : 0;
    Words factor;
    for (int lane = 0; lane < 8; ++lane)
        factor[lane] = lane % 4 == kAlpha ? kFull : brightness;
    int64_t i = 0;
    for (; i + 2 <= count; i += 2) {
        Bytes bytes;
        std::memcpy(&bytes, pixels + i, sizeof bytes);
        const Words dimmed = (__builtin_convertvector(bytes, Words) * factor) >> 8;
        bytes = __builtin_convertvector(dimmed, Bytes);
        std::memcpy(pixels + i, &bytes, sizeof bytes);
    }
    if (i < count)
        pixels[i] = Dimmed(pixels[i], brightness);
}

// Stretches of columns [first, end) over which the hour angle's cosine only
// rises or only falls: at most three on a map of up to 360 degrees. Along one
// of them a row's daylight, twilight and night are three runs, found by halving.
struct Stretch {
    int64_t first;
    int64_t end;
    bool rising;
};

std::vector<Stretch> MonotonicStretches(const std::vector<double>& values)
{
    std::vector<Stretch> stretches;
    const auto count = static_cast<int64_t>(values.size());
    int64_t first = 0;
    int direction = 0;
    for (int64_t i = 1; i < count; ++i) {
        const int step = values[i] > values[i - 1] ? 1 : values[i] < values[i - 1] ? -1 : 0;
        if (step == 0 || step == direction)
            continue;
        if (direction != 0) {
            stretches.push_back({first, i, direction > 0});
            first = i;
        }
        direction = step;
    }
    stretches.push_back({first, count, direction > 0});
    return stretches;
}

// The first index of [first, end) where the predicate stops holding; it holds
// for a leading run and then no more. A plain bisection: clang 14 (Debian 12's,
// which the fuzz build uses) cannot compile the ranges of its libstdc++.
template <class Predicate>
int64_t EndOfRun(int64_t first, int64_t end, Predicate holds)
{
    while (first < end) {
        const int64_t middle = first + (end - first) / 2;
        if (holds(middle))
            first = middle + 1;
        else
            end = middle;
    }
    return first;
}

}  // namespace

uint32_t NightShade::Brightness(double sineOfAltitude)
{
    if (!(sineOfAltitude < 0))  // daylight, and NaN
        return kFull;
    const double depth = sineOfAltitude * (-1 / kTwilightSine);
    return depth < 1 ? kRamp[static_cast<int>(depth * kRampSteps)] : kNightBrightness;
}

void NightShade::Draw(const PixelSurface& target, const PixelRect& area, const MapDef& map,
                      const SunPosition& sun)
{
    if (!target.bits || area.Width() <= 0 || area.Height() <= 0 || map.CropWidth() <= 0 ||
        map.CropHeight() <= 0)
        return;
    const int64_t firstColumn = std::max<int64_t>(area.left, 0);
    const int64_t endColumn = std::min<int64_t>(area.right, target.width);
    const int64_t firstRow = std::max<int64_t>(area.top, 0);
    const int64_t endRow = std::min<int64_t>(area.bottom, target.height);
    if (firstColumn >= endColumn || firstRow >= endRow)
        return;

    // The centre of each drawn pixel, in degrees: the inverse of the map's
    // projection and of its scaling into the area.
    const double degreesAcross = map.CropWidth() * map.degreesPerPixelAcross / area.Width();
    const double degreesDown = map.CropHeight() * map.degreesPerPixelDown / area.Height();
    if (!std::isfinite(map.west + map.north + degreesAcross + degreesDown))
        return;  // a box edited by hand into nonsense: no place to shade

    // sin(altitude) = sin(lat) sin(dec) + cos(lat) cos(dec) cos(hour angle):
    // one cosine per column, two sines per row.
    std::vector<double> cosines(static_cast<size_t>(endColumn - firstColumn));
    for (int64_t x = firstColumn; x < endColumn; ++x) {
        const double longitude = map.west + (x - area.left + 0.5) * degreesAcross;
        cosines[x - firstColumn] = std::cos(Radians(longitude - sun.subsolarLongitude));
    }
    const std::vector<Stretch> stretches = MonotonicStretches(cosines);
    const double nightSine = -kTwilightSine;
    const double sineDeclination = std::sin(Radians(sun.subsolarLatitude));
    const double cosineDeclination = std::cos(Radians(sun.subsolarLatitude));

    for (int64_t y = firstRow; y < endRow; ++y) {
        // Clamped, so that cos(lat) stays positive on boxes past a pole and the
        // altitude rises with the cosine.
        const double latitude =
            Radians(std::clamp(map.north - (y - area.top + 0.5) * degreesDown, -90.0, 90.0));
        const double base = std::sin(latitude) * sineDeclination;
        const double reach = std::cos(latitude) * cosineDeclination;
        const auto sine = [&](int64_t i) { return base + reach * cosines[i]; };
        uint32_t* pixels = reinterpret_cast<uint32_t*>(target.bits + y * target.stride) + firstColumn;
        const auto twilight = [&](int64_t first, int64_t end) {
            for (int64_t i = first; i < end; ++i)
                pixels[i] = Dimmed(pixels[i], Brightness(sine(i)));
        };
        for (const Stretch& s : stretches) {
            if (s.rising) {  // night, twilight, day
                const int64_t dawn =
                    EndOfRun(s.first, s.end, [&](int64_t i) { return sine(i) <= nightSine; });
                const int64_t day = EndOfRun(dawn, s.end, [&](int64_t i) { return sine(i) < 0; });
                DimRun(pixels + s.first, dawn - s.first, kNightBrightness);
                twilight(dawn, day);
            } else {  // day, twilight, night
                const int64_t dusk = EndOfRun(s.first, s.end, [&](int64_t i) { return sine(i) >= 0; });
                const int64_t night = EndOfRun(dusk, s.end, [&](int64_t i) { return sine(i) > nightSine; });
                twilight(dusk, night);
                DimRun(pixels + night, s.end - night, kNightBrightness);
            }
        }
    }
}

}  // namespace velmora
