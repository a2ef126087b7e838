#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "map/MapCatalog.h"
#include "quake/FeedDocument.h"
#include "saver/FeedRefresh.h"
#include "saver/SoundPlayer.h"
#include "settings/AppSettings.h"
#include "support/ChildProcess.h"
#include "support/Compressed.h"
#include "support/CountingRelay.h"
#include "support/FakeHostLookup.h"
#include "support/FeedText.h"
#include "support/LocalHttpServer.h"
#include "support/OwnCacheFolder.h"
#include "support/PeakMemory.h"
#include "support/RawReplyServer.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"
#include "support/ScopedTimeZone.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/gui/RecordingSoundOutput.h"
#include "view/GisMapWnd.h"

namespace velmora {
namespace {

using test::LocalHttpServer;

constexpr char kFeed0[] = "/eqcenter/recenteqsww/catalogs/eqs1day-M2.5.xml";
constexpr char kFeed2[] = "/eqcenter/recenteqsww/catalogs/eqs7day-M5.xml";
constexpr AbsoluteTime kNow = 1'797'584'698;  // Fri, 18 Dec 2026 09:04:58 GMT

std::string Item(const std::string& title, const std::string& lat, const std::string& lon)
{
    return "<item><title>" + title +
           "</title><description>Fri, 18 Dec 2026 08:00:00 GMT</description>"
           "<geo:lat>" +
           lat + "</geo:lat><geo:long>" + lon + "</geo:long><dc:subject>5.1</dc:subject></item>\n";
}

std::string Feed(const std::string& pubDate, const std::string& items)
{
    return "<?xml version=\"1.0\"?><rss><channel><title>USGS</title><pubDate>" + pubDate + "</pubDate>" +
           items + "</channel></rss>";
}

const std::string kFreshFeed =
    Feed("Fri, 18 Dec 2026 09:00:00 GMT", Item("M 5.1, Chile", "-30.1", "-71.2") +
                                              Item("M 4.9, Japan", "36.2", "140.1") +
                                              Item("M 4.0, Italy", "42.5", "13.2"));
const std::string kCachedFeed =
    Feed("Thu, 17 Dec 2026 21:00:00 GMT", Item("M 6.0, Alaska", "61.0", "-150.0"));
const std::string kErrorPage = "<html><body>Service unavailable</body></html>";

class FeedRefreshTest : public testing::Test {
protected:
    FeedRefreshTest()
    {
        folder.Write("velmora.conf", "[Services]\nFeedBaseUrl=" + server.BaseUrl() + "\n");
        settings.SetKeyPath(AppSettings::kKeyPath);
        settings.SetText(setting::kSrcEarthquakes, "0");
        settings.SetText(setting::kOnlineStatusDetection, "0");
        sounds.SetDirectory(programFolder);
        view.Resize(800, 600);
        view.Events().SetMap(MapCatalog().Get(0));
        refresh.SetClock([this] { return now; });
    }

    void WriteCache(int index, const std::string& bytes)
    {
        test::WriteCacheFile("eqdata-" + std::to_string(index) + ".xml", bytes);
    }
    std::string Cache(int index) const
    {
        return test::ReadCacheFile("eqdata-" + std::to_string(index) + ".xml");
    }

    // The settings as the next start reads them.
    AppSettings Saved() const
    {
        AppSettings saved;
        saved.SetKeyPath(AppSettings::kKeyPath);
        saved.LoadSettings();
        return saved;
    }

    // A refresh, or a schedule check, run to its end: the download runs on
    // its own thread and hands its end back through the event loop.
    void Refresh(bool downloadNow)
    {
        refresh.RefreshFeed(downloadNow, nullptr);
        WaitForTheDownload();
    }
    void Check()
    {
        refresh.CheckSchedule();
        WaitForTheDownload();
    }
    void WaitForTheDownload()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !refresh.Downloading(); }, 120000));
    }

    int Receives() const
    {
        int count = 0;
        for (const std::string& path : output->started)
            count += path == programFolder + "Receive.wav";
        return count;
    }

    test::ScopedTimeZone zone{"UTC"};
    test::ScopedEnv httpProxy{"http_proxy", std::nullopt};
    test::RegistrySandbox registry;
    test::TempFolder folder;
    std::string programFolder = folder.Path() + "/";
    LocalHttpServer server;
    AppSettings settings;
    test::RecordingSoundOutput* output = new test::RecordingSoundOutput;
    SoundPlayer sounds{std::unique_ptr<platform::SoundOutput>(output)};
    GisMapWnd view;
    AbsoluteTime now = kNow;
    FeedRefresh refresh{settings, view, sounds, programFolder};
};

