#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/RenderCommand.h"
#include "app/ToolOptions.h"
#include "map/MapPicture.h"
#include "settings/AppSettings.h"
#include "support/ChildProcess.h"
#include "support/OwnCacheFolder.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/gui/SaverRun.h"

namespace velmora {
namespace {

constexpr std::time_t kNow = 1'766'048'698;  // 2025-12-18 09:04:58 UTC
constexpr QRgb kSea = 0xFF204080;

// A program folder with a world picture of one colour and the sample feed as
// the cache of the default source.
class RenderCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        QImage world(5120, 2560, QImage::Format_RGB32);
        world.fill(kSea);
        ASSERT_TRUE(world.save(QString::fromStdString(folder.File("world.map")), "JPEG", 100));
        folder.Write("eqdata-2.xml", test::SaverRun::CachedFeed(kNow));
    }

    int Render(const std::string& picture, int width, int height, const std::string& feed = {})
    {
        ToolOptions options{picture, width, height, feed, kNow};
        error.str("");
        return RunRenderCommand(options, settings, folder.Path() + "/", error);
    }

    test::RegistrySandbox registry;
    test::TempFolder folder;
    AppSettings settings;
    std::ostringstream error;
};

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 &&
           std::abs(qBlue(a) - qBlue(b)) <= 3;
}

TEST_F(RenderCommandTest, PaintsTheDisplayStartAtTheGivenSize)
{
    const std::string picture = folder.File("saver.png");
    ASSERT_EQ(Render(picture, 1024, 768), 0) << error.str();
    EXPECT_EQ(error.str(), "");
    const QImage frame(QString::fromStdString(picture));
    ASSERT_EQ(frame.size(), QSize(1024, 768));

    // Default settings: World map 1024 x 512 at (0, 128) with the 20 point
    // font's bands, black background, discs coloured by age.
    EXPECT_TRUE(Near(frame.pixel(300, 400), kSea));
    EXPECT_EQ(frame.pixel(5, 5), qRgb(0, 0, 0));
    // Honshu (35.7, 139.7), an hour old at most: red, radius trunc(1.5 * 6.1) + 1 = 10.
    const int x = static_cast<int>((139.7 + 180) / 0.0703125) / 5;
    const int y = static_cast<int>((90 - 35.7) / 0.0703125) / 5 + 128;
    EXPECT_EQ(frame.pixel(x, y), qRgb(255, 0, 0));
    // Cook Strait, 200 hours old: the "other" colour, white.
    const int nzX = static_cast<int>((174.8 + 180) / 0.0703125) / 5;
    const int nzY = static_cast<int>((90 + 41.3) / 0.0703125) / 5 + 128;
    EXPECT_EQ(frame.pixel(nzX, nzY), qRgb(255, 255, 255));

    // Both bands carry white text: the status line and the first event's line.
    auto whiteIn = [&](int top, int bottom) {
        int count = 0;
        for (int row = top; row < bottom; ++row)
            for (int column = 0; column < 1024; ++column)
                count += frame.pixel(column, row) == qRgb(255, 255, 255);
        return count;
    };
    EXPECT_GT(whiteIn(0, 37), 50);
    EXPECT_GT(whiteIn(768 - 37, 768), 50);
}

TEST_F(RenderCommandTest, UsesTheSettingsAndAFeedFromTheCommandLine)
{
    settings.SetInt(setting::kBKColor, 0x00400000);  // dark blue
    settings.SetText(setting::kMapName, "4");        // Europe
    folder.Write("other.xml", "<rss><channel><title>none</title></channel></rss>");
    const std::string picture = folder.File("europe.png");
    ASSERT_EQ(Render(picture, 800, 600, folder.File("other.xml")), 0) << error.str();
    const QImage frame(QString::fromStdString(picture));
    ASSERT_EQ(frame.size(), QSize(800, 600));
    EXPECT_EQ(frame.pixel(799, 0), qRgb(0, 0, 0x40));
    EXPECT_EQ(frame.pixel(799, 599), qRgb(0, 0, 0x40));
    // No events in that feed: nothing but the map between the bands.
    for (int row = 100; row < 500; row += 10)
        for (int column = 0; column < 800; column += 10)
            ASSERT_TRUE(Near(frame.pixel(column, row), kSea) || frame.pixel(column, row) == qRgb(0, 0, 0x40));
}

