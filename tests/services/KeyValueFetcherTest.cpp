/*
 * Runs the fetcher against a loopback server and checks both its return code and the word it
 * extracts. The code is 1 when the key is found, 0 when it is not or nobody answers, and the
 * negated HTTP status for an answer other than 200. The fixture keeps the requests away from
 * proxies, and the credentials test lifts that exception to route them through a proxy with a
 * password.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/KeyValueFetcher.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"
#include "support/TinyProxy.h"

using velmora::KeyValueFetcher;
using velmora::test::LocalHttpServer;
using velmora::test::ScopedEnv;
using velmora::test::TinyProxy;

namespace {

constexpr char kAgent[] = "Velmora_VC";
// Start value for the output, so that a value left alone can be told from one set to empty.
constexpr char kUntouched[] = "untouched";

// The empty proxy takes the system's settings: keep a proxy of the test
// machine away from the loopback server.
class KeyValueFetcherTest : public testing::Test {
protected:
    ScopedEnv noProxy{"no_proxy", "127.0.0.1"};
    LocalHttpServer server;
};

}  // namespace

TEST_F(KeyValueFetcherTest, TakesTheWordAfterTheFirstKey)
{
    const struct {
        const char* what;
        // A std::string keeps the zero byte of one case: its 18 bytes are given by length, where a
        // plain C string would end after "Other".
        std::string body;
        int result;
        std::string value;
    } cases[] = {
        {"tab, then the version", "Velmora\t1.21\r\n", 1, "1.21"},
        {"among other lines", "Tremolo 3.00\nVelmora 1.20\nOther 2\n", 1, "1.20"},
        {"only the first key counts", "Velmora 1.10\nVelmora 9.99\n", 1, "1.10"},
        {"key as the start of a longer word", "VelmoraSaver 2.0\n", 1, "Saver"},
        {"key at the very end", "Other 1.0\nVelmora", 1, ""},
        {"only blanks after the key", "Velmora \t\r\n\v\f", 1, ""},
        {"a word longer than 31 bytes is cut", "Velmora " + std::string(40, '9') + "\n", 1,
         std::string(31, '9')},
        {"no key", "Other 1.0\n", 0, kUntouched},
        {"an empty file", "", 0, kUntouched},
        {"a zero byte ends the text", std::string("Other\0Velmora 1.5\n", 18), 0, kUntouched},
        {"only the first 8 KB count", std::string(9000, 'x') + " Velmora 1.5\n", 0, kUntouched},
    };
    int route = 0;
    for (const auto& c : cases) {
        // A path of its own for each case, counted up from /versions-0.txt, keeps the bodies
        // apart.
        const std::string path = "/versions-" + std::to_string(route++) + ".txt";
        server.Serve(path, 200, c.body);
        KeyValueFetcher fetcher(kAgent, "");
        std::string value = kUntouched;
        EXPECT_EQ(fetcher.FetchValue(server.Url(path), "Velmora", value), c.result) << c.what;
        EXPECT_EQ(value, c.value) << c.what;
    }
}

TEST_F(KeyValueFetcherTest, AnswersOtherThan200GiveTheNegatedStatus)
{
    // The error pages hold a valid key on purpose: a fetcher that parsed them would return 1 and
    // store 9.99.
    server.Serve("/missing", 404, "Velmora 9.99\n");
    server.Serve("/broken", 500, "Velmora 9.99\n");
    KeyValueFetcher fetcher(kAgent, "");
    std::string value = kUntouched;
    EXPECT_EQ(fetcher.FetchValue(server.Url("/missing"), "Velmora", value), -404);
    EXPECT_EQ(fetcher.FetchValue(server.Url("/broken"), "Velmora", value), -500);

    // Nobody listens on a port the server just gave up.
    std::string closed;
    {
        LocalHttpServer gone;
        closed = gone.Url("/versions.txt");
    }
    EXPECT_EQ(fetcher.FetchValue(closed, "Velmora", value), 0);
    // One check covers the three failed calls, since they share the variable.
    EXPECT_EQ(value, kUntouched);
}

TEST_F(KeyValueFetcherTest, SendsProxyCredentialsOnlyWhenBothAreGiven)
{
    TinyProxy proxy("BasicAuth reader secret");
    ASSERT_TRUE(proxy.Running());
    server.Serve("/versions.txt", 200, "Velmora 1.21\n");
    // The proxy must see the request, so the loopback exception does not apply.
    ScopedEnv everyHost("no_proxy", std::nullopt);

    std::string value;
    KeyValueFetcher withBoth(kAgent, proxy.Address(), "reader", "secret");
    EXPECT_EQ(withBoth.FetchValue(server.Url("/versions.txt"), "Velmora", value), 1);
    EXPECT_EQ(value, "1.21");

    KeyValueFetcher userOnly(kAgent, proxy.Address(), "reader", "");
    // A user without a password is not sent, so the proxy answers 407, which comes back negated.
    EXPECT_EQ(userOnly.FetchValue(server.Url("/versions.txt"), "Velmora", value), -407);
}