TEST_F(FeedRefreshTest, DownloadOutcomes)
{
    struct Case {
        const char* name;
        int status;  // 0: nobody answers
        std::string body;
        bool cached;  // a cache file exists beforehand
        bool result;  // the answer counts as a download
        std::string cacheAfter;
        int events;
        std::string topText;
        bool lastDownloadEmptied;
    };
    const std::string fresh = "M>2.5, past day - Last update: 2026-12-18 09:00:00";
    const std::string old = "M>2.5, past day - Last update: 2026-12-17 21:00:00";
    const Case cases[] = {
        {"200 with a channel", 200, kFreshFeed, true, true, kFreshFeed, 3, fresh, false},
        {"200 with an error page", 200, kErrorPage, true, true, kCachedFeed, 1,
         old + " (could not update: unusable answer)", false},
        {"304", 304, "", true, false, kCachedFeed, 1, old + " (could not update: HTTP 304)", false},
        {"404", 404, kErrorPage, true, false, kCachedFeed, 1, old + " (could not update: HTTP 404)", false},
        {"a cut document", 200, kFreshFeed.substr(0, kFreshFeed.size() - 16), true, true, kCachedFeed, 1,
         old + " (could not update: unusable answer)", false},
        // 15:04:58, and a minute's wait without jitter.
        {"no network, no cache", 0, "", false, false, "", 0,
         "Could not reach 127.0.0.1 (refused). Trying again at 15:06.", true},
    };
    refresh.SetRandom([] { return 0.5; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now += 3600;  // past the back-off of the case before
        std::filesystem::remove(test::CacheFile("eqdata-0.xml"));
        if (c.cached)
            WriteCache(0, kCachedFeed);
        if (c.status == 0) {
            // A port nobody listens on.
            std::unique_ptr<LocalHttpServer> gone = std::make_unique<LocalHttpServer>();
            folder.Write("velmora.conf", "[Services]\nFeedBaseUrl=" + gone->BaseUrl() + "\n");
        }
        view.SetFeedDateText("");
        settings.SetText(setting::kUpdateRate, "5");
        settings.SetText(setting::kLastDownloadUrl, "0");
        settings.SetText(setting::kLastDownload, "1797500000");
        std::string topTextDuringDownload;
        if (c.status != 0) {
            server.Get(kFeed0, [&, c](const httplib::Request&, httplib::Response& response) {
                topTextDuringDownload = view.TopText();
                response.status = c.status;
                response.set_content(c.body, "application/xml");
            });
        }

        Check();
        EXPECT_EQ(Cache(0), c.cacheAfter);
        EXPECT_EQ(view.Events().Count(), c.events);
        EXPECT_EQ(view.TopText(), c.topText);
        EXPECT_EQ(settings.GetText(setting::kLastDownload), c.result                ? std::to_string(now)
                                                            : c.lastDownloadEmptied ? ""
                                                                                    : "1797500000");
        if (c.status != 0) {
            EXPECT_EQ(topTextDuringDownload, "Updating data....");
        }
    }
    EXPECT_EQ(Receives(), 6);
    for (const auto& request : server.Requests())
        EXPECT_EQ(request.Header("User-Agent"), "VL");
}

// Even a body that holds a whole channel is no download when the transfer
// broke off: it is neither cached nor shown, and the schedule tries again.
TEST_F(FeedRefreshTest, ABodyThatBrokeOffIsNoDownload)
{
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n";
    std::ostringstream chunk;
    chunk << std::hex << kFreshFeed.size() << "\r\n" << kFreshFeed << "\r\n";
    for (const std::string& reply :
         {head + "Content-Length: " + std::to_string(kFreshFeed.size() + 100) + "\r\n\r\n" + kFreshFeed,
          head + "Transfer-Encoding: chunked\r\n\r\n" + chunk.str()}) {
        test::RawReplyServer peer(reply);
        folder.Write("velmora.conf", "[Services]\nFeed0=" + peer.Url("/feed") + "\n");
        WriteCache(0, kCachedFeed);
        settings.SetText(setting::kUpdateRate, "3");
        settings.SetText(setting::kLastDownload, "");
        now += 86'400;  // past the back-off of the case before

        Check();
        EXPECT_EQ(peer.Connections(), 1);
        EXPECT_EQ(Cache(0), kCachedFeed);
        EXPECT_EQ(view.Events().Count(), 1);
        EXPECT_EQ(settings.GetText(setting::kLastDownload), "");
    }
}

TEST_F(FeedRefreshTest, ACancelledDownloadEndsAtOnceAndShowsNothing)
{
    server.Hang(kFeed0);
    WriteCache(0, kCachedFeed);
    refresh.RefreshFeed(true, nullptr);
    ASSERT_TRUE(
        test::WaitUntil([this] { return server.CountRequests(kFeed0) == 1; }, std::chrono::seconds(10)));
    const auto start = std::chrono::steady_clock::now();
    refresh.Cancel();
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::seconds(5));  // not the 30 s of a dead link
    EXPECT_FALSE(refresh.Downloading());
    QCoreApplication::processEvents();
    EXPECT_EQ(view.TopText(), "Updating data....");
    EXPECT_EQ(view.Events().Count(), 1);  // the cache's, shown while it ran
}