TEST_F(RenderCommandTest, WithoutAFeedShowsTheMapAndTheBareStatusLine)
{
    std::remove(folder.File("eqdata-2.xml").c_str());
    const std::string picture = folder.File("empty.png");
    ASSERT_EQ(Render(picture, 640, 480), 0) << error.str();
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), QSize(640, 480));
}

// As the saver does, the frame is drawn without the map; the line names the
// folder looked in, so that a copy missing its data shows.
TEST_F(RenderCommandTest, AMissingMapPictureIsNamedWithTheFolderLookedIn)
{
    std::remove(folder.File("world.map").c_str());
    const std::string picture = folder.File("nomap.png");
    ASSERT_EQ(Render(picture, 320, 240), 0);
    EXPECT_EQ(error.str(),
              "velmora: no readable map picture in " + folder.Path() + "/: the picture shows no map\n");
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), QSize(320, 240));
}

TEST_F(RenderCommandTest, AMissingFeedOrAnUnwritablePictureGetsOneLineAndStatusTwo)
{
    struct Case {
        std::string picture, feed;
    };
    const Case cases[] = {{folder.File("x.png"), folder.File("missing.xml")},
                          {folder.File("no/such/folder/x.png"), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture + " " + c.feed);
        EXPECT_EQ(Render(c.picture, 64, 48, c.feed), 2);
        const std::string message = error.str();
        ASSERT_FALSE(message.empty());
        EXPECT_EQ(message.find('\n'), message.size() - 1);
        EXPECT_EQ(message.rfind("velmora --render: ", 0), 0u);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.File("x.png"))));
}

// The program itself, as a user runs it: no display, the settings from the
// registry, the program folder from the installer's value.
TEST_F(RenderCommandTest, TheProgramWritesThePictureWithoutADisplay)
{
    registry.SetProgramFolder(folder.Path());
    registry.WriteHive(platform::Hive::CurrentUser, test::UserHive({{"BKColor", "4194304"}}));  // dark blue
    const std::string picture = folder.File("wallpaper.png");
    EXPECT_EQ(test::RunProgram({test::VelmoraProgram(), "--render", picture, "--size", "640x360", "--now",
                                std::to_string(kNow)},
                               30000, {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}),
              0);
    const QImage frame(QString::fromStdString(picture));
    ASSERT_EQ(frame.size(), QSize(640, 360));
    EXPECT_EQ(frame.pixel(639, 0), qRgb(0, 0, 0x40));
    EXPECT_TRUE(Near(frame.pixel(320, 200), kSea));
}

// The rows' extent of text: the rightmost white pixel between two rows.
int TextReach(const QImage& frame, int top, int bottom)
{
    int reach = -1;
    for (int row = top; row < bottom; ++row)
        for (int column = 0; column < frame.width(); ++column)
            if (frame.pixel(column, row) == qRgb(255, 255, 255))
                reach = std::max(reach, column);
    return reach;
}

// The PNG's first IDAT chunk: its zlib stream names the compression level class.
std::string FirstImageData(const std::string& png)
{
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto byte = [&](std::size_t i) {
            return static_cast<uint32_t>(static_cast<unsigned char>(png[i]));
        };
        const uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (png.compare(at + 4, 4, "IDAT") == 0)
            return png.substr(at + 8, length);
        at += 12 + length;
    }
    return {};
}

class RenderProgramTest : public RenderCommandTest {
protected:
    void SetUp() override
    {
        RenderCommandTest::SetUp();
        registry.SetProgramFolder(folder.Path());
    }

