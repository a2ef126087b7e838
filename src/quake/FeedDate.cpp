/*
 * Converts between the dates written in feeds and seconds since 1970 UTC, and prints moments as
 * text. Reading goes through DateFields: one of two readers fills it from the text, then the
 * fields are counted as UTC and corrected by the zone, or handed to mktime as local time when no
 * zone was read. Writing goes the other way, through UtcCalendar for the UTC forms and through the
 * C library for the local one. The UTC side does its own day arithmetic, floored so that moments
 * before 1970 fall on the right day.
 */
#include "quake/FeedDate.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/AsciiText.h"
#include "settings/NumberText.h"

namespace velmora {

namespace {

// The length of the short form without its zone, "Thu, 18 Dec 2026 09:04:58". ReadShortForm relies
// on it: its last number ends at 23 + 2 = 25, and substr throws for a start past the end.
constexpr std::size_t kShortestDate = 25;
constexpr int64_t kSecondsPerDay = 86400;

// Far beyond any real zone ("GMT+1e300" is not one); keeps the correction
// inside 64-bit arithmetic.
constexpr double kLargestZoneMinutes = 1e12;

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};

constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr std::array<std::string_view, 7> kWeekdayAbbreviations = {"Sun", "Mon", "Tue", "Wed",
                                                                   "Thu", "Fri", "Sat"};

struct Zone {
    std::string_view name;
    double hours;
};

// Hours east of UTC, searched from the top, with case ignored. An abbreviation used in several
// regions has one meaning here: IST is 1 and CST is -6.
constexpr Zone kZones[] = {
    {"GMT", 0},    {"UTC", 0},    {"A", 1},     {"ACDT", 10.5}, {"ACST", 9.5}, {"ADT", -3}, {"AEDT", 11},
    {"AEST", 10},  {"AKDT", -8},  {"AKST", -9}, {"AST", -4},    {"AWST", 8},   {"B", 2},    {"BST", 1},
    {"C", 3},      {"CDT", -5},   {"CEST", 2},  {"CET", 1},     {"CST", -6},   {"CXT", 7},  {"D", 4},
    {"E", 5},      {"EDT", -4},   {"EEST", 3},  {"EET", 2},     {"EST", -5},   {"F", 6},    {"G", 7},
    {"H", 8},      {"HAA", -3},   {"HAC", -5},  {"HADT", -9},   {"HAE", -4},   {"HAP", -7}, {"HAR", -6},
    {"HAST", -10}, {"HAT", -2.5}, {"HAY", -8},  {"HNA", -4},    {"HNC", -6},   {"HNE", -5}, {"HNP", -8},
    {"HNR", -7},   {"HNT", -3.5}, {"HNY", -9},  {"I", 9},       {"IST", 1},    {"K", 10},   {"L", 11},
    {"M", 12},     {"MDT", -6},   {"MESZ", 2},  {"MEZ", 1},     {"MST", -7},   {"N", -1},   {"NDT", -2.5},
    {"NFT", 11.5}, {"NST", -3.5}, {"O", -2},    {"P", -3},      {"PDT", -7},   {"PST", -8}, {"Q", -4},
    {"R", -5},     {"S", -6},     {"T", -7},    {"U", -8},      {"V", -9},     {"W", -10},  {"WEST", 1},
    {"WET", 0},    {"WST", 8},    {"X", -11},   {"Y", -12},     {"Z", 0},
};
// Catches a row lost or doubled in an edit; adding a zone means raising the count.
static_assert(std::size(kZones) == 75);

// The fields of a feed date as written; out-of-range values are allowed and
// roll over into the next larger unit.
struct DateFields {
    int64_t year = 1970;
    int month = 1;  // 1 to 12
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    // A view into the text being parsed, so the fields must not outlive that text.
    std::string_view zone;
    bool dated = true;  // false: a long form that names no month
};

// 1 to 12, or 0 when the word is none of the names.
int MonthOf(std::string_view word, const std::array<std::string_view, 12>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The whole word must match, in any case: "december" gives 12, "Dece" gives 0.
        if (platform::EqualNoCase(word, names[i]))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// The text from position i on; empty past the end.
std::string_view From(std::string_view text, std::size_t i)
{
    // Plain substr would throw for a start past the end, which a cut-off date can cause.
    return i < text.size() ? text.substr(i) : std::string_view();
}

// "Thu, 18 Dec 2026 09:04:58 GMT": every field at a fixed position.
DateFields ReadShortForm(std::string_view text)
{
    DateFields fields;
    fields.day = LeadingInt(text.substr(5, 2));
    const int month = MonthOf(text.substr(8, 3), kMonthAbbreviations);
    // An unknown month reads as January instead of failing the date.
    fields.month = month == 0 ? 1 : month;
    fields.year = LeadingInt(text.substr(12, 4));
    fields.hour = LeadingInt(text.substr(17, 2));
    fields.minute = LeadingInt(text.substr(20, 2));
    fields.second = LeadingInt(text.substr(23, 2));
    // Position 25 is the blank before the zone. A text of 25 or 26 characters leaves the zone
    // empty and so counts as local time.
    fields.zone = From(text, 26);
    return fields;
}

// "December 18, 2026 09:04:58 GMT": the comma and the spaces are searched, so
// one-digit days and long years read as well. Fields not found keep 1970-01-01
// 00:00:00 with no zone.
DateFields ReadLongForm(std::string_view text)
{
    DateFields fields;
    // Without a blank, find gives npos and the word is the whole text.
    const std::string_view word = text.substr(0, text.find(' '));
    const int month = MonthOf(word, kMonthNames);
    if (month == 0) {
        fields.dated = false;
        return fields;
    }
    fields.month = month;
    fields.day = LeadingInt(From(text, word.size() + 1));
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || comma == 0)
        return fields;
    // Skips the comma and the blank after it. In "December 18, 2026 09:04:58 GMT" the comma is at
    // 11, so the rest starts at 13 with the year.
    const std::string_view rest = From(text, comma + 2);
    fields.year = LeadingInt(rest);
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos || space == 0)
        return fields;
    fields.hour = LeadingInt(From(rest, space + 1));
    // From the blank on, the time has fixed offsets: hour at 1, minute at 4, second at 7, zone at
    // 10. Hour, minute and second therefore need two digits each.
    fields.minute = LeadingInt(From(rest, space + 4));
    fields.second = LeadingInt(From(rest, space + 7));
    fields.zone = From(rest, space + 10);
    return fields;
}

