#pragma once

#include <chrono>
#include <thread>

namespace velmora::test {

// How long a test waits for what another process or the event loop brings
// about before it calls it lost: far above what it takes on an idle machine,
// so that a loaded one makes a test slower, never red.
inline constexpr std::chrono::seconds kEventLimit{60};
inline constexpr int kEventLimitMs = 60000;

// Polls `condition` until it holds or `limit` has passed: for what another
// process or thread brings about in its own time. True when it held.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit,
               std::chrono::milliseconds poll = std::chrono::milliseconds(20))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(poll);
    }
    return true;
}

}  // namespace velmora::test
