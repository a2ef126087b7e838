#pragma once

#include <string>

namespace velmora::test {

// True when a server accepts connections on the Unix socket at `path`. The
// socket file appears when a server binds it, a moment before it listens:
// only a connection that succeeds shows the server is ready.
bool AcceptsConnections(const std::string& path);

// A server that has hung: a Unix socket at `path` whose connections wait in
// its queue and are never read.
class SilentUnixSocket {
public:
    explicit SilentUnixSocket(const std::string& path);
    ~SilentUnixSocket();
    SilentUnixSocket(const SilentUnixSocket&) = delete;
    SilentUnixSocket& operator=(const SilentUnixSocket&) = delete;

    bool Listening() const { return listening_; }

private:
    int socket_ = -1;
    bool listening_ = false;
};

}  // namespace velmora::test
