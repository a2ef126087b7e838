#include "platform/ProcessEnd.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace velmora::platform {

namespace {

// Lock-free, so that the signal handler may touch them. The handler sets the
// request and then looks at the writers; a writer counts itself and then looks
// at the request: whichever comes second sees the other, so a write is either
// finished before the process ends or never begun.
std::atomic<bool> endRequested{false};
std::atomic<int> writers{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

void OnTerminationSignal(int)
{
    EndProcessNow();
}

}  // namespace

void EndOnTerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void EndProcessNow()
{
    endRequested.store(true);
    if (writers.load() == 0)
        _exit(0);
}

FileWriteGuard::FileWriteGuard()
{
    writers.fetch_add(1);
    if (!endRequested.load())
        return;
    // The end is under way: this write does not begin. Another thread's
    // write in progress ends the process when it is done.
    if (writers.fetch_sub(1) == 1)
        _exit(0);
    for (;;)
        pause();
}

FileWriteGuard::~FileWriteGuard()
{
    if (writers.fetch_sub(1) == 1 && endRequested.load())
        _exit(0);
}

}  // namespace velmora::platform
