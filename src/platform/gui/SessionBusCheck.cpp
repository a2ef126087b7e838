#include "platform/gui/SessionBusCheck.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

namespace {

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// A transport libdbus does not know: every connection fails at once.
constexpr char kNoBus[] = "disabled:";

// A local socket of the bus: a path, or a name in the abstract namespace.
struct BusSocket {
    std::string name;
    bool abstract = false;
};

// A value of a bus address with its %XX escapes undone.
std::string Unescape(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            const std::string hex(value.substr(i + 1, 2));
            char* end = nullptr;
            const long byte = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                text += static_cast<char>(byte);
                i += 2;
                continue;
            }
        }
        text += value[i];
    }
    return text;
}

// The first "unix:" entry of an address list ("unix:path=/run/user/1000/bus",
// "unix:abstract=/tmp/dbus-X,guid=..."), which libdbus tries in order; none
// when the list starts with another transport, left to libdbus.
std::optional<BusSocket> FirstUnixSocket(std::string_view addresses)
{
    const std::string_view entry = addresses.substr(0, addresses.find(';'));
    constexpr std::string_view kUnix = "unix:";
    if (entry.substr(0, kUnix.size()) != kUnix)
        return std::nullopt;
    std::string_view pairs = entry.substr(kUnix.size());
    while (!pairs.empty()) {
        const std::string_view pair = pairs.substr(0, pairs.find(','));
        pairs.remove_prefix(std::min(pairs.size(), pair.size() + 1));
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = pair.substr(0, equals);
        if (key == "path" || key == "abstract")
            return BusSocket{Unescape(pair.substr(equals + 1)), key == "abstract"};
    }
    return std::nullopt;
}

// Where libdbus looks for the session bus: the address given, else the
// user's bus socket when there is one (else it would run dbus-launch).
std::optional<BusSocket> SessionBusSocket()
{
    if (const char* address = std::getenv(kAddressVariable))
        return FirstUnixSocket(address);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return std::nullopt;
    const std::string path = std::string(runtime) + "/bus";
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return std::nullopt;
    return BusSocket{path, false};
}

// True when the bus answered (or hung up) within the time; false when it
// took the connection and said nothing, or would not take it before its
// queue has room. A socket nobody listens on counts as answered: libdbus
// fails on it at once by itself.
bool Answers(const BusSocket& bus, std::chrono::milliseconds patience)
{
    const std::size_t offset = bus.abstract ? 1 : 0;  // an abstract name starts with a zero byte
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (bus.name.empty() || bus.name.size() + offset >= sizeof address.sun_path)
        return true;
    std::memcpy(address.sun_path + offset, bus.name.data(), bus.name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + bus.name.size() +
                                               (bus.abstract ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return true;
    bool answered = true;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        // The greeting every client starts with: a zero byte, then a request
        // for the ways to authenticate, which any bus answers with a line.
        constexpr char kGreeting[] = "\0AUTH\r\n";
        pollfd readable{fd, POLLIN, 0};
        answered = send(fd, kGreeting, sizeof kGreeting - 1, MSG_NOSIGNAL) <= 0 ||
                   poll(&readable, 1, static_cast<int>(patience.count())) != 0;
    } else {
        answered = errno != EAGAIN;
    }
    close(fd);
    return answered;
}

}  // namespace

void SkipSilentSessionBus(std::chrono::milliseconds patience)
{
    const std::optional<BusSocket> bus = SessionBusSocket();
    if (bus && !Answers(*bus, patience))
        setenv(kAddressVariable, kNoBus, 1);
}

}  // namespace velmora::platform
