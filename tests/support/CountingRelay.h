#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace velmora::test {

// A TCP relay on 127.0.0.1 in front of another local port that counts the
// bytes it carries each way: what a request costs on the wire, headers,
// chunking and compression included.
class CountingRelay {
public:
    explicit CountingRelay(int targetPort);
    ~CountingRelay();

    CountingRelay(const CountingRelay&) = delete;
    CountingRelay& operator=(const CountingRelay&) = delete;

    // "http://127.0.0.1:PORT" + path, through the relay.
    std::string Url(const std::string& path) const;
    std::size_t BytesUp() const { return up_; }      // client to server
    std::size_t BytesDown() const { return down_; }  // server to client

private:
    void Accept();
    void Carry(int client);

    int targetPort_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = -1;
    std::atomic<std::size_t> up_{0};
    std::atomic<std::size_t> down_{0};
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> carriers_;
};

}  // namespace velmora::test
