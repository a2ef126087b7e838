/*
 * Passes TCP connections on to a loopback port and counts the bytes each way. The listener hands
 * over each client, and a thread of its own runs Carry, which copies between the two sockets until
 * one side ends or the listener's wake-up descriptor fires. The counters are atomic because the
 * carriers and the test use them at the same time.
 */
#include "support/CountingRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::test {

CountingRelay::CountingRelay(int targetPort)
    : targetPort_(targetPort), listener_([this](int client) {
          std::lock_guard lock(mutex_);
          // Raised before the thread exists, so Idle() cannot be true while a carrier is still
          // starting.
          ++carrying_;
          carriers_.emplace_back([this, client] {
              Carry(client);
              --carrying_;
          });
      })
{
}

CountingRelay::~CountingRelay()
{
    // Its wake-up ends every carrier.
    listener_.Stop();
    for (std::thread& carrier : carriers_)
        carrier.join();
}

void CountingRelay::Carry(int client)
{
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    target.sin_port = htons(static_cast<uint16_t>(targetPort_));
    if (server >= 0 && connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        char buffer[64 * 1024];
        bool open = true;
        while (open) {
            pollfd watched[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {listener_.WakeFd(), POLLIN, 0}};
            if (poll(watched, 3, -1) < 0 || watched[2].revents)
                break;
            for (int side = 0; side < 2 && open; ++side) {
                // A hang-up or error also leads to recv, which hands over data still waiting
                // before it reports the end.
                if (!(watched[side].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = recv(watched[side].fd, buffer, sizeof buffer, 0);
                open = n > 0 && SendAll(side == 0 ? server : client, buffer, static_cast<std::size_t>(n));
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
