#include <gtest/gtest.h>

#include <signal.h>

#include <QDBusConnection>
#include <QDBusMessage>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/Profile.h"
#include "platform/Registry.h"
#include "settings/AppSettings.h"
#include "support/LocalHttpServer.h"
#include "support/OwnCacheFolder.h"
#include "support/PrivateBus.h"
#include "support/ProcessTable.h"
#include "support/RegistrySandbox.h"
#include "support/WaitUntil.h"
#include "support/gui/ForeignWindow.h"
#include "support/gui/SaverRun.h"

using namespace velmora;
using namespace velmora::test;

namespace {

namespace fs = std::filesystem;

// Files a write would leave behind when it was cut off, or a hive moved aside.
std::vector<std::string> Leftovers(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp.") != std::string::npos || name.find(".unreadable-") != std::string::npos)
            found.push_back(name);
    }
    return found;
}

bool WaitUntilCatchingSigterm(const ChildProcess& process)
{
    return test::WaitUntil([&] { return CatchesSignal(process.Pid(), SIGTERM); }, std::chrono::seconds(60),
                           std::chrono::milliseconds(1));
}

}  // namespace

// Several savers at once (one per monitor, as XScreenSaver runs them), each
// downloading from a local server, caching the feed and saving the settings,
// each ended by SIGTERM at a moment of its own, a few dozen times over.
TEST(SaverEnding, CacheAndSettingsStayWholeWhateverMomentSigtermComes)
{
    SaverRun run(640, 480);
    ASSERT_TRUE(run.Ready());
    const std::time_t now = std::time(nullptr);
    const std::vector<std::string> feeds = {SaverRun::CachedFeed(now), SaverRun::CachedFeed(now - 3600)};
    LocalHttpServer server;
    std::atomic<int> served{0};
    server.Get("/feed", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(feeds[static_cast<std::size_t>(served++ % 2)], "application/rss+xml");
    });
    const TempFolder& program = run.ProgramFolder();
    program.Write("velmora.conf", "[Services]\nFeed0=" + server.Url("/feed") + "\nFeed1=" +
                                      server.Url("/feed") + "\nFeed2=" + server.Url("/feed") + "\n");
    fs::remove(program.File("english.lang"));  // so that the texts are written too
    const std::string shipped = program.Read("eqdata-2.xml");
    // Always online, a download at every schedule check (the first tick).
    run.Registry().WriteHive(
        platform::Hive::CurrentUser,
        UserHive({{"OnlineStatusDetection", "0"}, {"UpdateRate", "5"}, {"ShowSplash", "0"}}));

    constexpr int kSavers = 3;
    constexpr int kRounds = 12;
    std::vector<std::unique_ptr<ForeignWindow>> hosts;
    for (int i = 0; i < kSavers; ++i)
        hosts.push_back(std::make_unique<ForeignWindow>(run.Display(), 200, 150));
    std::mt19937 random(11);
    std::uniform_int_distribution<int> moment(0, 1500);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<ChildProcess>> savers;
        std::vector<int> ends;
        for (int i = 0; i < kSavers; ++i) {
            savers.push_back(run.Launch({"-window-id", std::to_string(hosts[i]->Id())}));
            ends.push_back(moment(random));
        }
        // From the moment the program can answer a signal at all.
        for (const auto& saver : savers)
            ASSERT_TRUE(WaitUntilCatchingSigterm(*saver));
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSavers; ++i) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(ends[i]));
            savers[i]->Signal(SIGTERM);
        }
        for (int i = 0; i < kSavers; ++i) {
            ASSERT_TRUE(savers[i]->WaitForExit(30000)) << "round " << round;
            EXPECT_EQ(savers[i]->ExitCode(), 0) << "round " << round << ", after " << ends[i] << " ms";
        }
    }
    // On a loaded machine the rounds may all end before a download: one
    // saver more, ended once its download is in the cache.
    {
        const auto last = run.Launch({"-window-id", std::to_string(hosts[0]->Id())});
        ASSERT_TRUE(WaitUntilCatchingSigterm(*last));
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                const std::string cached = program.Read("eqdata-2.xml");
                return cached == feeds[0] || cached == feeds[1];
            },
            std::chrono::seconds(60)));
        last->Signal(SIGTERM);
        ASSERT_TRUE(last->WaitForExit(30000));
        EXPECT_EQ(last->ExitCode(), 0);
    }
    EXPECT_GT(served.load(), 0);

    // The cache is one whole document, one downloaded (or none yet); the copy
    // beside the program stays as it was.
    const std::string cache =
        fs::exists(test::CacheFile("eqdata-2.xml")) ? test::ReadCacheFile("eqdata-2.xml") : feeds[0];
    EXPECT_TRUE(cache == feeds[0] || cache == feeds[1]) << cache.size();
    EXPECT_EQ(program.Read("eqdata-2.xml"), shipped);
    // The hive reads, with a download recorded; the texts were written.
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Open(platform::Hive::CurrentUser, AppSettings::kKeyPath, key),
              platform::kRegSuccess);
    platform::RegistryValue value;
    ASSERT_EQ(key.QueryValue("UpdateRate", 64, value), platform::kRegSuccess);
    EXPECT_EQ(value.data.substr(0, value.data.find('\0')), "5");
    if (key.QueryValue("LastDownload", 64, value) == platform::kRegSuccess) {
        EXPECT_GT(std::atol(value.data.c_str()), 0);
    }
    EXPECT_EQ(platform::ReadProfileString("Language", "csaverwnd.const.lastupdate", "", 4096,
                                          test::CacheFile("english.lang")),
              "Last update:%20");
    EXPECT_FALSE(fs::exists(program.File("english.lang")));
    EXPECT_EQ(Leftovers(program.Path()), std::vector<std::string>());
    EXPECT_EQ(Leftovers(fs::path(test::CacheFile("")).string()), std::vector<std::string>());
    EXPECT_EQ(Leftovers(run.Registry().Folder()), std::vector<std::string>());
}

TEST(SaverEnding, TheSystemGoingToSleepEndsTheFullScreenSaver)
{
    SaverRun run(640, 480);
    ASSERT_TRUE(run.Ready());
    PrivateBus bus;
    ASSERT_TRUE(bus.Running());
    QDBusConnection logind = QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "logind");
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));

    ASSERT_TRUE(run.Start({"/s"}, {{"DBUS_SYSTEM_BUS_ADDRESS", bus.Address()}}));
    QDBusMessage notice = QDBusMessage::createSignal("/org/freedesktop/login1",
                                                     "org.freedesktop.login1.Manager", "PrepareForSleep");
    notice << true;
    // A notice sent before the saver listens is lost: the notice is sent
    // again until the saver ends, which it does for nothing else.
    EXPECT_TRUE(test::WaitUntil([&] { return logind.send(notice) && run.Process().WaitForExit(200); },
                                std::chrono::seconds(30)));
    EXPECT_EQ(run.Process().ExitCode(), 0);
    QDBusConnection::disconnectFromBus("logind");
}
