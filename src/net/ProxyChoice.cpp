#include "net/ProxyChoice.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "net/ProxyBypass.h"
#include "platform/AsciiText.h"
#include "platform/DesktopProxy.h"
#include "platform/ProxyVariables.h"
#include "platform/Registry.h"
#include "platform/RegistryNumber.h"
#include "settings/NumberText.h"

namespace velmora {

namespace {

constexpr char kInternetSettingsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr std::size_t kProxyServerBytes = 1024;
constexpr int kDefaultProxyPort = 80;

std::string ReadText(const platform::RegistryKey& key, std::string_view name, std::size_t maxBytes)
{
    platform::RegistryValue value;
    if (key.QueryValue(name, maxBytes, value) != platform::kRegSuccess)
        return {};
    return value.data.substr(0, value.data.find('\0'));
}

// What the user's Internet Settings say: nullopt when they name no proxy and
// do not switch it off either (no key, no "ProxyEnable", no host), the empty
// text when "ProxyEnable" is 0, else "host:port".
std::optional<std::string> RegistryProxy()
{
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::Hive::CurrentUser, kInternetSettingsKey, key) !=
        platform::kRegSuccess)
        return std::nullopt;
    platform::RegistryValue enable;
    if (key.QueryValue("ProxyEnable", sizeof(std::uint32_t), enable) == platform::kRegFileNotFound)
        return std::nullopt;
    if (platform::QueryNumber(key, "ProxyEnable") == 0)
        return std::string();
    std::string proxy = ProxyServerEntry(ReadText(key, "ProxyServer", kProxyServerBytes));
    if (proxy.empty())
        return std::nullopt;
    return proxy;
}

// The scheme (lower case) and host of a URL; empty when it has none.
struct UrlTarget {
    std::string scheme;
    std::string host;
};

UrlTarget TargetOf(std::string_view url)
{
    UrlTarget target;
    CURLU* parsed = curl_url();
    if (!parsed)
        return target;
    if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        for (auto [part, text] :
             {std::pair{CURLUPART_SCHEME, &target.scheme}, std::pair{CURLUPART_HOST, &target.host}}) {
            char* value = nullptr;
            if (curl_url_get(parsed, part, &value, 0) == CURLUE_OK)
                *text = value;
            curl_free(value);
        }
    }
    curl_url_cleanup(parsed);
    target.scheme = platform::AsciiLower(target.scheme);
    return target;
}

// A desktop proxy server as libcurl takes it; empty when unset. GSettings
// holds an IPv6 address without its brackets.
std::string ServerText(const platform::DesktopProxy::Server& server, std::string_view scheme)
{
    if (server.host.empty() || server.port <= 0 || server.port > 65535)
        return {};
    const bool bare6 = server.host.find(':') != std::string::npos && !server.host.starts_with('[');
    const std::string host = bare6 ? "[" + server.host + "]" : server.host;
    return std::string(scheme) + "://" + host + ":" + std::to_string(server.port);
}

// Its ignore-hosts entries are no_proxy entries, where "*.lan" is written ".lan".
bool DesktopBypasses(const std::vector<std::string>& ignoreHosts, std::string_view host)
{
    return std::any_of(ignoreHosts.begin(), ignoreHosts.end(), [host](std::string_view entry) {
        if (entry.starts_with("*."))
            entry.remove_prefix(1);
        return BypassesProxy(host, entry);
    });
}

std::string DesktopProxyFor(const UrlTarget& target)
{
    const platform::DesktopProxy desktop = platform::ReadDesktopProxy();
    if (desktop.mode != platform::DesktopProxy::Mode::Manual ||
        DesktopBypasses(desktop.ignoreHosts, target.host))
        return {};
    std::string proxy;
    if (target.scheme == "http")
        proxy = ServerText(desktop.http, "http");
    else if (target.scheme == "https")
        proxy = ServerText(desktop.https, "http");
    return proxy.empty() ? ServerText(desktop.socks, "socks5h") : proxy;
}

}  // namespace

std::string ChooseProxy(const AppSettings& settings, std::string_view url)
{
    switch (settings.GetInt(setting::kUseProxy)) {
    case 2:
        return settings.GetText(setting::kProxyHost) + ":" + settings.GetText(setting::kProxyPort);
    case 1:
        return WindowsProxy(url);
    default:
        return {};
    }
}

std::string WindowsProxy(std::string_view url)
{
    // A proxy switched off in the registry means a direct connection, whatever
    // the environment or the desktop say.
    if (std::optional<std::string> registry = RegistryProxy())
        return *registry;
    const UrlTarget target = TargetOf(url);
    const platform::ProxyVariables environment = platform::ReadProxyVariables(target.scheme);
    if (BypassesProxy(target.host, environment.noProxy))
        return {};
    if (!environment.proxy.empty())
        return environment.proxy;
    return DesktopProxyFor(target);
}

std::string ProxyServerEntry(std::string_view server)
{
    if (const auto http = server.find("http="); http != std::string_view::npos)
        server.remove_prefix(http + 5);
    // An IPv6 address stands in brackets, its colons inside them.
    std::size_t hostEnd = 0;
    if (server.starts_with('[')) {
        hostEnd = server.find(']');
        if (hostEnd == std::string_view::npos || hostEnd == 1)
            return {};
        ++hostEnd;
    }
    const auto end = server.find_first_of(";:", hostEnd);
    const std::string_view host = server.substr(0, end);
    if (host.empty())
        return {};
    int port = kDefaultProxyPort;
    if (end != std::string_view::npos && server[end] == ':')
        port = LeadingInt(server.substr(end + 1));
    return std::string(host) + ":" + std::to_string(port);
}

}  // namespace velmora
