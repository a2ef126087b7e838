#pragma once

#include <string>
#include <string_view>

#include "settings/AppSettings.h"

namespace velmora {

// The proxy for a download of `url` as libcurl takes it ("host:port",
// "http://host:port/", "socks5h://host:port"...), or the empty text for none,
// by "UseProxy": 2 joins "ProxyHost" and "ProxyPort" as stored, 1 takes
// WindowsProxy(url), anything else none.
std::string ChooseProxy(const AppSettings& settings, std::string_view url);

// The proxy the user set for the system, for one URL; the first of these that
// has a say decides:
// 1. The HKEY_CURRENT_USER Internet Settings: "ProxyEnable" 0 is a direct
//    connection; with it set, the "ProxyServer" entry when it names a host.
// 2. The environment, as libcurl reads it (platform/ProxyVariables.h): a host
//    its no_proxy names (see ProxyBypass.h) goes direct; otherwise the proxy
//    variable of the URL's scheme, as written, credentials and all.
// 3. The desktop's settings in manual mode: the server for the URL's scheme,
//    else its SOCKS server, unless its ignore-hosts names the host. Automatic
//    configuration is a script to run, which nothing here does: direct.
// The empty text, a direct connection, when none names a proxy. Every request
// that takes the system's settings goes through this one rule.
std::string WindowsProxy(std::string_view url);

// "host:port" of a "ProxyServer" text: its "http=" entry when it lists one
// per protocol, else the whole text; port 80 when none is given; an IPv6
// address in brackets ("[::1]:8080"). Empty when there is no host.
std::string ProxyServerEntry(std::string_view server);

}  // namespace velmora
