#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::platform {

// A numeric address in network order: IPv4 in the first four bytes.
struct IpAddress {
    bool v6 = false;
    std::array<std::uint8_t, 16> bytes{};

    int Bits() const { return v6 ? 128 : 32; }
    // The first `bits` bits are the same (both of one family).
    bool SharesPrefix(const IpAddress& other, int bits) const;
};

// "192.0.2.1" or "2001:db8::1" as the system's inet_pton reads them; nullopt
// for anything else (names, brackets, prefix lengths).
std::optional<IpAddress> ParseIpAddress(std::string_view text);

}  // namespace velmora::platform
