// The saver as a user meets it: `velmora /s` on Xvfb at 1920 × 1080 with a
// cached feed and no network, watched through screenshots, ended by a key.
#include "map/MapCatalog.h"
#include "support/gui/SaverRun.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace velmora {
namespace {

using namespace std::chrono_literals;

QColor ColourRef(unsigned value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TEST(SaverEndToEnd, ShowsTheCachedQuakesOnTheMapAndEndsOnAKey)
{
    test::SaverRun run(1920, 1080);
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.Start());
    const std::filesystem::path shots = std::filesystem::path(VELMORA_BINARY_DIR) / "Testing";
    std::filesystem::create_directories(shots);

    // Under load the start can take a while: watch until the splash is up,
    // then until it has closed (after five seconds).
    const QImage splash(":/art/splash.png");
    const QPoint splashAt((1920 - splash.width()) / 2, (1080 - splash.height()) / 2);
    const QPoint middle(splash.width() / 2, splash.height() / 2);
    const auto splashShown = [&](const QImage& screen) {
        return screen.size() == QSize(1920, 1080) && screen.pixel(splashAt + middle) == splash.pixel(middle);
    };
    QImage withSplash;
    for (int i = 0; i < 240 && !splashShown(withSplash); ++i) {
        std::this_thread::sleep_for(250ms);
        withSplash = run.Screenshot((shots / "saver-end-to-end-splash.png").string());
    }
    ASSERT_TRUE(splashShown(withSplash)) << "no splash in the middle of the screen";
    ASSERT_FALSE(run.Process().WaitForExit(0)) << "the saver ended by itself";
    // Its magenta corners show what lies beneath.
    EXPECT_NE(withSplash.pixel(splashAt), qRgb(255, 0, 255));
    EXPECT_NE(withSplash.pixel(splashAt + QPoint(splash.width() - 1, splash.height() - 1)),
              qRgb(255, 0, 255));

    QImage shot = run.Screenshot((shots / "saver-end-to-end.png").string());
    for (int i = 0; i < 60 && splashShown(shot); ++i) {
        std::this_thread::sleep_for(500ms);
        shot = run.Screenshot((shots / "saver-end-to-end.png").string());
    }
    ASSERT_EQ(shot.size(), QSize(1920, 1080));
    ASSERT_FALSE(splashShown(shot)) << "the splash did not close";

    // The World map fills 1920 × 960 at (0, 60) between the two text bands.
    const MapDef world = MapCatalog().Get(0);
    const double scale = 1920.0 / world.CropWidth();
    const QColor ageColours[] = {ColourRef(255), ColourRef(55295), ColourRef(12614523), ColourRef(16777215)};
    const QColor flash = ColourRef(16711935);
    for (const test::SampleQuake& q : test::SaverRun::SampleQuakes()) {
        SCOPED_TRACE(q.place);
        const MapPixel at = world.Project(q.latitude, q.longitude);
        const QPoint centre(static_cast<int>(at.x * scale), static_cast<int>(at.y * scale) + 60);
        const int ageClass = q.hoursAgo <= 0 ? 0 : q.hoursAgo < 24 ? 1 : q.hoursAgo < 168 ? 2 : 3;
        const QColor seen = shot.pixelColor(centre);
        EXPECT_TRUE(seen == ageColours[ageClass] || seen == flash)
            << "at " << centre.x() << "," << centre.y() << ": " << seen.name().toStdString();
    }
    // The status line: white text on the black top band.
    int textPixels = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 900; ++x)
            textPixels += shot.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(textPixels, 200);

    // That it ends is the test here; how fast is a benchmark's figure, not a bound.
    ASSERT_TRUE(run.PressKey("space"));
    ASSERT_TRUE(run.Process().WaitForExit(30000));
    EXPECT_EQ(run.Process().ExitCode(), 0);
}

}  // namespace
}  // namespace velmora
