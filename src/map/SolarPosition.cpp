#include "map/SolarPosition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

namespace {

constexpr double kSecondsPerDay = 86400;
// 2000-01-01 12:00 UTC, the epoch of the formulas, in seconds since 1970.
constexpr double kJ2000 = 946'728'000;

double Degrees(double radians)
{
    return radians * (180 / std::numbers::pi);
}

// An angle in degrees brought into [-180, 180).
double Wrapped(double degrees)
{
    const double turn = std::fmod(degrees + 180, 360);
    return (turn < 0 ? turn + 360 : turn) - 180;
}

}  // namespace

SunPosition SolarPosition(int64_t unixSeconds)
{
    const double days = (static_cast<double>(unixSeconds) - kJ2000) / kSecondsPerDay;
    const double meanLongitude = 280.460 + 0.9856474 * days;
    const double meanAnomaly = Radians(357.528 + 0.9856003 * days);
    const double eclipticLongitude =
        Radians(meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.020 * std::sin(2 * meanAnomaly));
    const double obliquity = Radians(23.439 - 0.0000004 * days);
    const double rightAscension =
        std::atan2(std::cos(obliquity) * std::sin(eclipticLongitude), std::cos(eclipticLongitude));

    SunPosition sun;
    sun.subsolarLatitude = Degrees(std::asin(std::sin(obliquity) * std::sin(eclipticLongitude)));
    // Mean longitude less right ascension: how far the true sun runs ahead of
    // the mean sun, four minutes of time to the degree.
    const double equationOfTime = Wrapped(meanLongitude - Degrees(rightAscension));
    sun.equationOfTimeMinutes = 4 * equationOfTime;
    // The mean sun stands over longitude 0 at 12:00 UTC and moves west 15
    // degrees an hour; the true sun is ahead of it by the equation of time.
    const double secondsOfDay = std::fmod(static_cast<double>(unixSeconds), kSecondsPerDay);
    const double hours = (secondsOfDay < 0 ? secondsOfDay + kSecondsPerDay : secondsOfDay) / 3600;
    sun.subsolarLongitude = Wrapped(-15 * (hours - 12) - equationOfTime);
    return sun;
}

double SunAltitude(const SunPosition& sun, double latitude, double longitude)
{
    const double phi = Radians(latitude);
    const double delta = Radians(sun.subsolarLatitude);
    const double hourAngle = Radians(longitude - sun.subsolarLongitude);
    const double sine =
        std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle);
    return Degrees(std::asin(std::clamp(sine, -1.0, 1.0)));
}

}  // namespace velmora
