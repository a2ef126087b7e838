// The three states of the top band that say why the feed is old or missing,
// as the saver draws them in English, German and Japanese: the band's text
// is read, and each frame is written to the tests' output folder to be
// looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "lang/LangTable.h"
#include "saver/DisplayStart.h"
#include "saver/FeedRefresh.h"
#include "saver/SoundPlayer.h"
#include "settings/AppSettings.h"
#include "support/LocalHttpServer.h"
#include "support/OwnCacheFolder.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"
#include "support/ScopedTimeZone.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/gui/RecordingSoundOutput.h"
#include "view/GisMapWnd.h"

namespace velmora {
namespace {

// Ends in a slash, so a file name can be appended to it as it stands.
const std::string kShipped = std::string(VELMORA_SOURCE_DIR) + "/data/";
constexpr char kFeedPath[] = "/summary/4.5_week.geojson";
constexpr AbsoluteTime kNow = 1'797'584'698;  // Fri, 18 Dec 2026 09:04:58 GMT
// The pubDate, 21:00 the evening before kNow, is the date the status line must show, and the two
// items are the two events the view must hold once the cache is read.
const std::string kCachedFeed =
    "<?xml version=\"1.0\"?><rss><channel><title>USGS</title><pubDate>Thu, 17 Dec 2026 21:00:00 GMT</pubDate>"
    "<item><title>M 6.0 - 40 km SW of Anchorage, Alaska</title><description>Thu, 17 Dec 2026 20:00:00 "
    "GMT</description><geo:lat>61.0</geo:lat><geo:long>-150.0</geo:long><dc:subject>6.0</dc:subject></item>"
    "<item><title>M 5.4 - Banda Sea</title><description>Thu, 17 Dec 2026 18:00:00 GMT</description>"
    "<geo:lat>-6.5</geo:lat><geo:long>129.8</geo:long><dc:subject>5.4</dc:subject></item></channel></rss>";

// The saver's view at 1280 x 720 as it starts in one shipped language, its
// feed (the default source, 2) on a server of the test's, the clock at kNow.
class FeedStates : public testing::Test {
protected:
    // Each test's expected lines stand in the order of kLanguages and are paired with it by index
    // alone: a language added or moved here needs the same change in every lines array.
    struct Language {
        const char* file;
        const char* tag;  // of the picture's name
    };
    static constexpr Language kLanguages[] = {
        {"english.lang", "en"}, {"german.lang", "de"}, {"japanese.lang", "ja"}};

    // One start of the saver in one language. The members are built in the order they are
    // declared, and refresh is made from settings, view, sounds and folder, so it has to stay
    // below them.
    class Started {
    public:
        Started(const Language& language, const std::string& feedUrl) : language_(language)
        {
            // The view starts on a folder of its own that holds just one language, the map and the
            // configuration. All three files are in place before StartMapView is given the folder.
            std::filesystem::copy_file(kShipped + language.file, folder.File(language.file));
            std::filesystem::copy_file(kShipped + "world.map", folder.File("world.map"));
            // Points feed source 2 at the test's address, so a download goes to the local server
            // or the closed port.
            folder.Write("velmora.conf", "[Services]\nFeed2=" + feedUrl + "\n");
            LangTable::Instance().SetFile(folder.File(language.file));
            settings.SetKeyPath(AppSettings::kKeyPath);
            StartMapView(settings, folder.Path() + "/", view, shown);
            view.Resize(1280, 720);
            // View and refresh each have a clock of their own; both are stopped at the same
            // second, so the time of the next try comes out the same on every run.
            view.SetClock([] { return kNow; });
            refresh.SetClock([] { return kNow; });
            refresh.SetRandom([] { return 0.5; });  // a minute's wait, no jitter
        }
        // LangTable is one object for the whole process. This body runs before the members are
        // destroyed, so the table leaves the copied file while folder still exists.
        ~Started() { LangTable::Instance().SetFile(""); }

        // The first refresh from the cache, then the first schedule check with
        // the machine online or not, run to its end.
        void FirstCheck(bool online)
        {
            // The setting stands in for the machine's real network: with "3" the check sends no
            // request, with "0" it goes to the feed's address.
            settings.SetText(setting::kOnlineStatusDetection, online ? "0" : "3");
            refresh.RefreshFeed(false, nullptr);
            refresh.CheckSchedule();
            // Waiting this way keeps Qt's event loop running, which the download needs to finish.
            // A timeout ends only FirstCheck, not the calling test, whose own checks still run and
            // fail.
            ASSERT_TRUE(QTest::qWaitFor([this] { return !refresh.Downloading(); }, test::kEventLimitMs));
        }

        // The frame, written to the tests' output folder.
        void Shoot(const std::string& state)
        {
            // Gives names such as feed-state-offline-de.png. The state must differ between tests,
            // or one would overwrite the other's pictures.
            const std::filesystem::path shots = std::filesystem::path(VELMORA_BINARY_DIR) / "Testing";
            std::filesystem::create_directories(shots);
            const std::string file =
                (shots / ("feed-state-" + state + "-" + language_.tag + ".png")).string();
            EXPECT_TRUE(view.Frame().save(QString::fromStdString(file))) << file;
        }

