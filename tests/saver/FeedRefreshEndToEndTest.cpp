// The feed refresh inside the running saver: `velmora /s` on Xvfb downloads
// the chosen feed from the host of its velmora.conf (a server on 127.0.0.1),
// replaces the cache, and records the download in the registry.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "platform/Registry.h"
#include "settings/AppSettings.h"
#include "support/LocalHttpServer.h"
#include "support/OwnCacheFolder.h"
#include "support/WaitUntil.h"
#include "support/gui/SaverRun.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr char kFeed2[] = "/eqcenter/recenteqsww/catalogs/eqs7day-M5.xml";

TEST(FeedRefreshEndToEnd, TheFirstScheduleCheckDownloadsTheChangedSource)
{
    test::SaverRun run(800, 600);
    ASSERT_TRUE(run.Ready());
    test::LocalHttpServer server;
    const std::time_t started = std::time(nullptr);
    const std::string served = test::SaverRun::CachedFeed(started - 7200);
    server.Serve(kFeed2, 200, served, "application/xml");
    run.ProgramFolder().Write("velmora.conf", "[Services]\nFeedBaseUrl=" + server.BaseUrl() + "\n");
    // Online whatever the machine's addresses; "LastDownloadUrl" keeps its
    // default, so the source counts as changed.
    run.Registry().WriteHive(
        platform::Hive::CurrentUser,
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Orrindale\\Velmora]\n"
        "\"OnlineStatusDetection\"=\"0\"\n\"VLVersion\"=\"1.20\"\n\"ShowSplash\"=\"0\"\n");
    ASSERT_TRUE(run.Start());

    AppSettings saved;
    saved.SetKeyPath(AppSettings::kKeyPath);
    test::WaitUntil([&] { return saved.LoadSettings() && saved.GetText(setting::kLastDownloadUrl) == "2"; },
                    test::kEventLimit, 100ms);

    ASSERT_EQ(server.CountRequests(kFeed2), 1u);
    EXPECT_EQ(server.Requests()[0].Header("User-Agent"), "VL");
    EXPECT_EQ(saved.GetText(setting::kLastDownloadUrl), "2");
    const long long lastDownload = std::stoll("0" + saved.GetText(setting::kLastDownload));
    EXPECT_GE(lastDownload, static_cast<long long>(started));
    EXPECT_LE(lastDownload, static_cast<long long>(std::time(nullptr)));
    EXPECT_EQ(test::ReadCacheFile("eqdata-2.xml"), served);
    EXPECT_NE(run.ProgramFolder().Read("eqdata-2.xml"), served);

    ASSERT_TRUE(run.PressKey("Escape"));
    ASSERT_TRUE(run.Process().WaitForExit(30000));
    EXPECT_EQ(run.Process().ExitCode(), 0);
}

}  // namespace
}  // namespace velmora
