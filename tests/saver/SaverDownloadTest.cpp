// The saver while a download runs against a server that never answers: the
// display goes on drawing, flashing and ending on a key.
#include "support/LocalHttpServer.h"
#include "support/RegistrySandbox.h"
#include "support/WaitUntil.h"
#include "support/gui/SaverRun.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr char kFeedPath[] = "/silent.geojson";
const QColor kFlash(255, 0, 255);  // "BlinkingColor" 16711935
const QColor kStatusText(Qt::white);
const QColor kDayOldDisc(255, 215, 0);  // the fill of an earthquake of the last day, 55295

class SaverDownload : public testing::Test {
protected:
    // The saver with these settings, its feed (the default source, 2) on the silent server.
    void Start(const std::string& updateRate)
    {
        ASSERT_TRUE(run.Ready());
        server.Hang(kFeedPath);
        run.ProgramFolder().Write("velmora.conf", "[Services]\nFeed2=" + server.Url(kFeedPath) + "\n");
        run.Registry().WriteHive(platform::Hive::CurrentUser, test::UserHive({{"OnlineStatusDetection", "0"},
                                                                              {"UpdateRate", updateRate},
                                                                              {"ShowSplash", "0"},
                                                                              {"VLVersion", "1.20"}}));
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(test::WaitUntil([this] { return server.CountRequests(kFeedPath) > 0; }, 60s))
            << "the saver never asked for its feed";
    }

    QImage Shot(const std::string& name) const
    {
        const std::filesystem::path shots = std::filesystem::path(VELMORA_BINARY_DIR) / "Testing";
        std::filesystem::create_directories(shots);
        return run.Screenshot((shots / name).string());
    }

    static int Count(const QImage& shot, const QColor& colour, const QRect& area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += shot.pixelColor(x, y) == colour;
        return n;
    }

    // Ends on a key at once, the download still hanging.
    void EndOnAKey()
    {
        ASSERT_EQ(server.CountRequests(kFeedPath), 1u);
        ASSERT_TRUE(run.PressKey("space"));
        ASSERT_TRUE(run.Process().WaitForExit(30000));
        EXPECT_EQ(run.Process().ExitCode(), 0);
    }

    // 1024 × 576: the World map fills 1024 × 512 between two bands of 32.
    const QRect topBand{0, 0, 1024, 32};
    const QRect map{0, 32, 1024, 512};
    test::LocalHttpServer server;
    test::SaverRun run{1024, 576};
};

// The cache's earthquakes are on the map while the download hangs: the
// discs of the day's (gold) among them.
TEST_F(SaverDownload, TheStartUpDownloadShowsTheMapTheCacheAndTheBandFirst)
{
    Start("1");  // "On screensaver startup"
    QImage shot;
    const auto drawn = [&] {
        shot = Shot("saver-start-up-download.png");
        return !shot.isNull() && Count(shot, Qt::black, map) < map.width() * map.height() / 4 &&
               Count(shot, kStatusText, topBand) > 50 && Count(shot, kDayOldDisc, map) > 50;
    };
    EXPECT_TRUE(test::WaitUntil(drawn, test::kEventLimit, 250ms))
        << "no map, no cached earthquakes or no \"Updating data....\" over them";
    EndOnAKey();
}

TEST_F(SaverDownload, KeepsFlashingWhileAScheduledDownloadHangs)
{
    Start("5");  // every check: the first tick downloads, after the cache is shown
    // The flash lasts 300 ms of every 500 ms tick: screenshots at uneven
    // times catch it on and off, however slowly a loaded machine takes them.
    int withFlash = 0, withoutFlash = 0, shots = 0;
    const auto bothSeen = [&] {
        const QImage shot = Shot("saver-download-" + std::to_string(shots % 2) + ".png");
        if (!shot.isNull())
            (Count(shot, kFlash, map) > 0 ? withFlash : withoutFlash) += 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(70 * (++shots % 4)));
        return withFlash > 0 && withoutFlash > 0;
    };
    EXPECT_TRUE(test::WaitUntil(bothSeen, test::kEventLimit, 0ms))
        << withFlash << " shots with the flash, " << withoutFlash << " without";
    EndOnAKey();
}

}  // namespace
}  // namespace velmora
