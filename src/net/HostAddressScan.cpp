/*
 * Collects the machine's IPv4 addresses and names, and notes whether private or public addresses
 * are among them. Scan asks the lookup for the host name, what it resolves to and the interfaces,
 * in that order, and passes the addresses to Examine, which drops duplicates and sets the flags.
 * Each Scan starts by clearing the previous results.
 */
#include "net/HostAddressScan.h"

#include <algorithm>

namespace velmora {

AddressClass ClassifyAddress(const platform::Ipv4Address& address)
{
    const int first = address[0];
    const int second = address[1];
    if (first == 127)
        return AddressClass::Loopback;
    if (first == 10 || (first == 192 && second == 168) || (first == 172 && second >= 16 && second <= 31) ||
        (first == 169 && second == 254))
        return AddressClass::Private;
    return AddressClass::Public;
}

HostAddressScan::HostAddressScan(const platform::HostLookup& hostLookup) : lookup(hostLookup) {}

int HostAddressScan::Scan()
{
    addresses.clear();
    names.clear();
    privateFound = publicFound = false;

    std::string hostName;
    if (!lookup.HostName(hostName))
        return kNoHostName;
    names.push_back(hostName);

    platform::HostEntry entry;
    // A failed lookup does not end the scan, as the interfaces may still give addresses; the
    // result only helps choose the error code.
    const bool resolved = lookup.Resolve(hostName, entry);
    for (const std::string& alias : entry.aliases) {
        if (names.size() < kMaxEntries)
            names.push_back(alias);
    }
    const std::vector<platform::Ipv4Address> interfaces = lookup.InterfaceAddresses();
    if (entry.addresses.empty() && interfaces.empty())
        return resolved && entry.onlyOtherFamilies ? kNotIpv4 : kNotResolved;

    for (const platform::Ipv4Address& address : entry.addresses)
        Examine(address);
    for (const platform::Ipv4Address& address : interfaces)
        Examine(address);
    return static_cast<int>(addresses.size());
}

void HostAddressScan::Examine(const platform::Ipv4Address& address)
{
    // An address beyond the limit is dropped before it is classified, so it sets no flag.
    if (addresses.size() >= kMaxEntries ||
        std::find(addresses.begin(), addresses.end(), address) != addresses.end())
        return;
    addresses.push_back(address);
    switch (ClassifyAddress(address)) {
    case AddressClass::Private:
        privateFound = true;
        break;
    case AddressClass::Public:
        publicFound = true;
        break;
    case AddressClass::Loopback:
        break;
    }
}

}  // namespace velmora
