#pragma once

namespace velmora::platform {

// Ending the process on request from outside (SIGTERM, SIGINT, the system
// going to sleep) at once and with status 0, but never in the middle of a
// file write: a request that comes while a FileWriteGuard is alive ends the
// process as soon as the last guard goes, and a write that would begin after
// the request does not begin. Nothing is saved at exit, so nothing else waits.

// From now on SIGTERM and SIGINT end the process as EndProcessNow does.
void EndOnTerminationSignals();

// Ends the process with status 0 now, or right after the write in progress.
// Safe to call from a signal handler and from any thread.
void EndProcessNow();

// Held around a write that must not be cut off.
class FileWriteGuard {
public:
    FileWriteGuard();
    ~FileWriteGuard();
    FileWriteGuard(const FileWriteGuard&) = delete;
    FileWriteGuard& operator=(const FileWriteGuard&) = delete;
};

}  // namespace velmora::platform
