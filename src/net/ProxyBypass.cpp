/*
 * Decides whether a host skips the proxy by walking the no_proxy list entry by entry until one
 * matches. The host is first parsed as an address, and the result fixes how the entries are read:
 * by address range for a numeric host, by domain suffix for a name. The work is done on string
 * views, so the list's text must stay alive during the call.
 */
#include "net/ProxyBypass.h"

#include <optional>

#include "platform/AsciiText.h"
#include "platform/IpAddress.h"
#include "settings/NumberText.h"

namespace velmora {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsSeparator(char c)
{
    return c == ',' || IsBlank(c);
}

std::string_view WithoutTrailingDot(std::string_view name)
{
    if (name.ends_with('.'))
        name.remove_suffix(1);
    return name;
}

bool NameMatches(std::string_view host, std::string_view entry)
{
    entry = WithoutTrailingDot(entry);
    if (entry.starts_with('.'))
        entry.remove_prefix(1);
    if (entry.size() == host.size())
        return platform::EqualNoCase(entry, host);
    // The character before the suffix must be a dot, so that only whole labels match: for entry
    // "lan", index 8 - 3 - 1 = 4 is the dot in "feed.lan" but an 'a' in "intralan".
    return entry.size() < host.size() && host[host.size() - entry.size() - 1] == '.' &&
           platform::EqualNoCase(host.substr(host.size() - entry.size()), entry);
}

// "192.0.2.0/24": the range; without a prefix length (or with /0) the one address.
bool AddressMatches(const platform::IpAddress& host, std::string_view entry)
{
    int bits = host.Bits();
    if (const auto slash = entry.find('/'); slash != std::string_view::npos) {
        if (const int prefix = LeadingInt(entry.substr(slash + 1)); prefix != 0)
            bits = prefix;
        entry = entry.substr(0, slash);
    }
    const std::optional<platform::IpAddress> network = platform::ParseIpAddress(entry);
    return network && host.SharesPrefix(*network, bits);
}

}  // namespace

bool BypassesProxy(std::string_view host, std::string_view noProxy)
{
    if (host.empty() || noProxy.empty())
        return false;
    if (noProxy == "*")
        return true;
    // The address parser gets the text between the brackets: "[::1]" becomes "::1". An unclosed
    // bracket matches nothing.
    if (host.starts_with('[')) {
        const auto end = host.find(']');
        if (end == std::string_view::npos)
            return false;
        host = host.substr(1, end - 1);
    }
    const std::optional<platform::IpAddress> address = platform::ParseIpAddress(host);
    if (!address)
        host = WithoutTrailingDot(host);
    while (!noProxy.empty()) {
        while (!noProxy.empty() && IsSeparator(noProxy.front()))
            noProxy.remove_prefix(1);
        std::size_t length = 0;
        while (length < noProxy.size() && !IsSeparator(noProxy[length]))
            ++length;
        // The entry is cut off the list before it is compared, so each pass makes progress; it is
        // empty only when nothing but separators was left.
        const std::string_view entry = noProxy.substr(0, length);
        noProxy.remove_prefix(length);
        if (entry.empty())
            continue;
        if (address ? AddressMatches(*address, entry) : NameMatches(host, entry))
            return true;
    }
    return false;
}

}  // namespace velmora
