#include <gtest/gtest.h>

#include "services/ServiceConfig.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

TEST(ServiceConfig, ReadsTheServicesSectionBesideTheProgram)
{
    test::TempFolder folder;
    const std::string programFolder = folder.Path() + "/";
    EXPECT_EQ(ReadServiceValue(programFolder, service::kFeedBaseUrl, service::kDefaultFeedBaseUrl),
              "http://earthquake.usgs.gov");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kStatisticsHost), "");

    folder.Write(kServiceConfigFile, "[Other]\nStatisticsHost=http://wrong\n"
                                     "[services]\n feedbaseurl = http://127.0.0.1:8080 \n"
                                     "StatisticsHost=http://stats.lan\n");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kFeedBaseUrl, service::kDefaultFeedBaseUrl),
              "http://127.0.0.1:8080");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kStatisticsHost), "http://stats.lan");
}

TEST(ServiceConfig, TheShippedFileSetsTheFeedHostAndNoStatisticsHost)
{
    const std::string programFolder = std::string(VELMORA_BINARY_DIR) + "/";
    EXPECT_EQ(ReadServiceValue(programFolder, service::kFeedBaseUrl), "http://earthquake.usgs.gov");
    EXPECT_EQ(ReadServiceValue(programFolder, service::kStatisticsHost), "");
}

}  // namespace
}  // namespace velmora
