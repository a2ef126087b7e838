/*
 * Checks how service addresses are read from the configuration file in the program folder, first
 * with a file written by the test and then with the one in the build folder. Folder names are
 * passed with their closing slash.
 */
#include <gtest/gtest.h>

#include "services/ServiceConfig.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

TEST(ServiceConfig, ReadsTheServicesSectionBesideTheProgram)
{
    test::TempFolder folder;
    const std::string programFolder = folder.Path() + "/";
    // No file exists yet, so the caller's fallback comes back, or an empty text when none is
    // given.
    EXPECT_EQ(ReadServiceValue(programFolder, service::kFeedBaseUrl, "http://fallback"), "http://fallback");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kStatisticsHost), "");

    // The wrong host stands first, so a lookup that ignored sections would return it. The feed
    // line checks that a key matches in any case and that blanks around key and value are dropped.
    folder.Write(kServiceConfigFile,
                 "[Other]\nStatisticsHost=http://wrong\n"
                 "[services]\n feedbaseurl = http://127.0.0.1:8080 \n"
                 "StatisticsHost=http://stats.lan\n");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kFeedBaseUrl, "http://fallback"),
              "http://127.0.0.1:8080");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kStatisticsHost), "http://stats.lan");
}

TEST(ServiceConfig, TheShippedFileSetsTheCurrentUsgsFeedsAndNoStatisticsHost)
{
    const std::string programFolder = std::string(VELMORA_BINARY_DIR) + "/";
    const std::string summary = "https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/";
    EXPECT_EQ(ReadServiceValue(programFolder, service::kFeedUrls[0]), summary + "2.5_day.geojson");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kFeedUrls[1]), summary + "2.5_week.geojson");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kFeedUrls[2]), summary + "4.5_week.geojson");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kFeedBaseUrl), "");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kStatisticsHost), "");
}

}  // namespace
}  // namespace velmora
