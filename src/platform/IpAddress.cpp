/*
 * Parses numeric addresses into network-order bytes and compares their leading bits, as a test of
 * network membership needs.
 */
#include "platform/IpAddress.h"

#include <arpa/inet.h>

#include <string>

namespace velmora::platform {

bool IpAddress::SharesPrefix(const IpAddress& other, int bits) const
{
    if (v6 != other.v6 || bits < 0 || bits > Bits())
        return false;
    // Bits count from the top of the first byte: i = 10 is byte 1, shift 5. Zero bits match any
    // address of the same family.
    for (int i = 0; i < bits; ++i) {
        const int shift = 7 - i % 8;
        if (((bytes[i / 8] >> shift) & 1) != ((other.bytes[i / 8] >> shift) & 1))
            return false;
    }
    return true;
}

std::optional<IpAddress> ParseIpAddress(std::string_view text)
{
    // inet_pton stops at a NUL and would accept text that merely begins with an address.
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::string terminated(text);
    IpAddress address;
    if (inet_pton(AF_INET, terminated.c_str(), address.bytes.data()) == 1)
        return address;
    address.v6 = true;
    if (inet_pton(AF_INET6, terminated.c_str(), address.bytes.data()) == 1)
        return address;
    return std::nullopt;
}

}  // namespace velmora::platform
