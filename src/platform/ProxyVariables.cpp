#include "platform/ProxyVariables.h"

#include <cstdlib>
#include <initializer_list>

#include "platform/AsciiText.h"

namespace velmora::platform {

namespace {

std::string FirstSet(std::initializer_list<std::string> names)
{
    for (const std::string& name : names) {
        if (const char* value = std::getenv(name.c_str()); value && *value)
            return value;
    }
    return {};
}

}  // namespace

ProxyVariables ReadProxyVariables(std::string_view scheme)
{
    const std::string lower = AsciiLower(scheme) + "_proxy";
    std::string proxy = lower == "http_proxy" ? FirstSet({lower}) : FirstSet({lower, AsciiUpper(lower)});
    if (proxy.empty())
        proxy = FirstSet({"all_proxy", "ALL_PROXY"});
    return {proxy, FirstSet({"no_proxy", "NO_PROXY"})};
}

}  // namespace velmora::platform
