/*
 * Checks that install, uninstall and related reports arrive at a loopback HTTP server with the
 * expected query string, and that the distributor number in the registry follows them. The fixture
 * serves the report pages and keeps the registry in a sandbox, so the tests can compare the last
 * request target with the number read back from the record. That record is shared state: an
 * install leaves the distributor that a later report in the same test picks up, so the order of
 * the calls matters. Two tests outside the fixture cover a service that cannot be reached and a
 * registry that cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Registry.h"
#include "platform/RegistryNumber.h"
#include "services/InstallStats.h"
#include "support/LocalHttpServer.h"
#include "support/RegistrySandbox.h"

namespace velmora {
namespace {

using platform::Hive;
using test::LocalHttpServer;
using test::RegistrySandbox;

constexpr char kRecordKey[] = "Software\\Orrindale\\ordstat";

// A failed ASSERT leaves this helper only; the calling test carries on without the record.
void StoreRecord(std::uint32_t distributor)
{
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(Hive::LocalMachine, kRecordKey, key), platform::kRegSuccess);
    ASSERT_EQ(key.SetValue("6", platform::kRegDword, platform::DwordData(distributor)),
              platform::kRegSuccess);
}

// The stored distributor of product 6 and its type; nullopt when absent.
std::optional<std::uint32_t> Record()
{
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(Hive::LocalMachine, kRecordKey, key) != platform::kRegSuccess)
        return std::nullopt;
    platform::RegistryValue value;
    if (key.QueryValue("6", 64, value) != platform::kRegSuccess)
        return std::nullopt;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not compile in
    // a function that returns one.
    EXPECT_EQ(value.type, platform::kRegDword);
    return platform::QueryNumber(key, "6");
}

class InstallStatsTest : public testing::Test {
protected:
    InstallStatsTest()
    {
        for (const char* page :
             {"/ordstat/sinstall.php", "/ordstat/suninstall.php", "/ordstat/sajinstall.php"})
            server.Serve(page, 200, "thanks");
    }

    std::string LastTarget() const
    {
        const auto seen = server.Requests();
        return seen.empty() ? std::string() : seen.back().target;
    }

    // Members are built in this order and destroyed in reverse: the server has to exist before
    // stats asks for its base URL.
    RegistrySandbox sandbox;
    LocalHttpServer server;
    InstallStats stats{server.BaseUrl()};
};

TEST_F(InstallStatsTest, ReportsEachEventAndKeepsTheDistributor)
{
    // The seeded 7 comes back as olddis=7 in the install report, after which 12 takes its place in
    // the record.
    StoreRecord(7);
    EXPECT_TRUE(stats.ReportInstall(12, 6, 1, "0409"));
    EXPECT_EQ(LastTarget(), "/ordstat/sinstall.php?disid=12&appid=6&build=1&locale=0409&olddis=7");
    EXPECT_EQ(Record(), 12u);

    // A distributor of 0 means "use the stored one": the call passes 0, yet disid=12 goes out.
    EXPECT_TRUE(stats.ReportAjInstall(0, 6, 1, "0409"));
    EXPECT_EQ(LastTarget(), "/ordstat/sajinstall.php?disid=12&appid=6&build=1&locale=0409");
    EXPECT_EQ(Record(), 12u);

    EXPECT_TRUE(stats.ReportUninstall(0, 6, 1, "0807"));
    EXPECT_EQ(LastTarget(), "/ordstat/suninstall.php?disid=12&appid=6&build=1&locale=0807");
    // The uninstall sends the stored 12 first and then sets the record to 0; the value itself
    // stays, or Record() would give nullopt.
    EXPECT_EQ(Record(), 0u);

    // A first install names no earlier distributor.
    EXPECT_TRUE(stats.ReportInstall(1, 6, 1, "0409"));
    EXPECT_EQ(LastTarget(), "/ordstat/sinstall.php?disid=1&appid=6&build=1&locale=0409&olddis=0");

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].Header("User-Agent"), "ORDLIB");
}

TEST_F(InstallStatsTest, WithoutARecordInstallNamesNoEarlierDistributor)
{
    EXPECT_TRUE(stats.ReportInstall(3, 6, 1, "0409"));
    EXPECT_EQ(LastTarget(), "/ordstat/sinstall.php?disid=3&appid=6&build=1&locale=0409&olddis=0");
    EXPECT_EQ(Record(), 3u);
    // An uninstall that names its distributor reports that one.
    EXPECT_TRUE(stats.ReportUninstall(9, 6, 1, "0409"));
    EXPECT_EQ(LastTarget(), "/ordstat/suninstall.php?disid=9&appid=6&build=1&locale=0409");
}

TEST_F(InstallStatsTest, AnyAnswerCountsAsSent)
{
    EXPECT_TRUE(stats.Ping(server.Url("/ordstat/nothing-here.php")));  // 404
    server.Redirect("/ordstat/old.php", 302, "/ordstat/sinstall.php");
    EXPECT_TRUE(stats.Ping(server.Url("/ordstat/old.php")));
}

TEST(InstallStats, NoServiceStillKeepsTheRecord)
{
    RegistrySandbox sandbox;
    std::string unreachable;
    {
        LocalHttpServer gone;
        unreachable = gone.BaseUrl();
    }
    // The inner block has ended, so its server no longer listens on that address. The second host
    // starts with the 0 left by the first one's uninstall.
    for (const std::string& host : {std::string(), unreachable}) {
        InstallStats stats(host);
        EXPECT_FALSE(stats.ReportInstall(12, 6, 1, "0409")) << host;
        EXPECT_EQ(Record(), 12u);
        EXPECT_FALSE(stats.ReportUninstall(0, 6, 1, "0409")) << host;
        EXPECT_EQ(Record(), 0u);
    }
}

TEST(InstallStats, UnwritableRecordStillSendsTheReport)
{
    RegistrySandbox sandbox;
    // A folder where the hive file belongs: it can be neither read nor replaced.
    std::filesystem::create_directories(sandbox.HivePath(Hive::LocalMachine));
    LocalHttpServer server;
    server.Serve("/ordstat/sinstall.php", 200, "");
    // The added slash must not double up: the target below still starts with a single one.
    InstallStats stats(server.BaseUrl() + "/");
    EXPECT_TRUE(stats.ReportInstall(12, 6, 1, "0409"));
    // Fatal on purpose: the next check indexes the first request.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target,
              "/ordstat/sinstall.php?disid=12&appid=6&build=1&locale=0409&olddis=0");
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.HivePath(Hive::LocalMachine)));
}

}  // namespace
}  // namespace velmora
