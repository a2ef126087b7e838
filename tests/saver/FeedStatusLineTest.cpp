/*
 * Checks the text of the top band without a view or a download. FeedStatusLine makes the usual
 * line from a source number and a date; FailureReason turns a failure into the short words that
 * NotUpdatedLine adds to that line and UnreachableLine puts after the host. The first two tests
 * set no language file and expect English, so the last one, which loads the shipped file, has to
 * reset the shared LangTable.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "lang/LangTable.h"
#include "saver/FailureReason.h"
#include "saver/FeedStatusLine.h"
#include "support/ScopedTimeZone.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

TEST(FeedStatusLine, NamesTheSourceAndTheFeedDate)
{
    // Source 7 gets the line of source 1, and -1 that of source 2.
    struct Case {
        int source;
        const char* line;
    };
    // Sources outside the list still name one of the three USGS feeds.
    const Case cases[] = {{0, "M>2.5, past day - Last update: 2026-12-18 10:04:58"},
                          {2, "M>5, past 7 days - Last update: 2026-12-18 10:04:58"},
                          {3, "EMSC: M>4, past 7 days - Last update: 2026-12-18 10:04:58"},
                          {4, "GFZ GEOFON: M>4, past 7 days - Last update: 2026-12-18 10:04:58"},
                          {5, "GeoNet New Zealand: M>2.5, past 7 days - Last update: 2026-12-18 10:04:58"},
                          {6, "Custom FDSN service - Last update: 2026-12-18 10:04:58"},
                          {7, "M>2.5, past 7 days - Last update: 2026-12-18 10:04:58"},
                          {-1, "M>5, past 7 days - Last update: 2026-12-18 10:04:58"}};
    for (const Case& c : cases)
        EXPECT_EQ(FeedStatusLine(c.source, "2026-12-18 10:04:58"), c.line) << c.source;
    // An empty date keeps the label and its final blank; the line is not cut short.
    EXPECT_EQ(FeedStatusLine(1, ""), "M>2.5, past 7 days - Last update: ");
}

// The lines of a feed that is old or missing. The next try is due in the
// minute it falls in: the schedule checks once a minute.
TEST(FeedStatusLine, SaysWhyTheFeedIsOldOrMissing)
{
    // The next try is an absolute time shown in local time: in UTC, k0905 would read 08:05.
    const test::ScopedTimeZone zone("Europe/Berlin");
    constexpr AbsoluteTime k0905 = 1'797'581'100;  // Fri, 18 Dec 2026 09:05:00 CET
    EXPECT_EQ(NotUpdatedLine(FeedStatusLine(2, "2026-12-18 10:04:58"),
                             FailureReason(RequestFailure::HttpStatus, 503)),
              "M>5, past 7 days - Last update: 2026-12-18 10:04:58 (could not update: HTTP 503)");
    EXPECT_EQ(WaitingForNetworkLine(), "Waiting for a network connection...");
    const std::string reason = FailureReason(RequestFailure::NoAnswer, 0);
    // With no next try known, the whole second sentence is left out.
    EXPECT_EQ(UnreachableLine("earthquake.usgs.gov", reason, std::nullopt),
              "Could not reach earthquake.usgs.gov (no answer).");
    // Only a full minute stays as it is: 09:05:00 gives 09:05, 09:05:01 gives 09:06, and 09:04:01
    // gives 09:05.
    const struct {
        AbsoluteTime nextTry;
        const char* minute;
    } cases[] = {{k0905, "09:05"}, {k0905 + 1, "09:06"}, {k0905 - 59, "09:05"}, {k0905 + 3600, "10:05"}};
    for (const auto& c : cases) {
        EXPECT_EQ(
            UnreachableLine("earthquake.usgs.gov", reason, c.nextTry),
            std::string("Could not reach earthquake.usgs.gov (no answer). Trying again at ") + c.minute + ".")
            << c.nextTry;
    }
}

TEST(FeedStatusLine, TakesTheShippedEnglishTextsWithTheirFinalBlank)
{
    test::TempFolder folder;
    const std::string copy = folder.File("english.lang");
    std::filesystem::copy_file(std::string(VELMORA_SOURCE_DIR) + "/data/english.lang", copy);
    LangTable::Instance().SetFile(copy);
    // The blank before x comes from the end of the file's text; a loader that trimmed its values
    // would give "update:x".
    EXPECT_EQ(FeedStatusLine(2, "x"), "M>5, past 7 days - Last update: x");
    // Runs even if the check above fails, as EXPECT_EQ does not leave the test, and before folder
    // is destroyed.
    LangTable::Instance().SetFile("");
}

}  // namespace
}  // namespace velmora
