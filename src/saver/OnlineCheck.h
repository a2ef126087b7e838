#pragma once

#include <QObject>

#include <functional>
#include <thread>

#include "platform/HostLookup.h"

namespace velmora {

// The online test of a scheduled download on a thread of its own: resolving
// the machine's own name may wait for a name server, and the display must
// keep drawing and answering input meanwhile. `done` then runs with the
// answer on the thread of `receiver`, through its event loop, and is dropped
// if the receiver has gone. The lookup must outlive the check.
class OnlineCheck {
public:
    OnlineCheck(int mode, const platform::HostLookup& lookup, QObject& receiver,
                std::function<void(bool)> done);
    // A lookup still running is waited for: the resolver cannot be broken off.
    ~OnlineCheck();

    OnlineCheck(const OnlineCheck&) = delete;
    OnlineCheck& operator=(const OnlineCheck&) = delete;

private:
    std::thread worker_;
};

}  // namespace velmora
