#pragma once

#include <string>
#include <vector>

#include "platform/HostLookup.h"

namespace velmora {

enum class AddressClass { Loopback, Private, Public };

// 127/8 is loopback; 10/8, 172.16/12, 192.168/16 and the link-local
// 169.254/16 are private; everything else is public.
AddressClass ClassifyAddress(const platform::Ipv4Address& address);

// The IPv4 addresses the machine is known by: those its host name resolves
// to, then those of its interfaces (a host name often maps to 127.0.1.1 only).
class HostAddressScan {
public:
    static constexpr std::size_t kMaxEntries = 100;
    static constexpr int kNoHostName = -1;
    static constexpr int kNotResolved = -2;
    static constexpr int kNotIpv4 = -3;

    // The lookup must outlive the scan.
    explicit HostAddressScan(const platform::HostLookup& hostLookup = platform::SystemHostLookup());

    // The number of addresses found (at most kMaxEntries), or kNoHostName,
    // kNotResolved (neither the name nor an interface gave an address) or
    // kNotIpv4 (the name gave only other families and no interface an IPv4
    // address). A failed scan leaves both flags clear.
    int Scan();

    std::vector<platform::Ipv4Address> addresses;
    std::vector<std::string> names;  // the host name, then its aliases
    bool privateFound = false;
    bool publicFound = false;

private:
    void Examine(const platform::Ipv4Address& address);

    const platform::HostLookup& lookup;
};

}  // namespace velmora
