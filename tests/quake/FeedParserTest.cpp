/*
 * Checks how ParseFeed takes an RSS text apart into a QuakeList and a feed date, and how TagValue
 * finds a single element. Item and Feed build the documents, the fixture's Parse adds their events
 * to one shared feed, and Only fetches the event when there should be exactly one. ParseFeed
 * returns the number of items read, which can exceed the number stored because the list takes only
 * events on its map, or -1 when a channel tag is absent. It does not clear the list, so a test
 * that parses twice sees the events of both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "map/MapCatalog.h"
#include "quake/FeedParser.h"
#include "quake/QuakeFeed.h"
#include "support/ScopedTimeZone.h"

namespace velmora {
namespace {

using test::ScopedTimeZone;

// The second dc:subject, "6 km", is there on purpose: the magnitude has to come from the first
// one.
std::string Item(const std::string& title, const std::string& lat, const std::string& lon,
                 const std::string& magnitude = "5.0",
                 const std::string& description = "Fri, 18 Dec 2026 09:04:58 GMT")
{
    return "<item><title>" + title + "</title><description>" + description + "</description><geo:lat>" + lat +
           "</geo:lat><geo:long>" + lon + "</geo:long><dc:subject>" + magnitude +
           "</dc:subject><dc:subject>6 km</dc:subject>"
           "</item>\n";
}

// The channel has a title of its own before the items, which must not be taken for the title of an
// event.
std::string Feed(const std::string& items,
                 const std::string& pubDate = "<pubDate>Fri, 18 Dec 2026 09:30:00 GMT</pubDate>")
{
    return "<?xml version=\"1.0\"?><rss><channel><title>USGS</title>" + pubDate + items + "</channel></rss>";
}

class FeedParserTest : public testing::Test {
protected:
    // The list needs its map before anything is parsed, since the map decides which events are
    // kept.
    FeedParserTest() { feed.events.SetMap(MapCatalog().Get(0)); }

    int32_t Parse(const std::string& document) { return ParseFeed(document, feed.events, feed.feedDateText); }

    const QuakeEvent& Only()
    {
        EXPECT_EQ(feed.events.Count(), 1);
        static const QuakeEvent none(0, 0, 0, "", "");  // what the checks that follow meet without it
        return feed.events.Count() > 0 ? *feed.events.At(0) : none;
    }

    // Event times are in GMT, but the feed date is written in local time. A fixed zone makes it
    // predictable: 09:30 GMT reads 10:30 in December.
    ScopedTimeZone zone{"Europe/Rome"};
    QuakeFeed feed;
};

TEST(TagValue, FirstOpeningAndFirstClosingTag)
{
    // The value runs from the first opening tag to the first closing tag, without regard to
    // nesting, and comes back as written, with spaces and entities. If either tag is not there in
    // exactly this spelling, the value is empty.
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"<a>x</a>", "x"},
        {" <a> x <b>y</b> </a>", " x <b>y</b> "},
        {"<a>x</a><a>y</a>", "x"},
        {"<a>x<a>y</a>", "x<a>y"},
        {"</a><a>x</a>", ""},  // the first closing tag comes first
        {"<a></a>", ""},
        {"<a>x", ""},
        {"x</a>", ""},
        {"<a b=\"1\">x</a>", ""},
        {"<A>x</A>", ""},  // names are case-sensitive
        {"<a>&amp;<![CDATA[z]]></a>", "&amp;<![CDATA[z]]>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TagValue("a", c.text), c.value) << c.text;
}

TEST_F(FeedParserTest, ReadsItemsFieldsAndTheFeedDate)
{
    ASSERT_EQ(Parse(Feed(Item("M 5.2 - Fiji &amp; Tonga", "-17.5", "178.25", "5.2"))), 1);
    EXPECT_EQ(feed.feedDateText, "2026-12-18 10:30:00");
    const QuakeEvent& event = Only();
    EXPECT_EQ(event.Title(), "M 5.2 - Fiji &amp; Tonga");  // entity as written
    EXPECT_EQ(event.Description(), "Fri, 18 Dec 2026 09:04:58 GMT");
    EXPECT_EQ(event.Magnitude(), 5.2);  // the first dc:subject
    EXPECT_EQ(event.Latitude(), -17.5);
    EXPECT_EQ(event.Longitude(), 178.25);
    EXPECT_EQ(event.EventTime(), 1797584698);
}

TEST_F(FeedParserTest, NumbersReadTheirLeadingDecimal)
{
    const struct {
        const char* text;
        // Leading white space is skipped and reading stops at the first character that does not
        // fit: "4.7e0deg" gives 4.7. A text that does not start with a number gives 0.
        double value;
    } cases[] = {{" -12.5 ", -12.5}, {"north", 0.0}, {"", 0.0}, {"\n4.7e0deg", 4.7}};
    for (const auto& c : cases) {
        // Without this the events of earlier rows would pile up and Only would find more than one.
        feed.events.Clear();
        ASSERT_EQ(Parse(Feed(Item("t", c.text, c.text, c.text))), 1);
        EXPECT_EQ(Only().Latitude(), c.value) << c.text;
        EXPECT_EQ(Only().Longitude(), c.value) << c.text;
        EXPECT_EQ(Only().Magnitude(), c.value) << c.text;
    }
}

TEST_F(FeedParserTest, AnItemWithOnlyATitleLiesAtZeroZero)
{
    ASSERT_EQ(Parse(Feed("<item><title>A</title></item>")), 1);
    const QuakeEvent& event = Only();
    EXPECT_EQ(event.Title(), "A");
    EXPECT_EQ(event.Description(), "");
    EXPECT_EQ(event.Magnitude(), 0.0);
    EXPECT_EQ(event.Latitude(), 0.0);
    EXPECT_EQ(event.Longitude(), 0.0);
    EXPECT_EQ(event.EventTime(), 0);

    feed.events.Clear();
    feed.events.SetMap(MapCatalog().Get(4));  // Europe does not hold 0,0
    // The item is still counted in the return value although the list, now on a map without that
    // point, turns it away.
    EXPECT_EQ(Parse(Feed("<item><title>A</title></item>")), 1);
    EXPECT_EQ(feed.events.Count(), 0);
}

TEST_F(FeedParserTest, ATitleWithAttributesIsNotFound)
{
    // Only the exact text <title> opens a title. The search stays within the item, so the
    // channel's title does not step in and the result is empty.
    ASSERT_EQ(Parse(Feed("<item><title type=\"text\">A</title><geo:lat>1</geo:lat></item>")), 1);
    EXPECT_EQ(Only().Title(), "");
    EXPECT_EQ(Only().Latitude(), 1.0);
}

TEST_F(FeedParserTest, CountsItemsOffTheMap)
{
    feed.events.SetMap(MapCatalog().Get(8));  // Japan: 122..158 east, 25..50 north
    std::string items;
    // Latitude 35 is on the map for all ten, and longitude 140 only for the first three; 10 lies
    // far west of it.
    for (int i = 0; i < 10; ++i)
        items += Item("q" + std::to_string(i), "35", i < 3 ? "140" : "10");
    EXPECT_EQ(Parse(Feed(items)), 10);
    EXPECT_EQ(feed.events.Count(), 3);
}

// A coordinate too large for a double is an infinity, as atof reads it, and
// lies on no map; an infinite magnitude is kept.
TEST_F(FeedParserTest, CoordinatesBeyondADoubleLieOnNoMap)
{
    const std::string items =
        Item("north", "1e999", "0") + Item("west", "0", "-1e309") + Item("big", "1", "2", "1e400");
    // All three are counted, but Only finds just "big": infinity lies outside every coordinate
    // range, while the magnitude plays no part in the map check.
    EXPECT_EQ(Parse(Feed(items)), 3);
    EXPECT_EQ(Only().Title(), "big");
    EXPECT_EQ(Only().Magnitude(), HUGE_VAL);
}

TEST_F(FeedParserTest, ChannelTagsNeedOnlyBePresent)
{
    const std::string items = Item("a", "1", "1") + Item("b", "2", "2");
    // The closing tag stands before the opening one and both items are still read, as the tags are
    // checked for presence and not for order.
    EXPECT_EQ(Parse("<rss></channel><channel>" + items + "</rss>"), 2);
    // The item after the closing channel tag counts as well, so that tag does not mark the end of
    // the items.
    EXPECT_EQ(Parse("<rss><channel>" + Item("c", "1", "1") + "</channel>" + Item("d", "1", "1")), 2);
    EXPECT_EQ(feed.events.Count(), 4);
}

TEST_F(FeedParserTest, WithoutBothChannelTagsNothingChanges)
{
    ASSERT_EQ(Parse(Feed(Item("kept", "1", "1"))), 1);
    const std::string date = feed.feedDateText;
    // In turn: no closing tag, no opening tag, an empty text, and tags in the wrong case. A failed
    // parse must leave both the date and the events of the previous feed as they were.
    for (const std::string& document :
         {std::string("<rss><channel>") + Item("x", "1", "1"),
          std::string("<rss>") + Item("x", "1", "1") + "</channel>", std::string(),
          std::string("<rss><Channel>") + Item("x", "1", "1") + "</Channel>"}) {
        EXPECT_EQ(Parse(document), -1) << document;
        EXPECT_EQ(feed.feedDateText, date);
        EXPECT_EQ(Only().Title(), "kept");
    }
}

TEST_F(FeedParserTest, TheFeedDateIsTheFirstPubDateAfterTheChannel)
{
    const std::string items = "<item><pubDate>Fri, 18 Dec 2026 08:00:00 GMT</pubDate><title>a</title></item>";
    // With no date in the channel itself, the first pubDate found is that of the item: 08:00 GMT,
    // 09:00 in Rome.
    ASSERT_EQ(Parse(Feed(items, "")), 1);
    EXPECT_EQ(feed.feedDateText, "2026-12-18 09:00:00");

    // A pubDate before the channel tag is not looked at. The date is then read from an empty text,
    // which gives time 0.
    ASSERT_EQ(Parse("<pubDate>Fri, 18 Dec 2026 07:00:00 GMT</pubDate>" + Feed("", "")), 0);
    EXPECT_EQ(feed.feedDateText, "1970-01-01 01:00:00");  // time 0, local
}

TEST_F(FeedParserTest, AnUnclosedOrEmptyItemEndsTheItems)
{
    EXPECT_EQ(Parse(Feed(Item("a", "1", "1") + "<item><title>cut")), 1);
    // The empty item stops the reading, so c is never reached although it is complete.
    EXPECT_EQ(Parse(Feed(Item("b", "1", "1") + "<item></item>" + Item("c", "1", "1"))), 1);
    EXPECT_EQ(feed.events.Count(), 2);
}

TEST_F(FeedParserTest, TheDocumentEndsAtItsFirstNul)
{
    std::string document = Feed(Item("a", "1", "1"));
    EXPECT_EQ(Parse(document + std::string(1, '\0') + Item("b", "1", "1")), 1);
    // The NUL now stands before the items and cuts off the closing channel tag with them, so the
    // parse fails instead of returning 0.
    document.insert(document.find("<item>"), 1, '\0');
    EXPECT_EQ(Parse(document), -1);
}

TEST_F(FeedParserTest, ItemsAreAddedInDocumentOrderAndSortedByTheList)
{
    // The mode is set before parsing, and the expected order is north to south: 5, 0, -5. The
    // document has them as -5, 5, 0, so neither its order nor the reverse would pass.
    feed.events.SetSortMode(QuakeList::kByLatitude);
    ASSERT_EQ(Parse(Feed(Item("s", "-5", "0") + Item("n", "5", "0") + Item("m", "0", "0"))), 3);
    EXPECT_EQ(feed.events.At(0)->Title(), "n");
    EXPECT_EQ(feed.events.At(1)->Title(), "m");
    EXPECT_EQ(feed.events.At(2)->Title(), "s");
}

}  // namespace
}  // namespace velmora
