#include "support/RawReplyServer.h"

#include <sys/socket.h>
#include <unistd.h>

namespace velmora::test {

RawReplyServer::RawReplyServer(std::string reply)
    : reply_(std::move(reply)), listener_([this](int connection) { Answer(connection); })
{
}

std::string RawReplyServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(listener_.Port()) + path;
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
    std::size_t sent = 0;
    while (sent < reply_.size()) {
        const ssize_t n = send(connection, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    shutdown(connection, SHUT_WR);
    close(connection);
}

}  // namespace velmora::test
