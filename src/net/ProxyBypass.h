#pragma once

#include <string_view>

namespace velmora {

// Whether a no_proxy list exempts a URL's host from the proxy, by libcurl's
// reading of it: "*" alone exempts every host; otherwise the entries are
// separated by commas or blanks. A host name (letter case aside, and a
// trailing dot) matches an entry that is the same name or one of its parent
// domains, with or without a leading dot ("lan" and ".lan" both match
// "feed.lan" and "lan", never "intralan"). A numeric host ("192.0.2.7",
// "[2001:db8::7]") matches only an address entry equal to it, or the
// address range of an entry with a prefix length ("192.0.2.0/24").
bool BypassesProxy(std::string_view host, std::string_view noProxy);

}  // namespace velmora
