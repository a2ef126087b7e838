/*
 * Runs a SaverDisplay over a real saver window and map view, and checks what it shows, which
 * sounds it starts and when its event cycle begins and stops. Most tests build a Saver, whose
 * FakeFeed fills the event list inside the call; the last test wires the same parts by hand, with
 * the real FeedRefresh and a local server. Settings are stored before the window and the display
 * are made, then Start() is called. Waiting for Started() runs the event loop, without which the
 * first frame never comes.
 */
#include "saver/SaverDisplay.h"

#include "controls/CSplashScreenEx.h"
#include "saver/CSaverWnd.h"
#include "saver/FeedRefresh.h"
#include "saver/FeedUpdater.h"
#include "saver/SoundPlayer.h"
#include "settings/AppSettings.h"
#include "support/LocalHttpServer.h"
#include "support/OwnCacheFolder.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/gui/RecordingSoundOutput.h"
#include "view/GisMapWnd.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Fills the view's list as a refresh from the cache would, and counts the checks.
class FakeFeed : public FeedUpdater {
public:
    explicit FakeFeed(GisMapWnd& view) : view_(view) {}
    // Finishes before it returns: the list is full and the callback has run by then. The flag is
    // only recorded, nothing is downloaded. Clearing first keeps a second refresh from doubling
    // the three events.
    void RefreshFeed(bool downloadNow, Shown shown) override
    {
        refreshes.push_back(downloadNow);
        view_.Events().Clear();
        view_.Events().Add(5.5, 35.7, 139.7, "Honshu", "");
        view_.Events().Add(4.0, -33.4, -70.7, "Chile", "");
        view_.Events().Add(6.2, 61.2, -149.9, "Alaska", "");
        if (shown)
            shown();
    }
    void CheckSchedule() override { ++checks; }

    std::vector<bool> refreshes;
    int checks = 0;

private:
    // Belongs to the window, which ~Saver deletes before this object goes, so nothing may call the
    // feed after that.
    GisMapWnd& view_;
};

// A saver window with its map view, and the display over it with recorded sounds.
struct Saver {
    using Values = std::map<std::string, std::string>;
    // Builds from the bottom up, as each part is handed the ones before it: stored settings,
    // window, view, sounds, feed, display.
    explicit Saver(const Values& values)
    {
        for (const auto& [name, text] : values)
            settings.SetText(name, text);
        window = new CSaverWnd(settings, "/opt/velmora");
        window->Create({0, 0, 640, 480});
        window->MapView().Create(window, window->PrimaryScreenArea());
        // The empty function takes the place of the wait in a flash, so a flash costs the tests no
        // time.
        window->MapView().SetFlashWait([](std::chrono::milliseconds) {});
        auto recording = std::make_unique<test::RecordingSoundOutput>();
        // Taken before the move, which leaves the unique_ptr empty. The pointer does not own the
        // recorder.
        output = recording.get();
        sounds = std::make_unique<SoundPlayer>(std::move(recording));
        feed = std::make_unique<FakeFeed>(window->MapView());
        display = std::make_unique<SaverDisplay>(*window, settings, "/opt/velmora", *sounds, *feed);
    }
    ~Saver()
    {
        // The display was given the window, so it goes first; left to the member order, it would
        // outlive the window deleted in the next step.
        display.reset();
        delete window.data();
        // Splashes are top-level widgets of their own and may still be open. One left behind would
        // be counted by Splashes() in the next case.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<CSplashScreenEx*>(widget))
                delete widget;
    }
    bool Played(const std::string& name) const
    {
        for (const auto& path : output->started)
            if (path == "/opt/velmora/" + name)
                return true;
        return false;
    }
    static int Splashes()
    {
        int n = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            n += dynamic_cast<CSplashScreenEx*>(widget) != nullptr && widget->isVisible();
        return n;
    }

    // Declared before the settings, so the sandbox is in place when they are constructed and goes
    // only after them.
    test::RegistrySandbox registry;
    AppSettings settings;
    // Does not own the window, but turns null when the window is destroyed. Deleting it in ~Saver
    // is then harmless, and a test can see whether the window still exists.
    QPointer<CSaverWnd> window;
    test::RecordingSoundOutput* output;
    std::unique_ptr<SoundPlayer> sounds;
    std::unique_ptr<FakeFeed> feed;
    std::unique_ptr<SaverDisplay> display;
};

