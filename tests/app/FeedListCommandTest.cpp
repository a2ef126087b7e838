/*
 * Checks the feed listing through its exact text and exit status, mostly in-process and once by
 * starting the built program. Run parses a word list as options and passes them on with the
 * fixture's settings and folder. Both streams are emptied at the start of every Run, so
 * expectations must be checked before the next one. The settings and the files in the folder last
 * for the whole test, so a later Run sees what earlier steps changed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/FeedListCommand.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedTimeZone.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

// The items stand in neither time nor latitude order, so a listing that merely copied the feed
// would fail. Tokyo and Sapporo lie on the Japan map, Lima does not.
const char kFeed[] =
    "<rss><channel><pubDate>Fri, 18 Dec 2026 09:30:00 GMT</pubDate>"
    "<item><title>Tokyo</title><description>Fri, 18 Dec 2026 06:00:00 GMT</description>"
    "<geo:lat>35.7</geo:lat><geo:long>139.7</geo:long><dc:subject>4.5</dc:subject></item>"
    "<item><title>Lima</title><description>Fri, 18 Dec 2026 08:00:00 GMT</description>"
    "<geo:lat>-12.05</geo:lat><geo:long>-77.04</geo:long><dc:subject>6.25</dc:subject></item>"
    "<item><title>Sapporo</title><description>Fri, 18 Dec 2026 07:00:00 GMT</description>"
    "<geo:lat>43.06</geo:lat><geo:long>141.35</geo:long><dc:subject>5</dc:subject></item>"
    "</channel></rss>";

// The fifth column is the age in hours at this moment: Lima at 08:00 gives 2, Tokyo at 06:00 gives
// 4.
constexpr const char* kNow = "1797588000";  // 2026-12-18 10:00:00 UTC

class FeedListCommandTest : public testing::Test {
protected:
    // Returns the exit status. Words that do not parse give 2 and one message in err, and the
    // command is not run.
    int Run(const std::vector<std::string>& words)
    {
        out.str("");
        err.str("");
        ToolOptions options;
        std::string error;
        if (!ParseToolOptions(Tool::List, words, options, error)) {
            err << error << '\n';
            return 2;
        }
        // The folder is passed with a trailing slash; cached feeds such as eqdata-1.xml are looked
        // up in it.
        return RunFeedListCommand(options, settings, folder.Path() + "/", out, err);
    }

    // Rome is an hour ahead of GMT in December, so the feed's 09:30 is expected as 10:30 in the
    // heading, while the item times stay in UTC.
    test::ScopedTimeZone zone{"Europe/Rome"};
    test::TempFolder folder;
    AppSettings settings;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FeedListCommandTest, ListsTheFeedOnTheSettingsMapInTheirOrder)
{
    const std::string feed = folder.Write("feed.xml", kFeed);
    ASSERT_EQ(Run({feed, "--now", kNow}), 0);
    EXPECT_EQ(out.str(),  // World map, newest first
              "2026-12-18 10:30:00\n"
              "6.25\t-12.05\t-77.04\t2026-12-18T08:00:00Z\t2\tLima\n"
              "5\t43.06\t141.35\t2026-12-18T07:00:00Z\t3\tSapporo\n"
              "4.5\t35.7\t139.7\t2026-12-18T06:00:00Z\t4\tTokyo\n");
    EXPECT_EQ(err.str(), "");

    settings.SetChoice(setting::kMapName, "8");  // Japan
    settings.SetChoice(setting::kOrderBy, "2");  // north first
    // Here the feed follows the option, so its position among the words must not matter.
    ASSERT_EQ(Run({"--now", kNow, feed}), 0);
    EXPECT_EQ(out.str(),
              "2026-12-18 10:30:00\n"
              "5\t43.06\t141.35\t2026-12-18T07:00:00Z\t3\tSapporo\n"
              "4.5\t35.7\t139.7\t2026-12-18T06:00:00Z\t4\tTokyo\n");
}

TEST_F(FeedListCommandTest, WithoutAFeedReadsTheCacheOfTheCurrentSource)
{
    // The chosen source number is part of the cache's file name: 1 reads eqdata-1.xml.
    settings.SetChoice(setting::kSrcEarthquakes, "1");
    folder.Write("eqdata-1.xml", kFeed);
    ASSERT_EQ(Run({"--now", kNow}), 0);
    EXPECT_NE(out.str().find("\tLima\n"), std::string::npos);

    // No eqdata-0.xml was written, so the same command now fails and names the file it tried.
    settings.SetChoice(setting::kSrcEarthquakes, "0");
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(err.str(), "velmora --list: cannot read the feed " + folder.File("eqdata-0.xml") + "\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(FeedListCommandTest, BadWordsGetOneLineAndStatus2)
{
    const std::string feed = folder.Write("feed.xml", kFeed);
    // The feed itself is readable, so the first six rows fail by their other words. The last two
    // name a missing file and a folder.
    const std::vector<std::string> cases[] = {
        {feed, "--now"},
        {feed, "--now", "soon"},
        {feed, "--now", "-5"},
        {feed, "--now", "12x"},
        {feed, "--size", "1x1"},
        {feed, feed},
        {folder.File("missing.xml")},
        {folder.Path()},
    };
    for (const auto& words : cases) {
        EXPECT_EQ(Run(words), 2) << words.back();
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
    }
}

TEST_F(FeedListCommandTest, AFileWithoutChannelListsNothing)
{
    // A readable file without a channel is no failure: the status stays 0, the heading line is
    // empty and the explanation goes to err.
    ASSERT_EQ(Run({folder.Write("page.html", "<html>Not found</html>"), "--now", kNow}), 0);
    EXPECT_EQ(out.str(), "\n");
    EXPECT_NE(err.str().find("has no channel"), std::string::npos);
}

// The program itself, without a display: the stored settings choose the map
// (Japan), the default order is newest first.
TEST_F(FeedListCommandTest, TheProgramListsWithoutADisplay)
{
    test::RegistrySandbox registry;
    const std::string hive = test::UserHive({{"MapName", "8"}});
    // The hive has to be in place before the program starts, as the fixture's settings object does
    // not reach another process.
    registry.WriteHive(platform::Hive::CurrentUser, hive);
    const std::string feed = folder.Write("feed.xml", kFeed);
    const test::ProgramOutput listed =
        test::RunCapturing({test::VelmoraProgram(), "--list", feed, "--now", kNow}, 30000,
                           {{"DISPLAY", ""}, {"TZ", "Europe/Rome"}});
    ASSERT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out,
              "2026-12-18 10:30:00\n"
              "5\t43.06\t141.35\t2026-12-18T07:00:00Z\t3\tSapporo\n"
              "4.5\t35.7\t139.7\t2026-12-18T06:00:00Z\t4\tTokyo\n");
    EXPECT_EQ(listed.err, "");
    EXPECT_EQ(registry.ReadHive(platform::Hive::CurrentUser), hive);  // nothing saved

    const test::ProgramOutput missing = test::RunCapturing(
        {test::VelmoraProgram(), "--list", folder.File("missing.xml")}, 30000, {{"DISPLAY", ""}});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "velmora --list: cannot read the feed " + folder.File("missing.xml") + "\n");
}

}  // namespace
}  // namespace velmora
