/*
 * Accepts TCP connections on the loopback address on a thread of its own and hands each one to the
 * callback given at construction. A pipe links that thread with Stop: one byte written to it ends
 * the accept loop, and as the byte is never read here, the pipe stays readable for callbacks that
 * watch it too. The destructor joins the thread first and closes the descriptors after.
 */
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::test {

LoopbackListener::LoopbackListener(Serve serve) : serve_(std::move(serve))
{
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Port 0 lets the kernel pick a free port, which getsockname then puts into address. When a
    // step fails, no thread starts and port_ stays -1.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        pipe2(wake_, O_CLOEXEC) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Accept(); });
}

std::string LoopbackListener::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

LoopbackListener::~LoopbackListener()
{
    Stop();
    for (int fd : {listener_, wake_[0], wake_[1]}) {
        if (fd >= 0)
            close(fd);
    }
}

void LoopbackListener::Stop()
{
    // No thread is left to join after an earlier Stop or a failed setup, so calling again does
    // nothing.
    if (!thread_.joinable())
        return;
    [[maybe_unused]] const ssize_t woken = write(wake_[1], "x", 1);
    thread_.join();
}

void LoopbackListener::Accept()
{
    for (;;) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(watched, 2, -1) < 0 || watched[1].revents)
            return;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        // Runs on the accepting thread: the next accept, and the join in Stop, wait until it
        // returns.
        if (connection >= 0)
            serve_(connection);
    }
}

bool SendAll(int connection, const char* data, std::size_t size)
{
    while (size > 0) {
        // May take only part of the data, hence the loop. MSG_NOSIGNAL makes a closed peer an
        // error return instead of a SIGPIPE that would end the process.
        const ssize_t n = send(connection, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace velmora::test
