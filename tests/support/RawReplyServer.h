#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace velmora::test {

// A peer on 127.0.0.1 that answers every request with the same bytes, written
// as given and followed by closing the connection: replies no HTTP library
// would send (a head cut off, a body shorter than announced, a chunked body
// without its last chunk).
class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply);
    ~RawReplyServer();

    RawReplyServer(const RawReplyServer&) = delete;
    RawReplyServer& operator=(const RawReplyServer&) = delete;

    // "http://127.0.0.1:PORT" + path
    std::string Url(const std::string& path) const;
    int Connections() const { return connections_; }

private:
    void Serve();

    std::string reply_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = -1;
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace velmora::test
