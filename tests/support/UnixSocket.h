#pragma once

#include <string>

namespace velmora::test {

// True when a server accepts connections on the Unix socket at `path`. The
// socket file appears when a server binds it, a moment before it listens:
// only a connection that succeeds shows the server is ready.
bool AcceptsConnections(const std::string& path);

}  // namespace velmora::test
