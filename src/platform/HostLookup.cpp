/*
 * Answers host questions through the system's network calls: the machine's own name, the IPv4
 * addresses and canonical name behind a host name, and the IPv4 addresses of the interfaces that
 * are up. SystemHostLookup hands out one shared object without state behind the HostLookup
 * interface.
 */
#include "platform/HostLookup.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace velmora::platform {

namespace {

constexpr std::size_t kHostNameBuffer = 256;

Ipv4Address ToAddress(const sockaddr* address)
{
    Ipv4Address octets{};
    const auto* inet = reinterpret_cast<const sockaddr_in*>(address);
    std::memcpy(octets.data(), &inet->sin_addr.s_addr, octets.size());
    return octets;
}

class SystemLookup final : public HostLookup {
public:
    bool HostName(std::string& name) const override
    {
        // Zero-filled and passed one byte short, so the name is terminated even when it is cut
        // off.
        char buffer[kHostNameBuffer] = {};
        if (gethostname(buffer, sizeof buffer - 1) != 0)
            return false;
        name = buffer;
        return !name.empty();
    }

    bool Resolve(const std::string& name, HostEntry& entry) const override
    {
        entry = {};
        addrinfo hints{};
        // Asking for every family lets a host with only IPv6 addresses be told from an unknown
        // one.
        hints.ai_family = AF_UNSPEC;
        // One socket type keeps getaddrinfo from repeating each address per type.
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_CANONNAME;
        addrinfo* found = nullptr;
        if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
            return false;
        if (found->ai_canonname && name != found->ai_canonname)
            entry.aliases.emplace_back(found->ai_canonname);
        bool anyAddress = false;
        for (const addrinfo* item = found; item; item = item->ai_next) {
            anyAddress = true;
            if (item->ai_family != AF_INET || !item->ai_addr)
                continue;
            const Ipv4Address address = ToAddress(item->ai_addr);
            if (std::find(entry.addresses.begin(), entry.addresses.end(), address) == entry.addresses.end())
                entry.addresses.push_back(address);
        }
        freeaddrinfo(found);
        // For an IPv6-only host the lookup still succeeds, with no addresses and this flag set.
        entry.onlyOtherFamilies = anyAddress && entry.addresses.empty();
        return true;
    }

    std::vector<Ipv4Address> InterfaceAddresses() const override
    {
        std::vector<Ipv4Address> addresses;
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) != 0)
            return addresses;
        for (const ifaddrs* item = list; item; item = item->ifa_next) {
            // An interface may have no address at all, so the null test must come first. Loopback
            // is not filtered out.
            if (!item->ifa_addr || item->ifa_addr->sa_family != AF_INET || !(item->ifa_flags & IFF_UP))
                continue;
            addresses.push_back(ToAddress(item->ifa_addr));
        }
        freeifaddrs(list);
        return addresses;
    }
};

}  // namespace

const HostLookup& SystemHostLookup()
{
    static const SystemLookup lookup;
    return lookup;
}

}  // namespace velmora::platform
