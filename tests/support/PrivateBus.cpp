/*
 * Starts dbus-daemon on a socket in a temporary folder and waits until it accepts connections or
 * has ended.
 */
#include "support/PrivateBus.h"

#include "support/UnixSocket.h"
#include "support/WaitUntil.h"

namespace velmora::test {

PrivateBus::PrivateBus() : address_("unix:path=" + folder_.File("bus"))
{
    daemon_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_});
    const std::string socket = folder_.File("bus");
    // WaitForExit(0) only asks, without waiting, so a daemon that dies early ends the wait below
    // at once.
    const auto ended = [&] { return !daemon_->Started() || daemon_->WaitForExit(0); };
    WaitUntil([&] { return ended() || AcceptsConnections(socket); }, kEventLimit);
    // Checked afresh, since the wait also ends when its time is up.
    running_ = !ended() && AcceptsConnections(socket);
}

}  // namespace velmora::test
