/*
 * Runs the program as a child process with /p and a window id, and judges the preview from
 * outside: by the pixels grabbed from the host's window and by how the child exits. The X server
 * and the program folder are set up before the child starts. One test follows a preview from its
 * first drawing to the end of its host, the other gives ids that name no window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/Registry.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"
#include "support/gui/ForeignWindow.h"

using namespace velmora;
using test::VelmoraProgram;
using namespace std::chrono_literals;

namespace {

// The program folder of a test: the build's english.lang, named by HKLM Path.
class ProgramFolder {
public:
    ProgramFolder()
    {
        std::filesystem::copy_file(std::string(VELMORA_BINARY_DIR) + "/english.lang",
                                   folder_.File("english.lang"));
        platform::RegistryKey key;
        platform::RegistryKey::Create(platform::Hive::LocalMachine, "Software\\Orrindale\\Velmora", key);
        key.SetValue("Path", platform::kRegSz, folder_.Path() + '\0');
    }
    const test::TempFolder& Folder() const { return folder_; }

private:
    test::RegistrySandbox registry_;  // must be first: the folder's Path goes into it
    test::TempFolder folder_;
};

// Bright in all three channels, so the host's own 0x3366CC is not white: its blue, 204, passes the
// limit but its red, 51, does not.
bool IsWhite(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

// The rows of the picture that hold white (text) pixels at x >= 3.
std::vector<int> TextRows(const QImage& image)
{
    // Each row is entered once, top to bottom, so front() and back() are the highest and lowest
    // rows of text. The leftmost white pixel ends a row's scan, which makes it the one held
    // against the margin of 3.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsWhite(image.pixel(x, y))) {
                EXPECT_GE(x, 3) << "row " << y;
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

}  // namespace

TEST(Preview, DrawsItsThreeLinesInsideTheHostsWindowAndEndsWithIt)
{
    test::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running());
    ProgramFolder program;
    test::ForeignWindow host(xvfb.Display(), 240, 160, 0x3366CC);
    ASSERT_TRUE(host.Created());

    test::ChildProcess preview({VelmoraProgram(), "/p", std::to_string(host.Id())},
                               {{"DISPLAY", xvfb.Display()}, {"QT_QPA_PLATFORM", "xcb"}});
    ASSERT_TRUE(preview.Started());
    ASSERT_TRUE(test::WaitUntil([&] { return host.ChildCount() > 0; }, test::kEventLimit))
        << "no window inside the host's";
    // Watched until all three lines are drawn.
    const auto hasLineAt = [](const std::vector<int>& rows, int top) {
        // A line owns 16 rows: top 16 takes rows 16 to 31, top 32 rows 32 to 47, top 48 rows 48 to
        // 63.
        return std::any_of(rows.begin(), rows.end(), [&](int y) { return y >= top && y < top + 16; });
    };
    // Declared outside the wait so that the last grab, the one that passed, is the picture
    // examined below.
    QImage picture;
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            picture = host.Grab();
            // The host's window starts out blue, so black in this corner, away from the text,
            // means the preview has painted its background.
            if (picture.isNull() || picture.pixel(200, 150) != qRgb(0, 0, 0))
                return false;
            const std::vector<int> rows = TextRows(picture);
            return hasLineAt(rows, 16) && hasLineAt(rows, 32) && hasLineAt(rows, 48);
        },
        30s))
        << "not the three lines drawn";
    picture.save(QString::fromStdString(program.Folder().File("preview.png")));
    if (const char* keep = std::getenv("VELMORA_KEEP_SCREENSHOTS"))
        picture.save(QString(keep) + "/preview.png");

    // Black everywhere but three lines of white text from y 16 down to about y 64.
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(239, 159), qRgb(0, 0, 0));
    const std::vector<int> rows = TextRows(picture);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 16);
    EXPECT_LT(rows.back(), 64);

    // Nothing else tells the child to stop: it has to notice by itself that its parent window is
    // gone.
    host.Destroy();
    ASSERT_TRUE(preview.WaitForExit(test::kEventLimitMs)) << "the preview outlived the host's window";
    EXPECT_EQ(preview.ExitCode(), 0);
}

TEST(Preview, AnIdThatIsNoWindowEndsAtOnce)
{
    test::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Running());
    ProgramFolder program;
    // Zero, a number no window has, a negative number and no number at all. Each is a quiet end
    // with status 0, not an error.
    for (const char* id : {"0", "123456789", "-5", "x"}) {
        test::ChildProcess preview({VelmoraProgram(), "/p", id},
                                   {{"DISPLAY", xvfb.Display()}, {"QT_QPA_PLATFORM", "xcb"}});
        ASSERT_TRUE(preview.WaitForExit(test::kEventLimitMs)) << id;
        EXPECT_EQ(preview.ExitCode(), 0) << id;
    }
}