        // A reference into the static kLanguages, which outlives every Started.
        const Language& language_;
        test::TempFolder folder;
        AppSettings settings;
        GisMapWnd view;
        ShownMap shown;
        SoundPlayer sounds{std::make_unique<test::RecordingSoundOutput>()};
        FeedRefresh refresh{settings, view, sounds, folder.Path() + "/"};
    };

    // In UTC the cached 21:00:00 GMT is shown as 21:00:00 and the next try as 09:06, wherever the
    // tests run.
    test::ScopedTimeZone zone{"UTC"};
    test::ScopedEnv httpProxy{"http_proxy", std::nullopt};
    test::RegistrySandbox registry;
    // New for each test, so its request counts cover that test's three languages together.
    test::LocalHttpServer server;
};

TEST_F(FeedStates, OfflineWithoutAFeedTheBandWaitsForTheNetwork)
{
    const char* const lines[] = {"Waiting for a network connection...",
                                 "Warten auf eine Netzwerkverbindung ...",
                                 "ネットワーク接続を待っています..."};
    for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
        SCOPED_TRACE(kLanguages[i].file);
        // Without a cached feed the band has no old data to fall back on, which is what brings up
        // the waiting line.
        std::filesystem::remove(test::CacheFile("eqdata-2.xml"));
        Started started(kLanguages[i], server.Url(kFeedPath));
        started.FirstCheck(false);
        EXPECT_EQ(started.view.TopText(), lines[i]);
        EXPECT_EQ(started.view.BottomText(), "");
        EXPECT_EQ(started.view.Events().Count(), 0);
        started.Shoot("offline");
    }
    EXPECT_EQ(server.CountRequests(kFeedPath), 0u);
    // A second settings object on the same key sees only what was stored: finding nothing shows
    // that the start, and the SetText in FirstCheck, stayed in memory.
    AppSettings saved;
    saved.SetKeyPath(AppSettings::kKeyPath);
    EXPECT_FALSE(saved.LoadSettings()) << "the offline start stored something";
}

TEST_F(FeedStates, WithoutAFeedTheBandNamesTheHostThatFailedAndTheNextTry)
{
    std::string closedPort;
    {
        // The server lives only for this block. Its address is kept, and once it is gone nothing
        // listens on the port, so a connection is refused at once instead of timing out.
        test::LocalHttpServer gone;
        closedPort = gone.Url(kFeedPath);
    }
    // The first failure at 09:04:58 waits 60 seconds, to 09:05:58, and the line rounds that up to
    // the minute 09:06.
    const char* const lines[] = {"Could not reach 127.0.0.1 (refused). Trying again at 09:06.",
                                 "127.0.0.1 nicht erreichbar (abgelehnt). Neuer Versuch um 09:06 Uhr.",
                                 "127.0.0.1 に接続できません (接続拒否)。09:06 に再試行します。"};
    for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
        SCOPED_TRACE(kLanguages[i].file);
        std::filesystem::remove(test::CacheFile("eqdata-2.xml"));
        Started started(kLanguages[i], closedPort);
        started.FirstCheck(true);
        EXPECT_EQ(started.view.TopText(), lines[i]);
        EXPECT_EQ(started.view.Events().Count(), 0);
        started.Shoot("unreachable");
    }
}

TEST_F(FeedStates, AFeedThatCouldNotBeUpdatedSaysWhy)
{
    server.Serve(kFeedPath, 503, "busy");
    // The date is the cached feed's own, not the time of the failed try; the reason follows it in
    // brackets.
    const char* const lines[] = {
        "M>5, past 7 days - Last update: 2026-12-17 21:00:00 (could not update: HTTP 503)",
        "M>5 (letzte 7 Tage) - Letzte Aktualisierung: 2026-12-17 21:00:00 (nicht aktualisiert: HTTP 503)",
        "M5 以上 (過去 7 日間) - 最終更新: 2026-12-17 21:00:00 (更新失敗: HTTP 503)"};
    for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
        SCOPED_TRACE(kLanguages[i].file);
        // Written anew each round, so every language starts from the same old feed.
        test::WriteCacheFile("eqdata-2.xml", kCachedFeed);
        Started started(kLanguages[i], server.Url(kFeedPath));
        started.FirstCheck(true);
        EXPECT_EQ(started.view.TopText(), lines[i]);
        EXPECT_EQ(started.view.Events().Count(), 2);
        // Puts the first earthquake's line in the bottom band, so the picture shows both bands
        // filled.
        started.view.ShowEventText(0);
        started.Shoot("not-updated");
    }
    // One request per language: with the clock stopped, the next try, a minute later, never falls
    // due.
    EXPECT_EQ(server.CountRequests(kFeedPath), 3u);
    // The 503's body, "busy", must not replace the feed in the cache. The file is rewritten each
    // round, so this looks at the last one.
    EXPECT_EQ(test::ReadCacheFile("eqdata-2.xml"), kCachedFeed);
}

}  // namespace
}  // namespace velmora
