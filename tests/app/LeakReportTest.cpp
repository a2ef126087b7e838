#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <string>

#include "support/ChildProcess.h"

namespace velmora {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeaksChecked = true;
#else
constexpr bool kLeaksChecked = false;
#endif

constexpr const char* kChildVariable = "VELMORA_LEAK_REPORT_CHILD";  // "leak" or "clean"
constexpr int kLeakExitCode = 23;

// Ten blocks no pointer reaches any more (a stale copy on the stack could
// hide one, not all).
[[gnu::noinline]] void LeakBlocks()
{
    for (int i = 0; i < 10; ++i) {
        int* volatile block = new int[1000];
        block[0] = i;
    }
}

// A timer slot, reached through Qt's event loop, that leaks or not.
TEST(LeakReportChild, RunsATimerSlot)
{
    const char* mode = std::getenv(kChildVariable);
    if (!mode)
        GTEST_SKIP() << "runs only inside LeakReport";
    const bool leak = std::string(mode) == "leak";
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        if (leak)
            LeakBlocks();
        loop.quit();
    });
    loop.exec();
}

// The leak suppressions of the sanitizer build hide only what system
// libraries keep: a leak of our own code in a slot is reported, while the same
// run without it reports nothing.
TEST(LeakReport, ALeakInATimerSlotIsReported)
{
    if (!kLeaksChecked)
        GTEST_SKIP() << "leaks are checked in the sanitizer build";
    const std::string suppressions = std::string(VELMORA_SOURCE_DIR) + "/tools/lsan.supp";
    for (const auto& [mode, status] : {std::pair{"clean", 0}, std::pair{"leak", kLeakExitCode}}) {
        test::ChildProcess child({"/proc/self/exe", "--gtest_filter=LeakReportChild.*"},
                                 {{kChildVariable, mode},
                                  {"ASAN_OPTIONS", "detect_leaks=1"},
                                  {"LSAN_OPTIONS", "suppressions=" + suppressions + ":exitcode=23"}});
        ASSERT_TRUE(child.WaitForExit(60000)) << mode;
        EXPECT_EQ(child.ExitCode(), status) << mode;
    }
}

}  // namespace
}  // namespace velmora
