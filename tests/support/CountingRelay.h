#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackListener.h"

namespace velmora::test {

// A TCP relay on 127.0.0.1 in front of another local port that counts the
// bytes it carries each way: what a request costs on the wire, headers,
// chunking and compression included.
class CountingRelay {
public:
    explicit CountingRelay(int targetPort);
    ~CountingRelay();

    // "http://127.0.0.1:PORT" + path, through the relay.
    std::string Url(const std::string& path) const { return listener_.Url(path); }
    std::size_t BytesUp() const { return up_; }      // client to server
    std::size_t BytesDown() const { return down_; }  // server to client
    // No connection is open: the counts hold every byte carried so far.
    bool Idle() const { return carrying_ == 0; }

private:
    void Carry(int client);

    int targetPort_;
    std::atomic<std::size_t> up_{0};
    std::atomic<std::size_t> down_{0};
    std::atomic<int> carrying_{0};
    std::mutex mutex_;
    std::vector<std::thread> carriers_;
    LoopbackListener listener_;  // last: it stops first
};

}  // namespace velmora::test
