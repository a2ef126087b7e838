#pragma once

#include <string>
#include <string_view>

#include "settings/AppSettings.h"

namespace velmora {

// The proxy for a download as "host:port", or the empty text for none, by
// "UseProxy": 2 joins "ProxyHost" and "ProxyPort" as stored, 1 takes
// WindowsProxy(), anything else none.
std::string ChooseProxy(const AppSettings& settings);

// The HTTP proxy the user set for the system: the HKEY_CURRENT_USER Internet
// Settings ("ProxyEnable", "ProxyServer"), and when they name none without
// switching the proxy off, the http_proxy environment variable. "host:port"
// or the empty text. Every request that takes the system's settings goes
// through this one rule.
std::string WindowsProxy();

// "host:port" of a "ProxyServer" text: its "http=" entry when it lists one
// per protocol, else the whole text; port 80 when none is given; an IPv6
// address in brackets ("[::1]:8080"). Empty when there is no host.
std::string ProxyServerEntry(std::string_view server);

}  // namespace velmora
