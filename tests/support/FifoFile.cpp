/*
 * Puts a FIFO at a path and checks whether a reader gets stuck on it. The reader runs on another
 * thread, and after the time limit it is released by opening and closing the write end.
 */
#include "support/FifoFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace velmora::test {

FifoFile::FifoFile(std::string path) : path_(std::move(path)), made_(mkfifo(path_.c_str(), 0644) == 0) {}

FifoFile::~FifoFile()
{
    if (made_)
        unlink(path_.c_str());
}

bool FifoFile::ReturnsWithoutBlocking(const std::function<void()>& read) const
{
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return true;
    // Repeated because the reader may open the FIFO again. Returning earlier would hang, as the
    // future's destructor waits for the thread.
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        // With O_NONBLOCK this open fails at once when no reader has the FIFO open.
        const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            close(writer);
    }
    return false;
}

}  // namespace velmora::test