TEST(SaverDisplay, StartFollowsTheSettings)
{
    struct Case {
        std::map<std::string, std::string> values;
        bool downloadAtStart;
        bool startSound;
    };
    // A text counts by its leading number: "1 - On start" downloads as "1" does, "0 - none"
    // silences the rumble as "0" does, and 7 is on because it is not zero.
    const Case cases[] = {
        {{}, false, true},                    // defaults: every hour, rumble on
        {{{"UpdateRate", "1"}}, true, true},  // "On screensaver startup"
        {{{"UpdateRate", "1 - On start"}, {"TremorsSound", "0"}}, true, false},
        {{{"TremorsSound", "7"}}, false, true},
        {{{"TremorsSound", "0 - none"}}, false, false},
        {{{"EnableSound", "0"}}, false, false},  // muted
    };
    for (const Case& c : cases) {
        Saver saver(c.values);
        saver.display->Start();
        SCOPED_TRACE(testing::PrintToString(c.values));
        // The splash and the start sound wait for the first frame on the screen.
        EXPECT_FALSE(saver.Played("Tremors.wav"));
        EXPECT_EQ(Saver::Splashes(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return saver.display->Started(); }, test::kEventLimitMs));
        EXPECT_EQ(Saver::Splashes(), 1);
        // The braces make a list of one element, the flag, so this also proves that the feed was
        // refreshed exactly once.
        EXPECT_EQ(saver.feed->refreshes, std::vector<bool>{c.downloadAtStart});
        EXPECT_EQ(saver.Played("Tremors.wav"), c.startSound);
        // The folder was passed without its closing slash; the player's directory has one.
        EXPECT_EQ(saver.sounds->Directory(), "/opt/velmora/");
        EXPECT_TRUE(saver.display->Running());
        // The first event's line at once, sorted by time (the default order), without the event sound.
        EXPECT_EQ(saver.window->MapView().Events().SortMode(), QuakeList::kByTime);
        EXPECT_EQ(saver.display->Cycle().CurrentEvent(), 0);
        // rfind with position 0 can match only at the start, so a result of 0 means that the line
        // begins with this text.
        EXPECT_EQ(saver.window->MapView().BottomText().rfind("Earthquake Honshu", 0), 0u)
            << saver.window->MapView().BottomText();
        EXPECT_FALSE(saver.Played("Event.wav"));
    }
}

TEST(SaverDisplay, ViewTakesColoursOrderAndMapFromTheSettings)
{
    Saver saver(Saver::Values{{"BKColor", "8404992"},
                              {"OrderBy", "0"},
                              {"UseCustomMap", "1"},
                              {"CustmoMapMinLatitude", "30"},
                              {"CustmoMapMaxLatitude", "45"},
                              {"CustmoMapMinLongitude", "130"},
                              {"CustmoMapMaxLongitude", "150"}});
    // No wait follows: order, map box and list must be in place when Start() returns, before any
    // event is processed.
    saver.display->Start();
    GisMapWnd& view = saver.window->MapView();
    EXPECT_EQ(view.Events().SortMode(), QuakeList::kByMagnitude);
    EXPECT_EQ(view.Events().Count(), 1);  // only Honshu lies in the custom box
    EXPECT_DOUBLE_EQ(saver.display->Shown().map.north, 45.0);
    // The lowest byte is red: 8404992 is 0x804000, so red is 0x00 = 0, green 0x40 = 64 and blue
    // 0x80 = 128.
    EXPECT_EQ(view.Frame().pixelColor(2, 240), QColor(0, 64, 128));  // 0x00804000: no picture, background
}

TEST(SaverDisplay, IgnoreKeyboardLeavesOnlyEscapeToEndTheSaver)
{
    for (const char* ignore : {"0", "1"}) {
        SCOPED_TRACE(ignore);
        Saver saver(Saver::Values{{"IgnoreKeyboard", ignore}, {"ShowSplash", "0"}});
        saver.display->Start();
        QTest::keyClick(saver.window.data(), Qt::Key_A);
        QCoreApplication::processEvents();
        EXPECT_EQ(saver.window->CloseRequested(), std::string(ignore) == "0");
        // With "0" the letter has already asked for the close, so Escape decides something only in
        // the "1" case.
        QTest::keyClick(saver.window.data(), Qt::Key_Escape);
        EXPECT_TRUE(saver.window->CloseRequested());
    }
}

