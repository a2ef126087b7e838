#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/HostAddressScan.h"
#include "net/OnlineStatus.h"
#include "net/ProxyBypass.h"
#include "net/ProxyChoice.h"
#include "platform/Registry.h"
#include "platform/RegistryNumber.h"
#include "settings/AppSettings.h"
#include "support/DesktopProxySetting.h"
#include "support/FakeHostLookup.h"
#include "support/ProxyEnvironment.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"

namespace velmora {
namespace {

using platform::Ipv4Address;
using test::ClearedProxyEnvironment;
using test::RegistrySandbox;
using test::ScopedEnv;

using FakeLookup = test::FakeHostLookup;

FakeLookup WithAddresses(std::vector<Ipv4Address> fromName, std::vector<Ipv4Address> fromInterfaces = {})
{
    return FakeLookup::WithAddresses(std::move(fromName), std::move(fromInterfaces));
}

TEST(HostAddressScan, ClassifiesByTheFirstOctets)
{
    struct Case {
        Ipv4Address address;
        AddressClass expected;
    };
    for (const Case& c : {
             Case{{127, 0, 0, 1}, AddressClass::Loopback},
             Case{{127, 0, 1, 1}, AddressClass::Loopback},
             Case{{10, 0, 0, 2}, AddressClass::Private},
             Case{{192, 168, 1, 5}, AddressClass::Private},
             Case{{192, 169, 1, 5}, AddressClass::Public},
             Case{{172, 15, 0, 1}, AddressClass::Public},
             Case{{172, 16, 0, 1}, AddressClass::Private},
             // The whole of 172.16.0.0/12 is private, not only 172.16.
             Case{{172, 20, 0, 3}, AddressClass::Private},
             Case{{172, 31, 255, 255}, AddressClass::Private},
             Case{{172, 32, 0, 1}, AddressClass::Public},
             // Link-local addresses reach no one beyond the wire.
             Case{{169, 254, 10, 20}, AddressClass::Private},
             Case{{169, 253, 0, 1}, AddressClass::Public},
             Case{{80, 1, 2, 3}, AddressClass::Public},
         }) {
        EXPECT_EQ(ClassifyAddress(c.address), c.expected)
            << int(c.address[0]) << "." << int(c.address[1]) << "." << int(c.address[2]) << "."
            << int(c.address[3]);
    }
}

TEST(HostAddressScan, ExaminesTheNameAndTheInterfaces)
{
    // Debian maps the host name to 127.0.1.1; the interface has the real address.
    FakeLookup lookup = WithAddresses({{127, 0, 1, 1}}, {{127, 0, 0, 1}, {80, 1, 2, 3}, {127, 0, 1, 1}});
    lookup.resolved->aliases = {"quakehost.example.org"};
    HostAddressScan scan(lookup);
    EXPECT_EQ(scan.Scan(), 3);
    EXPECT_EQ(scan.addresses, (std::vector<Ipv4Address>{{127, 0, 1, 1}, {127, 0, 0, 1}, {80, 1, 2, 3}}));
    EXPECT_EQ(scan.names, (std::vector<std::string>{"quakehost", "quakehost.example.org"}));
    EXPECT_TRUE(scan.publicFound);
    EXPECT_FALSE(scan.privateFound);
}

TEST(HostAddressScan, FailuresLeaveBothFlagsClear)
{
    FakeLookup noName;
    noName.hostName.reset();
    noName.interfaces = {{80, 1, 2, 3}};
    FakeLookup unresolved;
    FakeLookup onlyIpv6;
    onlyIpv6.resolved = platform::HostEntry{{}, {}, true};
    FakeLookup unresolvedButInterface;
    unresolvedButInterface.interfaces = {{10, 0, 0, 2}};

    struct Case {
        const FakeLookup* lookup;
        int result;
        bool privateFound;
    };
    for (const Case& c :
         {Case{&noName, HostAddressScan::kNoHostName, false},
          Case{&unresolved, HostAddressScan::kNotResolved, false},
          Case{&onlyIpv6, HostAddressScan::kNotIpv4, false}, Case{&unresolvedButInterface, 1, true}}) {
        HostAddressScan scan(*c.lookup);
        scan.privateFound = scan.publicFound = true;
        EXPECT_EQ(scan.Scan(), c.result);
        EXPECT_EQ(scan.privateFound, c.privateFound);
        EXPECT_FALSE(scan.publicFound);
    }
}

TEST(HostAddressScan, KeepsAtMostAHundredAddresses)
{
    std::vector<Ipv4Address> many;
    for (int i = 0; i < 150; ++i)
        many.push_back({10, 0, static_cast<std::uint8_t>(i / 250), static_cast<std::uint8_t>(i % 250)});
    many.push_back({80, 1, 2, 3});
    const FakeLookup lookup = WithAddresses(many);
    HostAddressScan scan(lookup);
    EXPECT_EQ(scan.Scan(), 100);
    EXPECT_TRUE(scan.privateFound);
    EXPECT_FALSE(scan.publicFound);  // not examined
}

TEST(HostAddressScan, ThisMachineHasAtLeastItsLoopback)
{
    HostAddressScan scan;
    const int count = scan.Scan();
    ASSERT_GT(count, 0);
    EXPECT_FALSE(scan.names.empty());
}

TEST(IsOnline, FollowsTheDetectionMode)
{
    const FakeLookup loopbackOnly = WithAddresses({{127, 0, 0, 1}});
    const FakeLookup homeNetwork = WithAddresses({{192, 168, 1, 5}, {127, 0, 0, 1}});
    const FakeLookup containerNet = WithAddresses({{172, 20, 0, 3}});
    const FakeLookup linkLocal = WithAddresses({}, {{169, 254, 7, 7}});
    const FakeLookup mixed = WithAddresses({{10, 0, 0, 2}, {80, 1, 2, 3}});
    FakeLookup noName;
    noName.hostName.reset();

    struct Case {
        const char* mode;
        const FakeLookup* lookup;
        bool online;
    };
    for (const Case& c : {
             Case{"0", &noName, true},
             Case{"3", &mixed, false},
             Case{"1", &loopbackOnly, false},
             Case{"2", &loopbackOnly, false},
             Case{"1", &homeNetwork, true},
             Case{"2", &homeNetwork, false},
             Case{"1", &containerNet, true},
             Case{"2", &containerNet, false},
             Case{"1", &linkLocal, true},
             Case{"2", &linkLocal, false},
             Case{"2", &mixed, true},
             Case{"1", &noName, false},
             Case{"4", &mixed, false},
             Case{"-1", &mixed, false},
         }) {
        AppSettings settings;
        settings.SetText(setting::kOnlineStatusDetection, c.mode);
        EXPECT_EQ(IsOnline(settings.GetInt(setting::kOnlineStatusDetection), *c.lookup), c.online)
            << "mode " << c.mode;
    }
}

// The current user's Internet settings, written into a sandboxed registry.
void StoreInternetSettings(const std::vector<platform::RegistryValue>& values)
{
    platform::RegistryKey key;
    ASSERT_EQ(
        platform::RegistryKey::Create(platform::Hive::CurrentUser,
                                      "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", key),
        platform::kRegSuccess);
    ASSERT_EQ(key.SetValues(values), platform::kRegSuccess);
}

std::string Sz(const std::string& text)
{
    return text + '\0';
}

TEST(WindowsProxy, ReadsTheHttpEntryOfTheInternetSettings)
{
    struct Case {
        std::string enable;
        std::uint32_t enableType;
        std::string server;
        std::string expected;
    };
    for (const Case& c : {
             Case{platform::DwordData(1), platform::kRegDword, "proxy.lan:8080", "proxy.lan:8080"},
             Case{platform::DwordData(1), platform::kRegDword, "ftp=f:21;http=web.lan:3128;https=s:443",
                  "web.lan:3128"},
             Case{platform::DwordData(1), platform::kRegDword, "cache.lan", "cache.lan:80"},
             Case{platform::DwordData(1), platform::kRegDword, "cache.lan;bypass", "cache.lan:80"},
             Case{platform::DwordData(1), platform::kRegDword, "cache.lan:81x", "cache.lan:81"},
             Case{platform::DwordData(1), platform::kRegDword, ":8080", ""},
             Case{platform::DwordData(0), platform::kRegDword, "proxy.lan:8080", ""},
             Case{platform::DwordData(1), platform::kRegDword, "[::1]:8080", "[::1]:8080"},
             Case{platform::DwordData(1), platform::kRegDword, "http=[2001:db8::5];ftp=f:21",
                  "[2001:db8::5]:80"},
             Case{platform::DwordData(1), platform::kRegDword, "[::1", ""},
             Case{platform::DwordData(1), platform::kRegDword, "[]:8080", ""},
             // The type of ProxyEnable is not looked at, only its bytes.
             Case{Sz("1"), platform::kRegSz, "proxy.lan:8080", "proxy.lan:8080"},
         }) {
        RegistrySandbox sandbox;
        ClearedProxyEnvironment environment;
        StoreInternetSettings(
            {{"ProxyEnable", c.enableType, c.enable}, {"ProxyServer", platform::kRegSz, Sz(c.server)}});
        for (const char* url : {"http://feed.lan/", "https://feed.lan/"})
            EXPECT_EQ(WindowsProxy(url), c.expected) << c.server << " " << url;
    }
}

// The variables as libcurl reads them, by the URL's scheme.
TEST(WindowsProxy, FallsBackToTheEnvironment)
{
    RegistrySandbox sandbox;
    struct Case {
        std::map<std::string, std::string> variables;
        const char* url;
        const char* expected;
    };
    for (const Case& c : {
             Case{{}, "https://feed.lan/", ""},
             // Passed on as written: libcurl reads the scheme, credentials and port.
             Case{{{"http_proxy", "http://user:secret@env.lan:3128/"}},
                  "http://feed.lan/",
                  "http://user:secret@env.lan:3128/"},
             Case{{{"http_proxy", "env.lan"}}, "http://feed.lan/", "env.lan"},
             // One scheme's proxy is not another's.
             Case{{{"http_proxy", "env.lan:3128"}}, "https://feed.lan/", ""},
             Case{{{"https_proxy", "secure.lan:3129"}}, "http://feed.lan/", ""},
             // http_proxy in lower case only; the others in either case, lower case first.
             Case{{{"HTTP_PROXY", "env.lan:3128"}}, "http://feed.lan/", ""},
             Case{{{"HTTPS_PROXY", "secure.lan:3129"}}, "https://feed.lan/", "secure.lan:3129"},
             Case{{{"https_proxy", "lower.lan:1"}, {"HTTPS_PROXY", "upper.lan:2"}},
                  "https://feed.lan/",
                  "lower.lan:1"},
             // all_proxy when the scheme has none; an empty variable counts as unset.
             Case{{{"all_proxy", "socks5h://all.lan:1080"}}, "http://feed.lan/", "socks5h://all.lan:1080"},
             Case{{{"ALL_PROXY", "all.lan:3128"}, {"https_proxy", ""}}, "https://feed.lan/", "all.lan:3128"},
             Case{{{"all_proxy", "all.lan:3128"}, {"https_proxy", "secure.lan:3129"}},
                  "https://feed.lan/",
                  "secure.lan:3129"},
             // no_proxy (or NO_PROXY) sends a host it names direct.
             Case{{{"https_proxy", "secure.lan:3129"}, {"no_proxy", "feed.lan"}}, "https://feed.lan/", ""},
             Case{{{"https_proxy", "secure.lan:3129"}, {"NO_PROXY", ".lan"}}, "https://www.feed.lan/", ""},
             Case{{{"https_proxy", "secure.lan:3129"}, {"no_proxy", "other.lan"}},
                  "https://feed.lan/",
                  "secure.lan:3129"},
             Case{{{"https_proxy", "secure.lan:3129"}, {"no_proxy", "*"}}, "https://feed.lan:8443/x", ""},
             Case{{{"http_proxy", "env.lan:3128"}, {"no_proxy", "192.0.2.0/24"}}, "http://192.0.2.9/", ""},
         }) {
        ClearedProxyEnvironment environment;
        std::vector<std::unique_ptr<ScopedEnv>> set;
        std::string trace;
        for (const auto& [name, value] : c.variables) {
            set.push_back(std::make_unique<ScopedEnv>(name, value));
            trace += name + "=" + value + " ";
        }
        EXPECT_EQ(WindowsProxy(c.url), c.expected) << trace << c.url;
    }
    ClearedProxyEnvironment environment;
    ScopedEnv httpProxy("http_proxy", "http://env.lan:3128");
    const char* url = "http://feed.lan/";
    // Settings that name no proxy and do not switch it off leave it to the environment.
    StoreInternetSettings({{"ProxyServer", platform::kRegSz, Sz("reg.lan:8080")}});
    EXPECT_EQ(WindowsProxy(url), "http://env.lan:3128");
    // The registry's proxy comes first.
    StoreInternetSettings({{"ProxyEnable", platform::kRegDword, platform::DwordData(1)}});
    EXPECT_EQ(WindowsProxy(url), "reg.lan:8080");
    // A proxy switched off there is a direct connection.
    StoreInternetSettings({{"ProxyEnable", platform::kRegDword, platform::DwordData(0)}});
    EXPECT_EQ(WindowsProxy(url), "");
}

// The desktop's settings, where neither the registry nor the environment names a proxy.
TEST(WindowsProxy, TakesTheDesktopsManualProxy)
{
    RegistrySandbox sandbox;
    ClearedProxyEnvironment environment;
    struct Case {
        const char* mode;
        const char* url;
        std::vector<std::string> ignoreHosts;
        bool withHttps;
        const char* expected;
    };
    const std::vector<std::string> defaults = {"localhost", "127.0.0.0/8", "::1"};
    for (const Case& c : {
             Case{"manual", "http://feed.lan/", defaults, true, "http://web.lan:3128"},
             Case{"manual", "https://feed.lan/", defaults, true, "http://secure.lan:3129"},
             // No server for the scheme: the SOCKS server carries every scheme.
             Case{"manual", "https://feed.lan/", defaults, false, "socks5h://socks.lan:1080"},
             Case{"manual", "https://localhost:8443/", defaults, true, ""},
             Case{"manual", "http://127.0.0.5/", defaults, true, ""},
             Case{"manual", "http://[::1]:8080/", defaults, true, ""},
             // "*.feed.lan" as ".feed.lan" and "feed.lan": the domain and every name under it.
             Case{"manual", "https://www.feed.lan/", {"*.feed.lan"}, true, ""},
             Case{"manual", "https://feed.lan/", {"*.feed.lan"}, true, ""},
             Case{"manual", "https://intrafeed.lan/", {"*.feed.lan"}, true, "http://secure.lan:3129"},
             Case{"manual", "https://192.168.4.2/", {"192.168.0.0/16"}, true, ""},
             Case{"none", "https://feed.lan/", defaults, true, ""},
             // A configuration script would have to be run: direct.
             Case{"auto", "https://feed.lan/", defaults, true, ""},
         }) {
        test::DesktopProxySetting desktop;
        ASSERT_TRUE(desktop.Installed()) << "gsettings-desktop-schemas is missing";
        desktop.SetMode(c.mode);
        desktop.SetServer("http", "web.lan", 3128);
        if (c.withHttps)
            desktop.SetServer("https", "secure.lan", 3129);
        desktop.SetServer("socks", "socks.lan", 1080);
        desktop.SetIgnoreHosts(c.ignoreHosts);
        EXPECT_EQ(WindowsProxy(c.url), c.expected) << c.mode << " " << c.url;
    }

    test::DesktopProxySetting desktop;
    desktop.SetMode("manual");
    // An IPv6 address is bracketed; a server without a port is no server.
    desktop.SetServer("https", "2001:db8::8", 3129);
    desktop.SetServer("http", "web.lan", 0);
    EXPECT_EQ(WindowsProxy("https://feed.lan/"), "http://[2001:db8::8]:3129");
    EXPECT_EQ(WindowsProxy("http://feed.lan/"), "");
    // The environment's proxy and its exceptions come before the desktop's.
    {
        ScopedEnv httpsProxy("https_proxy", "env.lan:3128");
        EXPECT_EQ(WindowsProxy("https://feed.lan/"), "env.lan:3128");
    }
    {
        ScopedEnv noProxy("no_proxy", "feed.lan");
        EXPECT_EQ(WindowsProxy("https://feed.lan/"), "");
    }
    // And a proxy switched off in the registry stays off.
    StoreInternetSettings({{"ProxyEnable", platform::kRegDword, platform::DwordData(0)}});
    EXPECT_EQ(WindowsProxy("https://feed.lan/"), "");
}

TEST(ChooseProxy, FollowsUseProxy)
{
    RegistrySandbox sandbox;
    ClearedProxyEnvironment environment;
    StoreInternetSettings({{"ProxyEnable", platform::kRegDword, platform::DwordData(1)},
                           {"ProxyServer", platform::kRegSz, Sz("http=reg.lan:3128;ftp=x:21")}});
    struct Case {
        const char* useProxy;
        const char* host;
        const char* port;
        const char* expected;
    };
    for (const Case& c : {Case{"2", "manual.lan", "8080", "manual.lan:8080"},
                          // Passed on as stored; the download then fails.
                          Case{"2", "", "8080", ":8080"}, Case{"2", "manual.lan", "", "manual.lan:"},
                          Case{"1", "manual.lan", "8080", "reg.lan:3128"},
                          Case{"0", "manual.lan", "8080", ""}, Case{"7", "manual.lan", "8080", ""}}) {
        AppSettings settings;
        settings.SetText(setting::kUseProxy, c.useProxy);
        settings.SetText(setting::kProxyHost, c.host);
        settings.SetText(setting::kProxyPort, c.port);
        EXPECT_EQ(ChooseProxy(settings, "https://feed.lan/"), c.expected)
            << c.useProxy << " " << c.host << ":" << c.port;
    }
}

// libcurl's reading of a no_proxy list.
TEST(BypassesProxy, MatchesNamesDomainsAndAddresses)
{
    struct Case {
        const char* host;
        const char* noProxy;
        bool bypassed;
    };
    for (const Case& c : {
             Case{"feed.lan", "feed.lan", true},
             Case{"FEED.Lan", "feed.LAN", true},
             Case{"feed.lan.", "feed.lan", true},
             Case{"feed.lan", "feed.lan.", true},
             // A parent domain, with or without its leading dot; never a mere tail.
             Case{"www.feed.lan", "feed.lan", true},
             Case{"www.feed.lan", ".feed.lan", true},
             Case{"feed.lan", ".feed.lan", true},
             Case{"intrafeed.lan", "feed.lan", false},
             Case{"feed.lan", "www.feed.lan", false},
             // "*" alone is every host; within a list it is a name like others.
             Case{"feed.lan", "*", true},
             Case{"feed.lan", "other,*", false},
             Case{"feed.lan", "*.feed.lan", false},
             // Commas and blanks separate entries.
             Case{"feed.lan", "a.lan, b.lan,,feed.lan", true},
             Case{"feed.lan", "a.lan\tfeed.lan", true},
             Case{"feed.lan", " , ", false},
             Case{"feed.lan", "", false},
             Case{"", "*", false},
             // Addresses match addresses and address ranges, not names.
             Case{"192.0.2.7", "192.0.2.7", true},
             Case{"192.0.2.7", "192.0.2.8", false},
             Case{"192.0.2.7", "192.0.2.0/24", true},
             Case{"192.0.3.7", "192.0.2.0/24", false},
             Case{"192.0.2.7", "192.0.2.0/0", false},
             Case{"192.0.2.7", "192.0.2.0/33", false},
             Case{"192.0.2.7", "2.7", false},
             Case{"127.0.0.1", "localhost", false},
             Case{"[2001:db8::7]", "2001:db8::7", true},
             Case{"[2001:db8::7]", "2001:db8::/32", true},
             Case{"[2001:db9::7]", "2001:db8::/32", false},
             Case{"[2001:db8::7]", "192.0.2.7", false},
             Case{"[2001:db8::7", "2001:db8::7", false},
         }) {
        EXPECT_EQ(BypassesProxy(c.host, c.noProxy), c.bypassed) << c.host << " in " << c.noProxy;
    }
}

}  // namespace
}  // namespace velmora
