#pragma once

#include <atomic>
#include <string>

#include "support/LoopbackListener.h"

namespace velmora::test {

// A peer on 127.0.0.1 that answers every request with the same bytes, written
// as given and followed by closing the connection: replies no HTTP library
// would send (a head cut off, a body shorter than announced, a chunked body
// without its last chunk).
class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply);

    // "http://127.0.0.1:PORT" + path
    std::string Url(const std::string& path) const { return listener_.Url(path); }
    int Connections() const { return connections_; }

private:
    void Answer(int connection);

    std::string reply_;
    std::atomic<int> connections_{0};
    LoopbackListener listener_;  // last: it stops before the rest goes
};

}  // namespace velmora::test
