#include "net/ProxyChoice.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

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

// "http://user:secret@host:port/" -> "host:port"; the credentials are not
// passed on.
std::string EnvironmentProxy()
{
    const char* variable = std::getenv("http_proxy");
    std::string_view text = variable ? variable : "";
    if (const auto scheme = text.find("://"); scheme != std::string_view::npos)
        text.remove_prefix(scheme + 3);
    text = text.substr(0, text.find('/'));
    if (const auto at = text.rfind('@'); at != std::string_view::npos)
        text.remove_prefix(at + 1);
    return ProxyServerEntry(text);
}

}  // namespace

std::string ChooseProxy(const AppSettings& settings)
{
    switch (settings.GetInt(setting::kUseProxy)) {
    case 2:
        return settings.GetText(setting::kProxyHost) + ":" + settings.GetText(setting::kProxyPort);
    case 1:
        return WindowsProxy();
    default:
        return {};
    }
}

std::string WindowsProxy()
{
    // A proxy switched off in the registry means a direct connection, whatever
    // the environment says.
    return RegistryProxy().value_or(EnvironmentProxy());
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
