#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velmora::test {

// Another client of an X server, as any program on the desktop is: from the
// moment it is made, for a span, it asks the server something every period
// on a thread of its own. How long each request waited is read from the
// server's own clock (the time of the property change it made), so a probe
// that the loaded machine runs late measures no wait of its own: only a
// server that serves someone else alone (a grab) or not at all makes one.
class DisplayProbe {
public:
    // A request the server kept waiting longer than the limit.
    struct Wait {
        long atMs;    // when it was asked, from the probe's start
        long waitMs;  // -1: never answered
    };

    DisplayProbe(const std::string& display, std::chrono::milliseconds span,
                 std::chrono::milliseconds period, std::chrono::milliseconds limit);
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    bool Connected() const;
    // Waits for the span to end; then the requests asked and the long waits.
    int Finish();
    const std::vector<Wait>& LongWaits() const { return longWaits_; }
    // The long waits, one line each: "at 1200 ms: 5000 ms".
    std::string Describe() const;

private:
    void Run(std::chrono::milliseconds span, std::chrono::milliseconds period, std::chrono::milliseconds limit);

    struct Connection;
    std::unique_ptr<Connection> x_;
    std::thread thread_;
    int asked_ = 0;
    std::vector<Wait> longWaits_;
};

}  // namespace velmora::test
