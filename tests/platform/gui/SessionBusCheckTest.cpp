// A session bus that takes connections and never answers would hold the
// program's first window forever: such a bus is left out, every other is kept.
#include "platform/gui/SessionBusCheck.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "support/PrivateBus.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// A socket that takes connections into its queue and never reads them.
class SilentSocket {
public:
    // A path, or with abstract a name in the abstract namespace.
    explicit SilentSocket(const std::string& name, bool abstract = false)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, name.data(), name.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        listening_ = bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd_, 8) == 0;
    }
    ~SilentSocket() { close(fd_); }
    bool Listening() const { return listening_; }

private:
    int fd_ = -1;
    bool listening_ = false;
};

std::optional<std::string> Address()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address ? std::optional<std::string>(address) : std::nullopt;
}

TEST(SessionBusCheck, OnlyABusThatSaysNothingIsLeftOut)
{
    test::TempFolder folder;
    const SilentSocket silent(folder.File("silent"));
    const std::string abstractName = folder.File("abstract");
    const SilentSocket silentAbstract(abstractName, true);
    ASSERT_TRUE(silent.Listening() && silentAbstract.Listening());
    const test::PrivateBus working;
    ASSERT_TRUE(working.Running());

    struct Case {
        std::string address;
        bool leftOut;
    };
    const std::string escaped = "unix:path=" + folder.Path() + "/%73ilent";  // %73 is 's'
    const Case cases[] = {
        {"unix:path=" + folder.File("silent"), true},
        {escaped, true},
        {"unix:abstract=" + abstractName + ",guid=0123456789abcdef0123456789abcdef", true},
        {"unix:path=" + folder.File("silent") + ";unix:path=/run/other", true},
        {working.Address(), false},
        {"unix:path=" + folder.File("nobody-listens"), false},  // refused at once anyway
        {"tcp:host=127.0.0.1,port=1", false},                     // not ours to judge
        {"unix:", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const test::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", c.address);
        platform::SkipSilentSessionBus(300ms);
        EXPECT_EQ(Address(), c.leftOut ? "disabled:" : c.address);
    }
}

// Without an address libdbus takes the user's bus socket when there is one.
TEST(SessionBusCheck, WithoutAnAddressTheUsersBusSocketIsAsked)
{
    test::TempFolder runtime;
    const test::ScopedEnv noAddress("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const test::ScopedEnv folder("XDG_RUNTIME_DIR", runtime.Path());
    platform::SkipSilentSessionBus(300ms);
    EXPECT_EQ(Address(), std::nullopt);  // no socket: dbus-launch is libdbus's business

    const SilentSocket silent(runtime.File("bus"));
    ASSERT_TRUE(silent.Listening());
    platform::SkipSilentSessionBus(300ms);
    EXPECT_EQ(Address(), "disabled:");
}

}  // namespace
}  // namespace velmora
