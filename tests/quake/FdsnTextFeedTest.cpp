/*
 * Feeds event texts in the FDSN column format to FdsnTextToRss and checks the RSS it makes. Most
 * tests judge the result by reading it back: Line builds an answer, Convert turns it into RSS, and
 * Titles hands that to ParseFeed and a QuakeList, so an event counts only if the parser and the
 * list take it too. LooksLikeFdsnText and ParseIsoUtcTime are also tested on their own. The time
 * of the answer is a fixed argument that comes out as the pubDate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/MapCatalog.h"
#include "quake/FdsnTextFeed.h"
#include "quake/FeedParser.h"
#include "quake/QuakeList.h"
#include "support/FeedText.h"

namespace velmora {
namespace {

constexpr AbsoluteTime kAnswered = 1'797'584'698;  // Fri, 18 Dec 2026 09:04:58 GMT
constexpr char kHeader[] =
    "#EventID|Time|Latitude|Longitude|Depth/km|Author|Catalog|Contributor|ContributorID|MagType|Magnitude|"
    "MagAuthor|EventLocationName\n";

// One line of the standard columns.
std::string Line(const std::string& id, const std::string& time, const std::string& lat,
                 const std::string& lon, const std::string& mag, const std::string& name)
{
    // The id stands in two columns, EventID and ContributorID, and the depth is fixed at 10, as no
    // test here looks at it.
    return id + "|" + time + "|" + lat + "|" + lon + "|10|AUT|CAT|CON|" + id + "|ML|" + mag + "|MA|" + name +
           "\n";
}

// The default minimum lies below any magnitude used here, so nothing is filtered out unless a test
// asks for it. 262144 is the bound on the RSS in bytes. A refused text fails the test but does not
// stop it, and the caller then goes on with whatever is in rss.
std::string Convert(const std::string& text, double minimum = -1e9)
{
    std::string rss;
    EXPECT_TRUE(FdsnTextToRss(text, minimum, kAnswered, 262144, rss)) << text;
    return rss;
}

// The titles come back in the order of the list, newest first, and not in the order of the text.
// Expected values must therefore be sorted by event time.
std::vector<std::string> Titles(const std::string& rss)
{
    QuakeList list;
    list.SetMap(MapCatalog().Get(0));
    list.SetSortMode(1);  // newest first
    std::string date;
    ParseFeed(rss, list, date);
    std::vector<std::string> titles;
    for (int i = 0; i < list.Count(); ++i)
        titles.push_back(list.At(i)->Title());
    return titles;
}

TEST(FdsnTextFeed, RecordedAnswersOfEachAgencyGiveEveryEvent)
{
    struct Case {
        const char* file;
        // How many titles must be left after the RSS has been parsed back, not how many lines the
        // recorded answer has.
        std::size_t events;
        const char* firstItem;
    } const cases[] = {
        {"emsc", 5,
         "<item><title>M 4.6 - NEAR EAST COAST OF HONSHU, JAPAN</title><description>December 18, 2026 "
         "08:41:27 "
         "GMT</description><geo:lat>38.12</geo:lat><geo:long>142.35</geo:long><dc:subject>4.6</dc:subject>"
         "</item>"},
        {"geofon", 4,
         "<item><title>M 5.1 - Banda Sea</title><description>December 18, 2026 07:12:45 GMT</description>"
         "<geo:lat>-6.21</geo:lat><geo:long>130.55</geo:long><dc:subject>5.1</dc:subject></item>"},
        {"geonet", 4,
         "<item><title>M 3.2 - 15 km north-west of Taupo</title><description>December 18, 2026 08:02:17 "
         "GMT</description><geo:lat>-38.6912</geo:lat><geo:long>176.0743</geo:long><dc:subject>3.2"
         "</dc:subject></item>"},
    };
    for (const Case& c : cases) {
        const std::string text = test::RecordedFdsnAnswer(c.file);
        ASSERT_TRUE(LooksLikeFdsnText(text)) << c.file;
        const std::string rss = Convert(text);
        // The pubDate comes from the kAnswered argument that Convert passes on, so it is the same
        // for all three agencies.
        EXPECT_NE(rss.find("<pubDate>Fri, 18 Dec 2026 09:04:58 GMT</pubDate>"), std::string::npos) << rss;
        EXPECT_NE(rss.find(c.firstItem), std::string::npos) << rss;
        EXPECT_EQ(Titles(rss).size(), c.events) << c.file;
    }
}

TEST(FdsnTextFeed, BrokenLinesAreLeftOutAndTheRestStillGoIn)
{
    // One good time for every line whose fault lies elsewhere, so that each line can be dropped
    // for one reason only.
    const std::string t = "2026-12-18T08:00:00";
    const std::string text = std::string(kHeader) +                                       //
                             Line("a1", t, "35.7", "139.7", "4.5", "Tokyo") +             // kept
                             "a2|" + t + "|35|139|10|AUT|CAT\n" +                         // too few fields
                             Line("a3", "2026-13-18T08:00:00", "1", "2", "4", "month") +  // bad times
                             Line("a4", "2026-02-30T08:00:00", "1", "2", "4", "day") +    //
                             Line("a5", "2026-12-18T24:00:00", "1", "2", "4", "hour") +   //
                             Line("a6", "2026-12-18", "1", "2", "4", "date only") +       //
                             Line("a7", "2026-12-18T08:00:00+01:00", "1", "2", "4", "zone") +
                             Line("a8", "yesterday", "1", "2", "4", "words") +     //
                             Line("a9", t, "nan", "2", "4", "latitude") +          // bad numbers
                             Line("a10", t, "1", "inf", "4", "longitude") +        //
                             Line("a11", t, "1", "2", "", "no magnitude") +        //
                             Line("a12", t, "1", "2", "4.5x", "magnitude text") +  //
                             Line("a1", t, "1", "2", "4", "Tokyo again") +         // same event
                             "\n# a comment\n" +                                   //
                             Line("b1", "2026-12-18T07:00:00.5Z", "-12.05", "-77.04", "6.3", "Lima") +
                             Line("", "2026-12-18 06:00:00", "43.06", "141.35", "5", "");  // no id, no name
    // The kept events are from 08:00, 07:00 and 06:00, so newest first is also their order in the
    // text. Of the two lines with id a1 the first wins. An empty id does not drop a line, and an
    // empty name leaves the title as "M 5.0" without the dash.
    EXPECT_EQ(Titles(Convert(text)), (std::vector<std::string>{"M 4.5 - Tokyo", "M 6.3 - Lima", "M 5.0"}));
}

TEST(FdsnTextFeed, KeepsOnlyMagnitudesFromTheMinimum)
{
    // All three events share one time, so sorting by time cannot tell them apart and the expected
    // titles stand in text order.
    const std::string t = "2026-12-18T08:00:00Z";
    const std::string text = std::string(kHeader) + Line("a", t, "1", "2", "4.9", "small") +
                             Line("b", t, "1", "2", "5", "five") + Line("c", t, "1", "2", "6.1", "big");
    // The bound is inclusive: 5 is kept at a minimum of 5.0 and 4.9 is dropped. The title writes
    // the magnitude with one decimal, so 5 becomes 5.0.
    EXPECT_EQ(Titles(Convert(text, 5.0)), (std::vector<std::string>{"M 5.0 - five", "M 6.1 - big"}));
}

TEST(FdsnTextFeed, ColumnsAreFoundByNameInAnyOrderAndPadding)
{
    // The text starts with a byte order mark and a blank line, ends its lines with CR LF, pads the
    // fields and spells the column names in other cases. Depth and the agency columns are absent,
    // which must not matter, as only the columns needed for an item are looked up.
    const std::string text =
        "\xEF\xBB\xBF\r\n# eventid | MAGNITUDE | EventLocationName | Latitude | Longitude | Time | "
        "EventType\r\n"
        " x1 | 4.4 | Crete, Greece | 35.2 | 25.1 | 2026-12-17T10:00:00Z | earthquake \r\n"
        " x2 | 3.9 | Sicily, Italy | 37.6 | 14.9 | 2026-12-17T11:00:00Z\r\n";  // no EventType: still whole
    ASSERT_TRUE(LooksLikeFdsnText(text));
    // Sicily is an hour later than Crete and so comes first, although it is the second line of the
    // text.
    EXPECT_EQ(Titles(Convert(text)),
              (std::vector<std::string>{"M 3.9 - Sicily, Italy", "M 4.4 - Crete, Greece"}));
}

TEST(FdsnTextFeed, TagCharactersAndLineBreaksInNamesCannotEndAnElement)
{
    const std::string text =
        std::string(kHeader) + Line("a", "2026-12-18T08:00:00", "1", "2", "4", "A<b>\x01");
    // Each of <, > and the control character becomes one space, so "A<b>" plus the control byte
    // reads "A b" and two spaces. Left as they are, the angle brackets could be taken for tags
    // when the RSS is searched for its elements.
    EXPECT_EQ(Titles(Convert(text)), (std::vector<std::string>{"M 4.0 - A b  "}));
}

TEST(FdsnTextFeed, RecognisesTheAnswerByItsHeader)
{
    // A header is enough by itself: no line end and no event lines are needed.
    EXPECT_TRUE(LooksLikeFdsnText("#EventID|Time"));
    EXPECT_TRUE(LooksLikeFdsnText("\xEF\xBB\xBF \n # EventID \n"));
    // The near misses show the rule: the # must be there, EventID must be the whole first name
    // (EventIDs is not), and it must stand on the same line as the #.
    for (const char* other : {"", "   ", "<rss>", "{\"type\":1}", "#Network|Station|Location", "EventID|Time",
                              "# EventIDs|Time", "#\nEventID"}) {
        EXPECT_FALSE(LooksLikeFdsnText(other)) << other;
    }
}

TEST(FdsnTextFeed, AnAnswerWithoutTheNeededColumnsIsRefused)
{
    // Starts with old content to show that a refusal empties the output instead of leaving an
    // earlier feed in it.
    std::string rss = "old";
    // The header lacks the Magnitude column, so there is nothing to make a title or subject from.
    EXPECT_FALSE(FdsnTextToRss("#EventID|Time|Latitude|Longitude\na|2026-12-18T08:00:00|1|2\n", 0, kAnswered,
                               262144, rss));
    EXPECT_EQ(rss, "");
    EXPECT_FALSE(FdsnTextToRss("<rss><channel></channel></rss>", 0, kAnswered, 262144, rss));
    // What is not recognised as an answer is not converted either.
    for (const std::string start : {"\xEF\xBB\xBF\xEF\xBB\xBF", "\n\xEF\xBB\xBF", "x\n"}) {
        EXPECT_FALSE(LooksLikeFdsnText(start + kHeader));
        EXPECT_FALSE(FdsnTextToRss(start + kHeader, 0, kAnswered, 262144, rss));
    }
    EXPECT_TRUE(FdsnTextToRss("\xEF\xBB\xBF\r\n \t\n" + std::string(kHeader), 0, kAnswered, 262144, rss));
    // Only the header: a quiet week, no events.
    ASSERT_TRUE(FdsnTextToRss(kHeader, 0, kAnswered, 262144, rss));
    // An answer without events still has to be a whole RSS document with its channel tags, because
    // ParseFeed returns -1 for a text that lacks them.
    EXPECT_TRUE(Titles(rss).empty());
    EXPECT_NE(rss.find("</channel>"), std::string::npos);
}

// Items of long names fill the RSS bound before the list's worth of events
// does; an answer past its own bound is refused (AnswerSource tests go
// further).
TEST(FdsnTextFeed, StaysWithinBothBounds)
{
    // The loop puts n0, n1 and so on before this line, which makes the ids differ. With equal ids
    // all lines but the first would be dropped as repeats, and the RSS would never fill up.
    const std::string line = Line("id", "2026-12-18T08:00:00", "1", "2", "4", std::string(300, 'x'));
    std::string text = kHeader;
    for (int i = 0; i < 2000; ++i)
        text += "n" + std::to_string(i) + line;
    std::string rss;
    ASSERT_TRUE(FdsnTextToRss(text, 0, kAnswered, 262144, rss));
    EXPECT_LE(rss.size(), 262144u);
    // With a 300-letter name an item takes well under 600 bytes, so a gap of 600 or more would
    // mean that an item was left out although it still had room.
    EXPECT_GT(rss.size(), 262144u - 600);  // filled, then the rest passed over
    // Pads the answer to one byte more than kMaxAnswerBytes. Line breaks add no events, so the
    // size alone causes the refusal.
    text.append(kMaxAnswerBytes - text.size() + 1, '\n');
    EXPECT_FALSE(FdsnTextToRss(text, 0, kAnswered, 262144, rss));
}

TEST(FdsnTextFeed, ReadsIsoUtcTimes)
{
    // Fractions of a second are cut, not rounded: 58.999 still gives second 58. A point without
    // digits, a second of 60 and a day the month does not have are refused.
    struct Case {
        const char* text;
        bool valid;
        AbsoluteTime time;
    } const cases[] = {
        {"2026-12-18T09:04:58", true, kAnswered},
        {"2026-12-18T09:04:58Z", true, kAnswered},
        {"2026-12-18T09:04:58.999", true, kAnswered},
        {"2026-12-18T09:04:58.1234567Z", true, kAnswered},
        {"2026-12-18 09:04:58", true, kAnswered},
        {"1969-12-31T23:59:59", true, -1},
        {"2024-02-29T00:00:00", true, 1'709'164'800},
        {"2026-12-18T09:04:58.", false, 0},
        {"2026-12-18T09:04:58ZZ", false, 0},
        {"2026-12-18T09:04", false, 0},
        {"2026-12-18T09:04:60", false, 0},
        {"2025-02-29T00:00:00", false, 0},
        {"2026-00-10T00:00:00", false, 0},
        {"+026-12-18T09:04:58", false, 0},
        {"2026/12/18T09:04:58", false, 0},
    };
    for (const Case& c : cases) {
        AbsoluteTime time = 0;
        EXPECT_EQ(ParseIsoUtcTime(c.text, time), c.valid) << c.text;
        // On a refusal only the return value is checked; what is left in time is not part of what
        // is tested.
        if (c.valid) {
            EXPECT_EQ(time, c.time) << c.text;
        }
    }
}

}  // namespace
}  // namespace velmora
