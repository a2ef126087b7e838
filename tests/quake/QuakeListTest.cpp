/*
 * Checks a list that keeps earthquakes in order as they are added, and the time and age a single
 * event works out from its description. WorldList sets the map and sort mode before the first Add,
 * since the map decides what is kept and the mode where a record goes. AddAll fills the list from
 * a table, and Titles joins the titles, so that an order reads as one word. One test holds the
 * list against a plain walk from the front.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "map/MapCatalog.h"
#include "quake/QuakeList.h"

namespace velmora {
namespace {

// 2026-12-18 at the given hour, UTC.
std::string DescriptionAt(int hour)
{
    char text[64];
    std::snprintf(text, sizeof text, "Fri, 18 Dec 2026 %02d:00:00 GMT", hour);
    return text;
}

constexpr AbsoluteTime kMidnight = 1797552000;  // 2026-12-18 00:00:00 UTC

struct Quake {
    const char* title;
    double magnitude;
    double latitude;
    double longitude;
    int hour;  // of the event time; -1 for a description without a date
};

QuakeList WorldList(int32_t sortMode)
{
    QuakeList list;
    list.SetMap(MapCatalog().Get(0));
    list.SetSortMode(sortMode);
    return list;
}

void AddAll(QuakeList& list, const std::vector<Quake>& quakes)
{
    for (const Quake& q : quakes) {
        list.Add(q.magnitude, q.latitude, q.longitude, q.title,
                 q.hour < 0 ? "no date here" : DescriptionAt(q.hour));
    }
}

std::string Titles(const QuakeList& list)
{
    std::string titles;
    for (int32_t i = 0; i < list.Count(); ++i)
        titles += list.At(i)->Title();
    return titles;
}

TEST(QuakeList, EachSortModeOrdersAndKeepsTiesInAddingOrder)
{
    // Added in this order: every pair of keys that could tie does so somewhere.
    const std::vector<Quake> quakes = {
        {"a", 5.0, 35.5, 10.0, 3}, {"b", 6.1, 35.4, 12.0, 3},  {"c", 5.0, 35.5, -4.0, 7},
        {"d", 5.0, 35.6, 10.0, 3}, {"e", 4.2, -1.0, 12.0, -1}, {"f", 6.1, 35.4, 170.0, 3},
    };
    // 7 and -1 order as kByMagnitude does. By longitude f leads with 170, b and e tie at 12, a and
    // d at 10, and c is last with -4: "fbeadc".
    const struct {
        int32_t sortMode;
        const char* order;
    } cases[] = {
        {QuakeList::kByMagnitude, "bfcade"},  // equal magnitude: newer first, then adding order
        {7, "bfcade"},
        {-1, "bfcade"},
        {QuakeList::kByTime, "cabdfe"},      // equal times keep adding order; no date is oldest
        {QuakeList::kByLatitude, "dacbfe"},  // 35.5 after the earlier 35.5
        {QuakeList::kByLongitude, "fbeadc"},
    };
    for (const auto& c : cases) {
        QuakeList list = WorldList(c.sortMode);
        AddAll(list, quakes);
        EXPECT_EQ(Titles(list), c.order) << "sort mode " << c.sortMode;
    }
}

TEST(QuakeList, ChangingTheSortModeDoesNotReorder)
{
    QuakeList list = WorldList(QuakeList::kByLatitude);
    AddAll(list, {{"s", 1, -10, 0, 1}, {"n", 9, 10, 0, 2}});
    list.SetSortMode(QuakeList::kByMagnitude);
    AddAll(list, {{"m", 5, 0, 0, 3}});
    EXPECT_EQ(Titles(list), "nms");  // in front of s, the first record it exceeds
}

TEST(QuakeList, KeepsEventsOnTheMapBordersOnly)
{
    QuakeList list;
    list.SetMap(MapCatalog().Get(4));  // Europe: -14..50 east, 32..78 north
    const struct {
        double latitude;
        double longitude;
        bool kept;
    } cases[] = {
        {32, 0, true},          {78, 0, true},         {40, -14, true},       {40, 50, true},
        {32, -14, true},        {31.999999, 0, false}, {78.000001, 0, false}, {40, -14.000001, false},
        {40, 50.000001, false}, {0, 0, false},
    };
    // The borders themselves belong to the map, and a millionth of a degree beyond them is
    // outside. Five of the ten cases are kept, and a refused event must not raise the count.
    for (const auto& c : cases) {
        EXPECT_EQ(list.Add(5, c.latitude, c.longitude, "t", "d"), c.kept) << c.latitude << "," << c.longitude;
    }
    EXPECT_EQ(list.Count(), 5);
}

TEST(QuakeList, ClearEmptiesAndIndexesOutsideGiveNothing)
{
    QuakeList list = WorldList(QuakeList::kByTime);
    AddAll(list, {{"x", 1, 0, 0, 1}, {"y", 1, 0, 0, 2}});
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(2), nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.At(0), nullptr);
    // Clear drops the records but not the map: z is taken without another SetMap.
    AddAll(list, {{"z", 1, 0, 0, 1}});
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0)->Title(), "z");
}

TEST(QuakeList, AFullListKeepsTheEventsThatComeFirst)
{
    QuakeList list = WorldList(QuakeList::kByMagnitude);
    for (int i = 0; i < QuakeList::kCapacity; ++i)
        ASSERT_TRUE(list.Add(5.0, 0, 0, "m5", DescriptionAt(1)));
    // A full list takes an event that goes before one of its records and then drops its last.
    // newer beats the m5 records by its time, larger by its magnitude, so two m5 go and m5 still
    // stands at the end.
    EXPECT_FALSE(list.Add(4.0, 0, 0, "smaller", DescriptionAt(1)));
    EXPECT_FALSE(list.Add(5.0, 0, 0, "tie", DescriptionAt(1)));  // would go behind all
    EXPECT_TRUE(list.Add(5.0, 0, 0, "newer", DescriptionAt(2)));
    EXPECT_TRUE(list.Add(6.0, 0, 0, "larger", DescriptionAt(1)));
    ASSERT_EQ(list.Count(), QuakeList::kCapacity);
    EXPECT_EQ(list.At(0)->Title(), "larger");
    EXPECT_EQ(list.At(1)->Title(), "newer");
    EXPECT_EQ(list.At(QuakeList::kCapacity - 1)->Title(), "m5");
}

// The list finds insert positions by halving while all its records share one
// order; the result must be the walk from the front that the order defines,
// with many ties, order changes and a full list.
TEST(QuakeList, PlacesEveryEventWhereTheWalkFromTheFrontWould)
{
    struct Record {
        double magnitude, latitude, longitude;
        AbsoluteTime time;
        std::string title;
    };
    // Comparisons are strict, so of two equal records neither goes before the other and the later
    // one ends up behind. The mode -1 goes by magnitude through the default.
    const auto goesBefore = [](int32_t mode, const Record& a, const Record& b) {
        switch (mode) {
        case QuakeList::kByTime:
            return a.time > b.time;
        case QuakeList::kByLatitude:
            return a.latitude > b.latitude;
        case QuakeList::kByLongitude:
            return a.longitude > b.longitude;
        default:
            return a.magnitude > b.magnitude || (a.magnitude == b.magnitude && a.time > b.time);
        }
    };
    unsigned seed = 7;
    const auto next = [&seed](unsigned range) {
        // The fixed seed gives the same sequence in each run. Unsigned arithmetic wraps by
        // definition, and the shift leaves out the low bits, which repeat soonest in such a
        // generator.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % range);
    };
    for (int32_t firstMode = -1; firstMode <= 4; ++firstMode) {
        QuakeList list = WorldList(firstMode);
        std::vector<Record> expected;
        for (int i = 0; i < 1500; ++i) {
            if (i == 1200)
                list.SetSortMode(next(4));  // from here on the records stand in mixed order
            const int hour = next(6);
            // Few values make ties common: five magnitudes from 0 to 2, seven latitudes from -3 to
            // 3, five longitudes from 0 to 40. The title is the running number, which tells equal
            // records apart. Calls inside the braces run from left to right, so the sequence is
            // fixed.
            const Record record{next(5) / 2.0, next(7) - 3.0, next(5) * 10.0, kMidnight + hour * 3600,
                                std::to_string(i)};
            auto position = expected.begin();
            while (position != expected.end() && !goesBefore(list.SortMode(), record, *position))
                ++position;
            const bool full = expected.size() == QuakeList::kCapacity;
            // A full list refuses a record that would go behind all others; otherwise the record
            // goes in, and the last falls out if the list was full.
            if (!(full && position == expected.end())) {
                expected.insert(position, record);
                if (full)
                    expected.pop_back();
            }
            list.Add(record.magnitude, record.latitude, record.longitude, record.title, DescriptionAt(hour));
        }
        ASSERT_EQ(list.Count(), static_cast<int32_t>(expected.size()));
        for (int32_t i = 0; i < list.Count(); ++i)
            ASSERT_EQ(list.At(i)->Title(), expected[i].title) << "slot " << i << ", first mode " << firstMode;
    }
}

TEST(QuakeEvent, EventTimeAndAgeInWholeHours)
{
    const QuakeEvent event(5.5, 1, 2, "title", DescriptionAt(10));
    EXPECT_EQ(event.Kind(), QuakeEvent::kEarthquake);
    EXPECT_EQ(event.EventTime(), kMidnight + 10 * 3600);
    // Division cuts toward zero: 25 * 3600 - 1 seconds make 24 hours, and -3599 make 0 while -3600
    // make -1.
    const struct {
        AbsoluteTime now;
        int64_t age;
    } cases[] = {
        {event.EventTime(), 0},         {event.EventTime() + 59 * 60, 0},
        {event.EventTime() + 3600, 1},  {event.EventTime() + 25 * 3600 - 1, 24},
        {event.EventTime() - 3599, 0},  // up to an hour ahead still counts as now
        {event.EventTime() - 3600, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(event.AgeHours(c.now), c.age) << c.now;

    const QuakeEvent undated(1, 0, 0, "t", "Fri, 18 Dec 2026");  // under 25 characters
    EXPECT_EQ(undated.EventTime(), 0);
    // Without a date the time is 0, so the age counts from 1970: 1797552000 / 3600 = 499320 hours.
    EXPECT_EQ(undated.AgeHours(kMidnight), kMidnight / 3600);

    // Events before 1970 and any 64-bit `now`: the age saturates.
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
    const QuakeEvent valdivia(9.5, -38.29, -73.05, "t", "May 22, 1960 19:11:20 GMT");
    EXPECT_EQ(valdivia.EventTime(), -303281320);
    EXPECT_EQ(valdivia.AgeHours(0), 303281320 / 3600);
    // kMost plus 303281320 seconds does not fit into 64 bits, so the difference stops at kMost
    // before it is divided; with kLeast and an event after 1970 it stops at kLeast.
    EXPECT_EQ(valdivia.AgeHours(kMost), kMost / 3600);
    EXPECT_EQ(event.AgeHours(kLeast), kLeast / 3600);
}

}  // namespace
}  // namespace velmora
