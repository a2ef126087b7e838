#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// The proxy variables of the environment for one URL scheme, read as libcurl
// and most command-line tools read them: <scheme>_proxy, then (except for
// http, whose upper-case name a web server's CGI request can set)
// <SCHEME>_PROXY, then all_proxy and ALL_PROXY; no_proxy, then NO_PROXY. A
// variable set to the empty text counts as unset.
struct ProxyVariables {
    std::string proxy;    // as written: "host:port", "http://user:secret@host:port/"...
    std::string noProxy;  // the exception list as written
};

ProxyVariables ReadProxyVariables(std::string_view scheme);

}  // namespace velmora::platform