// A first start with no cache, as the band tells it: nothing before the
// first check, then that the machine is offline, then which host failed and
// when the next try is due; once a feed is shown, its line stays, with the
// reason of a failed update after it. None of it is stored.
TEST_F(FeedRefreshTest, BeforeTheFirstFeedTheBandSaysWhatIsGoingOn)
{
    int status = 503;
    server.Get(kFeed0, [&](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(status == 200 ? kFreshFeed : kErrorPage, "application/xml");
    });
    settings.SetText(setting::kUpdateRate, "3");
    refresh.SetRandom([] { return 0.5; });  // no jitter
    Refresh(false);
    EXPECT_EQ(view.TopText(), "");
    EXPECT_EQ(view.Events().Count(), 0);

    struct Step {
        const char* name;
        const char* online;  // "OnlineStatusDetection": 0 always, 3 never
        int status;
        std::string topText;
        int events;
    };
    const std::string fresh = "M>2.5, past day - Last update: 2026-12-18 09:00:00";
    const Step steps[] = {
        {"offline, no feed", "3", 503, "Waiting for a network connection...", 0},
        {"online, the server busy", "0", 503, "Could not reach 127.0.0.1 (HTTP 503). Trying again at 10:06.",
         0},
        {"offline again", "3", 503, "Waiting for a network connection...", 0},
        {"online, the feed", "0", 200, fresh, 3},
        {"the update fails", "0", 404, fresh + " (could not update: HTTP 404)", 3},
        {"offline with the feed on show", "3", 404, fresh + " (could not update: HTTP 404)", 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        settings.SetText(setting::kOnlineStatusDetection, step.online);
        status = step.status;
        const std::size_t asked = server.CountRequests(kFeed0);
        Check();
        EXPECT_EQ(server.CountRequests(kFeed0) - asked, std::string(step.online) == "0" ? 1u : 0u);
        EXPECT_EQ(view.TopText(), step.topText);
        EXPECT_EQ(view.Events().Count(), step.events);
        now += 3600;  // the next check is due, and past the back-off
    }
    // The feed of the one good download was cached and recorded; the failures saved nothing.
    EXPECT_EQ(Cache(0), kFreshFeed);
    EXPECT_EQ(Saved().GetText(setting::kLastDownload), std::to_string(kNow + 3 * 3600));
}

// "On screensaver startup" downloads once per start; one that failed is
// tried again on the back-off until a server answers.
TEST_F(FeedRefreshTest, AFailedStartUpDownloadIsTriedAgain)
{
    int status = 503;
    server.Get(kFeed0, [&](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(status == 200 ? kFreshFeed : kErrorPage, "application/xml");
    });
    settings.SetText(setting::kUpdateRate, "1");
    refresh.SetRandom([] { return 0.5; });  // no jitter
    Refresh(true);
    EXPECT_EQ(view.TopText(), "Could not reach 127.0.0.1 (HTTP 503). Trying again at 09:06.");
    Check();  // within the minute
    EXPECT_EQ(server.CountRequests(kFeed0), 1u);
    now += 60;
    status = 200;
    Check();
    EXPECT_EQ(server.CountRequests(kFeed0), 2u);
    EXPECT_EQ(view.Events().Count(), 3);
    now += 86'400;
    Check();  // answered: nothing more until the next start
    EXPECT_EQ(server.CountRequests(kFeed0), 2u);
}

TEST_F(FeedRefreshTest, WithoutDownloadTheCacheOfTheSourceIsShown)
{
    WriteCache(2, kCachedFeed);
    WriteCache(0, kFreshFeed);
    settings.SetText(setting::kSrcEarthquakes, "2");
    Refresh(false);
    EXPECT_EQ(view.Events().Count(), 1);
    EXPECT_EQ(view.TopText(), "M>5, past 7 days - Last update: 2026-12-17 21:00:00");
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(Receives(), 0);
}

// A cache an older version kept beside the program is shown until the first
// download, which writes the user's copy and leaves the old one as it was.
TEST_F(FeedRefreshTest, AnOldCacheBesideTheProgramIsReadUntilTheFirstDownload)
{
    folder.Write("eqdata-0.xml", kCachedFeed);
    Refresh(false);
    EXPECT_EQ(view.Events().Count(), 1);
    server.Serve(kFeed0, 200, kFreshFeed);
    Refresh(true);
    EXPECT_EQ(view.Events().Count(), 3);
    EXPECT_EQ(Cache(0), kFreshFeed);
    EXPECT_EQ(folder.Read("eqdata-0.xml"), kCachedFeed);
    EXPECT_FALSE(std::filesystem::exists(folder.File("eqdata-0.xml.validators")));
}

TEST_F(FeedRefreshTest, TheFeedDateOutlivesAFeedWithoutDocument)
{
    server.Serve(kFeed0, 200, kFreshFeed);
    Refresh(true);
    std::filesystem::remove(test::CacheFile("eqdata-0.xml"));
    server.Serve(kFeed0, 500, "");
    Refresh(true);
    EXPECT_EQ(view.Events().Count(), 0);
    EXPECT_EQ(view.TopText(),
              "M>2.5, past day - Last update: 2026-12-18 09:00:00 (could not update: HTTP 500)");
}

TEST_F(FeedRefreshTest, SourcesBeyondTheListCountAsOneOfTheThreeUsgsFeeds)
{
    EXPECT_EQ(refresh.FeedUrl(0), server.Url(kFeed0));
    EXPECT_EQ(refresh.FeedUrl(7), server.Url("/eqcenter/recenteqsww/catalogs/eqs7day-M2.5.xml"));
    EXPECT_EQ(refresh.FeedUrl(8), server.Url(kFeed2));
    EXPECT_EQ(refresh.FeedUrl(-1), server.Url(kFeed2));
}

TEST_F(FeedRefreshTest, FeedsComeFromTheirOwnUrlsThenTheLegacyHostThenTheUsgs)
{
    folder.Write("velmora.conf",
                 "[Services]\nFeedBaseUrl=http://legacy.lan/\nFeed1=http://feeds.lan/one.geojson\n");
    EXPECT_EQ(refresh.FeedUrl(0), "http://legacy.lan/eqcenter/recenteqsww/catalogs/eqs1day-M2.5.xml");
    EXPECT_EQ(refresh.FeedUrl(1), "http://feeds.lan/one.geojson");
    folder.Write("velmora.conf", "; nothing set\n");
    const std::string summary = "https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/";
    EXPECT_EQ(refresh.FeedUrl(0), summary + "2.5_day.geojson");
    EXPECT_EQ(refresh.FeedUrl(1), summary + "2.5_week.geojson");
    EXPECT_EQ(refresh.FeedUrl(2), summary + "4.5_week.geojson");
}

TEST_F(FeedRefreshTest, ScheduleDecidesWhenADownloadIsDue)
{
    server.Serve(kFeed0, 200, kFreshFeed);
    constexpr AbsoluteTime k2038 = 2'147'483'648;  // one second past the 32-bit range
    struct Case {
        const char* rate;
        AbsoluteTime sinceLast;  // seconds since "LastDownload"
        const char* lastSource;  // "LastDownloadUrl"
        const char* online;      // "OnlineStatusDetection"
        bool due;
        AbsoluteTime at = kNow;
    };
    const Case cases[] = {
        {"0", 43'199, "0", "0", false},
        {"0", 43'200, "0", "0", true},
        {"2", 3'599, "0", "0", false},
        {"2", 3'600, "0", "0", true},
        {"3", 899, "0", "0", false},
        {"3", 900, "0", "0", true},
        {"1", 10'000'000, "0", "0", false},
        {"1", 0, "2", "0", false},
        {"5", 0, "0", "0", true},
        {"-1", 0, "0", "0", true},
        // A changed source downloads at once.
        {"0", 0, "2", "0", true},
        {"2", 60, "-1", "0", true},
        {"5", 0, "0", "3", false},
        {"0", 43'200, "0", "3", false},
        // Past January 2038 the periods still hold.
        {"3", 899, "0", "0", false, k2038 + 500},
        {"3", 900, "0", "0", true, k2038 + 500},
        // A last download in the future: the clock was wrong then.
        {"2", -86'400, "0", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("rate ") + c.rate + ", " + std::to_string(c.sinceLast) + " s, source " +
                     c.lastSource + ", online mode " + c.online + ", at " + std::to_string(c.at));
        now = c.at;
        settings.SetText(setting::kUpdateRate, c.rate);
        settings.SetText(setting::kLastDownload, std::to_string(c.at - c.sinceLast));
        settings.SetText(setting::kLastDownloadUrl, c.lastSource);
        settings.SetText(setting::kOnlineStatusDetection, c.online);
        const std::size_t before = server.CountRequests(kFeed0);
        Check();
        EXPECT_EQ(server.CountRequests(kFeed0) - before, c.due ? 1u : 0u);
        if (c.due) {
            EXPECT_EQ(settings.GetText(setting::kLastDownload), std::to_string(c.at));
        }
    }
}

TEST_F(FeedRefreshTest, ScheduleAsksTheMachinesAddresses)
{
    server.Serve(kFeed0, 200, kFreshFeed);
    settings.SetText(setting::kUpdateRate, "5");
    struct Case {
        const char* mode;
        test::FakeHostLookup lookup;
        bool due;
    };
    const Case cases[] = {
        {"1", test::FakeHostLookup::WithAddresses({{127, 0, 1, 1}}, {{127, 0, 0, 1}, {192, 168, 1, 5}}),
         true},
        {"2", test::FakeHostLookup::WithAddresses({{127, 0, 1, 1}}, {{127, 0, 0, 1}, {192, 168, 1, 5}}),
         false},
        {"2", test::FakeHostLookup::WithAddresses({{127, 0, 1, 1}}, {{80, 1, 2, 3}}), true},
        {"1", test::FakeHostLookup::WithAddresses({{127, 0, 0, 1}}), false},
    };
    for (const Case& c : cases) {
        settings.SetText(setting::kOnlineStatusDetection, c.mode);
        refresh.SetHostLookup(c.lookup);
        const std::size_t before = server.CountRequests(kFeed0);
        Check();
        EXPECT_EQ(server.CountRequests(kFeed0) - before, c.due ? 1u : 0u) << "mode " << c.mode;
    }
}

// Resolving the machine's own name may wait for a name server: the display
// keeps drawing and answering input meanwhile, and the download is shown only
// once the answer is "online".
TEST_F(FeedRefreshTest, ASlowOnlineTestLeavesTheDisplayRunning)
{
    server.Serve(kFeed0, 200, kFreshFeed);
    settings.SetText(setting::kUpdateRate, "5");
    settings.SetText(setting::kOnlineStatusDetection, "1");
    test::FakeHostLookup lookup = test::FakeHostLookup::WithAddresses({{127, 0, 1, 1}}, {{192, 168, 1, 5}});
    std::promise<void> answer;
    const std::shared_future<void> answered = answer.get_future().share();
    std::atomic<bool> asked{false}, resolved{false};
    lookup.whileResolving = [&] {
        asked = true;
        answered.wait_for(std::chrono::seconds(30));
        resolved = true;
    };
    refresh.SetHostLookup(lookup);

    refresh.CheckSchedule();
    EXPECT_TRUE(test::WaitUntil([&] { return asked.load(); }, std::chrono::seconds(10)));
    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired; }, 10'000));
    EXPECT_FALSE(resolved);
    EXPECT_TRUE(refresh.Downloading());
    EXPECT_NE(view.TopText(), "Updating data....");
    EXPECT_EQ(Receives(), 0);

    answer.set_value();
    WaitForTheDownload();
    EXPECT_EQ(server.CountRequests(kFeed0), 1u);
    EXPECT_EQ(Receives(), 1);
    EXPECT_EQ(view.Events().Count(), 3);
}

TEST_F(FeedRefreshTest, ASuccessfulScheduledDownloadIsRecordedAndSaved)
{
    server.Serve(kFeed0, 200, kErrorPage);  // 2xx counts, even without a channel
    WriteCache(0, kCachedFeed);
    settings.SetText(setting::kLastDownload, "");
    Check();
    EXPECT_EQ(settings.GetText(setting::kLastDownload), std::to_string(kNow));
    EXPECT_EQ(settings.GetText(setting::kLastDownloadUrl), "0");
    const AppSettings saved = Saved();
    EXPECT_EQ(saved.GetText(setting::kLastDownload), std::to_string(kNow));
    EXPECT_EQ(saved.GetText(setting::kLastDownloadUrl), "0");
    EXPECT_EQ(view.Events().Count(), 1);

    // Within the period nothing more happens.
    now += 60;
    Check();
    EXPECT_EQ(server.CountRequests(kFeed0), 1u);
}

// With "Every 15 minutes", checks once a minute against a server that fails,
// then answers, then fails again.
TEST_F(FeedRefreshTest, AFailedScheduledDownloadIsTriedAgainAfterAGrowingWait)
{
    int status = 500;
    std::string retryAfter;
    server.Get(kFeed0, [&](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        if (!retryAfter.empty())
            response.set_header("Retry-After", retryAfter);
        response.set_content(status == 200 ? kFreshFeed : kErrorPage, "application/xml");
    });
    WriteCache(0, kCachedFeed);
    settings.SetText(setting::kUpdateRate, "3");
    settings.SetText(setting::kLastDownload, "");
    refresh.SetRandom([] { return 0.5; });  // no jitter
    const AbsoluteTime start = now;
    std::vector<AbsoluteTime> tries;
    const auto checkEveryMinuteUntil = [&](AbsoluteTime minute) {
        for (; now <= start + minute * 60; now += 60) {
            const std::size_t before = server.CountRequests(kFeed0);
            Check();
            if (server.CountRequests(kFeed0) > before)
                tries.push_back((now - start) / 60);
        }
    };
    // 1, 2, 4, 8, 16, then 30 minutes, longer than the period of 15.
    checkEveryMinuteUntil(100);
    EXPECT_EQ(tries, (std::vector<AbsoluteTime>{0, 1, 3, 7, 15, 31, 61, 91}));
    EXPECT_EQ(settings.GetText(setting::kLastDownload), "");
    EXPECT_FALSE(Saved().LoadSettings());  // nothing was saved
    EXPECT_EQ(view.Events().Count(), 1);

    // A success resets the wait: the period, then one minute after a failure.
    status = 200;
    tries.clear();
    checkEveryMinuteUntil(121);
    EXPECT_EQ(tries, (std::vector<AbsoluteTime>{121}));
    EXPECT_EQ(settings.GetText(setting::kLastDownload), std::to_string(start + 121 * 60));
    status = 503;
    tries.clear();
    checkEveryMinuteUntil(139);
    EXPECT_EQ(tries, (std::vector<AbsoluteTime>{136, 137, 139}));

    // A busy server's Retry-After is the least wait; one of a year, or of
    // more seconds than 64 bits hold, counts as a day.
    retryAfter = "600";
    tries.clear();
    checkEveryMinuteUntil(160);
    EXPECT_EQ(tries, (std::vector<AbsoluteTime>{143, 153}));
    // Each value is read at the first of two tries a day apart; the last wait was 16 minutes.
    AbsoluteTime first = 153 + 16;
    for (const char* huge : {"31536000", "9223372036854775808", "12345678901234567890123"}) {
        SCOPED_TRACE(huge);
        retryAfter = huge;
        tries.clear();
        checkEveryMinuteUntil(first + 60 * 24);
        EXPECT_EQ(tries, (std::vector<AbsoluteTime>{first, first + 60 * 24}));
        first += 2 * 60 * 24;
    }
}

TEST(FeedDocument, SaveCacheReplacesTheWholeFile)
{
    test::TempFolder folder;
    folder.Write("eqdata-1.xml", std::string(10'000, 'o'));
    FeedDocument document;
    document.writeFolder = folder.Path();  // without the trailing '/'
    document.cacheFileName = "eqdata-1.xml";
    document.content = kCachedFeed;
    ASSERT_TRUE(document.SaveCache());
    EXPECT_EQ(folder.Read("eqdata-1.xml"), kCachedFeed);
    // Only the cache is left in the folder, no temporary file.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1);

    FeedDocument loaded;
    loaded.writeFolder = folder.Path() + "/";
    loaded.cacheFileName = "eqdata-1.xml";
    ASSERT_TRUE(loaded.LoadCache());
    EXPECT_EQ(loaded.content, kCachedFeed);
    EXPECT_TRUE(loaded.HasChannel());

    document.writeFolder = folder.File("eqdata-1.xml");  // a file, not a folder
    EXPECT_FALSE(document.SaveCache());
    loaded.cacheFileName = "eqdata-2.xml";
    EXPECT_FALSE(loaded.LoadCache());
}

// Without a user's cache folder (no home) the program folder is not written instead.
TEST(FeedDocument, WithoutAWriteFolderTheCacheIsNotWritten)
{
    test::TempFolder program;
    FeedDocument document;
    document.folder = program.Path() + "/";
    document.cacheFileName = "eqdata-0.xml";
    document.content = kCachedFeed;
    EXPECT_FALSE(document.SaveCache());
    EXPECT_TRUE(std::filesystem::is_empty(program.Path()));
}

TEST(FeedDocument, AWriteFolderTakesTheCacheAndIsReadFirst)
{
    test::TempFolder program, user;
    program.Write("eqdata-0.xml", "<channel>shipped</channel>");
    FeedDocument document;
    document.folder = program.Path() + "/";
    document.writeFolder = user.Path() + "/velmora";  // made when first written
    document.cacheFileName = "eqdata-0.xml";
    ASSERT_TRUE(document.LoadCache());
    EXPECT_EQ(document.content, "<channel>shipped</channel>");

    document.content = kCachedFeed;
    ASSERT_TRUE(document.SaveCache());
    EXPECT_EQ(user.Read("velmora/eqdata-0.xml"), kCachedFeed);
    EXPECT_EQ(program.Read("eqdata-0.xml"), "<channel>shipped</channel>");
    FeedDocument loaded = document;
    loaded.content.clear();
    ASSERT_TRUE(loaded.LoadCache());
    EXPECT_EQ(loaded.content, kCachedFeed);
}

// A USGS summary feed as served today: events of 18 Dec 2026, generated at 09:00:00 UTC.
std::string GeoJson(const std::vector<std::pair<double, std::string>>& events, std::size_t padding = 0)
{
    std::string features;
    int n = 0;
    for (const auto& [mag, coordinates] : events) {
        const std::string id = "us" + std::to_string(++n);
        features += std::string(features.empty() ? "" : ",") + R"({"type":"Feature","properties":{"mag":)" +
                    std::to_string(mag) + R"(,"place":"somewhere","time":1797580800000,"url":")" +
                    std::string(padding, 'u') + R"(","title":"M )" + std::to_string(mag) +
                    R"( - somewhere","ids":",)" + id + R"(,"},"geometry":{"type":"Point","coordinates":)" +
                    coordinates + R"(},"id":")" + id + "\"}";
    }
    return R"({"type":"FeatureCollection","metadata":{"generated":1797584400000,"title":"USGS"},"features":[)" +
           features + "]}";
}

TEST_F(FeedRefreshTest, GeoJsonAnswersAreShownAndCachedInTheirRssForm)
{
    const char* path = "/summary/2.5_day.geojson";
    folder.Write("velmora.conf", "[Services]\nFeed0=" + server.Url(path) + "\n");
    // Padding makes the answer larger than the RSS buffer: it is read on.
    const std::string json = GeoJson({{4.9, "[140.1,36.2,10]"}, {5.1, "[-71.2,-30.1,33]"}}, 200'000);
    for (const std::string& byteOrderMark : {std::string(), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(byteOrderMark.empty() ? "plain" : "after a byte order mark");
        WriteCache(0, kCachedFeed);
        server.Serve(path, 200, byteOrderMark + json);

        Refresh(true);
        EXPECT_EQ(view.Events().Count(), 2);
        EXPECT_EQ(view.TopText(), "M>2.5, past day - Last update: 2026-12-18 09:00:00");
        const std::string cached = Cache(0);
        EXPECT_NE(cached.find("<channel>"), std::string::npos);
        EXPECT_NE(cached.find("<geo:lat>36.2</geo:lat>"), std::string::npos);
        EXPECT_LT(cached.size(), 2'000u);
        ASSERT_GT(view.Events().Count(), 0);
        EXPECT_EQ(view.Events().At(0)->EventTime(), 1'797'580'800);
    }
}

TEST_F(FeedRefreshTest, SourceTwoKeepsMagnitudesOfFiveAndAbove)
{
    const char* path = "/summary/4.5_week.geojson";
    folder.Write("velmora.conf", "[Services]\nFeed2=" + server.Url(path) + "\n");
    settings.SetText(setting::kSrcEarthquakes, "2");
    server.Serve(path, 200, GeoJson({{4.5, "[1,2]"}, {4.99, "[3,4]"}, {5.0, "[5,6]"}, {6.3, "[7,8]"}}));
    Refresh(true);
    ASSERT_EQ(view.Events().Count(), 2);
    for (int32_t i = 0; i < view.Events().Count(); ++i)
        EXPECT_GE(view.Events().At(i)->Magnitude(), 5.0);
}

TEST_F(FeedRefreshTest, UnusableGeoJsonKeepsTheCache)
{
    const char* path = "/summary/2.5_day.geojson";
    folder.Write("velmora.conf", "[Services]\nFeed0=" + server.Url(path) + "\n");
    const std::string good = GeoJson({{3.0, "[1,2]"}});
    for (const std::string& body : {good.substr(0, good.size() - 3), std::string("{\"type\":\"Feature\"}"),
                                    std::string(R"({"type":"FeatureCollection","features":[]})")}) {
        SCOPED_TRACE(body);
        WriteCache(0, kCachedFeed);
        server.Serve(path, 200, body);
        Refresh(true);
        EXPECT_EQ(Cache(0), kCachedFeed);
        EXPECT_EQ(view.Events().Count(), 1);
    }
}

TEST_F(FeedRefreshTest, CompressedAnswersAreDecodedAndCached)
{
    const char* path = "/summary/2.5_day.geojson";
    folder.Write("velmora.conf", "[Services]\nFeed0=" + server.Url(path) + "\n");
    const std::string json = GeoJson({{4.9, "[140.1,36.2,10]"}, {5.1, "[-71.2,-30.1,33]"}}, 20'000);
    server.Get(path, [&json](const httplib::Request& request, httplib::Response& response) {
        if (request.get_header_value("Accept-Encoding").find("gzip") == std::string::npos)
            return;  // 200 without a body
        response.set_header("Content-Encoding", "gzip");
        response.set_content(test::Compress(json), "application/octet-stream");
    });
    WriteCache(0, kCachedFeed);
    Refresh(true);
    EXPECT_EQ(view.Events().Count(), 2);
    EXPECT_NE(Cache(0).find("<geo:lat>36.2</geo:lat>"), std::string::npos);
}

// A few hundred kilobytes that decode to a quarter of a gigabyte: read up to
// the bound of a GeoJSON answer, refused, never cached, never held.
TEST_F(FeedRefreshTest, ACompressionBombIsCutAtTheBoundAndNotCached)
{
    const char* path = "/summary/2.5_day.geojson";
    folder.Write("velmora.conf", "[Services]\nFeed0=" + server.Url(path) + "\n");
    const std::string bomb =
        test::CompressRepeated(R"({"type":"FeatureCollection","features":[)", ' ', std::size_t{256} << 20);
    ASSERT_LT(bomb.size(), 512u * 1024);
    server.Get(path, [&bomb](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Encoding", "gzip");
        response.set_content(bomb, "application/octet-stream");
    });
    WriteCache(0, kCachedFeed);
    const long before = test::PeakResidentKilobytes();
    Refresh(true);
    EXPECT_EQ(Cache(0), kCachedFeed);
    EXPECT_EQ(view.Events().Count(), 1);
    if (test::kPeakMemoryIsMeaningful) {
        // The answer read up to its bound of 64 MiB as it arrived, none of it kept.
        EXPECT_LT(test::PeakResidentKilobytes() - before, 32 * 1024);
    }
}

// The validators of the last good download go with the next request of the
// same source; a 304 then keeps the cache and counts as a download.
TEST_F(FeedRefreshTest, AnUnchangedFeedIsAnswered304AndKeepsTheCache)
{
    const std::string etag = "\"feed-v1\"";
    const std::string modified = "Fri, 18 Dec 2026 09:00:00 GMT";
    server.Get(kFeed0, [&](const httplib::Request& request, httplib::Response& response) {
        response.set_header("ETag", etag);
        response.set_header("Last-Modified", modified);
        if (request.get_header_value("If-None-Match") == etag) {
            response.status = 304;
            return;
        }
        response.set_content(kFreshFeed, "application/xml");
    });
    settings.SetText(setting::kUpdateRate, "3");
    settings.SetText(setting::kLastDownload, "");
    Check();
    ASSERT_EQ(Cache(0), kFreshFeed);
    EXPECT_EQ(server.Requests().back().Header("If-None-Match"), "");  // nothing to compare with yet

    // The next check in the period's time asks for a change, and there is none.
    now += 900;
    view.Events().Clear();
    view.SetTopText("");
    Check();
    const auto asked = server.Requests().back();
    EXPECT_EQ(asked.Header("If-None-Match"), etag);
    EXPECT_EQ(asked.Header("If-Modified-Since"), modified);
    EXPECT_EQ(Cache(0), kFreshFeed);
    EXPECT_EQ(view.Events().Count(), 3);
    EXPECT_EQ(view.TopText(), "M>2.5, past day - Last update: 2026-12-18 09:00:00");
    EXPECT_EQ(settings.GetText(setting::kLastDownload), std::to_string(now));
    EXPECT_EQ(Saved().GetText(setting::kLastDownload), std::to_string(now));

    // The validators go with every request while they belong to the cache
    // and the address, whatever "LastDownload" says; not for a cache that is
    // not the one they came with, nor for one kept for another order.
    struct Case {
        const char* name;
        std::string lastDownload;
        std::string lastSource;
        std::string cache;
        std::int32_t sortMode;
        bool asksForAChange;
    };
    for (const Case& c : {Case{"force update", "", "0", kFreshFeed, 0, true},
                          Case{"changed source", std::to_string(now), "1", kFreshFeed, 0, true},
                          Case{"another cache", std::to_string(now), "0", kCachedFeed, 0, false},
                          Case{"another order", std::to_string(now), "0", kFreshFeed, 1, false},
                          Case{"the same order again", std::to_string(now), "0", kFreshFeed, 1, true}}) {
        SCOPED_TRACE(c.name);
        now += 900;
        settings.SetText(setting::kLastDownload, c.lastDownload);
        settings.SetText(setting::kLastDownloadUrl, c.lastSource);
        view.Events().SetSortMode(c.sortMode);
        WriteCache(0, c.cache);
        const std::size_t before = server.CountRequests(kFeed0);
        Check();
        ASSERT_EQ(server.CountRequests(kFeed0), before + 1);
        EXPECT_EQ(server.Requests().back().Header("If-None-Match"), c.asksForAChange ? etag : "");
        EXPECT_EQ(server.Requests().back().Header("If-Modified-Since"), c.asksForAChange ? modified : "");
        EXPECT_EQ(Cache(0), kFreshFeed);
        EXPECT_EQ(view.Events().Count(), 3);
    }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

constexpr char kFdsnQuery[] = "/fdsnws/event/1/query";
// A week before kNow, down to the hour; as many events as the size bound holds.
constexpr char kWeekAgo[] = "format=text&starttime=2026-12-11T09:00:00";
constexpr char kLimit[] = "orderby=time&limit=20000";

// Serves `text` at kFdsnQuery under `prefix`, dated by the server's clock.
void ServeFdsn(LocalHttpServer& server, const std::string& prefix, const std::string& text, int status = 200)
{
    server.Get(prefix + kFdsnQuery, [text, status](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_header("Date", "Fri, 18 Dec 2026 09:05:00 GMT");
        if (!text.empty())
            response.set_content(text, "text/plain");
    });
}

// Each agency's service is asked its question, and the list holds exactly the
// events of its answer, newest first, their times in the local zone.
TEST_F(FeedRefreshTest, EachAgencyIsAskedTheWeekAndItsAnswerIsTheList)
{
    const test::ScopedTimeZone auckland("Pacific/Auckland");
    view.Events().SetSortMode(1);  // "OrderBy" by default: newest first
    folder.Write("velmora.conf", "[Services]\nFeed3=" + server.Url("/emsc" + std::string(kFdsnQuery)) +
                                     "\nFeed4=" + server.Url("/geofon" + std::string(kFdsnQuery)) +
                                     "\nFeed5=" + server.Url("/geonet" + std::string(kFdsnQuery)) + "\n");
    struct Case {
        int source;
        const char* agency;
        const char* minimum;
        const char* status;
        std::vector<std::string> lines;
    } const cases[] = {
        {3,
         "emsc",
         "4",
         "EMSC: M>4, past 7 days",
         {"M 4.6 - NEAR EAST COAST OF HONSHU, JAPAN [2026-12-18 21:41.27]",
          "M 4.3 - ANTOFAGASTA, CHILE [2026-12-18 16:15.02]", "M 4.1 - IONIAN SEA [2026-12-18 08:02.44]",
          "M 5.2 - BANDA SEA [2026-12-18 00:37.09]", "M 4.0 - CENTRAL ITALY [2026-12-17 11:58.31]"}},
        {4,
         "geofon",
         "4",
         "GFZ GEOFON: M>4, past 7 days",
         {"M 5.1 - Banda Sea [2026-12-18 20:12.45]",
          "M 4.7 - Andreanof Islands, Aleutian Is. [2026-12-18 12:40.02]",
          "M 4.5 - Fiji Islands Region [2026-12-17 18:11.19]",
          "M 5.4 - Hindu Kush Region, Afghanistan [2026-12-16 03:26.50]"}},
        {5,
         "geonet",
         "2.5",
         "GeoNet New Zealand: M>2.5, past 7 days",
         {"M 3.2 - 15 km north-west of Taupo [2026-12-18 21:02.17]",
          "M 4.1 - 20 km east of Kaikoura [2026-12-18 16:51.40]",
          "M 2.7 - 15 km south of Waipukurau [2026-12-18 02:06.55]",
          "M 3.6 - 40 km east of Te Araroa [2026-12-17 10:44.08]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agency);
        const std::string prefix = std::string("/") + c.agency;
        ServeFdsn(server, prefix, test::RecordedFdsnAnswer(c.agency));
        settings.SetText(setting::kSrcEarthquakes, std::to_string(c.source));
        Refresh(true);

        EXPECT_EQ(server.Requests().back().target,
                  prefix + kFdsnQuery + "?" + kWeekAgo + "&minmagnitude=" + c.minimum + "&" + kLimit);
        EXPECT_EQ(view.TopText(), std::string(c.status) + " - Last update: 2026-12-18 22:05:00");
        ASSERT_EQ(view.Events().Count(), static_cast<int>(c.lines.size()));
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(view.EventLine(static_cast<int>(i)), " " + c.lines[i]);

        // What the program lists from the cache: the same events in the same order.
        const test::ProgramOutput listed = test::RunCapturing(
            {test::VelmoraProgram(), "--list", test::CacheFile("eqdata-" + std::to_string(c.source) + ".xml"),
             "--now", std::to_string(kNow)},
            30000, {{"DISPLAY", ""}, {"TZ", "Pacific/Auckland"}});
        ASSERT_EQ(listed.exitCode, 0) << listed.err;
        std::istringstream lines(listed.out);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "2026-12-18 22:05:00");
        for (const std::string& shown : c.lines) {
            std::getline(lines, line);
            EXPECT_EQ(line.substr(line.rfind('\t') + 1), shown.substr(0, shown.rfind(" ["))) << listed.out;
        }
        EXPECT_FALSE(std::getline(lines, line)) << listed.out;
    }
    // Each source keeps its own cache, which shows without a download.
    settings.SetText(setting::kSrcEarthquakes, "4");
    Refresh(false);
    EXPECT_EQ(view.Events().Count(), 4);
    EXPECT_EQ(Cache(0), "");
}

// The user's own service keeps the query its address carries (a region, say)
// and gets no smallest magnitude; a quiet week's 204 is an empty list.
TEST_F(FeedRefreshTest, TheOwnServiceKeepsItsQueryAndMayHaveAQuietWeek)
{
    settings.SetText(setting::kSrcEarthquakes, "6");
    settings.SetText(setting::kFdsnServiceUrl,
                     server.Url(std::string(kFdsnQuery) + "?minlatitude=35&maxlatitude=48"));
    ServeFdsn(server, "", test::RecordedFdsnAnswer("emsc"));
    Refresh(true);
    EXPECT_EQ(server.Requests().back().target,
              std::string(kFdsnQuery) + "?minlatitude=35&maxlatitude=48&" + kWeekAgo + "&" + kLimit);
    EXPECT_EQ(view.Events().Count(), 5);
    EXPECT_EQ(view.TopText(), "Custom FDSN service - Last update: 2026-12-18 09:05:00");

    ServeFdsn(server, "", "", 204);
    Refresh(true);
    EXPECT_EQ(view.Events().Count(), 0);
    EXPECT_EQ(view.TopText(), "Custom FDSN service - Last update: 2026-12-18 09:05:00");
    EXPECT_NE(Cache(6).find("</channel>"), std::string::npos);
    EXPECT_EQ(Cache(6).find("<item>"), std::string::npos);

    // Without an address nobody is asked, and the cache is shown.
    const std::size_t asked = server.Requests().size();
    settings.SetText(setting::kFdsnServiceUrl, "");
    Refresh(true);
    EXPECT_EQ(server.Requests().size(), asked);
    EXPECT_EQ(view.TopText(),
              "Custom FDSN service - Last update: 2026-12-18 09:05:00 (could not update: bad address)");
}

// Within the hour the question is the same, so the agency's validators go
// with it; the next hour asks anew.
TEST_F(FeedRefreshTest, AnAgencyThatSendsValidatorsIsAskedForAChangeWithinTheHour)
{
    const std::string path = "/emsc" + std::string(kFdsnQuery);
    folder.Write("velmora.conf", "[Services]\nFeed3=" + server.Url(path) + "\n");
    const std::string answer = test::RecordedFdsnAnswer("emsc");
    server.Get(path, [&](const httplib::Request& request, httplib::Response& response) {
        response.set_header("ETag", "\"w1\"");
        if (request.get_header_value("If-None-Match") == "\"w1\"") {
            response.status = 304;
            return;
        }
        response.set_content(answer, "text/plain");
    });
    settings.SetText(setting::kSrcEarthquakes, "3");
    settings.SetText(setting::kUpdateRate, "3");
    settings.SetText(setting::kLastDownload, "");
    Check();
    ASSERT_EQ(view.Events().Count(), 5);
    EXPECT_NE(server.Requests().back().Header("Accept-Encoding").find("gzip"), std::string::npos);

    now += 900;  // 09:19:58: the same start time
    Check();
    EXPECT_EQ(server.Requests().back().Header("If-None-Match"), "\"w1\"");
    EXPECT_EQ(view.Events().Count(), 5);

    now += 3600;  // 10:19:58: a start an hour later, another question
    Check();
    EXPECT_EQ(server.Requests().back().Header("If-None-Match"), "");
    EXPECT_NE(server.Requests().back().target.find("starttime=2026-12-11T10:00:00"), std::string::npos);
    EXPECT_EQ(server.CountRequests(path), 3u);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// What the list shows of an event: its magnitude and origin time.
using Shown = std::vector<std::pair<double, AbsoluteTime>>;

Shown ListedEvents(const QuakeList& list)
{
    Shown shown;
    for (int i = 0; i < list.Count(); ++i)
        shown.emplace_back(list.At(i)->Magnitude(), list.At(i)->EventTime());
    return shown;
}

struct OfferedEvent {
    double magnitude;
    AbsoluteTime time;
    int index;
};

// The events of test::UsgsFeature(0 to events - 1), each once.
std::vector<OfferedEvent> UsgsEvents(int events)
{
    std::vector<OfferedEvent> all;
    std::set<std::string> ids;
    for (int i = 0; i < events; ++i) {
        const nlohmann::json feature = nlohmann::json::parse(test::UsgsFeature(i));
        if (!ids.insert(feature["id"].get<std::string>()).second)
            continue;
        const auto ms = feature["properties"]["time"].get<long long>();
        all.push_back({feature["properties"]["mag"].get<double>(), ms / 1000, i});
    }
    return all;
}

// The first `count` of the events by the list's order: largest first (the
// newer of equal ones), or newest first.
Shown FirstByOrder(std::vector<OfferedEvent> all, bool largestFirst, std::size_t count)
{
    using Event = OfferedEvent;
    std::sort(all.begin(), all.end(), [largestFirst](const Event& a, const Event& b) {
        if (largestFirst && a.magnitude != b.magnitude)
            return a.magnitude > b.magnitude;
        if (a.time != b.time)
            return a.time > b.time;
        return a.index < b.index;
    });
    Shown first;
    for (std::size_t i = 0; i < std::min(count, all.size()); ++i)
        first.emplace_back(all[i].magnitude, all[i].time);
    return first;
}

// An answer of 20,000 events (a busy week asked of an FDSN service as
// GeoJSON, over 15 MB) is converted as it arrives: the list holds the 1,024
// its order shows first, and the download holds far less than the answer.
TEST_F(FeedRefreshTest, AnAnswerOfTwentyThousandEventsIsListedByTheChosenOrder)
{
    constexpr int kEvents = 20'000;
    const char* path = "/fdsnws/event/1/query.geojson";
    folder.Write("velmora.conf", "[Services]\nFeed0=" + server.Url(path) + "\n");
    std::string answer = test::FdsnFeatureCollection(kEvents);
    ASSERT_GT(answer.size(), 15'000'000u);
    // Compressed once, as a server's cache holds it, and handed out in pieces,
    // so that the server holds no copy of its own.
    const std::string compressed = test::Compress(answer);
    answer = std::string();
    server.Get(path, [&compressed](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Encoding", "gzip");
        response.set_content_provider(
            compressed.size(), "application/octet-stream",
            [&compressed](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                sink.write(compressed.data() + offset, std::min<std::size_t>(length, 65536));
                return true;
            });
    });
    const std::vector<OfferedEvent> events = UsgsEvents(kEvents);
    struct Case {
        const char* name;
        std::int32_t sortMode;
        bool largestFirst;
    };
    for (const Case& c :
         {Case{"by magnitude", QuakeList::kByMagnitude, true}, Case{"by time", QuakeList::kByTime, false},
          Case{"by latitude: the newest", QuakeList::kByLatitude, false}}) {
        SCOPED_TRACE(c.name);
        const Shown expected = FirstByOrder(events, c.largestFirst, QuakeList::kCapacity);
        view.Events().SetSortMode(c.sortMode);
        const long before = test::ResetPeakResident();
        Refresh(true);
        const long growth = test::PeakResidentKilobytes() - before;
        ASSERT_EQ(view.Events().Count(), QuakeList::kCapacity);
        if (c.sortMode == QuakeList::kByLatitude) {
            Shown listed = ListedEvents(view.Events());
            Shown newest = expected;
            std::sort(listed.begin(), listed.end());
            std::sort(newest.begin(), newest.end());
            EXPECT_EQ(listed, newest);
        } else {
            EXPECT_EQ(ListedEvents(view.Events()), expected);
        }
        if (test::kPeakMemoryIsMeaningful) {
            EXPECT_LT(growth, 50 * 1024);
        }
    }
}

// "On screensaver startup" downloads at every start and records no time of
// it; the second start still only asks whether the feed changed.
TEST_F(FeedRefreshTest, EveryStartUpDownloadAsksOnlyForAChange)
{
    const std::string feed = test::UsgsFeatureCollection(300);
    const char* path = "/summary/2.5_week.geojson";
    server.Get(path, [&feed](const httplib::Request& request, httplib::Response& response) {
        response.set_header("ETag", "\"week-1\"");
        response.set_header("Last-Modified", "Fri, 18 Dec 2026 09:00:00 GMT");
        if (request.get_header_value("If-None-Match") == "\"week-1\"") {
            response.status = 304;
            return;
        }
        response.set_content(feed, "application/json");
    });
    test::CountingRelay relay(server.Port());
    folder.Write("velmora.conf", "[Services]\nFeed0=" + relay.Url(path) + "\n");
    settings.SetText(setting::kUpdateRate, "1");
    std::vector<std::size_t> bytes;
    for (int start = 0; start < 3; ++start) {
        FeedRefresh startUp{settings, view, sounds, programFolder};
        startUp.SetClock([this] { return now; });
        const std::size_t before = relay.BytesUp() + relay.BytesDown();
        view.Events().Clear();
        startUp.RefreshFeed(true, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&startUp] { return !startUp.Downloading(); }, 120000));
        ASSERT_TRUE(test::WaitUntil([&relay] { return relay.Idle(); }, std::chrono::seconds(60)));
        bytes.push_back(relay.BytesUp() + relay.BytesDown() - before);
        EXPECT_EQ(view.Events().Count(), 300);
        EXPECT_EQ(settings.GetText(setting::kLastDownload), "0");
        now += 600;
    }
    EXPECT_GT(bytes[0], 20'000u);  // the whole week, compressed
    EXPECT_LT(bytes[1], 1024u);
    EXPECT_LT(bytes[2], 1024u);
    EXPECT_EQ(server.Requests().back().Header("If-None-Match"), "\"week-1\"");
}

}  // namespace
}  // namespace velmora