    // velmora --render as a user runs it, through `shell` words before it.
    test::ProgramOutput RunProgram(const std::string& picture, const std::string& shell = {})
    {
        return test::RunCapturing({"/bin/sh", "-c", shell + " exec \"$0\" \"$@\"", test::VelmoraProgram(),
                                   "--render", picture, "--size", "1024x768", "--now", std::to_string(kNow)},
                                  30000, {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
    }
};

// The picture shows the saver's texts: those of the language file the
// setting "Language" names, which also gains the keys it lacked.
TEST_F(RenderProgramTest, ShowsTheTextsOfTheLanguageFile)
{
    ASSERT_EQ(RunProgram(folder.File("english.png")).exitCode, 0);
    const std::string wide(40, 'W');
    folder.Write("wide.lang",
                 "[Language]\ncsaverwnd.const.earthquake=Q\ncsaverwnd.const.lastupdate=" + wide + "%20\n");
    registry.WriteHive(platform::Hive::CurrentUser, test::UserHive({{"Language", "wide.lang"}}));
    ASSERT_EQ(RunProgram(folder.File("wide.png")).exitCode, 0);

    const QImage english(QString::fromStdString(folder.File("english.png")));
    const QImage translated(QString::fromStdString(folder.File("wide.png")));
    ASSERT_EQ(translated.size(), QSize(1024, 768));
    EXPECT_GT(TextReach(translated, 0, 37), TextReach(english, 0, 37) + 200);  // a longer status line
    // The event line is the same but for its prefix, "Q" for "Earthquake".
    EXPECT_LT(TextReach(translated, 768 - 37, 768), TextReach(english, 768 - 37, 768) - 60);
    // Keys the file lacked are added to the user's copy, as the saver adds them.
    EXPECT_NE(test::ReadCacheFile("wide.lang").find("csaverwnd.const.eq"), std::string::npos)
        << test::ReadCacheFile("wide.lang");
    EXPECT_EQ(folder.Read("wide.lang").find("csaverwnd.const.eq"), std::string::npos);
}

// A start from the stretch of the map kept in the user's cache draws the
// frame a cold start draws, to the pixel: the shipped map, whose neighbouring
// pixels differ, at a size the whole map divides unevenly.
TEST_F(RenderProgramTest, ACachedStartDrawsWhatAColdStartDraws)
{
    std::filesystem::copy_file(VELMORA_BINARY_DIR "/world.map", folder.File("world.map"),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string stretch = test::CacheFile(MapPicture::CacheFileName(1024, 512));
    ASSERT_EQ(RunProgram(folder.File("cold.png")).exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(stretch)) << stretch;
    const auto written = std::filesystem::last_write_time(stretch);
    ASSERT_EQ(RunProgram(folder.File("cached.png")).exitCode, 0);
    EXPECT_EQ(std::filesystem::last_write_time(stretch), written) << "read, not made again";
    const QImage cold(QString::fromStdString(folder.File("cold.png")));
    ASSERT_EQ(cold.size(), QSize(1024, 768));
    EXPECT_EQ(QImage(QString::fromStdString(folder.File("cached.png"))), cold);
}

// The picture is compressed at zlib level 1 (the fastest class) and keeps
// the frame's pixels.
TEST_F(RenderCommandTest, WritesThePictureAtTheFastestCompression)
{
    const std::string picture = folder.File("fast.png");
    ASSERT_EQ(Render(picture, 1024, 768), 0) << error.str();
    const std::string png = folder.Read("fast.png");
    const std::string data = FirstImageData(png);
    ASSERT_GE(data.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(data[1]) >> 6, 0) << "zlib level class";
    EXPECT_LT(png.size(), std::size_t{1024} * 768 * 3 / 4);  // compressed, not stored
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), QSize(1024, 768));
}

// A write that fails part-way (here a file size limit, as a full disk would)
// exits 2 with one line and leaves the picture that was there whole.
TEST_F(RenderProgramTest, AFailedWriteExitsTwoAndKeepsTheOldPicture)
{
    const std::string picture = folder.File("kept.png");
    ASSERT_EQ(RunProgram(picture).exitCode, 0);
    const std::string before = folder.Read("kept.png");
    ASSERT_GT(before.size(), 1024u);
    folder.Write("eqdata-2.xml", "");  // another picture, so that a torn one would show
    const test::ProgramOutput failed = RunProgram(picture, "trap '' XFSZ; ulimit -f 1;");
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_EQ(folder.Read("kept.png"), before);
    const std::string message = failed.err;
    EXPECT_EQ(message.rfind("velmora --render: cannot write the picture ", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();

    // With no picture there before, none is left behind.
    EXPECT_EQ(RunProgram(folder.File("new.png"), "trap '' XFSZ; ulimit -f 1;").exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(folder.File("new.png")));
}

}  // namespace
}  // namespace velmora
