#include <gtest/gtest.h>

#include <curl/curl.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "net/HttpClient.h"
#include "support/Compressed.h"
#include "support/LocalHttpServer.h"
#include "support/PeakMemory.h"
#include "support/RawReplyServer.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"
#include "support/SelfSignedCertificate.h"
#include "support/TinyProxy.h"
#include "support/WaitUntil.h"

namespace velmora {
namespace {

using test::LocalHttpServer;
using test::ScopedEnv;
using test::TinyProxy;

constexpr auto kReload = HttpClient::kFlagReload;

// The body as Read stores it into a buffer of the given size.
struct ReadResult {
    bool ok = false;
    std::string body;
};

ReadResult ReadBody(HttpClient& client, std::size_t bufferSize)
{
    std::vector<char> buffer(bufferSize, '#');
    std::size_t length = buffer.size();
    ReadResult result;
    result.ok = client.Read(buffer.data(), length);
    result.body.assign(buffer.data(), length);
    return result;
}

HttpClient Direct(const std::string& agent = "VL")
{
    return HttpClient(agent, std::nullopt);
}

// Given up after a second below 100 bytes a second.
HttpClient::Timeouts Short()
{
    return {std::chrono::milliseconds(1000), 100, std::chrono::seconds(1), std::chrono::milliseconds(10'000)};
}

// A body of `blocks` blocks of `block` bytes, one every `pause`, sent as it
// comes (of a type the server does not compress).
void ServeSlowly(LocalHttpServer& server, const std::string& path, int blocks, std::size_t block,
                 std::chrono::milliseconds pause)
{
    server.Get(path, [=](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/octet-stream",
                                              [=, sent = 0](std::size_t, httplib::DataSink& sink) mutable {
                                                  if (sent == blocks) {
                                                      sink.done();
                                                      return true;
                                                  }
                                                  std::this_thread::sleep_for(pause);
                                                  ++sent;
                                                  return sink.write(std::string(block, 's').data(), block);
                                              });
    });
}

using test::kPeakMemoryIsMeaningful;
using test::PeakResidentKilobytes;

TEST(HttpClient, ReportsTheStatusOfTheAnswer)
{
    LocalHttpServer server;
    for (int status : {200, 201, 204, 299, 304, 404, 500, 503}) {
        const std::string path = "/status/" + std::to_string(status);
        server.Serve(path, status, status == 204 || status == 304 ? "" : "body");
        HttpClient client = Direct();
        EXPECT_EQ(client.Request(server.Url(path), kReload), status) << path;
        EXPECT_EQ(client.StatusCode(), status) << path;
        EXPECT_EQ(client.lastError, 0u) << path;
    }
}

TEST(HttpClient, FollowsRedirectsToTheFinalAnswer)
{
    LocalHttpServer server;
    server.Serve("/final", 200, "arrived");
    server.Serve("/gone", 404, "missing");
    server.Redirect("/moved", 301, "/final");
    server.Redirect("/found", 302, server.Url("/final"));
    server.Redirect("/twice", 302, "/moved");
    server.Redirect("/to-missing", 301, "/gone");
    server.Redirect("/loop", 302, "/loop");
    server.Redirect("/to-file", 302, "file:///etc/hostname");

    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    for (const Case& c : {Case{"/moved", 200, "arrived"}, Case{"/found", 200, "arrived"},
                          Case{"/twice", 200, "arrived"}, Case{"/to-missing", 404, "missing"},
                          // Bounded: an endless chain fails, and only the web is followed.
                          Case{"/loop", 0, ""}, Case{"/to-file", 0, ""}}) {
        HttpClient client = Direct();
        EXPECT_EQ(client.Request(server.Url(c.path), kReload), c.status) << c.path;
        if (c.status == 200 || c.status == 404)
            EXPECT_EQ(ReadBody(client, 1024).body, c.body) << c.path;
        else
            EXPECT_NE(client.lastError, 0u) << c.path;
    }
    EXPECT_LE(server.CountRequests("/loop"), 12u);

    HttpClient local = Direct();
    EXPECT_EQ(local.Request("file:///etc/hostname", kReload), 0);
}

// What a user is told of a failure: the address, the host, the door, the answer.
TEST(HttpClient, AFailureSaysWhatWentWrong)
{
    std::string closedPort;
    {
        LocalHttpServer gone;
        closedPort = gone.Url("/feed");
    }
    LocalHttpServer server;
    server.Serve("/feed", 200, "fine");
    server.Hang("/silent");
    test::RawReplyServer cut("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(300, 'b'));
    struct Case {
        std::string url;
        RequestFailure failure;
    };
    for (const Case& c :
         {Case{server.Url("/feed"), RequestFailure::None}, Case{"", RequestFailure::BadAddress},
          Case{"htp://127.0.0.1/feed", RequestFailure::BadAddress},
          Case{"file:///etc/hostname", RequestFailure::BadAddress}, Case{closedPort, RequestFailure::Refused},
          Case{server.Url("/silent"), RequestFailure::NoAnswer},
          Case{cut.Url("/feed"), RequestFailure::CutOff}}) {
        HttpClient client = Direct();
        client.SetTimeouts(Short());
        if (client.Request(c.url, kReload) == 200)
            ReadBody(client, 4096);
        EXPECT_EQ(client.Failure(), c.failure) << c.url;
    }
}

TEST(HttpClient, ReadStopsWhereAnotherChunkWouldNotLeaveRoom)
{
    LocalHttpServer server;
    struct Case {
        std::size_t body;
        std::size_t buffer;
        std::size_t stored;
    };
    // 128-byte chunks while sum + 129 < buffer: a 1,024-byte buffer takes
    // 895 bytes whole and cuts 2,000 after seven chunks. Where sum + 129 is
    // exactly the buffer (1,025) reading stops; one byte more (1,026) takes a
    // chunk that ends exactly at buffer - 2, the most a buffer ever holds.
    for (const Case& c : {Case{0, 1024, 0}, Case{895, 1024, 895}, Case{896, 1024, 896}, Case{897, 1024, 896},
                          Case{2000, 1024, 896}, Case{2000, 1025, 896}, Case{2000, 1026, 1024},
                          Case{2000, 1153, 1024}, Case{2000, 1154, 1152}, Case{2000, 129, 128},
                          Case{100, 50, 49}, Case{10, 1, 0}, Case{300'000, 262'144, 262'016},
                          Case{300'000, 262'145, 262'016}, Case{300'000, 262'146, 262'144}}) {
        std::string body(c.body, 'a');
        for (std::size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>('a' + i % 26);
        const std::string path = "/body/" + std::to_string(c.body);
        server.Serve(path, 200, body);

        HttpClient client = Direct();
        ASSERT_EQ(client.Request(server.Url(path), kReload), 200);
        std::vector<char> buffer(c.buffer, '#');
        std::size_t length = buffer.size();
        EXPECT_TRUE(client.Read(buffer.data(), length));
        EXPECT_EQ(length, c.stored) << c.body << " into " << c.buffer;
        EXPECT_EQ(std::string(buffer.data(), length), body.substr(0, c.stored));
        // The rest of the buffer is zero, so the text is always terminated.
        for (std::size_t i = length; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], '\0') << i;
    }
}

TEST(HttpClient, ReadWithoutAnOpenRequestLeavesTheBufferAlone)
{
    std::string refusedUrl;
    {
        LocalHttpServer gone;
        refusedUrl = gone.Url("/nobody");
    }
    HttpClient unused = Direct();
    HttpClient refused = Direct();
    EXPECT_EQ(refused.Request(refusedUrl, kReload), 0);
    EXPECT_NE(refused.lastError, 0u);
    EXPECT_EQ(refused.StatusCode(), 0);

    for (HttpClient* client : {&unused, &refused}) {
        std::vector<char> buffer(16, '#');
        std::size_t length = buffer.size();
        EXPECT_FALSE(client->Read(buffer.data(), length));
        EXPECT_EQ(length, 16u);
        EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string(16, '#'));
    }
}

TEST(HttpClient, SendsTheAgentNameAndAsksPastCaches)
{
    LocalHttpServer server;
    server.Serve("/feed", 200, "x");
    for (const char* agent : {"VL", "Velmora_VC", "ORDLIB"}) {
        HttpClient client(agent, std::nullopt);
        EXPECT_EQ(client.Request(server.Url("/feed"), kReload), 200);
    }
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Header("User-Agent"), "VL");
    EXPECT_EQ(seen[1].Header("User-Agent"), "Velmora_VC");
    EXPECT_EQ(seen[2].Header("User-Agent"), "ORDLIB");
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].Header("Cache-Control"), "no-cache");
}

TEST(HttpClient, ReplyCutInsideItsHeadIsAFailedRequest)
{
    struct Case {
        const char* reply;
        int status;
    };
    for (const Case& c : {
             Case{"HTTP/1.1 200 OK\r\n", 0},
             Case{"HTTP/1.1 200 OK\r\nContent-Len", 0},
             Case{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n", 0},
             Case{"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n", 0},
             // A whole head with nothing after it is an answer.
             Case{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 200},
             Case{"HTTP/1.1 204 No Content\r\n\r\n", 204},
         }) {
        test::RawReplyServer peer(c.reply);
        HttpClient client = Direct();
        client.SetTimeouts(Short());
        EXPECT_EQ(client.Request(peer.Url("/feed"), kReload), c.status) << c.reply;
        EXPECT_EQ(client.lastError != 0, c.status == 0) << c.reply;
    }
}

TEST(HttpClient, CompressedBodiesAreHandedOutDecoded)
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "line " + std::to_string(i) + " of a feed\n";
    for (test::Encoding encoding : {test::Encoding::Gzip, test::Encoding::Deflate}) {
        const std::string body = test::Compress(text, encoding);
        test::RawReplyServer peer("HTTP/1.1 200 OK\r\nContent-Encoding: " +
                                  std::string(encoding == test::Encoding::Gzip ? "gzip" : "deflate") +
                                  "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        HttpClient client = Direct();
        ASSERT_EQ(client.Request(peer.Url("/feed"), kReload), 200);
        const ReadResult read = ReadBody(client, 262'144);
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.body, text);
    }
    // What the client asks for, and a server that answers in kind.
    LocalHttpServer server;
    server.Serve("/feed.json", 200, text, "application/json");
    HttpClient client = Direct();
    ASSERT_EQ(client.Request(server.Url("/feed.json"), kReload), 200);
    EXPECT_EQ(client.Header("Content-Encoding"), "gzip");
    EXPECT_EQ(ReadBody(client, 262'144).body, text);
    EXPECT_EQ(server.Requests().back().Header("Accept-Encoding"), "gzip, deflate");

    // A body that does not decode broke off.
    test::RawReplyServer corrupt(
        "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 9\r\n\r\nnot gzip!");
    HttpClient broken = Direct();
    ASSERT_EQ(broken.Request(corrupt.Url("/feed"), kReload), 200);
    EXPECT_FALSE(ReadBody(broken, 4096).ok);
}

TEST(HttpClient, ABombIsDecodedOnlyAsFarAsItIsRead)
{
    // A quarter of a megabyte that decodes to 256 MiB.
    const std::string bomb = test::CompressRepeated("", 'a', std::size_t{256} << 20);
    test::RawReplyServer peer("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                              std::to_string(bomb.size()) + "\r\n\r\n" + bomb);
    const long before = PeakResidentKilobytes();
    HttpClient client = Direct();
    ASSERT_EQ(client.Request(peer.Url("/feed"), kReload), 200);
    const ReadResult read = ReadBody(client, 262'144);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.body, std::string(262'016, 'a'));
    if (kPeakMemoryIsMeaningful) {
        EXPECT_LT(PeakResidentKilobytes() - before, 16 * 1024);
    }
}

TEST(HttpClient, HeadersOfTheFinalAnswer)
{
    LocalHttpServer server;
    server.Get("/final", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("ETag", "\"v1\"");
        response.set_header("Last-Modified", "Fri, 18 Dec 2026 09:00:00 GMT");
        response.set_content("x", "text/plain");
    });
    server.Get("/moved", [&server](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("ETag", "\"of the redirect\"");
        response.set_header("Location", server.Url("/final"));
    });
    server.Get("/busy", [](const httplib::Request&, httplib::Response& response) {
        response.status = 503;
        response.set_header("Retry-After", "120");
    });
    HttpClient moved = Direct();
    ASSERT_EQ(moved.Request(server.Url("/moved"), kReload, {"If-None-Match: \"v0\""}), 200);
    EXPECT_EQ(moved.Header("etag"), "\"v1\"");
    EXPECT_EQ(moved.Header("Last-Modified"), "Fri, 18 Dec 2026 09:00:00 GMT");
    EXPECT_EQ(moved.Header("Retry-After"), "");
    EXPECT_EQ(moved.RetryAfter(), std::chrono::seconds(0));
    EXPECT_EQ(server.Requests().back().Header("If-None-Match"), "\"v0\"");

    HttpClient busy = Direct();
    ASSERT_EQ(busy.Request(server.Url("/busy"), kReload), 503);
    EXPECT_EQ(busy.RetryAfter(), std::chrono::seconds(120));

    // More seconds than 64 bits hold ask for the longest wait, not for none.
    for (const char* huge : {"9223372036854775807", "9223372036854775808", "12345678901234567890123"}) {
        server.Get("/huge", [huge](const httplib::Request&, httplib::Response& response) {
            response.status = 429;
            response.set_header("Retry-After", huge);
        });
        HttpClient client = Direct();
        ASSERT_EQ(client.Request(server.Url("/huge"), kReload), 429);
        EXPECT_EQ(client.RetryAfter(), std::chrono::seconds::max()) << huge;
    }
}

TEST(HttpClient, ServerThatNeverAnswersTimesOut)
{
    LocalHttpServer server;
    server.Hang("/silent");
    HttpClient client = Direct();
    client.SetTimeouts(Short());
    EXPECT_EQ(client.Request(server.Url("/silent"), kReload), 0);
    EXPECT_NE(client.lastError, 0u);
}

TEST(HttpClient, ASlowLinkIsWaitedForATrickleIsGivenUp)
{
    LocalHttpServer server;
    // 1,000 bytes every 100 ms for 2.5 s: slow, but well above the floor.
    ServeSlowly(server, "/slow", 25, 1000, std::chrono::milliseconds(100));
    // 10 bytes every 250 ms: 40 bytes a second, below it.
    ServeSlowly(server, "/trickle", 40, 10, std::chrono::milliseconds(250));

    // The floor of Short() over a window of three seconds, so that a loaded
    // machine pausing the server for a moment is no slow link.
    HttpClient::Timeouts floor = Short();
    floor.lowSpeedTime = std::chrono::seconds(3);
    HttpClient slow = Direct();
    slow.SetTimeouts(floor);
    ASSERT_EQ(slow.Request(server.Url("/slow"), kReload), 200);
    const ReadResult whole = ReadBody(slow, 64 * 1024);
    EXPECT_TRUE(whole.ok);
    EXPECT_EQ(whole.body.size(), 25'000u);

    HttpClient trickle = Direct();
    trickle.SetTimeouts(floor);
    ASSERT_EQ(trickle.Request(server.Url("/trickle"), kReload), 200);
    const ReadResult cut = ReadBody(trickle, 64 * 1024);
    EXPECT_FALSE(cut.ok);
    EXPECT_LT(cut.body.size(), 400u);
    EXPECT_EQ(trickle.lastError, static_cast<std::uint32_t>(CURLE_OPERATION_TIMEDOUT));
}

TEST(HttpClient, ACancelEndsARequestAndARead)
{
    LocalHttpServer server;
    server.Hang("/silent");
    ServeSlowly(server, "/endless", 1'000'000, 1000, std::chrono::milliseconds(50));
    std::atomic<bool> cancelled = false;
    std::thread canceller([&] {
        // Once the request is under way.
        test::WaitUntil([&] { return server.CountRequests("/silent") > 0; }, std::chrono::seconds(60));
        cancelled = true;
    });
    // Without the cancel, the low-speed rule would end the first after 30 s
    // with another error, and the second never.
    HttpClient silent = Direct();
    silent.SetCancelFlag(cancelled);
    EXPECT_EQ(silent.Request(server.Url("/silent"), kReload), 0);
    EXPECT_EQ(silent.lastError, static_cast<std::uint32_t>(CURLE_ABORTED_BY_CALLBACK));
    canceller.join();

    cancelled = false;
    HttpClient endless = Direct();
    endless.SetCancelFlag(cancelled);
    ASSERT_EQ(endless.Request(server.Url("/endless"), kReload), 200);
    cancelled = true;
    EXPECT_FALSE(ReadBody(endless, 1 << 30).ok);
    EXPECT_EQ(endless.lastError, static_cast<std::uint32_t>(CURLE_ABORTED_BY_CALLBACK));
}

TEST(HttpClient, BodiesThatEndBeforeTheirEndAreNotWhole)
{
    struct Case {
        const char* name;
        std::string reply;
        bool whole;
    };
    const std::string head = "HTTP/1.1 200 OK\r\n";
    for (const Case& c : {
             Case{"fewer bytes than announced", head + "Content-Length: 1000\r\n\r\n" + std::string(300, 'b'),
                  false},
             Case{"chunks without the last one", head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
                  false},
             Case{"a chunk cut short", head + "Transfer-Encoding: chunked\r\n\r\n50\r\nhello", false},
             Case{"all chunks", head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", true},
             Case{"ended by the close", head + "Connection: close\r\n\r\nhello", true},
         }) {
        test::RawReplyServer peer(c.reply);
        HttpClient client = Direct();
        client.SetTimeouts(Short());
        ASSERT_EQ(client.Request(peer.Url("/feed"), kReload), 200) << c.name;
        EXPECT_EQ(ReadBody(client, 4096).ok, c.whole) << c.name;
    }
}

TEST(HttpClient, BodyThatBreaksOffKeepsWhatArrived)
{
    LocalHttpServer server;
    server.Get("/stalls", [&server](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(1000, "text/plain",
                                      [&server](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset == 0)
                                              return sink.write(std::string(300, 'q').data(), 300);
                                          server.HoldUntilStopped();
                                          return false;
                                      });
    });
    HttpClient client = Direct();
    client.SetTimeouts(Short());
    ASSERT_EQ(client.Request(server.Url("/stalls"), kReload), 200);
    const ReadResult read = ReadBody(client, 4096);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.body, std::string(300, 'q'));
    EXPECT_NE(client.lastError, 0u);
}

TEST(HttpClient, HugeBodyKeepsMemoryFlat)
{
    constexpr std::size_t kHuge = 300u * 1024 * 1024;
    LocalHttpServer server;
    server.Stream("/huge", kHuge);
    const long before = PeakResidentKilobytes();

    // Reading it all, buffer after buffer, holds no more than a buffer.
    HttpClient client = Direct();
    ASSERT_EQ(client.Request(server.Url("/huge"), kReload), 200);
    std::vector<char> buffer(1 << 20);
    std::size_t total = 0;
    for (;;) {
        std::size_t length = buffer.size();
        ASSERT_TRUE(client.Read(buffer.data(), length));
        if (length == 0)
            break;
        total += length;
    }
    EXPECT_EQ(total, kHuge);

    // A caller that stops early simply ends the transfer.
    HttpClient early = Direct();
    ASSERT_EQ(early.Request(server.Url("/huge"), kReload), 200);
    EXPECT_EQ(ReadBody(early, 262'144).body.size(), 262'016u);

    if (kPeakMemoryIsMeaningful) {
        EXPECT_LT(PeakResidentKilobytes() - before, 64 * 1024);
    }
}

TEST(HttpClient, EndlessHeadIsRefused)
{
    LocalHttpServer server;
    server.Get("/heady", [](const httplib::Request&, httplib::Response& response) {
        for (int i = 0; i < 2000; ++i)
            response.set_header("X-Filler-" + std::to_string(i), std::string(200, 'h'));
        response.set_content("body", "text/plain");
    });
    server.Get("/normal", [](const httplib::Request&, httplib::Response& response) {
        for (int i = 0; i < 100; ++i)
            response.set_header("X-Filler-" + std::to_string(i), std::string(200, 'h'));
        response.set_content("body", "text/plain");
    });
    HttpClient heady = Direct();
    EXPECT_EQ(heady.Request(server.Url("/heady"), kReload), 0);
    EXPECT_NE(heady.lastError, 0u);
    HttpClient normal = Direct();
    EXPECT_EQ(normal.Request(server.Url("/normal"), kReload), 200);
}

TEST(HttpClient, RefusesAServerNoAuthorityVouchesFor)
{
    const test::SelfSignedCertificate certificate;
    ASSERT_TRUE(certificate.Made());
    LocalHttpServer server(certificate.Files());
    server.Serve("/feed", 200, "secret");
    // The server does speak TLS: a client that checks nothing gets the page.
    httplib::SSLClient unchecked("127.0.0.1", server.Port());
    unchecked.enable_server_certificate_verification(false);
    const auto answer = unchecked.Get("/feed");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "secret");

    HttpClient client = Direct();
    EXPECT_EQ(client.Request(server.Url("/feed"), kReload), 0);
    EXPECT_EQ(client.lastError, static_cast<std::uint32_t>(CURLE_PEER_FAILED_VERIFICATION));
    EXPECT_EQ(client.Failure(), RequestFailure::SecureConnection);
    EXPECT_EQ(server.CountRequests("/feed"), 1u);  // only the unchecked client's
}

TEST(HttpClient, ManualProxyCarriesTheRequestAndDirectDoesNot)
{
    TinyProxy proxy;
    ASSERT_TRUE(proxy.Running()) << proxy.Log();
    LocalHttpServer server;
    server.Serve("/via-proxy", 200, "proxied");
    server.Serve("/direct", 200, "direct");
    // Neither the environment's proxy nor its exceptions change an explicit choice.
    ScopedEnv httpProxy("http_proxy", "http://127.0.0.1:1");
    ScopedEnv noProxy("no_proxy", "127.0.0.1,localhost");

    HttpClient viaProxy("VL", proxy.Address());
    ASSERT_EQ(viaProxy.Request(server.Url("/via-proxy"), kReload), 200);
    EXPECT_EQ(ReadBody(viaProxy, 1024).body, "proxied");

    HttpClient direct = Direct();
    ASSERT_EQ(direct.Request(server.Url("/direct"), kReload), 200);
    EXPECT_EQ(ReadBody(direct, 1024).body, "direct");

    const std::string log = proxy.Log();
    EXPECT_NE(log.find("GET " + server.Url("/via-proxy")), std::string::npos) << log;
    EXPECT_EQ(log.find("/direct"), std::string::npos) << log;
}

TEST(HttpClient, EmptyProxyTextTakesTheSystemSettings)
{
    TinyProxy proxy;
    ASSERT_TRUE(proxy.Running()) << proxy.Log();
    LocalHttpServer server;
    server.Serve("/system", 200, "ok");
    test::RegistrySandbox noInternetSettings;
    ScopedEnv httpProxy("http_proxy", "http://" + proxy.Address());
    ScopedEnv noProxy("no_proxy", std::nullopt);
    ScopedEnv noProxyUpper("NO_PROXY", std::nullopt);

    HttpClient client("ORDLIB", std::string());
    EXPECT_EQ(client.Request(server.Url("/system"), kReload), 200);
    EXPECT_NE(proxy.Log().find("GET " + server.Url("/system")), std::string::npos) << proxy.Log();
}

TEST(HttpClient, ProxyCredentialsAreSentToTheProxy)
{
    TinyProxy proxy("BasicAuth quake tremor");
    ASSERT_TRUE(proxy.Running()) << proxy.Log();
    LocalHttpServer server;
    server.Serve("/guarded", 200, "welcome");

    HttpClient without("VL", proxy.Address());
    EXPECT_EQ(without.Request(server.Url("/guarded"), kReload), 407);

    HttpClient with("VL", proxy.Address());
    EXPECT_TRUE(with.SetProxyCredentials("quake", "tremor"));
    ASSERT_EQ(with.Request(server.Url("/guarded"), kReload), 200);
    EXPECT_EQ(ReadBody(with, 1024).body, "welcome");
    EXPECT_EQ(server.CountRequests("/guarded"), 1u);
}

}  // namespace
}  // namespace velmora
