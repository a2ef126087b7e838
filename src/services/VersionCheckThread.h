#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace velmora {

class AppSettings;

// The version check on a thread of its own, so that the thread that asks
// (the dialog's) goes on while the maker's server takes its time. Going
// away abandons a request in progress (within a tenth of a second); the
// answer then never comes.
class VersionCheckThread {
public:
    // Called once on the check's own thread with the answer of
    // CheckForNewerVersion.
    using Answer = std::function<void(bool newer)>;

    // Takes the proxy from the settings here, on the caller's thread.
    VersionCheckThread(const AppSettings& settings, const std::string& versionsFileUrl, Answer answer);
    ~VersionCheckThread();

    VersionCheckThread(const VersionCheckThread&) = delete;
    VersionCheckThread& operator=(const VersionCheckThread&) = delete;

private:
    std::atomic<bool> cancelled_{false};
    std::thread thread_;
};

}  // namespace velmora
