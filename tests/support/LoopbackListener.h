#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace velmora::test {

// A TCP socket listening on 127.0.0.1 at an ephemeral port that hands every
// connection to `serve` on its own accepting thread, until it goes. `serve`
// owns the connection (closes it) and may watch WakeFd() to learn that the
// listener is going: it turns readable then and stays so.
class LoopbackListener {
public:
    using Serve = std::function<void(int connection)>;

    explicit LoopbackListener(Serve serve);
    ~LoopbackListener();

    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" + path
    std::string Url(const std::string& path) const;
    int WakeFd() const { return wake_[0]; }
    // Stops accepting and wakes the watchers of WakeFd(); the sockets close
    // when the listener goes.
    void Stop();

private:
    void Accept();

    Serve serve_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = -1;
    std::thread thread_;
};

// Sends all of it on a connection; false when the peer has gone.
bool SendAll(int connection, const char* data, std::size_t size);

}  // namespace velmora::test
