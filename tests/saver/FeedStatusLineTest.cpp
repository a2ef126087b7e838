#include <gtest/gtest.h>

#include <filesystem>

#include "lang/LangTable.h"
#include "saver/FeedStatusLine.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

TEST(FeedStatusLine, NamesTheSourceAndTheFeedDate)
{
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
    EXPECT_EQ(FeedStatusLine(1, ""), "M>2.5, past 7 days - Last update: ");
}

TEST(FeedStatusLine, TakesTheShippedEnglishTextsWithTheirFinalBlank)
{
    test::TempFolder folder;
    const std::string copy = folder.File("english.lang");
    std::filesystem::copy_file(std::string(VELMORA_SOURCE_DIR) + "/data/english.lang", copy);
    LangTable::Instance().SetFile(copy);
    EXPECT_EQ(FeedStatusLine(2, "x"), "M>5, past 7 days - Last update: x");
    LangTable::Instance().SetFile("");
}

}  // namespace
}  // namespace velmora
