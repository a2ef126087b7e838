// A person who presses a key or moves the mouse just after the saver came up
// expects it to go at once, whatever window had the keyboard before.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/WaitUntil.h"
#include "support/XvfbServer.h"
#include "support/gui/ForeignWindow.h"
#include "support/gui/SaverRun.h"
#include "support/gui/WindowMapWatch.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr int kLanes = 5;  // X servers side by side, each running its savers one after another
constexpr int kRunsPerLane = 10;
constexpr int kLatestInputMs = 2000;

// One X server with "another program's" window holding the keyboard focus,
// as the window a person was typing in holds it when the saver starts.
// Returns what went wrong, one line per run, or nothing.
std::string RunLane(const test::SaverRun& program, int lane)
{
    test::XvfbServer server(640, 480);
    if (!server.Running())
        return "lane " + std::to_string(lane) + ": no X server\n";
    const std::map<std::string, std::string> display{{"DISPLAY", server.Display()}};
    test::ForeignWindow typing(server.Display(), 200, 100);
    std::mt19937 random(static_cast<unsigned>(lane) + 1);
    std::uniform_int_distribution<int> moment(0, kLatestInputMs);
    std::ostringstream faults;
    for (int run = 0; run < kRunsPerLane; ++run) {
        const bool key = run % 2 == 0;
        const int delay = moment(random);
        typing.TakeFocus();
        test::RunProgram({"xdotool", "mousemove", "300", "200"}, 10000, display);
        test::WindowMapWatch watch(server.Display());
        const auto saver = program.Launch({"/s"}, display);
        std::ostringstream where;
        where << "lane " << lane << ", run " << run << ", " << (key ? "Escape" : "a move") << " " << delay
              << " ms after the window mapped: ";
        if (!watch.WaitForMap(test::kEventLimitMs, typing.Id())) {
            faults << where.str() << "no window\n";
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        test::RunProgram(key ? std::vector<std::string>{"xdotool", "key", "Escape"}
                             : std::vector<std::string>{"xdotool", "mousemove", "320", "210"},
                         10000, display);
        if (!saver->WaitForExit(test::kEventLimitMs))
            faults << where.str() << "still running " << test::kEventLimitMs << " ms later\n";
        else if (saver->ExitCode() != 0)
            faults << where.str() << "status " << saver->ExitCode() << "\n";
    }
    return faults.str();
}

TEST(SaverFirstInput, AKeyOrAMoveAtAnyMomentAfterTheWindowMapsEndsTheSaver)
{
    test::SaverRun program(320, 240);
    ASSERT_TRUE(program.Ready());
    // The splash too: it stands under the pointer while the saver starts.
    std::vector<std::string> faults(kLanes);
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kLanes; ++lane)
        lanes.emplace_back([&, lane] { faults[lane] = RunLane(program, lane); });
    for (std::thread& lane : lanes)
        lane.join();
    for (const std::string& fault : faults)
        EXPECT_EQ(fault, "");
}

}  // namespace
}  // namespace velmora
