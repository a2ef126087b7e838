/*
 * Checks the whole text that FormatFeedListing makes of a feed: the date line, then the events in
 * the order the list has sorted them, with tabs between the fields.
 */
#include <gtest/gtest.h>

#include "map/MapCatalog.h"
#include "quake/FeedListing.h"

namespace velmora {
namespace {

TEST(FeedListing, DateLineThenOneTabbedLinePerEventInListOrder)
{
    QuakeFeed feed;
    feed.events.SetMap(MapCatalog().Get(0));
    feed.events.SetSortMode(QuakeList::kByTime);
    feed.feedDateText = "2026-12-18 10:30:00";
    feed.events.Add(4.5, -12.5, 178.123456789, "M 4.5 - Fiji", "Fri, 18 Dec 2026 07:04:58 GMT");
    feed.events.Add(6, 1e-7, -0.0, "M 6.0 - Sea", "Fri, 18 Dec 2026 09:04:58 GMT");
    feed.events.Add(2.5, 90, 180, "undated", "short");
    // The time passed in is 2:00:59 after the newest event, and the age column shows full hours,
    // so 2. The description "short" is no date and gives time 0, hence 1970 and 499331 hours.
    EXPECT_EQ(FormatFeedListing(feed, 1797584698 + 2 * 3600 + 59),
              "2026-12-18 10:30:00\n"
              "6\t1e-07\t-0\t2026-12-18T09:04:58Z\t2\tM 6.0 - Sea\n"
              "4.5\t-12.5\t178.123\t2026-12-18T07:04:58Z\t4\tM 4.5 - Fiji\n"
              "2.5\t90\t180\t1970-01-01T00:00:00Z\t499331\tundated\n");
}

}  // namespace
}  // namespace velmora
