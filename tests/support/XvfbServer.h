#pragma once

#include <string>

namespace velmora::test {

// A private X server (Xvfb) on a free display number, chosen by the server
// itself (-displayfd), stopped when the object goes. Tests that need a real X11
// display start one and pass Display() as DISPLAY to what they run.
class XvfbServer {
public:
    explicit XvfbServer(int width = 1024, int height = 768);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False when Xvfb is missing or did not come up within ten seconds.
    bool Running() const { return !display_.empty(); }
    // ":N", the value for DISPLAY.
    const std::string& Display() const { return display_; }

private:
    int pid_ = -1;
    std::string display_;
};

}  // namespace velmora::test
