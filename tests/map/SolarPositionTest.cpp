#include <gtest/gtest.h>

#include <ctime>

#include "map/SolarPosition.h"

namespace velmora {
namespace {

int64_t Utc(int year, int month, int day, int hour, int minute)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return timegm(&fields);
}

TEST(SolarPosition, SubsolarPointAtTheSolsticeNoonOfTheIssue)
{
    // 2026-06-21 12:00 UTC: the equation of time is near -1.8 minutes, so the
    // true sun stands a little east of the prime meridian.
    const SunPosition sun = SolarPosition(Utc(2026, 6, 21, 12, 0));
    EXPECT_NEAR(sun.subsolarLatitude, 23.44, 0.02);
    EXPECT_NEAR(sun.subsolarLongitude, 0.45, 0.03);
    EXPECT_NEAR(sun.equationOfTimeMinutes, -1.8, 0.1);
}

TEST(SolarPosition, SubsolarPointsAtEquinoxesSolsticesAndTheEndsOfTheRange)
{
    struct Case {
        int year, month, day, hour, minute;
        double latitude, longitude;
    };
    // Equinox and solstice moments of 2026 (to the minute), and two moments at
    // the ends of the years the formulas serve; places from a full ephemeris.
    const Case cases[] = {
        {2026, 3, 20, 14, 46, 0.0, -39.65},  {2026, 6, 21, 8, 24, 23.44, 54.45},
        {2026, 9, 23, 0, 5, 0.0, 176.89},    {2026, 12, 21, 20, 50, -23.44, -132.94},
        {1950, 1, 1, 0, 0, -23.07, -179.19}, {2050, 12, 31, 0, 0, -23.09, -179.31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const SunPosition sun = SolarPosition(Utc(c.year, c.month, c.day, c.hour, c.minute));
        EXPECT_NEAR(sun.subsolarLatitude, c.latitude, 0.02);
        EXPECT_NEAR(sun.subsolarLongitude, c.longitude, 0.05);
    }
}

TEST(SolarPosition, EquationOfTimeAtItsYearlyExtremes)
{
    EXPECT_NEAR(SolarPosition(Utc(2026, 2, 11, 12, 0)).equationOfTimeMinutes, -14.2, 0.15);
    EXPECT_NEAR(SolarPosition(Utc(2026, 11, 3, 12, 0)).equationOfTimeMinutes, 16.45, 0.15);
}

TEST(SolarPosition, PublishedSunrisesAndSunsetsFallWhereTheCentreIsFiftyMinutesDown)
{
    // Published times count the upper edge of the disc with refraction: the
    // centre then stands 0.833 degrees below the horizon. Times are in UTC
    // and rounded to the minute.
    struct Case {
        const char* place;
        double latitude, longitude;
        int year, month, day, hour, minute;
    };
    const Case cases[] = {
        {"London sunrise", 51.5074, -0.1278, 2026, 6, 21, 3, 43},
        {"London sunset", 51.5074, -0.1278, 2026, 6, 21, 20, 21},
        {"New York sunrise", 40.7128, -74.0060, 2026, 6, 21, 9, 25},
        {"New York sunset", 40.7128, -74.0060, 2026, 6, 22, 0, 31},
        {"Sydney sunrise", -33.8688, 151.2093, 2026, 12, 20, 18, 41},
        {"Sydney sunset", -33.8688, 151.2093, 2026, 12, 21, 9, 5},
        {"Reykjavik sunrise", 64.1466, -21.9426, 2026, 12, 21, 11, 22},
        {"Reykjavik sunset", 64.1466, -21.9426, 2026, 12, 21, 15, 29},
    };
    for (const Case& c : cases) {
        const SunPosition sun = SolarPosition(Utc(c.year, c.month, c.day, c.hour, c.minute));
        EXPECT_NEAR(SunAltitude(sun, c.latitude, c.longitude), -0.833, 0.15) << c.place;
    }
}

TEST(SolarPosition, AltitudeAtTheSubsolarPointItsAntipodeAndThePoles)
{
    const SunPosition sun = SolarPosition(Utc(2026, 6, 21, 12, 0));
    EXPECT_NEAR(SunAltitude(sun, sun.subsolarLatitude, sun.subsolarLongitude), 90, 1e-6);
    EXPECT_NEAR(SunAltitude(sun, -sun.subsolarLatitude, sun.subsolarLongitude + 180), -90, 1e-6);
    // Midsummer: the north pole has the sun at the declination all day, the south pole below.
    EXPECT_NEAR(SunAltitude(sun, 90, 0), sun.subsolarLatitude, 1e-9);
    EXPECT_NEAR(SunAltitude(sun, -90, 123), -sun.subsolarLatitude, 1e-9);
}

}  // namespace
}  // namespace velmora
