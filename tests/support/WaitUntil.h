#pragma once

#include <chrono>
#include <thread>

namespace velmora::test {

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
