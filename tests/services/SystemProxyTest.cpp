#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/ProxyChoice.h"
#include "platform/Registry.h"
#include "platform/RegistryNumber.h"
#include "quake/FeedDocument.h"
#include "services/CheckForNewerVersion.h"
#include "services/InstallStats.h"
#include "settings/AppSettings.h"
#include "support/LocalHttpServer.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TinyProxy.h"

namespace velmora {
namespace {

using test::ScopedEnv;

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
    ScopedEnv noProxy("no_proxy", std::nullopt);
    ScopedEnv noProxyUpper("NO_PROXY", std::nullopt);
    const std::string viaEnvironment = "http://" + proxy.Address() + "/";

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
        test::RegistrySandbox sandbox;
        platform::RegistryKey key;
        ASSERT_EQ(platform::RegistryKey::Create(
                      platform::Hive::CurrentUser,
                      "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", key),
                  platform::kRegSuccess);
        key.SetValue("ProxyServer", platform::kRegSz, proxy.Address() + '\0');
        if (c.proxyEnable)
            key.SetValue("ProxyEnable", platform::kRegDword, platform::DwordData(*c.proxyEnable));
        ScopedEnv httpProxy("http_proxy", c.httpProxy);
        const std::size_t logged = proxy.Log().size();

        AppSettings settings;
        settings.SetText(setting::kUseProxy, "1");
        test::TempFolder folder;
        FeedDocument feed;
        feed.folder = folder.Path() + "/";
        feed.cacheFileName = "eqdata-0.xml";
        feed.url = server.Url("/feed");
        feed.proxy = ChooseProxy(settings);
        EXPECT_EQ(feed.Download(), 200);

        settings.SetText(setting::kUseProxy, "0");
        EXPECT_TRUE(CheckForNewerVersion(settings, server.Url("/versions/versions.txt")));
        EXPECT_TRUE(InstallStats(server.BaseUrl()).ReportInstall(1, 6, 1, "0409"));

        const std::string log = proxy.Log().substr(logged);
        for (const char* path : {"/feed", "/versions/versions.txt", "/ordstat/sinstall.php"})
            EXPECT_EQ(log.find("GET " + server.Url(path)) != std::string::npos, c.proxied) << path << "\n"
                                                                                           << log;
    }
}

}  // namespace
}  // namespace velmora