TEST(SaverDisplay, SplashOnlyWhenWantedAndItDoesNotEndTheSaver)
{
    for (const char* show : {"0", "1"}) {
        SCOPED_TRACE(show);
        Saver saver(Saver::Values{{"ShowSplash", show}});
        // Gives the saver window the activation first, so that the splash has one to take away.
        saver.window->activateWindow();
        saver.display->Start();
        // Showing the splash moves the activation: let what that posts arrive.
        if (std::string(show) == "1") {
            ASSERT_TRUE(QTest::qWaitFor([] { return Saver::Splashes() == 1; }, test::kEventLimitMs));
        }
        QCoreApplication::processEvents();
        // A second pass for events that the handlers of the first one posted.
        QCoreApplication::processEvents();
        ASSERT_TRUE(saver.window) << "the splash ended the saver";
        EXPECT_EQ(Saver::Splashes(), std::string(show) == "1" ? 1 : 0);
        EXPECT_FALSE(saver.window->CloseRequested());
    }
}

TEST(SaverDisplay, TimerPresentsTheEventsAndStopsWhenClosing)
{
    Saver saver(Saver::Values{{"ShowDelay", "0"}, {"ShowSplash", "0"}});
    saver.display->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver.display->Cycle().TickCount() >= 3; }, 30000));
    // At least three ticks have passed, yet there is one check: the schedule is not looked at on
    // every tick.
    EXPECT_EQ(saver.feed->checks, 1);  // on the first tick
    EXPECT_TRUE(saver.Played("Event.wav") || saver.Played("Tremors.wav"));
    EXPECT_NE(saver.display->Cycle().CurrentEvent(), 0);

    saver.display->Stop();
    EXPECT_FALSE(saver.display->Running());
    // Read after Stop(), so that a tick just before it is not taken for a late one. Two periods
    // are long enough for a running timer to fire.
    const auto ticks = saver.display->Cycle().TickCount();
    QTest::qWait(2 * DisplayCycle::kTickMs);  // a time in which nothing may happen
    EXPECT_EQ(saver.display->Cycle().TickCount(), ticks);
}

