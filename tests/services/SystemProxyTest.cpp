/*
 * Checks which requests travel through a proxy and which go straight to the server, by running
 * real downloads against a loopback server and reading the log of a local proxy. The proxy choice
 * can come from the registry, from the environment variables or from the desktop's settings, so
 * each test clears or sandboxes the sources it does not vary. DownloadFeed does one feed download
 * and reports its status and route; the tests feed it tables of cases.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/ProxyChoice.h"
#include "platform/Registry.h"
#include "platform/RegistryNumber.h"
#include "quake/FeedDocument.h"
#include "services/CheckForNewerVersion.h"
#include "services/InstallStats.h"
#include "settings/AppSettings.h"
#include "support/DesktopProxySetting.h"
#include "support/LocalHttpServer.h"
#include "support/ProxyEnvironment.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"
#include "support/SelfSignedCertificate.h"
#include "support/TempFolder.h"
#include "support/TinyProxy.h"

namespace velmora {
namespace {

using test::ScopedEnv;

// The feed download of "Use Windows settings": status, and whether the proxy
// saw a request line starting with `requestLine`.
struct FeedRoute {
    int status = 0;
    bool proxied = false;
};

FeedRoute DownloadFeed(const test::TinyProxy& proxy, const std::string& url, const std::string& requestLine)
{
    AppSettings settings;
    settings.SetText(setting::kUseProxy, "1");
    test::TempFolder folder;
    FeedDocument feed;
    // A new folder per call, so no cache file carries over from one download to the next.
    feed.folder = folder.Path() + "/";
    feed.cacheFileName = "eqdata-0.xml";
    feed.url = url;
    feed.proxy = ChooseProxy(settings, url);
    // The log collects the requests of the whole test. Remembering its length here and searching
    // from that point keeps an earlier download from counting as this one.
    const std::size_t logged = proxy.Log().size();
    FeedRoute route;
    route.status = feed.Download();
    route.proxied = proxy.Log().substr(logged).find(requestLine) != std::string::npos;
    return route;
}

// The feed download with "Use Windows settings", the version check without a
// proxy of its own and the install reports all reach the network the same way.
TEST(SystemProxy, OneRuleForTheFeedTheVersionCheckAndTheInstallReports)
{
    test::TinyProxy proxy;
    ASSERT_TRUE(proxy.Running()) << proxy.Log();
    test::LocalHttpServer server;
    server.Serve("/feed", 200, "<rss><channel><title>t</title></channel></rss>");
    server.Serve("/versions/versions.txt", 200, "Velmora 9.99\n");
    server.Serve("/ordstat/sinstall.php", 200, "thanks");
    test::ClearedProxyEnvironment environment;
    const std::string viaEnvironment = "http://" + proxy.Address() + "/";

    // ProxyServer is stored in all three cases, so ProxyEnable decides: 1 uses it, 0 means no
    // proxy even though http_proxy is set, and a missing value leaves the choice to the
    // environment.
    struct Case {
        const char* name;
        std::optional<std::uint32_t> proxyEnable;  // nullopt: no such value
        std::optional<std::string> httpProxy;
        bool proxied;
    };
    for (const Case& c : {Case{"the registry's proxy", 1, std::nullopt, true},
                          Case{"switched off in the registry", 0, viaEnvironment, false},
                          Case{"only the environment", std::nullopt, viaEnvironment, true}}) {
        SCOPED_TRACE(c.name);
        // Built anew in each round, so a ProxyEnable stored by the round before does not linger;
        // the third case depends on its absence.
        test::RegistrySandbox sandbox;
        platform::RegistryKey key;
        ASSERT_EQ(platform::RegistryKey::Create(
                      platform::Hive::CurrentUser,
                      "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", key),
                  platform::kRegSuccess);
        // The stored text includes its closing zero, as registry strings do.
        key.SetValue("ProxyServer", platform::kRegSz, proxy.Address() + '\0');
        if (c.proxyEnable)
            key.SetValue("ProxyEnable", platform::kRegDword, platform::DwordData(*c.proxyEnable));
        ScopedEnv httpProxy("http_proxy", c.httpProxy);

        // A plain HTTP request sent to a proxy carries the full URL after GET, while a direct one
        // carries just the path; that makes this prefix a sign of the proxied route.
        const FeedRoute feed = DownloadFeed(proxy, server.Url("/feed"), "GET " + server.Url("/feed"));
        EXPECT_EQ(feed.status, 200);
        EXPECT_EQ(feed.proxied, c.proxied) << proxy.Log();

        // A second mark in the log, set after the feed download, so the lines checked below come
        // from the version check and the install report.
        const std::size_t logged = proxy.Log().size();
        AppSettings settings;
        settings.SetText(setting::kUseProxy, "0");
        EXPECT_TRUE(CheckForNewerVersion(settings, server.Url("/versions/versions.txt")));
        EXPECT_TRUE(InstallStats(server.BaseUrl()).ReportInstall(1, 6, 1, "0409"));

        const std::string log = proxy.Log().substr(logged);
        for (const char* path : {"/versions/versions.txt", "/ordstat/sinstall.php"})
            EXPECT_EQ(log.find("GET " + server.Url(path)) != std::string::npos, c.proxied) << path << "\n"
                                                                                           << log;
    }
}

using Variables = std::map<std::string, std::string>;

// The variables last as long as the returned vector, so the caller has to keep it in a named
// variable. The pointers let the vector grow without moving a ScopedEnv.
std::vector<std::unique_ptr<ScopedEnv>> SetVariables(const Variables& variables)
{
    std::vector<std::unique_ptr<ScopedEnv>> set;
    for (const auto& [name, value] : variables)
        set.push_back(std::make_unique<ScopedEnv>(name, value));
    return set;
}

// An HTTPS feed takes https_proxy (or HTTPS_PROXY, or all_proxy), never http_proxy.
TEST(SystemProxy, AnHttpsFeedGoesThroughTheHttpsProxy)
{
    test::TinyProxy proxy;
    ASSERT_TRUE(proxy.Running()) << proxy.Log();
    const test::SelfSignedCertificate certificate;
    ASSERT_TRUE(certificate.Made());
    test::LocalHttpServer server(certificate.Files());
    server.Serve("/feed", 200, "<rss><channel><title>t</title></channel></rss>");
    const std::string via = "http://" + proxy.Address();
    // Through a proxy, HTTPS opens with a CONNECT request that names host and port; the path /feed
    // is encrypted and does not show in the proxy's log.
    const std::string connect = "CONNECT 127.0.0.1:" + std::to_string(server.Port());
    test::RegistrySandbox sandbox;
    struct Case {
        Variables variables;
        bool proxied;
    };
    for (const Case& c : {Case{{{"https_proxy", via}}, true}, Case{{{"HTTPS_PROXY", via}}, true},
                          Case{{{"all_proxy", via}}, true}, Case{{{"http_proxy", via}}, false},
                          Case{{{"https_proxy", via}, {"no_proxy", "127.0.0.1"}}, false}}) {
        // Clear first, then set: the other way round would wipe the variables of the case.
        test::ClearedProxyEnvironment environment;
        const auto set = SetVariables(c.variables);
        // The map is sorted by name, so in the case with two variables begin() is https_proxy and
        // the label adds the other.
        SCOPED_TRACE(c.variables.begin()->first + (c.variables.size() > 1 ? " and no_proxy" : ""));
        // Just the route is compared, not the status: CONNECT is logged before the TLS handshake,
        // whatever becomes of the self-signed certificate.
        EXPECT_EQ(DownloadFeed(proxy, server.Url("/feed"), connect).proxied, c.proxied) << proxy.Log();
    }
}

// A host no_proxy names, by its name, a parent domain or its address, is
// reached directly; any other through the proxy.
TEST(SystemProxy, NoProxyNamesTheHostsReachedDirectly)
{
    test::TinyProxy proxy;
    ASSERT_TRUE(proxy.Running()) << proxy.Log();
    test::LocalHttpServer server;
    server.Serve("/feed", 200, "<rss><channel><title>t</title></channel></rss>");
    const std::string port = std::to_string(server.Port());
    test::RegistrySandbox sandbox;
    struct Case {
        const char* host;  // libcurl takes localhost and every name under it as 127.0.0.1
        const char* noProxy;
        bool proxied;
    };
    // The first seven cases match: a list entry in another case, a parent domain with or without
    // its dot, an address block and the star. The last three are near misses: otherlocalhost
    // merely shares an ending with feed.localhost, and the name localhost does not stand for the
    // address 127.0.0.1.
    for (const Case& c : {
             Case{"localhost", "localhost", false},
             Case{"localhost", "feed.lan,LOCALHOST", false},
             Case{"feed.localhost", "localhost", false},
             Case{"feed.localhost", ".localhost", false},
             Case{"127.0.0.1", "127.0.0.1", false},
             Case{"127.0.0.1", "127.0.0.0/8", false},
             Case{"127.0.0.1", "*", false},
             Case{"localhost", "feed.lan", true},
             Case{"feed.localhost", "otherlocalhost", true},
             Case{"127.0.0.1", "127.0.0.2,localhost", true},
         }) {
        test::ClearedProxyEnvironment environment;
        ScopedEnv httpProxy("http_proxy", "http://" + proxy.Address());
        ScopedEnv noProxy("no_proxy", c.noProxy);
        const std::string url = std::string("http://") + c.host + ":" + port + "/feed";
        const FeedRoute route = DownloadFeed(proxy, url, "GET " + url);
        EXPECT_EQ(route.proxied, c.proxied) << url << " no_proxy=" << c.noProxy << "\n" << proxy.Log();
        // The status is checked for direct downloads alone, because through the proxy it depends
        // on whether the proxy itself can resolve a name such as feed.localhost.
        if (!c.proxied) {
            EXPECT_EQ(route.status, 200) << url << " no_proxy=" << c.noProxy;
        }
    }
}

// Under a desktop that hands its programs no proxy variable, its own
// settings carry the proxy.
TEST(SystemProxy, TheDesktopsSettingCarriesTheFeedWhereTheEnvironmentHasNone)
{
    test::TinyProxy proxy;
    ASSERT_TRUE(proxy.Running()) << proxy.Log();
    test::LocalHttpServer server;
    server.Serve("/feed", 200, "<rss><channel><title>t</title></channel></rss>");
    // An empty registry and a cleared environment leave the desktop's settings as the one source
    // of a proxy.
    test::RegistrySandbox sandbox;
    test::ClearedProxyEnvironment environment;
    struct Case {
        const char* mode;
        std::vector<std::string> ignoreHosts;
        bool proxied;
    };
    for (const Case& c : {Case{"manual", {}, true}, Case{"manual", {"localhost", "127.0.0.0/8"}, false},
                          Case{"none", {}, false}}) {
        test::DesktopProxySetting desktop;
        ASSERT_TRUE(desktop.Installed()) << "gsettings-desktop-schemas is missing";
        desktop.SetMode(c.mode);
        desktop.SetServer("http", "127.0.0.1", proxy.Port());
        desktop.SetIgnoreHosts(c.ignoreHosts);
        const FeedRoute route = DownloadFeed(proxy, server.Url("/feed"), "GET " + server.Url("/feed"));
        // The feed has to arrive either way; the route is the part that differs between the cases.
        EXPECT_EQ(route.status, 200) << c.mode;
        EXPECT_EQ(route.proxied, c.proxied) << c.mode << " " << c.ignoreHosts.size() << "\n" << proxy.Log();
    }
}

}  // namespace
}  // namespace velmora
