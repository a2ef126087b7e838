#pragma once

#include <functional>
#include <string>

namespace velmora::test {

// A FIFO with no writer in place of a file the program reads: opening it for
// reading waits for a writer for ever.
class FifoFile {
public:
    explicit FifoFile(std::string path);
    ~FifoFile();
    FifoFile(const FifoFile&) = delete;
    FifoFile& operator=(const FifoFile&) = delete;

    bool Made() const { return made_; }

    // Runs `read` on a thread of its own; true when it returned within 10 s.
    // A reader still stuck then is released (a writer opens the FIFO and
    // closes it at once, so that it reads its end), so that no test hangs.
    bool ReturnsWithoutBlocking(const std::function<void()>& read) const;

private:
    std::string path_;
    bool made_ = false;
};

}  // namespace velmora::test
