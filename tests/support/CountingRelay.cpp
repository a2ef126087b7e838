#include "support/CountingRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::test {

namespace {

sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Sends all of it; false when the peer has gone.
bool SendAll(int socket, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = send(socket, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

CountingRelay::CountingRelay(int targetPort) : targetPort_(targetPort)
{
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        pipe2(wake_, O_CLOEXEC) != 0)
        return;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

CountingRelay::~CountingRelay()
{
    stopping_ = true;
    if (wake_[1] >= 0) {
        [[maybe_unused]] const ssize_t woken = write(wake_[1], "x", 1);
    }
    if (acceptor_.joinable())
        acceptor_.join();
    for (std::thread& carrier : carriers_)
        carrier.join();
    for (int fd : {listener_, wake_[0], wake_[1]}) {
        if (fd >= 0)
            close(fd);
    }
}

std::string CountingRelay::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void CountingRelay::Accept()
{
    for (;;) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(watched, 2, -1) < 0 || watched[1].revents)
            return;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            carriers_.emplace_back([this, client] { Carry(client); });
    }
}

void CountingRelay::Carry(int client)
{
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in target = Loopback(targetPort_);
    if (server >= 0 && connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        char buffer[64 * 1024];
        bool open = true;
        while (open && !stopping_) {
            pollfd watched[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (poll(watched, 3, -1) < 0 || watched[2].revents)
                break;
            for (int side = 0; side < 2 && open; ++side) {
                if (!(watched[side].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = recv(watched[side].fd, buffer, sizeof buffer, 0);
                const int other = side == 0 ? server : client;
                open = n > 0 && SendAll(other, buffer, static_cast<std::size_t>(n));
                if (n > 0)
                    (side == 0 ? up_ : down_) += static_cast<std::size_t>(n);
            }
        }
    }
    if (server >= 0)
        close(server);
    close(client);
}

}  // namespace velmora::test
