#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::platform {

// An IPv4 address as its four octets, in network order (10.0.0.2 is {10, 0, 0, 2}).
using Ipv4Address = std::array<std::uint8_t, 4>;

// What the resolver knows of a name.
struct HostEntry {
    std::vector<std::string> aliases;    // other names of the host, without the name asked for
    std::vector<Ipv4Address> addresses;  // its IPv4 addresses, in the resolver's order
    bool onlyOtherFamilies = false;      // it resolved, but to no IPv4 address
};

// The machine's own names and addresses, as the online test looks at them.
class HostLookup {
public:
    virtual ~HostLookup() = default;
    // The machine's host name; false when it cannot be had.
    virtual bool HostName(std::string& name) const = 0;
    // False when the name does not resolve at all.
    virtual bool Resolve(const std::string& name, HostEntry& entry) const = 0;
    // The IPv4 addresses of the interfaces that are up, loopback included.
    virtual std::vector<Ipv4Address> InterfaceAddresses() const = 0;
};

// The running system's answers (gethostname, the resolver, getifaddrs).
const HostLookup& SystemHostLookup();

}  // namespace velmora::platform
