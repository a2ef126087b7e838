#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/HostAddressScan.h"
#include "net/OnlineStatus.h"
#include "net/ProxyChoice.h"
#include "platform/Registry.h"
#include "platform/RegistryNumber.h"
#include "settings/AppSettings.h"
#include "support/FakeHostLookup.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"

namespace velmora {
namespace {

using platform::Ipv4Address;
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
        ScopedEnv httpProxy("http_proxy", std::nullopt);
        StoreInternetSettings(
            {{"ProxyEnable", c.enableType, c.enable}, {"ProxyServer", platform::kRegSz, Sz(c.server)}});
        EXPECT_EQ(WindowsProxy(), c.expected) << c.server;
    }
}

TEST(WindowsProxy, FallsBackToTheEnvironment)
{
    RegistrySandbox sandbox;
    struct Case {
        std::optional<std::string> variable;
        std::string expected;
    };
    for (const Case& c :
         {Case{std::nullopt, ""}, Case{"http://env.lan:3128/", "env.lan:3128"},
          Case{"http://user:secret@env.lan:3128", "env.lan:3128"}, Case{"env.lan", "env.lan:80"},
          Case{"", ""}, Case{"http://[::1]:8080/", "[::1]:8080"},
          Case{"http://user:secret@[2001:db8::5]/", "[2001:db8::5]:80"}}) {
        ScopedEnv httpProxy("http_proxy", c.variable);
        EXPECT_EQ(WindowsProxy(), c.expected) << c.variable.value_or("(unset)");
    }
    ScopedEnv httpProxy("http_proxy", "http://env.lan:3128");
    // Settings that name no proxy and do not switch it off leave it to the environment.
    StoreInternetSettings({{"ProxyServer", platform::kRegSz, Sz("reg.lan:8080")}});
    EXPECT_EQ(WindowsProxy(), "env.lan:3128");
    // The registry's proxy comes first.
    StoreInternetSettings({{"ProxyEnable", platform::kRegDword, platform::DwordData(1)}});
    EXPECT_EQ(WindowsProxy(), "reg.lan:8080");
    // A proxy switched off there is a direct connection.
    StoreInternetSettings({{"ProxyEnable", platform::kRegDword, platform::DwordData(0)}});
    EXPECT_EQ(WindowsProxy(), "");
}

TEST(ChooseProxy, FollowsUseProxy)
{
    RegistrySandbox sandbox;
    ScopedEnv httpProxy("http_proxy", std::nullopt);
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
        EXPECT_EQ(ChooseProxy(settings), c.expected) << c.useProxy << " " << c.host << ":" << c.port;
    }
}

}  // namespace
}  // namespace velmora
