#pragma once

#include <cstdint>
#include <numbers>

namespace velmora {

inline double Radians(double degrees)
{
    return degrees * (std::numbers::pi / 180);
}

// Where the sun stands at one moment, by the low-precision formulas of the
// astronomical almanacs (mean longitude and anomaly, equation of centre,
// mean obliquity): good to about 0.01 degree in declination and a few seconds
// in the equation of time for the years 1950 to 2050, far below one pixel of
// the world picture.
struct SunPosition {
    double equationOfTimeMinutes = 0;  // apparent minus mean solar time
    // The point with the sun in the zenith. Its latitude is the sun's
    // declination (degrees, north positive).
    double subsolarLatitude = 0;
    double subsolarLongitude = 0;  // degrees, east positive, -180 to 180
};

// unixSeconds: seconds since 1970-01-01 00:00:00 UTC.
SunPosition SolarPosition(int64_t unixSeconds);

// The sun's geometric altitude above the horizon at a place, in degrees: the
// centre of the disc, without refraction.
double SunAltitude(const SunPosition& sun, double latitude, double longitude);

}  // namespace velmora
