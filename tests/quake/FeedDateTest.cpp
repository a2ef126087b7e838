/*
 * Checks the conversions between the date texts of feeds and moments counted in seconds from 1970
 * UTC. ParseFeedDate reads a short form (Fri, 18 Dec 2026) and a long form (December 18, 2026);
 * the zone at the end, whose hours ZoneHours gives, is subtracted to reach UTC, and without a zone
 * the machine's local time applies. The Format functions go the other way. The machine's time zone
 * is state of the whole process, so tests that depend on it set it through ScopedTimeZone before
 * they call anything.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "quake/FeedDate.h"
#include "support/ScopedTimeZone.h"

namespace velmora {
namespace {

using test::ScopedTimeZone;

constexpr AbsoluteTime kWinterUtc = 1797584698;  // 2026-12-18 09:04:58 UTC
constexpr AbsoluteTime kSummerUtc = 1784365498;  // 2026-07-18 09:04:58 UTC
constexpr AbsoluteTime kHour = 3600;
constexpr AbsoluteTime kValdivia = -303281320;  // 1960-05-22 19:11:20 UTC

// A mix that brings out different mistakes: no offset, daylight saving, a half-hour offset without
// daylight saving, a half-hour offset with it, and a zone west of Greenwich.
const char* const kMachineZones[] = {"UTC", "Europe/Rome", "Asia/Kolkata", "America/St_Johns",
                                     "America/New_York"};

TEST(ZoneHours, NamesOffsetsAndUnknownZones)
{
    // After GMT or UMT in capitals the number behind the first sign counts, so GMT++2 gives 2,
    // while gmt+2 is an unknown name and gives 0. Unknown names and GMT itself both give 0, so the
    // result does not tell them apart.
    const struct {
        const char* zone;
        double hours;
    } cases[] = {
        {"GMT", 0},     {"gmt", 0},    {"UTC", 0},       {"cest", 2},   {"CeT", 1},
        {"ACDT", 10.5}, {"NST", -3.5}, {"HAT", -2.5},    {"NFT", 11.5}, {"Y", -12},
        {"a", 1},       {"Z", 0},      {"J", 0},         {"XYZ", 0},    {"", 0},
        {"GMT+10", 10}, {"GMT-3", -3}, {"GMT+5.5", 5.5}, {"GMT+", 0},   {"GMT++2", 2},
        {"gmt+2", 0},   {"UMT", 0},    {"UMT+4", 4},     {"UMT-1", -1}, {"GMTX1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoneHours(c.zone), c.hours) << c.zone;
}

// The zone table, typed row by row from its published form (which lists it
// in five columns): every name in any letter case, and no other name of up to
// four letters with an offset.
TEST(ZoneHours, TheWholeTableOf75Zones)
{
    const std::map<std::string, double> table = {
        {"GMT", 0},   {"CDT", -5},   {"HAC", -5},   {"I", 9},       {"PDT", -7},   {"UTC", 0},
        {"CEST", 2},  {"HADT", -9},  {"IST", 1},    {"PST", -8},    {"A", 1},      {"CET", 1},
        {"HAE", -4},  {"K", 10},     {"Q", -4},     {"ACDT", 10.5}, {"CST", -6},   {"HAP", -7},
        {"L", 11},    {"R", -5},     {"ACST", 9.5}, {"CXT", 7},     {"HAR", -6},   {"M", 12},
        {"S", -6},    {"ADT", -3},   {"D", 4},      {"HAST", -10},  {"MDT", -6},   {"T", -7},
        {"AEDT", 11}, {"E", 5},      {"HAT", -2.5}, {"MESZ", 2},    {"U", -8},     {"AEST", 10},
        {"EDT", -4},  {"HAY", -8},   {"MEZ", 1},    {"V", -9},      {"AKDT", -8},  {"EEST", 3},
        {"HNA", -4},  {"MST", -7},   {"W", -10},    {"AKST", -9},   {"EET", 2},    {"HNC", -6},
        {"N", -1},    {"WEST", 1},   {"AST", -4},   {"EST", -5},    {"HNE", -5},   {"NDT", -2.5},
        {"WET", 0},   {"AWST", 8},   {"F", 6},      {"HNP", -8},    {"NFT", 11.5}, {"WST", 8},
        {"B", 2},     {"G", 7},      {"HNR", -7},   {"NST", -3.5},  {"X", -11},    {"BST", 1},
        {"H", 8},     {"HNT", -3.5}, {"O", -2},     {"Y", -12},     {"C", 3},      {"HAA", -3},
        {"HNY", -9},  {"P", -3},     {"Z", 0},
    };
    // A row typed twice would vanish in the map without notice; the count catches that before the
    // table is used.
    ASSERT_EQ(table.size(), 75u);
    ScopedTimeZone zone("UTC");
    for (const auto& [name, hours] : table) {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(c - 'A' + 'a');
        EXPECT_EQ(ZoneHours(name), hours) << name;
        EXPECT_EQ(ZoneHours(lower), hours) << lower;
        // The offset is subtracted, as the text shows the zone's own clock: 09:04:58 ACDT is 10.5
        // * 3600 = 37800 seconds before 09:04:58 UTC. Offsets are multiples of half an hour, so
        // the conversion to whole seconds loses nothing.
        EXPECT_EQ(ParseFeedDate("Fri, 18 Dec 2026 09:04:58 " + name),
                  kWinterUtc - AbsoluteTime(hours * kHour))
            << name;
    }
    std::string name;
    // Tries every name of the given length by depth-first search, 475254 names for lengths one to
    // four. A lambda cannot name itself, so it is handed itself as the first argument. All levels
    // share the one string name, and each push_back must be undone by pop_back before the next
    // letter.
    const auto walk = [&](auto& self, std::size_t length) -> void {
        if (name.size() == length) {
            if (!table.count(name) && !name.starts_with("UMT")) {
                // ASSERT_EQ returns from the function it stands in, which therefore has to return
                // void. Here that ends only the innermost call, and the walk goes on with the next
                // name.
                ASSERT_EQ(ZoneHours(name), 0) << name;
            }
            return;
        }
        for (char c = 'A'; c <= 'Z'; ++c) {
            name.push_back(c);
            self(self, length);
            name.pop_back();
        }
    };
    for (std::size_t length = 1; length <= 4; ++length)
        walk(walk, length);
}

TEST(ParseFeedDate, TextsShorterThan25CharactersGiveZero)
{
    // The bound of 25 is exactly the length of the short form without a zone, so losing its last
    // digit already makes the text too short.
    ScopedTimeZone zone("UTC");
    EXPECT_EQ(ParseFeedDate(""), 0);
    EXPECT_EQ(ParseFeedDate("Fri, 18 Dec 2026 09:04:5"), 0);            // 24 characters
    EXPECT_EQ(ParseFeedDate("Fri, 18 Dec 2026 09:04:58"), kWinterUtc);  // 25
}

// A zone names the calendar the fields are written in: whatever the machine's
// zone and whether its daylight saving is in force, the moment is the same.
TEST(ParseFeedDate, ZonedTextsGiveTheSameMomentOnEveryMachine)
{
    // The expected values are the UTC reading minus the zone's offset: 09:04:58 CEST is 07:04:58
    // UTC, two hours less. For the unknown month, 18 January is 334 days before 18 December. 00:30
    // CET on the first day of 1970 is 23:30 UTC the day before, so -1800 is a proper result and
    // not an error.
    const struct {
        const char* text;
        AbsoluteTime expected;
    } cases[] = {
        {"Fri, 18 Dec 2026 09:04:58 GMT", kWinterUtc},
        {"Sat, 18 Jul 2026 09:04:58 GMT", kSummerUtc},
        {"Sat, 18 Jul 2026 09:04:58 UTC", kSummerUtc},
        {"Fri, 18 Dec 2026 09:04:58 CEST", kWinterUtc - 2 * kHour},
        {"Sat, 18 Jul 2026 09:04:58 CEST", kSummerUtc - 2 * kHour},
        {"Fri, 18 Dec 2026 09:04:58 CET", kWinterUtc - kHour},
        {"Fri, 18 Dec 2026 09:04:58 ACDT", kWinterUtc - 37800},
        {"Fri, 18 Dec 2026 09:04:58 NST", kWinterUtc + 12600},
        {"Fri, 18 Dec 2026 09:04:58 pdt", kWinterUtc + 7 * kHour},
        {"Fri, 18 Dec 2026 09:04:58 GMT+10", kWinterUtc - 10 * kHour},
        {"Fri, 18 Dec 2026 09:04:58 GMT-3", kWinterUtc + 3 * kHour},
        {"Fri, 18 Dec 2026 09:04:58 XYZ", kWinterUtc},                     // unknown: UTC
        {"fri, 18 dEC 2026 09:04:58 GMT", kWinterUtc},                     // month in any case
        {"Fri, 18 Foo 2026 09:04:58 GMT", kWinterUtc - 334 * 24 * kHour},  // no month: January
        {"Fri, 32 Dec 2026 09:04:58 GMT", 1798794298},                     // rolls into 2027-01-01
        {"December 18, 2026 09:04:58 GMT", kWinterUtc},
        {"JULY 18, 2026 09:04:58 CEST", kSummerUtc - 2 * kHour},
        {"December 8, 2026 09:04:58 GMT", kWinterUtc - 10 * 24 * kHour},
        {"December 18, 12026 09:04:58 GMT", 317367104698},
        {"Wed, 31 Dec 1969 23:00:00 GMT", -kHour},  // before 1970
        {"Thu, 01 Jan 1970 00:30:00 CET", -1800},
        {"May 22, 1960 19:11:20 GMT", kValdivia},
        {"Sun, 22 May 1960 19:11:20 GMT", kValdivia},
    };
    // Every text is tried under each machine zone with the same expected value, so any use of the
    // local calendar shows as a difference.
    for (const char* machine : kMachineZones) {
        ScopedTimeZone zone(machine);
        for (const auto& c : cases)
            EXPECT_EQ(ParseFeedDate(c.text), c.expected) << c.text << " on " << machine;
    }
}

// Without a zone the fields are the machine's local time, daylight saving
// included.
TEST(ParseFeedDate, TextsWithoutZoneAreLocalTime)
{
    // Being local minus UTC, the offsets are subtracted from the UTC reading: in Rome in July
    // 09:04:58 is 07:04:58 UTC, 7200 seconds less.
    const struct {
        const char* machine;
        AbsoluteTime winterOffset;  // local minus UTC, in seconds
        AbsoluteTime summerOffset;
    } cases[] = {
        {"UTC", 0, 0},
        {"Europe/Rome", kHour, 2 * kHour},
        {"Asia/Kolkata", 19800, 19800},
        {"America/St_Johns", -12600, -9000},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.machine);
        EXPECT_EQ(ParseFeedDate("Fri, 18 Dec 2026 09:04:58"), kWinterUtc - c.winterOffset) << c.machine;
        // The trailing space makes the text 26 characters long but names no zone, so it still
        // counts as local time.
        EXPECT_EQ(ParseFeedDate("Sat, 18 Jul 2026 09:04:58 "), kSummerUtc - c.summerOffset) << c.machine;
        EXPECT_EQ(ParseFeedDate("December 18, 2026 09:04:58"), kWinterUtc - c.winterOffset) << c.machine;
    }
    ScopedTimeZone kolkata("Asia/Kolkata");
    // Kolkata is 5:30 ahead, so 19:11:20 UTC on 22 May is 00:41:20 on the 23rd there. This covers
    // a local time before 1970.
    EXPECT_EQ(ParseFeedDate("Mon, 23 May 1960 00:41:20"), kValdivia);
    EXPECT_EQ(ParseFeedDate("Thu, 01 Jan 1970 05:29:59"), -1);  // not the failure mktime also reports as -1
}

// A long-form text whose first word is no month stands for 1970-01-01 00:00
// local time: a moment before 1970 east of Greenwich, which gives 0.
TEST(ParseFeedDate, LongFormWithoutMonthIsLocalMidnightOf1970)
{
    const char* text = "Friday, December 18, 2026 09:04:58 GMT";
    {
        ScopedTimeZone zone("America/New_York");
        // Midnight in New York is 05:00 UTC, hence five hours. The GMT at the end of the text has
        // no effect here.
        EXPECT_EQ(ParseFeedDate(text), 5 * kHour);
    }
    {
        ScopedTimeZone zone("Europe/Rome");
        // Midnight in Rome is 23:00 UTC on 31 December 1969, or -3600, which comes out as 0.
        EXPECT_EQ(ParseFeedDate(text), 0);
    }
}

TEST(ParseFeedDate, LongFormFieldsThatCannotBeFoundKeepTheirStart)
{
    ScopedTimeZone zone("UTC");
    // The long form starts from the year 1970 and the time 00:00:00, and a field that is not found
    // leaves these standing. Without the comma only month and day are read: 351 days after 1
    // January, 30326400 seconds. In "9:4:58" the hour is read as 9 but minute and second are
    // looked for at fixed places and come out as 0, giving 09:00:00, 298 seconds early.
    const struct {
        const char* text;
        AbsoluteTime expected;
    } cases[] = {
        {"December 18 2026 09:04:58 GMT..", 30326400},          // no comma: 1970-12-18
        {"December 18,  2026 09:04:58 GMT", 1797552000},        // year read, no time
        {"December 18, 2026,09:04:58 GMT ", 1797552000},        // no space after the year
        {"December 18, 2026 9:4:58 GMT xx", kWinterUtc - 298},  // positions, not fields
        {"December 18,", 0},                                    // short
        {"December 18, 2026 09:04:58 GMT,", kWinterUtc},        // stray characters in the zone
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFeedDate(c.text), c.expected) << c.text;
}

// Far beyond any calendar, yet well-defined arithmetic: a time, never an overflow.
TEST(ParseFeedDate, HugeFieldsStayInRange)
{
    ScopedTimeZone zone("Europe/Rome");
    for (const char* text :
         {"December 99999999999999999999, 99999999999 99999999999:9:9",
          "December -99999999999999999999, -99999999999 -9999999:9:9 GMT",
          "Fri, 18 Dec 2026 09:04:58 GMT+1e300", "Fri, 18 Dec 2026 09:04:58 GMT-99999999999999999999"}) {
        // No particular moment is expected. The test asks only that parsing returns and that both
        // formatters still give some text for the result.
        const AbsoluteTime time = ParseFeedDate(text);
        EXPECT_FALSE(FormatLocalTimestamp(time).empty()) << text;
        EXPECT_FALSE(FormatUtcTimestamp(time).empty()) << text;
    }
}

TEST(FormatLocalTimestamp, LocalCalendarWithDaylightSaving)
{
    {
        ScopedTimeZone zone("Europe/Rome");
        EXPECT_EQ(FormatLocalTimestamp(0), "1970-01-01 01:00:00");
        EXPECT_EQ(FormatLocalTimestamp(kWinterUtc), "2026-12-18 10:04:58");
        EXPECT_EQ(FormatLocalTimestamp(kSummerUtc), "2026-07-18 11:04:58");
        EXPECT_EQ(FormatLocalTimestamp(-1), "1970-01-01 00:59:59");
        // 2^62 seconds is a year of about 146 billion, more than the int year of a struct tm can
        // hold, so a fixed placeholder text appears instead of a date.
        EXPECT_EQ(FormatLocalTimestamp(int64_t{1} << 62), "0000-00-00 -1:-1:-1");  // no calendar year
    }
    {
        ScopedTimeZone zone("UTC");
        EXPECT_EQ(FormatLocalTimestamp(kValdivia), "1960-05-22 19:11:20");
    }
    {
        ScopedTimeZone zone("America/St_Johns");
        // St John's is 3:30 behind UTC in winter, so 09:04:58 becomes 05:34:58.
        EXPECT_EQ(FormatLocalTimestamp(kWinterUtc), "2026-12-18 05:34:58");
    }
}

TEST(FormatUtcTimestamp, IsoCalendarOfTheMoment)
{
    // No time zone is set in this test because the result must not depend on it. The moments
    // include the leap day of 2000 and a year of five digits, which is written in full.
    EXPECT_EQ(FormatUtcTimestamp(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(FormatUtcTimestamp(kWinterUtc), "2026-12-18T09:04:58Z");
    EXPECT_EQ(FormatUtcTimestamp(951782400), "2000-02-29T00:00:00Z");
    EXPECT_EQ(FormatUtcTimestamp(317367104698), "12026-12-18T09:04:58Z");
    EXPECT_EQ(FormatUtcTimestamp(kValdivia), "1960-05-22T19:11:20Z");
}

// The forms written for the feeds are the ones read back, to the second.
TEST(FormatFeedDate, BothFormsReadBackAsTheSameMoment)
{
    // A zone other than UTC is needed here: if the GMT in the text were ignored on reading, the
    // moments would come back an hour or two off, which a machine on UTC would hide.
    ScopedTimeZone zone("Europe/Rome");
    // The list runs from before 1970 to 9999-12-31 23:59:59, the last second with a four-digit
    // year.
    for (const AbsoluteTime time : {AbsoluteTime{0}, AbsoluteTime{-1}, kWinterUtc, kSummerUtc, kValdivia,
                                    AbsoluteTime{951782400}, AbsoluteTime{253402300799}}) {
        EXPECT_EQ(ParseFeedDate(FormatShortFeedDate(time)), time) << FormatShortFeedDate(time);
        EXPECT_EQ(ParseFeedDate(FormatLongFeedDate(time)), time) << FormatLongFeedDate(time);
    }
    EXPECT_EQ(FormatShortFeedDate(kWinterUtc), "Fri, 18 Dec 2026 09:04:58 GMT");
    EXPECT_EQ(FormatLongFeedDate(kWinterUtc), "December 18, 2026 09:04:58 GMT");
}

}  // namespace
}  // namespace velmora
