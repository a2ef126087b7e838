/*
 * Measures how long an X server keeps a client waiting. A thread changes a property on an unmapped
 * window once per period, and the timestamp in the PropertyNotify that follows, minus the send
 * time, is the wait; one request is outstanding at a time. Once started, the thread alone uses the
 * connection until Finish joins it. It writes asked_ and longWaits_ without a lock, so Finish
 * comes before LongWaits() or Describe().
 */
#include "support/gui/DisplayProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace velmora::test {
namespace {

// The X server's clock: milliseconds of the monotonic clock, in 32 bits.
std::uint32_t MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u);
}

}  // namespace

struct DisplayProbe::Connection {
    Display* display = nullptr;
    Window window = 0;
    Atom property = 0;
};

DisplayProbe::DisplayProbe(const std::string& display, std::chrono::milliseconds span,
                           std::chrono::milliseconds period, std::chrono::milliseconds limit)
    : x_(std::make_unique<Connection>())
{
    x_->display = XOpenDisplay(display.c_str());
    if (!x_->display)
        return;
    // Never mapped: only its property changes matter.
    x_->window = XCreateSimpleWindow(x_->display, DefaultRootWindow(x_->display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(x_->display, x_->window, PropertyChangeMask);
    x_->property = XInternAtom(x_->display, "VELMORA_TEST_PROBE", False);
    XSync(x_->display, False);
    thread_ = std::thread([this, span, period, limit] { Run(span, period, limit); });
}

DisplayProbe::~DisplayProbe()
{
    // The thread must end before its connection is closed.
    Finish();
    if (x_->display)
        XCloseDisplay(x_->display);
}

bool DisplayProbe::Connected() const
{
    return x_->display != nullptr;
}

int DisplayProbe::Finish()
{
    // joinable() is false when the connection failed or the thread was already joined, so a
    // repeated call just returns the count.
    if (thread_.joinable())
        thread_.join();
    return asked_;
}

void DisplayProbe::Run(std::chrono::milliseconds span, std::chrono::milliseconds period,
                       std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // A server that stops answering altogether is waited for a little past the span.
    const auto giveUp = start + span + std::chrono::seconds(5);
    for (auto next = start; next < start + span; next += period) {
        std::this_thread::sleep_until(next);
        const long atMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        const std::uint32_t sent = MonotonicMs();
        const unsigned char value = 0;
        XChangeProperty(x_->display, x_->window, x_->property, XA_INTEGER, 8, PropModeReplace, &value, 1);
        XFlush(x_->display);
        ++asked_;
        long waitMs = -1;
        while (waitMs < 0) {
            // Xlib may already have read the event into its queue, where poll on the socket would
            // not see it, so the queue is emptied first.
            while (waitMs < 0 && XPending(x_->display) > 0) {
                XEvent event;
                XNextEvent(x_->display, &event);
                // The unsigned difference survives the 32-bit wrap: sent 4294967290 and time 10
                // give 16. Read as signed, a time slightly before `sent` is negative and becomes
                // 0.
                if (event.type == PropertyNotify && event.xproperty.atom == x_->property)
                    waitMs = std::max<long>(0, static_cast<std::int32_t>(
                                                   static_cast<std::uint32_t>(event.xproperty.time) - sent));
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
            if (waitMs >= 0 || left.count() <= 0)
                break;
            pollfd readable{ConnectionNumber(x_->display), POLLIN, 0};
            poll(&readable, 1, static_cast<int>(left.count()));
        }
        // A wait equal to the limit is not recorded; -1 is, whatever the limit.
        if (waitMs < 0 || waitMs > limit.count())
            longWaits_.push_back({atMs, waitMs});
        if (waitMs < 0)
            return;
        // Skips the slots missed during a long wait rather than asking them in a burst: with a
        // period of 100 ms, a request due at 300 ms and answered at 1250 moves `next` to 1150, and
        // the loop's step to 1250.
        next = std::max(next, Clock::now() - period);
    }
}

std::string DisplayProbe::Describe() const
{
    std::ostringstream text;
    for (const Wait& wait : longWaits_) {
        text << "at " << wait.atMs << " ms: ";
        if (wait.waitMs < 0)
            text << "never answered\n";
        else
            text << wait.waitMs << " ms\n";
    }
    return text.str();
}

}  // namespace velmora::test
