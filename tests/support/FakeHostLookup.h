#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/HostLookup.h"

namespace velmora::test {

// A machine with a given host name, resolver answer and interface addresses,
// for the online test.
class FakeHostLookup : public platform::HostLookup {
public:
    std::optional<std::string> hostName = "quakehost";
    std::optional<platform::HostEntry> resolved;  // nullopt: the name does not resolve
    std::vector<platform::Ipv4Address> interfaces;
    // When set, Resolve runs it first (on the caller's thread): a resolver
    // that keeps the caller waiting.
    std::function<void()> whileResolving;

    // The name resolves to fromName; the interfaces have fromInterfaces.
    static FakeHostLookup WithAddresses(std::vector<platform::Ipv4Address> fromName,
                                        std::vector<platform::Ipv4Address> fromInterfaces = {})
    {
        FakeHostLookup lookup;
        lookup.resolved = platform::HostEntry{{}, std::move(fromName), false};
        lookup.interfaces = std::move(fromInterfaces);
        return lookup;
    }

    bool HostName(std::string& name) const override
    {
        if (hostName)
            name = *hostName;
        return hostName.has_value();
    }
    bool Resolve(const std::string&, platform::HostEntry& entry) const override
    {
        if (whileResolving)
            whileResolving();
        if (resolved)
            entry = *resolved;
        return resolved.has_value();
    }
    std::vector<platform::Ipv4Address> InterfaceAddresses() const override { return interfaces; }
};

}  // namespace velmora::test
