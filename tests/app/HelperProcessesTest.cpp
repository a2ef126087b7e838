// What a test starts ends with it, even when the test binary is killed
// outright and runs no destructor.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include "support/ChildProcess.h"
#include "support/PrivateBus.h"
#include "support/ProcessTable.h"
#include "support/PulseAudioServer.h"
#include "support/TempFolder.h"
#include "support/TinyProxy.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr const char* kChildVariable = "VELMORA_HELPER_PROCESSES_CHILD";  // the folder to signal in

// Starts one of each helper the fixtures have, says so, and waits to be killed.
TEST(HelperProcessesChild, StartsEveryHelperAndWaits)
{
    // The variable is unset in an ordinary run of the test binary, which must skip this test
    // because it would never return.
    const char* folder = std::getenv(kChildVariable);
    if (!folder)
        GTEST_SKIP() << "runs only inside HelperProcesses";
    test::XvfbServer xvfb(320, 240);
    test::TinyProxy proxy;
    test::PrivateBus bus;
    test::PulseAudioServer sound;
    ASSERT_TRUE(sound.Start()) << sound.Error();
    test::ChildProcess asAnotherUser(test::AsOrdinaryUser({"sleep", "600"}));
    ASSERT_TRUE(xvfb.Running() && proxy.Running() && bus.Running() && asAnotherUser.Started());
    // Written only once every helper runs, since the parent takes its list of processes as soon as
    // this file exists.
    std::ofstream(std::string(folder) + "/ready").put('\n');
    // A handled signal makes pause return, so the loop waits again. The scope is never left, and
    // no destructor stops a helper.
    for (;;)
        pause();
}

TEST(HelperProcesses, DieWithATestThatIsKilled)
{
    test::TempFolder folder;
    // The child is this same test binary, limited to the test above.
    test::ChildProcess child({"/proc/self/exe", "--gtest_filter=HelperProcessesChild.*"},
                             {{kChildVariable, folder.Path()}});
    ASSERT_TRUE(child.Started());
    // WaitForExit(0) only polls, so a child that gives up early ends the wait at once.
    ASSERT_TRUE(test::WaitUntil(
        [&] { return std::filesystem::exists(folder.File("ready")) || child.WaitForExit(0); }, 60s));
    ASSERT_FALSE(child.Exited()) << "the helpers did not start";
    // Must come before the kill: orphaned helpers get a new parent and could no longer be found
    // under the child.
    const std::vector<test::ProcessInfo> helpers = test::DescendantsOf(child.Pid());
    std::set<std::string> names;
    for (const test::ProcessInfo& helper : helpers)
        names.insert(helper.name);
    // Without this check an empty list would let the loop below pass with nothing tested.
    for (const char* name : {"Xvfb", "tinyproxy", "dbus-daemon", "pulseaudio", "sleep"})
        EXPECT_TRUE(names.contains(name)) << name;

    child.Signal(SIGKILL);
    ASSERT_TRUE(child.WaitForExit(test::kEventLimitMs));
    for (const test::ProcessInfo& helper : helpers) {
        EXPECT_TRUE(test::WaitUntil([&] { return !test::StillRuns(helper); }, test::kEventLimit))
            << helper.name << " (" << helper.pid << ") outlived the killed test";
        // A survivor has already failed the test; it is killed here so that it does not stay on
        // the machine.
        if (test::StillRuns(helper))
            kill(helper.pid, SIGKILL);
    }
}

}  // namespace
}  // namespace velmora
