#pragma once

#include <memory>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace velmora::test {

// A D-Bus message bus of the test's own (dbus-daemon with the session
// policy, so any peer may own any name), standing in for the system bus that
// logind talks on, or for the session bus of a desktop's screensaver. Stopped
// when the object goes.
class PrivateBus {
public:
    PrivateBus();

    // False when dbus-daemon is missing, ended or did not come to accept connections.
    bool Running() const { return running_; }
    // "unix:path=...", the value for DBUS_SYSTEM_BUS_ADDRESS or DBUS_SESSION_BUS_ADDRESS.
    const std::string& Address() const { return address_; }

private:
    TempFolder folder_;
    std::string address_;
    std::unique_ptr<ChildProcess> daemon_;
    bool running_ = false;
};

}  // namespace velmora::test
