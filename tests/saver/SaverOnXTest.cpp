#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/CSaverApp.h"
#include "platform/gui/Screens.h"
#include "saver/CSaverWnd.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"

namespace velmora {
namespace {

constexpr const char* kChildVariable = "VELMORA_SAVER_ON_X_CHILD";  // the folder to signal in
constexpr GisMapWnd::ColorRef kViewBackground = 0x00FF8000;         // blue 255, green 128

// The saver window as the full-screen mode shows it, keys other than Escape
// ignored, on the parent's X server; it says when it shows, then runs until
// the input rules end it.
TEST(SaverOnXChild, RunsUntilTheSaverEnds)
{
    const char* folder = std::getenv(kChildVariable);
    if (!folder)
        GTEST_SKIP() << "runs only inside SaverOnX";
    // The display start takes the view's colours and the key rule from the settings.
    AppSettings& settings = CSaverApp::Instance().Settings();
    settings.SetInt(setting::kBKColor, static_cast<int32_t>(kViewBackground));
    settings.SetBool(setting::kIgnoreKeyboard, true);
    settings.SetBool(setting::kShowSplash, false);
    settings.SetChoice(setting::kOnlineStatusDetection, "3");  // offline: the schedule never downloads
    auto* window = new CSaverWnd(CSaverApp::Instance().Settings(), CSaverApp::Instance().GetProgramFolder());
    window->Create(platform::VirtualScreenRect());
    window->PostCommand(CSaverWnd::kStartDisplayCommand);
    // Ready when the view shows and the window has the focus: input from now
    // on reaches the saver.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->MapView().Window() != nullptr && window->MapView().Window()->isVisible(); },
        20000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->MapView().Window(), test::kEventLimitMs));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kEventLimitMs));
    QFile(QString(folder) + "/ready").open(QIODevice::WriteOnly);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// A real X server, real pointer and keyboard input from the X test extension.
class SaverOnX : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Running());
        ASSERT_TRUE(X("xdotool mousemove 400 300"));
        saver = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{"/proc/self/exe", "--gtest_filter=SaverOnXChild.*"},
            std::map<std::string, std::string>{
                {"DISPLAY", server.Display()}, {"QT_QPA_PLATFORM", "xcb"}, {kChildVariable, folder.Path()}});
        ASSERT_TRUE(saver->Started());
        ASSERT_TRUE(test::WaitUntil(
            [&] { return std::filesystem::exists(folder.File("ready")) || saver->WaitForExit(0); },
            std::chrono::seconds(40)));
        ASSERT_FALSE(saver->Exited()) << "the saver did not come up";
    }

    bool X(const std::string& command) const
    {
        return test::RunProgram({"sh", "-c", command + " >/dev/null 2>&1"}, 10000,
                                {{"DISPLAY", server.Display()}}) == 0;
    }

    // Input is handled when the saver has had time for it; still running then?
    bool StillRunningAfter(const std::string& input) { return X(input) && !saver->WaitForExit(500); }

    test::XvfbServer server{800, 600};
    test::RegistrySandbox registry;
    test::TempFolder folder;
    std::unique_ptr<test::ChildProcess> saver;
};

TEST_F(SaverOnX, ShowsTheViewOnTopAndEndsOnMouseMovementBeyondThreePixelsOnly)
{
    // The view's first paint may follow its showing: watch for it.
    const std::string shot = folder.File("screen.png");
    QImage screen;
    const auto viewShown = [&] {
        for (QPoint p : {QPoint(0, 0), QPoint(799, 599), QPoint(400, 300)})
            if (screen.size() != QSize(800, 600) || screen.pixel(p) != qRgb(0x00, 0x80, 0xFF))
                return false;
        return true;
    };
    EXPECT_TRUE(test::WaitUntil(
        [&] {
            screen = X("import -window root " + shot) ? QImage(QString::fromStdString(shot)) : QImage();
            return viewShown();
        },
        std::chrono::seconds(20), std::chrono::milliseconds(200)))
        << "the view's background never filled the screen";

    EXPECT_TRUE(StillRunningAfter("xdotool mousemove 403 297"));
    EXPECT_TRUE(StillRunningAfter("xdotool mousemove 397 303"));
    EXPECT_TRUE(StillRunningAfter("xdotool key a"));  // keys are ignored, Escape aside
    ASSERT_TRUE(X("xdotool mousemove 404 300"));
    ASSERT_TRUE(saver->WaitForExit(test::kEventLimitMs));
    EXPECT_EQ(saver->ExitCode(), 0);
}

TEST_F(SaverOnX, EscapeEndsItEvenWithKeysIgnored)
{
    EXPECT_TRUE(StillRunningAfter("xdotool key space"));
    ASSERT_TRUE(X("xdotool key Escape"));
    ASSERT_TRUE(saver->WaitForExit(test::kEventLimitMs));
    EXPECT_EQ(saver->ExitCode(), 0);
}

TEST_F(SaverOnX, AButtonEndsIt)
{
    ASSERT_TRUE(X("xdotool click 3"));
    ASSERT_TRUE(saver->WaitForExit(test::kEventLimitMs));
    EXPECT_EQ(saver->ExitCode(), 0);
}

TEST_F(SaverOnX, AnotherWindowTakingTheFocusEndsIt)
{
    test::ChildProcess other({"xmessage", "-geometry", "+10+10", "other window"},
                             {{"DISPLAY", server.Display()}});
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(X("xdotool search --sync --class xmessage windowfocus --sync"));
    ASSERT_TRUE(saver->WaitForExit(test::kEventLimitMs));
    EXPECT_EQ(saver->ExitCode(), 0);
}

}  // namespace
}  // namespace velmora
