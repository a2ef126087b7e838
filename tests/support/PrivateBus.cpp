#include "support/PrivateBus.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace velmora::test {

PrivateBus::PrivateBus() : address_("unix:path=" + folder_.File("bus"))
{
    daemon_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (daemon_->Started() && !daemon_->WaitForExit(0) && std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(folder_.File("bus"))) {
            running_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace velmora::test