// Division rounded down, where C++ rounds toward zero: -1 / 86400 gives -1, not 0, so the second
// before 1970 belongs to the day before. The divisor must not be 0.
int64_t FloorDivide(int64_t a, int64_t b)
{
    const int64_t quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // Years are counted from March, with January and February as months 10 and 11 of the year
    // before, so that a leap day comes last. For 2026-12-18: era 5, year 26 of it, day 275 + 17 =
    // 292 of the year, day 9490 + 6 + 292 = 9788 of the era, and 730485 + 9788 - 719468 = 20805.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDivide(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, on the same March-based years. Day 20805 is day 9788 of era 5;
// less 6 leap days, 9782 / 365 gives year 26. Day 292 of that year has month index 9, which is
// December, and 292 - 275 + 1 = 18 is the day.
CivilDate CivilFromDays(int64_t days)
{
    days += 719468;
    const int64_t era = FloorDivide(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return {era * 400 + yearOfEra + (month <= 2 ? 1 : 0), month, day};
}

// A moment's calendar fields in UTC.
struct UtcCalendar {
    CivilDate date;
    int hour;
    int minute;
    int second;
    int weekday;  // 0 Sunday to 6 Saturday
};

// Flooring keeps the seconds within 0 to 86399 and the weekday within 0 to 6, also before 1970: -1
// becomes day -1, 23:59:59, a Wednesday (3). The formatters index the name tables with these
// values unchecked.
UtcCalendar ToUtcCalendar(AbsoluteTime time)
{
    const int64_t days = FloorDivide(time, kSecondsPerDay);
    const int seconds = static_cast<int>(time - days * kSecondsPerDay);
    const int64_t sinceSunday = days + 4;  // 1970-01-01 was a Thursday
    return {CivilFromDays(days), seconds / 3600, seconds / 60 % 60, seconds % 60,
            static_cast<int>(sinceSunday - FloorDivide(sinceSunday, 7) * 7)};
}

// The fields read as UTC, normalised the way mktime normalises.
int64_t UtcSeconds(const DateFields& fields)
{
    // The day is added to the first of its month, so an excess rolls over: 30 February 2026
    // becomes 2 March.
    const int64_t months = fields.year * 12 + (fields.month - 1);
    const int64_t days =
        DaysFromCivil(FloorDivide(months, 12), months - FloorDivide(months, 12) * 12 + 1, 1) +
        (fields.day - int64_t{1});
    return days * kSecondsPerDay + fields.hour * int64_t{3600} + fields.minute * int64_t{60} + fields.second;
}

// The fields read as local time, daylight saving decided by the C library;
// nothing when they cannot be converted.
std::optional<int64_t> LocalSeconds(const DateFields& fields)
{
    const int64_t tmYear = fields.year - 1900;
    // tm_year is an int, so a year it cannot hold is refused before the cast.
    if (tmYear < std::numeric_limits<int>::min() || tmYear > std::numeric_limits<int>::max())
        return std::nullopt;
    std::tm calendar{};
    calendar.tm_year = static_cast<int>(tmYear);
    calendar.tm_mon = fields.month - 1;
    calendar.tm_mday = fields.day;
    calendar.tm_hour = fields.hour;
    calendar.tm_min = fields.minute;
    calendar.tm_sec = fields.second;
    // A negative value makes mktime find out whether daylight saving is in force.
    calendar.tm_isdst = -1;
    // -1 is also the last second of 1969: only errno tells a failure.
    errno = 0;
    const std::time_t time = std::mktime(&calendar);
    if (time == -1 && errno != 0)
        return std::nullopt;
    return static_cast<int64_t>(time);
}

// Minutes east of UTC, truncated toward zero (ACDT gives 630).
int64_t ZoneMinutes(std::string_view zone)
{
    const double minutes = std::trunc(ZoneHours(zone) * 60.0);
    // Written so that NaN fails the comparison too and gives 0; casting NaN or a huge double to an
    // integer would be undefined.
    return std::abs(minutes) <= kLargestZoneMinutes ? static_cast<int64_t>(minutes) : 0;
}

}  // namespace

// Picks the reader by the comma at position 3, then the clock by whether a zone was read. The
// result 0 stands both for "no date" and for the first second of 1970, so callers cannot tell
// these apart.
AbsoluteTime ParseFeedDate(std::string_view text)
{
    if (text.size() < kShortestDate)
        return 0;
    const DateFields fields = text[3] == ',' ? ReadShortForm(text) : ReadLongForm(text);
    // East of Greenwich clocks are ahead, so the offset is subtracted: 09:04:58 CET is 08:04:58
    // UTC. A zone that is written but unknown has offset 0 and reads as UTC.
    if (!fields.zone.empty())
        return UtcSeconds(fields) - ZoneMinutes(fields.zone) * 60;
    const std::optional<int64_t> local = LocalSeconds(fields);
    if (!local)
        return 0;
    // A text that names no month stands for local midnight of 1970, which east
    // of Greenwich lies before 1970: such a text gives no date.
    return !fields.dated && *local < 0 ? 0 : *local;
}

double ZoneHours(std::string_view zone)
{
    // These prefixes are matched in capitals only. Plain "GMT" is left to the table, and so is
    // "GMT+", which is too short to hold a number and ends as 0.
    if ((zone.size() > 4 && zone.starts_with("GMT")) || zone.starts_with("UMT")) {
        std::string_view offset = zone.substr(3);
        // Only a plus is dropped here; a minus stays in the text given to LeadingDecimal.
        if (offset.starts_with('+'))
            offset.remove_prefix(1);
        return LeadingDecimal(offset);
    }
    for (const Zone& entry : kZones) {
        if (platform::EqualNoCase(zone, entry.name))
            return entry.hours;
    }
    return 0;
}

bool ToLocalCalendar(AbsoluteTime time, LocalCalendar& fields)
{
    // Reset first, so that a failed conversion leaves the zero date and the -1 time, not the
    // caller's old values.
    fields = LocalCalendar{};
    const std::time_t when = static_cast<std::time_t>(time);
    const std::tm* local = std::localtime(&when);
    if (!local)
        return false;
    // The long long constant widens the sum, since tm_year + 1900 could overflow an int.
    fields.year = local->tm_year + 1900LL;
    fields.month = local->tm_mon + 1;
    fields.day = local->tm_mday;
    fields.hour = local->tm_hour;
    fields.minute = local->tm_min;
    fields.second = local->tm_sec;
    return true;
}

std::string FormatLocalTimestamp(AbsoluteTime time)
{
    LocalCalendar local;
    // The result can be ignored: on failure the fields hold the values that print as "0000-00-00
    // -1:-1:-1".
    ToLocalCalendar(time, local);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d", local.year, local.month, local.day,
                  local.hour, local.minute, local.second);
    return text;
}

