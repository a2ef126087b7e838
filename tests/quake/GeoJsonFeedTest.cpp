/*
 * Turns GeoJSON earthquake collections into RSS text and checks it, partly by string search and
 * partly by feeding it to ParseFeed. Feature and Collection build the input documents as text, and
 * GeoJsonToRss takes such a text, a least magnitude, a bound in bytes and the string to fill. Two
 * tests go on through ParseFeed into a QuakeList, where the map and sort mode are set before the
 * parse. Others look at dates, skipped features, the size bound, speed and refused documents.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "map/MapCatalog.h"
#include "quake/FeedParser.h"
#include "quake/GeoJsonFeed.h"
#include "quake/QuakeList.h"

namespace velmora {
namespace {

// A feature as the USGS summary feeds write it, with the members the
// conversion reads and a few it must ignore.
std::string Feature(const std::string& id, const std::string& mag, const std::string& coordinates,
                    const std::string& title = "\"M 4.6 - 20 km SSE of Ofunato, Japan\"",
                    const std::string& ids = "")
{
    // mag, coordinates and title go in as raw JSON, so a caller can pass null but must bring the
    // quotes of a string; id gets its quotes here. Without ids the list holds the feature's own id
    // between commas: "us1" gives ",us1,".
    return R"({"type":"Feature","properties":{"mag":)" + mag +
           R"(,"place":"20 km SSE of Ofunato, Japan","time":1765963503120,"updated":1765964000000,)"
           R"("url":"https://example.org/x","felt":null,"type":"earthquake","title":)" +
           title + R"(,"ids":")" + (ids.empty() ? "," + id + "," : ids) +
           R"("},"geometry":{"type":"Point","coordinates":)" + coordinates + R"(},"id":")" + id + "\"}";
}

std::string Collection(const std::vector<std::string>& features)
{
    std::string json = R"({"type":"FeatureCollection","metadata":{"generated":1765965000000,)"
                       R"("url":"https://example.org","title":"USGS Magnitude 2.5+ Earthquakes, Past Day",)"
                       R"("status":200,"api":"1.14.1","count":)" +
                       std::to_string(features.size()) + R"(},"features":[)";
    for (std::size_t i = 0; i < features.size(); ++i)
        json += (i ? "," : "") + features[i];
    return json + R"(],"bbox":[-180,-90,0,180,90,600]})";
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(GeoJsonFeed, WritesChannelDateAndOneItemPerFeature)
{
    std::string rss;
    ASSERT_TRUE(GeoJsonToRss(Collection({Feature("us1", "4.6", "[141.8,38.9,10.2]")}), 0, 262144, rss));
    EXPECT_NE(rss.find("<channel>"), std::string::npos);
    EXPECT_NE(rss.find("</channel>"), std::string::npos);
    // 1765965000000 ms is Wed 17 Dec 2025 09:50:00 UTC; the origin 09:25:03.
    EXPECT_NE(rss.find("<pubDate>Wed, 17 Dec 2025 09:50:00 GMT</pubDate>"), std::string::npos);
    // GeoJSON gives the position as longitude, latitude, depth: [141.8,38.9,10.2] puts 38.9 into
    // geo:lat and 141.8 into geo:long, and the depth is not written. The origin 1765963503120
    // loses its 120 ms.
    EXPECT_NE(rss.find("<item><title>M 4.6 - 20 km SSE of Ofunato, Japan</title>"
                       "<description>December 17, 2025 09:25:03 GMT</description>"
                       "<geo:lat>38.9</geo:lat><geo:long>141.8</geo:long>"
                       "<dc:subject>4.6</dc:subject></item>"),
              std::string::npos)
        << rss;
}

TEST(GeoJsonFeed, SkipsIncompleteFeaturesAndRepeatedEvents)
{
    std::string rss;
    ASSERT_TRUE(
        GeoJsonToRss(Collection({Feature("us1", "null", "[141.8,38.9,10]"),   // no magnitude
                                 Feature("us2", "3.1", "[141.8]"),            // no latitude
                                 Feature("us3", "3.2", "null"),               // no coordinates
                                 Feature("us4", "3.3", "[10,20,5]", "\"\""),  // no title: made
                                 Feature("ci9", "3.3", "[10,20,5]", "\"dup\"", ",ci9,us4,"),  // us4 again
                                 Feature("us5", "2.7", "[-117.5,35.25,8]")}),
                     0, 262144, rss));
    // us4 and us5 are left. ci9 names us4 among its ids, and us4 has already been written, so the
    // earlier feature stands for the event.
    EXPECT_EQ(Count(rss, "<item>"), 2) << rss;
    // us4 has an empty title, so the text is put together from the magnitude 3.3 and the place.
    EXPECT_NE(rss.find("<title>M 3.3 - 20 km SSE of Ofunato, Japan</title>"), std::string::npos);
    EXPECT_EQ(rss.find("dup"), std::string::npos);
}

TEST(GeoJsonFeed, KeepsOnlyMagnitudesFromTheMinimum)
{
    std::string rss;
    ASSERT_TRUE(GeoJsonToRss(
        Collection({Feature("a", "4.99", "[1,2]"), Feature("b", "5", "[1,2]"), Feature("c", "6.1", "[1,2]")}),
        5.0, 262144, rss));
    // The minimum itself is in: 5 passes against 5.0 and 4.99 does not.
    EXPECT_EQ(Count(rss, "<item>"), 2);
    EXPECT_EQ(rss.find("4.99"), std::string::npos);
}

TEST(GeoJsonFeed, TagCharactersInTextsCannotEndAnElement)
{
    std::string rss;
    ASSERT_TRUE(
        GeoJsonToRss(Collection({Feature("a", "3", "[1,2]", "\"M 3 - </title><title>x\\nnear <here>\"")}), 0,
                     262144, rss));
    // Each tag character, and the line break that the parser makes of the JSON escape, turns into
    // one blank: "</title><title>x" becomes " /title  title x", so the element keeps its one end.
    EXPECT_NE(rss.find("<title>M 3 -  /title  title x near  here </title>"), std::string::npos) << rss;
}

TEST(GeoJsonFeed, AnItemThatDoesNotFitIsLeftOutAndTheRestStillGoIn)
{
    // A first title of a million characters among twenty events.
    std::vector<std::string> features = {
        Feature("huge", "3", "[1,2]", "\"" + std::string(1'000'000, 'x') + "\"")};
    // A million characters stay below the 1048576 at which a later test sees the document refused,
    // so here the item alone is too long: it would not fit into 262144 bytes.
    for (int i = 1; i < 20; ++i)
        features.push_back(
            Feature("e" + std::to_string(i), "3", "[1,2]", "\"event " + std::to_string(i) + "\""));
    std::string rss;
    ASSERT_TRUE(GeoJsonToRss(Collection(features), 0, 262144, rss));
    EXPECT_LE(rss.size(), 262144u);
    EXPECT_EQ(Count(rss, "<item>"), 19);
    EXPECT_NE(rss.find("<title>event 1</title>"), std::string::npos);
    EXPECT_LT(rss.find("<title>event 1</title>"), rss.find("<title>event 19</title>"));
}

// Gives the processor time the calling thread has used so far, in seconds. It has no meaning
// alone: two calls on the same thread are subtracted, and time spent waiting or in other threads
// does not count.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The conversion reads the document once: 8 MiB of the shapes that used to
// take minutes (each object made the parser rescan its array) come back in
// moments. The bound only catches a conversion that is no longer linear;
// bench/geojson_bench.cpp measures it up to the size bound.
TEST(GeoJsonFeed, LargeAnswersOfAnyShapeAreConvertedInOnePass)
{
    constexpr std::size_t kSize = 8u << 20;
    const std::string head = R"({"type":"FeatureCollection","metadata":{"generated":1},"features":[)";
    for (const std::string& element : {std::string("{}"), Feature("x", "3", "[1,2]")}) {
        std::string json = head + element;
        // The 3 leaves room for the comma and the closing "]}", so the finished document stays
        // below kSize.
        while (json.size() + element.size() + 3 < kSize)
            json += "," + element;
        json += "]}";
        std::string rss;
        // Processor time, which a loaded machine does not stretch as it does the clock's.
        const double start = ThreadCpuSeconds();
        GeoJsonToRss(json, 0, 262144, rss);
        EXPECT_LT(ThreadCpuSeconds() - start, 30) << element;
    }
}

// The parser holds what it read since its latest string or number began:
// documents with a megabyte and more between such starts are refused.
TEST(GeoJsonFeed, RefusesWhatWouldMakeTheParserHoldMuch)
{
    const std::string head = R"({"type":"FeatureCollection","metadata":{"generated":1},"features":[)";
    const std::size_t mega = 1u << 20;
    struct Case {
        const char* name;
        std::string json;
        bool converts;
    } const cases[] = {
        {"a title under a megabyte",
         Collection({Feature("a", "3", "[1,2]", "\"" + std::string(mega - 100, 'x') + "\"")}), true},
        {"a title over it", Collection({Feature("a", "3", "[1,2]", "\"" + std::string(mega, 'x') + "\"")}),
         false},
        {"blanks", head + std::string(mega + 1, ' ') + "]}", false},
        {"nesting",
         head + R"({"properties":{"deep":)" + std::string(mega, '[') + std::string(mega, ']') +
             R"(},"geometry":null}]})",
         false},
        {"nulls",
         head + R"({"properties":{"list":[null)" +
             [&] {
                 std::string nulls;
                 // Each round adds five characters, so 209716 rounds pass the megabyte. A null is
                 // neither a string nor a number, so the whole run lies between two starts.
                 while (nulls.size() < mega)
                     nulls += ",null";
                 return nulls;
             }() +
             R"(]},"geometry":null}]})",
         false},
        {"a number", Collection({Feature("a", "3" + std::string(mega, '0'), "[1,2]")}), false},
        {"many short numbers",
         head + R"({"properties":{"list":[1)" +
             [&] {
                 std::string numbers;
                 // This list is twice as long as the list of nulls, but a new number begins every
                 // three characters, so little is held at a time.
                 while (numbers.size() < 2 * mega)
                     numbers += ",12";
                 return numbers;
             }() +
             R"(]},"geometry":null}]})",
         true},
    };
    for (const Case& c : cases) {
        std::string rss;
        // converts speaks of the document as a whole: the feature with many short numbers has null
        // geometry and no magnitude, and the conversion still succeeds.
        EXPECT_EQ(GeoJsonToRss(c.json, 0, 262144, rss), c.converts) << c.name;
    }
}

TEST(GeoJsonFeed, StopsBeforeTheSizeBound)
{
    std::vector<std::string> features;
    for (int i = 0; i < 50; ++i)
        features.push_back(Feature("e" + std::to_string(i), "3", "[1,2]"));
    std::string rss;
    // An item takes close to 190 characters here, so fifty would need over 9000; the bound of 2000
    // lets some of them in and must still leave room for the closing tags.
    ASSERT_TRUE(GeoJsonToRss(Collection(features), 0, 2000, rss));
    EXPECT_LE(rss.size(), 2000u);
    EXPECT_GT(Count(rss, "<item>"), 0);
    EXPECT_LT(Count(rss, "<item>"), 50);
    EXPECT_NE(rss.find("</channel>"), std::string::npos);
}

TEST(GeoJsonFeed, RejectsDocumentsThatAreNotEarthquakeCollections)
{
    const std::string good = Collection({Feature("a", "3", "[1,2]")});
    // A feature that is no object, as 7, or has neither properties nor geometry refuses the whole
    // document, whereas a null magnitude or null coordinates merely skip one feature in the tests
    // above. 1e300 is a number but no moment a date can hold. The last text is complete and fails
    // on the byte behind its closing brace.
    const std::vector<std::string> bad = {
        "",
        "{",
        good.substr(0, good.size() / 2),  // cut short
        "[1,2,3]",
        R"({"type":"Feature","properties":{},"geometry":null})",
        R"({"type":"FeatureCollection","metadata":{"generated":1},"features":{}})",
        R"({"type":"FeatureCollection","features":[]})",  // no date
        R"({"type":"FeatureCollection","metadata":{"generated":1e300},"features":[]})",
        R"({"type":"FeatureCollection","metadata":{"generated":1},"features":[7]})",
        R"({"type":"FeatureCollection","metadata":{"generated":1},"features":[{"type":"Feature"}]})",
        "{\"type\":\"FeatureCollection\",\"metadata\":{\"generated\":1},\"features\":[]}\xff",
    };
    for (const std::string& json : bad) {
        // The old text must be gone after a refusal, so that a caller cannot take it for the new
        // answer.
        std::string rss = "stale";
        EXPECT_FALSE(GeoJsonToRss(json, 0, 262144, rss)) << json;
        EXPECT_TRUE(rss.empty());
    }
    // A date of 0 and no features at all make a valid document: a period without earthquakes is an
    // answer, not a failure.
    std::string rss;
    EXPECT_TRUE(GeoJsonToRss(R"({"type":"FeatureCollection","metadata":{"generated":0},"features":[]})", 0,
                             262144, rss));
}

TEST(GeoJsonFeed, RecognisesJsonByItsFirstByte)
{
    EXPECT_TRUE(LooksLikeJson(" \r\n\t{\"type\""));
    // The three bytes are the UTF-8 byte order mark. It is skipped at the very start; behind a
    // blank it counts as text, and the first byte is then not a brace.
    EXPECT_TRUE(LooksLikeJson("\xEF\xBB\xBF{\"type\""));
    EXPECT_FALSE(LooksLikeJson(" \xEF\xBB\xBF{\"type\""));
    EXPECT_FALSE(LooksLikeJson("<?xml version=\"1.0\"?><rss>"));
    EXPECT_FALSE(LooksLikeJson("   "));
    EXPECT_FALSE(LooksLikeJson("[{}]"));
}

// The event service answers for any period: an origin before 1970 is a
// negative count of milliseconds and keeps the second it falls in.
TEST(GeoJsonFeed, OriginsBefore1970KeepTheirSecond)
{
    // -303281319500 ms lies between the seconds -303281320 and -303281319. Rounding down gives
    // 19:11:20; cutting the fraction off toward zero would give 19:11:21.
    const std::string json =
        R"({"type":"FeatureCollection","metadata":{"generated":1765965000000,"title":"M8+"},"features":[)"
        R"({"type":"Feature","properties":{"mag":9.5,"time":-303281319500,"title":"M 9.5 - Valdivia"},)"
        R"("geometry":{"type":"Point","coordinates":[-73.05,-38.29,25]},"id":"v"}]})";
    std::string rss;
    ASSERT_TRUE(GeoJsonToRss(json, 0, 262144, rss));
    EXPECT_NE(rss.find("<description>May 22, 1960 19:11:20 GMT</description>"), std::string::npos) << rss;
    // The text goes through the parser as well, which must read the same second back from a date
    // before 1970.
    QuakeList list;
    list.SetMap(MapCatalog().Get(0));
    std::string date;
    ASSERT_EQ(ParseFeed(rss, list, date), 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0)->EventTime(), -303281320);  // 1960-05-22 19:11:20 UTC
}

// Both date forms byte for byte, through every month and weekday and out to
// the calendar's ends; a fractional time before 1970 falls in the second it
// lies in, for the channel as for an event.
TEST(GeoJsonFeed, WritesBothDateFormsOfAnyMoment)
{
    // The moment is text so that it can carry a fraction: -1000.5 ms is 1.0005 s before 1970 and
    // falls in second -2, 23:59:58. Years are filled up to four digits, as in 0900, and a year
    // before 0 gets a minus sign.
    struct Case {
        const char* milliseconds;
        const char* shortDate;  // the channel's
        const char* longDate;   // an event's
    };
    for (const Case& c : {
             Case{"0", "Thu, 01 Jan 1970 00:00:00 GMT", "January 01, 1970 00:00:00 GMT"},
             Case{"-1000.5", "Wed, 31 Dec 1969 23:59:58 GMT", "December 31, 1969 23:59:58 GMT"},
             Case{"1709210096789", "Thu, 29 Feb 2024 12:34:56 GMT", "February 29, 2024 12:34:56 GMT"},
             Case{"-33760450677000", "Fri, 05 Mar 0900 01:02:03 GMT", "March 05, 0900 01:02:03 GMT"},
             Case{"-2010394058500", "Wed, 18 Apr 1906 13:12:21 GMT", "April 18, 1906 13:12:21 GMT"},
             Case{"957773350000", "Mon, 08 May 2000 08:09:10 GMT", "May 08, 2000 08:09:10 GMT"},
             Case{"1307425584120", "Tue, 07 Jun 2011 05:46:24 GMT", "June 07, 2011 05:46:24 GMT"},
             Case{"931129201000", "Sun, 04 Jul 1999 23:00:01 GMT", "July 04, 1999 23:00:01 GMT"},
             Case{"1786815000000", "Sat, 15 Aug 2026 17:30:00 GMT", "August 15, 2026 17:30:00 GMT"},
             Case{"495983867000", "Thu, 19 Sep 1985 13:17:47 GMT", "September 19, 1985 13:17:47 GMT"},
             Case{"2170318210010", "Sun, 10 Oct 2038 10:10:10 GMT", "October 10, 2038 10:10:10 GMT"},
             Case{"625881659999", "Wed, 01 Nov 1989 00:00:59 GMT", "November 01, 1989 00:00:59 GMT"},
             Case{"253402300798999", "Fri, 31 Dec 9999 23:59:58 GMT", "December 31, 9999 23:59:58 GMT"},
             Case{"-62167219200000", "Sat, 01 Jan 0000 00:00:00 GMT", "January 01, 0000 00:00:00 GMT"},
             Case{"-253402300797999", "Tue, 02 Jan -6060 00:00:02 GMT", "January 02, -6060 00:00:02 GMT"},
         }) {
        const std::string json =
            std::string(R"({"type":"FeatureCollection","metadata":{"generated":)") + c.milliseconds +
            R"(},"features":[{"type":"Feature","properties":{"mag":3,"time":)" + c.milliseconds +
            R"(},"geometry":{"type":"Point","coordinates":[1,2]},"id":"a"}]})";
        std::string rss;
        ASSERT_TRUE(GeoJsonToRss(json, 0, 262144, rss)) << c.milliseconds;
        EXPECT_NE(rss.find("<pubDate>" + std::string(c.shortDate) + "</pubDate>"), std::string::npos) << rss;
        EXPECT_NE(rss.find("<description>" + std::string(c.longDate) + "</description>"), std::string::npos)
            << rss;
    }
}

// The same three events, as the legacy RSS feed wrote them and as GeoJSON,
// must give the same list: the rest of the program cannot tell them apart.
TEST(GeoJsonFeed, GivesTheListTheSameEventsGiveAsRss)
{
    const std::string rss =
        "<rss><channel><title>USGS</title><pubDate>Wed, 17 Dec 2025 09:50:00 GMT</pubDate>"
        "<item><title>M 4.6 - Japan</title><description>December 17, 2025 09:25:03 GMT</description>"
        "<geo:lat>38.9</geo:lat><geo:long>141.8</geo:long><dc:subject>4.6</dc:subject></item>"
        "<item><title>M 2.7 - California</title><description>December 16, 2025 23:59:59 GMT</description>"
        "<geo:lat>35.25</geo:lat><geo:long>-117.5</geo:long><dc:subject>2.7</dc:subject></item>"
        "<item><title>M 5.2 - Chile</title><description>December 17, 2025 01:00:00 GMT</description>"
        "<geo:lat>-33.1</geo:lat><geo:long>-71.6</geo:long><dc:subject>5.2</dc:subject></item>"
        "</channel></rss>";
    // The times are those of the RSS text in milliseconds: 1765929599000 is one second before
    // midnight, 23:59:59 on December 16. The depths 10, 3 and 30 have no counterpart there and
    // must not show in the result.
    const std::string json =
        R"({"type":"FeatureCollection","metadata":{"generated":1765965000000,"title":"USGS"},"features":[)"
        R"({"type":"Feature","properties":{"mag":4.6,"time":1765963503000,"title":"M 4.6 - Japan"},)"
        R"("geometry":{"type":"Point","coordinates":[141.8,38.9,10]},"id":"a"},)"
        R"({"type":"Feature","properties":{"mag":2.7,"time":1765929599000,"title":"M 2.7 - California"},)"
        R"("geometry":{"type":"Point","coordinates":[-117.5,35.25,3]},"id":"b"},)"
        R"({"type":"Feature","properties":{"mag":5.2,"time":1765933200000,"title":"M 5.2 - Chile"},)"
        R"("geometry":{"type":"Point","coordinates":[-71.6,-33.1,30]},"id":"c"}]})";
    std::string converted;
    ASSERT_TRUE(GeoJsonToRss(json, 0, 262144, converted));

    for (int32_t order :
         {QuakeList::kByMagnitude, QuakeList::kByTime, QuakeList::kByLatitude, QuakeList::kByLongitude}) {
        QuakeList fromRss, fromJson;
        fromRss.SetMap(MapCatalog().Get(0));
        fromJson.SetMap(MapCatalog().Get(0));
        // The mode must stand before the parse, since it decides where each event goes as it is
        // added. By magnitude Chile comes first with 5.2, by latitude last with -33.1.
        fromRss.SetSortMode(order);
        fromJson.SetSortMode(order);
        std::string rssDate, jsonDate;
        ASSERT_EQ(ParseFeed(rss, fromRss, rssDate), 3);
        ASSERT_EQ(ParseFeed(converted, fromJson, jsonDate), 3);
        EXPECT_EQ(rssDate, jsonDate);
        ASSERT_EQ(fromJson.Count(), fromRss.Count());
        for (int32_t i = 0; i < fromRss.Count(); ++i) {
            const QuakeEvent& a = *fromRss.At(i);
            const QuakeEvent& b = *fromJson.At(i);
            EXPECT_EQ(a.Title(), b.Title());
            // The numbers are compared exactly, so the conversion must write them in a form that
            // reads back as the same double.
            EXPECT_EQ(a.Magnitude(), b.Magnitude());
            EXPECT_EQ(a.Latitude(), b.Latitude());
            EXPECT_EQ(a.Longitude(), b.Longitude());
            EXPECT_EQ(a.EventTime(), b.EventTime());
            // An unread date gives 0, and two of them would be equal; this shows that the dates
            // were really read.
            EXPECT_NE(b.EventTime(), 0);
        }
    }
}

}  // namespace
}  // namespace velmora
