/*
 * Tells whether a stream socket at a path takes connections, and plays a server that never serves
 * them. The kernel completes a connect once the socket listens, without any accept, so
 * AcceptsConnections is also true for a SilentUnixSocket while its queue has room.
 */
#include "support/UnixSocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace velmora::test {

namespace {

bool ToAddress(const std::string& path, sockaddr_un& address)
{
    // The terminating NUL must fit as well: with Linux's 108 bytes the longest path is 107.
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

bool AcceptsConnections(const std::string& path)
{
    sockaddr_un address{};
    if (!ToAddress(path, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

SilentUnixSocket::SilentUnixSocket(const std::string& path)
{
    sockaddr_un address{};
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Stops at the first failure, so listen runs only on a bound socket.
    listening_ = socket_ >= 0 && ToAddress(path, address) &&
                 ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(socket_, 64) == 0;
}

SilentUnixSocket::~SilentUnixSocket()
{
    if (socket_ >= 0)
        ::close(socket_);
}

}  // namespace velmora::test
