/*
 * Saves the validators of a downloaded feed, its ETag and Last-Modified values, to a file and
 * loads them back as request headers. Each test saves into a temporary folder and loads with a URL
 * and a cache text; the load gives nothing unless both are those of the save. Values unfit for a
 * header line are left out.
 */
#include <gtest/gtest.h>

#include <string>

#include "quake/FeedValidators.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

TEST(FeedValidators, CountOnlyForTheirUrlAndTheirCache)
{
    test::TempFolder folder;
    const std::string path = folder.File(FeedValidatorsFileName("eqdata-1.xml"));
    EXPECT_EQ(path, folder.File("eqdata-1.xml.validators"));
    const std::string url = "https://feeds.example.org/week.geojson";
    const std::string cache = "<rss><channel>week</channel></rss>";
    ASSERT_TRUE(SaveFeedValidators(path, {url, "W/\"abc\"", "Fri, 18 Dec 2026 09:00:00 GMT"}, cache));

    const auto loaded = LoadFeedValidators(path, url, cache);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->RequestHeaders(),
              (std::vector<std::string>{"If-None-Match: W/\"abc\"",
                                        "If-Modified-Since: Fri, 18 Dec 2026 09:00:00 GMT"}));
    // Each of these loads changes one thing: the URL, the cache text by a single blank, or the
    // path to a file that was not written.
    EXPECT_FALSE(LoadFeedValidators(path, url + "?other", cache));
    EXPECT_FALSE(LoadFeedValidators(path, url, cache + " "));
    EXPECT_FALSE(LoadFeedValidators(folder.File("none"), url, cache));
}

TEST(FeedValidators, NothingThatCannotGoIntoARequestLine)
{
    test::TempFolder folder;
    const std::string path = folder.File("eqdata-0.xml.validators");
    const std::string cache = "<channel></channel>";
    struct Case {
        std::string etag;
        std::string lastModified;
        std::vector<std::string> headers;  // empty: no validators
    };
    // A line break inside a value would start a header line of its own, so such a value is dropped
    // by itself: the third case still sends its date.
    for (const Case& c : {Case{"", "", {}}, Case{"\"a\"\r\nX-Evil: 1", "", {}},
                          Case{"\"a\"\r\nX-Evil: 1",
                               "Thu, 17 Dec 2026 21:00:00 GMT",
                               {"If-Modified-Since: Thu, 17 Dec 2026 21:00:00 GMT"}},
                          Case{std::string(2000, 'e'), "", {}}}) {
        ASSERT_TRUE(SaveFeedValidators(path, {"http://x/", c.etag, c.lastModified}, cache));
        const auto loaded = LoadFeedValidators(path, "http://x/", cache);
        EXPECT_EQ(loaded ? loaded->RequestHeaders() : std::vector<std::string>(), c.headers) << c.etag;
    }
    // A file edited by hand with a control character in a value is not used.
    ASSERT_TRUE(SaveFeedValidators(path, {"http://x/", "\"a\"", ""}, cache));
    ASSERT_TRUE(LoadFeedValidators(path, "http://x/", cache));
    std::string edited = folder.Read("eqdata-0.xml.validators");
    // find gives the opening quote, and 3 more steps pass that quote, the letter and the closing
    // quote, so the byte lands right behind the value.
    edited.insert(edited.find("\"a\"") + 3, "\x01");
    folder.Write("eqdata-0.xml.validators", edited);
    EXPECT_FALSE(LoadFeedValidators(path, "http://x/", cache));
}

}  // namespace
}  // namespace velmora