std::string FormatUtcTimestamp(AbsoluteTime time)
{
    const UtcCalendar utc = ToUtcCalendar(time);
    // Roomy enough for any moment: 64-bit seconds reach years of 12 digits at most.
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ",
                  static_cast<long long>(utc.date.year), utc.date.month, utc.date.day, utc.hour, utc.minute,
                  utc.second);
    return text;
}

std::string FormatShortFeedDate(AbsoluteTime time)
{
    const UtcCalendar utc = ToUtcCalendar(time);
    const std::string_view weekday = kWeekdayAbbreviations[utc.weekday];
    const std::string_view month = kMonthAbbreviations[utc.date.month - 1];
    char text[64];
    // A string_view carries no promise of a closing NUL, so names are printed with an explicit
    // length. ParseFeedDate reads exactly four year digits in this form, so only years 0 to 9999
    // read back.
    std::snprintf(text, sizeof text, "%.*s, %02d %.*s %04lld %02d:%02d:%02d GMT",
                  static_cast<int>(weekday.size()), weekday.data(), utc.date.day,
                  static_cast<int>(month.size()), month.data(), static_cast<long long>(utc.date.year),
                  utc.hour, utc.minute, utc.second);
    return text;
}

std::string FormatLongFeedDate(AbsoluteTime time)
{
    const UtcCalendar utc = ToUtcCalendar(time);
    const std::string_view month = kMonthNames[utc.date.month - 1];
    char text[64];
    // With the two-digit day, the shortest month still gives 25 characters, "May 08, 2026 09:05:03
    // GMT", just what ParseFeedDate accepts.
    std::snprintf(text, sizeof text, "%.*s %02d, %04lld %02d:%02d:%02d GMT", static_cast<int>(month.size()),
                  month.data(), utc.date.day, static_cast<long long>(utc.date.year), utc.hour, utc.minute,
                  utc.second);
    return text;
}

}  // namespace velmora
