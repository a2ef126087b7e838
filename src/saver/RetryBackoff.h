#pragma once

#include <functional>
#include <optional>

#include "quake/FeedDate.h"

namespace velmora {

// When a failed scheduled download may be tried again: 1, 2, 4, 8, 16, then
// 30 minutes after it, each wait stretched or shrunk by up to a fifth at
// random (so that savers that failed together, in an outage, do not come back
// together), and never sooner than a server's Retry-After (taken up to a
// day). The cap holds whatever the schedule's period: a daily schedule does
// not wait half a day once the network is back. A success starts again from
// one minute.
class RetryBackoff {
public:
    // Uniform in [0, 1).
    using Random = std::function<double()>;

    static constexpr AbsoluteTime kFirstWait = 60;
    static constexpr AbsoluteTime kLongestWait = 1'800;
    static constexpr AbsoluteTime kLongestRetryAfter = 86'400;

    RetryBackoff();
    void SetRandom(Random random) { random_ = std::move(random); }

    bool MayTry(AbsoluteTime now) const { return !nextTry_ || now >= *nextTry_; }
    // retryAfter: what the server asked for, in seconds; 0 for nothing.
    void Failed(AbsoluteTime now, AbsoluteTime retryAfter);
    void Succeeded();

    // The earliest next try; none after a success.
    std::optional<AbsoluteTime> NextTry() const { return nextTry_; }

private:
    Random random_;
    int failures_ = 0;
    std::optional<AbsoluteTime> nextTry_;
};

}  // namespace velmora
