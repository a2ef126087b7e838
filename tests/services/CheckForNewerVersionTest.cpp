/*
 * Tests the check for a newer published version: where its address comes from, how the answer is
 * compared, which way the request travels, and how the background check reports or is abandoned. A
 * local HTTP server stands in for the publishing site, and the tests look at what the server or
 * proxy recorded as well as at the result, since a plain true or false does not show how it came
 * about. The thread tests declare what the callback captures before the checking object, so that
 * it outlives the check.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "services/CheckForNewerVersion.h"
#include "services/VersionCheckThread.h"
#include "settings/AppSettings.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TinyProxy.h"
#include "support/WaitUntil.h"

using velmora::AppSettings;
using velmora::CheckForNewerVersion;
using velmora::VersionCheckThread;
using velmora::VersionsFileUrl;
using velmora::test::LocalHttpServer;
using velmora::test::ScopedEnv;
using velmora::test::TempFolder;
using velmora::test::TinyProxy;

namespace {

constexpr char kVersionsPath[] = "/versions/versions.txt";

}  // namespace

TEST(VersionsFileUrl, ComesFromTheServicesSectionWithoutDefault)
{
    // The folder starts without velmora.conf, then gets one that lacks the key, then one that has
    // it; the first two must both give an empty address.
    TempFolder folder;
    const std::string programFolder = folder.Path() + "/";
    EXPECT_EQ(VersionsFileUrl(programFolder), "");

    folder.Write("velmora.conf", "[Services]\nMakerSite=https://example.org/\n");
    EXPECT_EQ(VersionsFileUrl(programFolder), "");

    // The spaces around the equals sign are dropped, and the host's closing slash is not doubled
    // when the path is joined on.
    folder.Write("velmora.conf", "[Services]\nVersionsHost = http://updates.example.org:8080/\n");
    EXPECT_EQ(VersionsFileUrl(programFolder), "http://updates.example.org:8080/versions/versions.txt");
}

TEST(CheckForNewerVersion, ComparesThePublishedWordAsText)
{
    // Keeps a proxy set in the environment from taking the requests meant for the local server.
    ScopedEnv noProxy("no_proxy", "127.0.0.1");
    LocalHttpServer server;
    AppSettings settings;
    // The text comparison goes character by character: 1.3 beats 1.20 because '3' sorts after '2',
    // and 1.100 loses because '1' sorts before it. VelmoraPro counts as newer although 1.00 is
    // lower, since the text right after the key is "Pro" and letters sort after digits. The 404
    // row carries a high version to show that the status decides before the body does.
    const struct {
        const char* what;
        int status;
        std::string body;
        bool newer;
    } cases[] = {
        {"tab, then 1.21", 200, "Velmora\t1.21\r\n", true},
        {"the same version", 200, "Velmora 1.20\n", false},
        {"an older version", 200, "Velmora 0.99\n", false},
        {"1.3 sorts after 1.20", 200, "Velmora 1.3\n", true},
        {"1.100 sorts before 1.20", 200, "Velmora 1.100\n", false},
        {"key as the start of a longer word", 200, "VelmoraPro 1.00\n", true},
        {"key at the very end", 200, "Other 2.00\nVelmora", false},
        {"no key", 200, "Other 2.00\n", false},
        {"missing file", 404, "Velmora 9.99\n", false},
    };
    for (const auto& c : cases) {
        server.Serve(kVersionsPath, c.status, c.body);
        EXPECT_EQ(CheckForNewerVersion(settings, server.Url(kVersionsPath)), c.newer) << c.what;
    }
    // Several rows expect false, which a request that never arrived would also give; this also
    // guards the back() call below.
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests().back().Header("User-Agent"), "Velmora_VC");
}

TEST(CheckForNewerVersion, WithoutAnAddressAsksNobody)
{
    LocalHttpServer server;
    // The published version would count as newer, so a false answer cannot come from the file's
    // content.
    server.Serve(kVersionsPath, 200, "Velmora 9.99\n");
    AppSettings settings;
    EXPECT_FALSE(CheckForNewerVersion(settings, ""));
    EXPECT_TRUE(server.Requests().empty());
}

TEST(CheckForNewerVersion, GoesThroughTheChosenProxy)
{
    TinyProxy proxy;
    ASSERT_TRUE(proxy.Running());
    LocalHttpServer server;
    server.Serve(kVersionsPath, 200, "Velmora 1.21\n");
    const std::string url = server.Url(kVersionsPath);
    // An inherited no_proxy that lists the local host would send the requests past the proxy.
    ScopedEnv everyHost("no_proxy", std::nullopt);

    // A manual proxy.
    AppSettings settings;
    settings.SetText(velmora::setting::kUseProxy, "2");
    settings.SetText(velmora::setting::kProxyHost, "127.0.0.1");
    settings.SetText(velmora::setting::kProxyPort, std::to_string(proxy.Port()));
    EXPECT_TRUE(CheckForNewerVersion(settings, url));
    // A direct connection would also have answered true; only the proxy's log shows the route
    // taken.
    EXPECT_NE(proxy.Log().find(url), std::string::npos);

    // No proxy chosen means the system's settings, not a direct connection.
    settings.SetText(velmora::setting::kUseProxy, "0");
    ScopedEnv systemProxy("http_proxy", "http://" + proxy.Address());
    // The manual run already left this address in the log, so the search below starts where that
    // run's entries end.
    const size_t logged = proxy.Log().size();
    EXPECT_TRUE(CheckForNewerVersion(settings, url));
    EXPECT_NE(proxy.Log().find(url, logged), std::string::npos);
}

TEST(VersionCheckThread, AnswersOnItsOwnThread)
{
    ScopedEnv noProxy("no_proxy", "127.0.0.1");
    LocalHttpServer server;
    server.Serve(kVersionsPath, 200, "Velmora 1.21\n");
    AppSettings settings;
    std::promise<std::thread::id> answeredOn;
    std::atomic<bool> newer{false};
    {
        // The answer is stored before the promise is set, so it is in place once the wait below
        // ends. The promise takes one value only, so the callback must run no more than once.
        VersionCheckThread check(settings, server.Url(kVersionsPath), [&](bool answer) {
            newer = answer;
            answeredOn.set_value(std::this_thread::get_id());
        });
        std::future<std::thread::id> answered = answeredOn.get_future();
        ASSERT_EQ(answered.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_NE(answered.get(), std::this_thread::get_id());
    }
    EXPECT_TRUE(newer);
}

TEST(VersionCheckThread, GoingAwayAbandonsAServerThatNeverAnswers)
{
    ScopedEnv noProxy("no_proxy", "127.0.0.1");
    LocalHttpServer server;
    server.Hang(kVersionsPath);
    AppSettings settings;
    std::atomic<int> answers{0};
    const auto start = std::chrono::steady_clock::now();
    {
        VersionCheckThread check(settings, server.Url(kVersionsPath), [&](bool) { ++answers; });
        // Waits until the request has reached the server, so that leaving the block interrupts a
        // check in progress and not one that has yet to connect.
        ASSERT_TRUE(velmora::test::WaitUntil([&] { return server.CountRequests(kVersionsPath) == 1; },
                                             std::chrono::seconds(10)));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::seconds(10));  // the slow-server rule gives up only after 30 s
    // Read after the object is gone: an abandoned check must not report even a negative answer.
    EXPECT_EQ(answers, 0);
}
