/*
 * Checks the full-screen saver on a desktop of two monitors by running this test binary again as a
 * child process. The parent test writes a screen layout to a JSON file, points Qt's offscreen
 * platform at it through QT_QPA_PLATFORM, and judges the child by its exit status. The child has
 * to be a separate process because Qt chooses its platform once, when the application object is
 * built.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <ostream>
#include <string>

#include "app/CSaverApp.h"
#include "platform/gui/Screens.h"
#include "saver/CSaverWnd.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

constexpr const char* kChildVariable = "VELMORA_TWO_SCREEN_CHILD";

// The full-screen mode's window in a process whose desktop has two monitors
// (the parent test below starts it): it covers both, the map view fills the
// primary one, and the process ends with status 0 once Escape closed it.
TEST(SaverOnTwoScreensChild, CoversBothAndShowsTheMapOnThePrimary)
{
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "runs only inside SaverOnTwoScreens";
    ASSERT_EQ(platform::ScreenCount(), 2);
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // If both were equal, the placement checks below could not tell a window over the whole
    // desktop from one over the primary screen.
    ASSERT_NE(primary, desktop);

    // Offline: the display's feed schedule never downloads.
    CSaverApp::Instance().Settings().SetChoice(setting::kOnlineStatusDetection, "3");
    auto* window = new CSaverWnd(CSaverApp::Instance().Settings(), CSaverApp::Instance().GetProgramFolder());
    window->Create(platform::VirtualScreenRect());
    window->PostCommand(CSaverWnd::kStartDisplayCommand);
    // The event loop has not started yet, so this pass handles what is queued before the checks
    // look at the map view.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->geometry(), desktop);
    const QWidget* view = window->MapView().Window();
    ASSERT_NE(view, nullptr);
    // Compared in desktop coordinates: with the second screen on the left the desktop starts at x
    // = -640, so the primary's corner lies 640 pixels into the window.
    EXPECT_EQ(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()), primary);

    // The key arrives before exec() runs, so the ending must still reach the loop started next;
    // otherwise the child runs into the parent's 30 s limit.
    QTest::keyPress(window, Qt::Key_Escape);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

struct Layout {
    const char* what;
    const char* screens;  // the offscreen platform's screen list, primary first
};

void PrintTo(const Layout& layout, std::ostream* out)
{
    *out << layout.what;
}

class SaverOnTwoScreens : public testing::TestWithParam<Layout> {};

TEST_P(SaverOnTwoScreens, CoversBothAndShowsTheMapOnThePrimary)
{
    test::TempFolder folder;
    test::RegistrySandbox registry;
    const std::string config =
        folder.Write("screens.json", std::string(R"({"screens": [)") + GetParam().screens + "]}");
    // The filter leaves the parent test out, so the child starts no further children. A skipped
    // test also exits with 0, so the variable must be set for the status to prove anything.
    test::ChildProcess child({"/proc/self/exe", "--gtest_filter=SaverOnTwoScreensChild.*"},
                             {{kChildVariable, "1"}, {"QT_QPA_PLATFORM", "offscreen:configfile=" + config}});
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForExit(30000));
    EXPECT_EQ(child.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SaverOnTwoScreens,
    testing::Values(
        Layout{"SecondOnTheRight", R"({"name": "primary", "x": 0, "y": 0, "width": 800, "height": 600},
                                    {"name": "second", "x": 800, "y": 0, "width": 640, "height": 480})"},
        Layout{"SecondOnTheLeft", R"({"name": "primary", "x": 0, "y": 0, "width": 800, "height": 600},
                                   {"name": "second", "x": -640, "y": 120, "width": 640, "height": 480})"}),
    [](const testing::TestParamInfo<Layout>& layout) { return std::string(layout.param.what); });

}  // namespace
}  // namespace velmora