// "On screensaver startup" with the real refresh, on a server that answers
// when the test lets it, and the sounds on a fake clock. Without a cache the
// cycle begins as the download ends, as when the download held the display:
// the start sound plays when the download outlasted Receive.wav (and is
// dropped, as on the schedule, while that still plays). With one, the cache's
// events show and the cycle begins at once, its start sound first, and the
// download's list replaces them. The first event shows at once, without a
// flash or the event sound.
TEST(SaverDisplay, TheCycleBeginsWithTheCacheOrAsTheStartUpDownloadEnds)
{
    struct Case {
        bool cached;
        int downloadMs;
        std::vector<std::string> sounds;
    };
    // Receive.wav lasts 1500 ms on the fake clock: a download of 3000 ms outlasts it and the start
    // sound follows, one of 300 ms does not and the start sound is dropped. With a cache
    // Receive.wav is not played at all.
    const Case cases[] = {
        {false, 3000, {"Receive.wav", "Tremors.wav"}},
        {false, 300, {"Receive.wav"}},
        {true, 300, {"Tremors.wav"}},
    };
    // A proxy set in the environment could take the request away from the local server.
    const test::ScopedEnv noProxy("http_proxy", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.cached ? "cached, " : "") << c.downloadMs);
        // A file left by an earlier download would turn a case without a cache into one with it.
        std::filesystem::remove(test::CacheFile("eqdata-2.xml"));
        if (c.cached) {
            test::WriteCacheFile(
                "eqdata-2.xml",
                "<?xml version=\"1.0\"?><rss><channel><title>USGS</title>"
                "<pubDate>Thu, 17 Dec 2026 21:00:00 GMT</pubDate><item><title>M 6.0, Alaska</title>"
                "<description>Thu, 17 Dec 2026 20:00:00 GMT</description><geo:lat>61.0</geo:lat>"
                "<geo:long>-150.0</geo:long><dc:subject>6.0</dc:subject></item></channel></rss>");
        }
        test::RegistrySandbox registry;
        test::TempFolder folder;
        const std::string programFolder = folder.Path() + "/";
        std::promise<void> letAnswer;
        // The handler runs on a server thread and keeps its own copy. Its wait is limited, so a
        // test that fails before set_value() does not block the server for good.
        const std::shared_future<void> mayAnswer = letAnswer.get_future().share();
        test::LocalHttpServer server;
        server.Get("/feed.xml", [mayAnswer](const httplib::Request&, httplib::Response& response) {
            mayAnswer.wait_for(std::chrono::seconds(30));
            response.set_content(
                "<?xml version=\"1.0\"?><rss><channel><title>USGS</title>"
                "<pubDate>Fri, 18 Dec 2026 09:00:00 GMT</pubDate><item><title>M 5.1, Chile</title>"
                "<description>Fri, 18 Dec 2026 08:00:00 GMT</description><geo:lat>-30.1</geo:lat>"
                "<geo:long>-71.2</geo:long><dc:subject>5.1</dc:subject></item></channel></rss>",
                "application/xml");
        });
        folder.Write("velmora.conf", "[Services]\nFeed2=" + server.Url("/feed.xml") + "\n");
        AppSettings settings;
        settings.SetText("UpdateRate", "1");
        settings.SetText("ShowSplash", "0");
        QPointer<CSaverWnd> window = new CSaverWnd(settings, programFolder);
        window->Create({0, 0, 640, 480});
        window->MapView().Create(window, window->PrimaryScreenArea());
        int flashes = 0;
        window->MapView().SetFlashWait([&flashes](std::chrono::milliseconds) { ++flashes; });
        auto recording = std::make_unique<test::RecordingSoundOutput>(
            std::map<std::string, int>{{"Receive.wav", 1500}, {"Tremors.wav", 2500}, {"Event.wav", 500}});
        test::RecordingSoundOutput& output = *recording;
        SoundPlayer sounds(std::move(recording));
        FeedRefresh feed(settings, window->MapView(), sounds, programFolder);
        SaverDisplay display(*window, settings, programFolder, sounds, feed);
        // Gives the file names in the order they started, so the comparisons catch a wrong order
        // or an extra sound, which Saver::Played() would not.
        const auto played = [&output, &programFolder] {
            std::vector<std::string> names;
            for (const std::string& path : output.started)
                names.push_back(path.substr(programFolder.size()));
            return names;
        };

        display.Start();
        ASSERT_TRUE(QTest::qWaitFor([&display] { return display.Started(); }, test::kEventLimitMs));
        EXPECT_EQ(played(), std::vector<std::string>{c.cached ? "Tremors.wav" : "Receive.wav"});
        EXPECT_EQ(window->MapView().TopText(), "Updating data....");
        // Started() and Running() differ here: without a cache the display has started, but its
        // cycle waits for the list.
        EXPECT_EQ(display.Running(), c.cached) << "the cycle began before the list was filled";
        EXPECT_EQ(window->MapView().Events().Count(), c.cached ? 1 : 0);
        const std::string firstLine = c.cached ? "Earthquake M 6.0, Alaska" : "";
        EXPECT_EQ(window->MapView().BottomText().rfind(firstLine, 0), 0u) << window->MapView().BottomText();
        // The clock must move before the answer is let go, since the sound's remaining time is
        // judged when the download ends.
        output.AdvanceMs(c.downloadMs);
        letAnswer.set_value();
        ASSERT_TRUE(QTest::qWaitFor([&feed] { return !feed.Downloading(); }, 30000));

        EXPECT_EQ(played(), c.sounds);
        EXPECT_TRUE(display.Running());
        EXPECT_EQ(display.Cycle().CurrentEvent(), 0);
        ASSERT_EQ(window->MapView().Events().Count(), 1);
        // Asks the list itself, because with a cache the bottom line may still show the earlier
        // event; that line is checked only without one.
        EXPECT_EQ(window->MapView().EventLine(0).rfind("Earthquake M 5.1, Chile", 0), 0u)
            << window->MapView().EventLine(0);
        EXPECT_EQ(window->MapView().TopText(), "M>5, past 7 days - Last update: 2026-12-18 09:00:00");
        if (!c.cached) {
            EXPECT_EQ(window->MapView().BottomText().rfind("Earthquake M 5.1, Chile", 0), 0u)
                << window->MapView().BottomText();
        }
        EXPECT_EQ(flashes, 0);
        // The display and the feed both refer to the window or its view, so both are halted before
        // it is deleted.
        display.Stop();
        feed.Cancel();
        delete window.data();
    }
}

}  // namespace
}  // namespace velmora
