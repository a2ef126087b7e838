#pragma once

#include <memory>
#include <string>

namespace velmora::test {

// Watches an X display for top-level windows coming onto the screen, from
// the moment the object is made: the instant a window maps, as the X server
// sees it, not when its program gets round to drawing it.
class WindowMapWatch {
public:
    explicit WindowMapWatch(const std::string& display);
    ~WindowMapWatch();
    WindowMapWatch(const WindowMapWatch&) = delete;
    WindowMapWatch& operator=(const WindowMapWatch&) = delete;

    bool Connected() const;
    // Waits up to timeoutMs for the next top-level window that is not
    // `except` to map; true when one did.
    bool WaitForMap(int timeoutMs, unsigned long except = 0);

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
};

}  // namespace velmora::test
