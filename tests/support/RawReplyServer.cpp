#include "support/RawReplyServer.h"

#include <sys/socket.h>
#include <unistd.h>

namespace velmora::test {

RawReplyServer::RawReplyServer(std::string reply)
    : reply_(std::move(reply)), listener_([this](int connection) { Answer(connection); })
{
}

void RawReplyServer::Answer(int connection)
{
    ++connections_;
    // The request head first, so that the client has sent everything before
    // the reply and the close arrive.
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    SendAll(connection, reply_.data(), reply_.size());
    shutdown(connection, SHUT_WR);
    close(connection);
}

}  // namespace velmora::test
