#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/RequestFailure.h"

namespace velmora {

// One blocking HTTP GET: the status of the final response (redirects are
// followed) and its body, read in order into a caller's buffer of fixed size.
// Gzip and deflate are asked for; the body is handed out decoded.
// A client lives for one operation on one thread; its cancel flag may be set
// from another.
class HttpClient {
public:
    // Every request goes to the server, past any cache on the way.
    static constexpr std::uint32_t kFlagReload = 0x80000000u;

    // A dead server is given up soon, a slow but living one is waited for: a
    // transfer ends when its speed stays below lowSpeedBytesPerSecond for
    // lowSpeedTime (the default: fewer than about 1,000 bytes in 30 s), and
    // in any case after total.
    struct Timeouts {
        std::chrono::milliseconds connect{10'000};
        long lowSpeedBytesPerSecond = 34;
        std::chrono::seconds lowSpeedTime{30};
        std::chrono::milliseconds total{5 * 60'000};
    };

    // proxy: absent connects directly, ignoring the proxy environment; the
    // empty text takes the system's settings for each request's URL
    // (WindowsProxy); any other text is the proxy to use. bypass: further
    // hosts reached directly, as libcurl's no_proxy list.
    HttpClient(const std::string& agent, const std::optional<std::string>& proxy,
               const std::string& bypass = {});
    ~HttpClient();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void SetTimeouts(const Timeouts& timeouts);
    // Another thread may set `cancelled` to end a running request or read
    // within a tenth of a second, as a failure. It must outlive the client.
    void SetCancelFlag(const std::atomic<bool>& cancelled);

    // False without a session.
    bool SetProxyCredentials(const std::string& userName, const std::string& password);

    // The status of the final response, or 0 when the request failed.
    // headers: further request header lines ("Name: value"), each free of
    // line breaks.
    int Request(const std::string& url, std::uint32_t flags, const std::vector<std::string>& headers = {});

    // 0 without a request.
    int StatusCode() const;

    // The value of a header of the final response (the last one of that
    // name, without the blanks around it); empty when it has none.
    std::string Header(std::string_view name) const;
    // What the final response's Retry-After asks for, in seconds or as a
    // date; 0 when it asks nothing, the largest number of seconds when it asks
    // for more.
    std::chrono::seconds RetryAfter() const;

    // Zero-fills buffer[0, length), then stores body bytes in 128-byte chunks
    // while another full chunk leaves room for a terminating zero; a longer
    // body is cut there. On return length holds the bytes stored. False
    // without a request (length unchanged) or when the body broke off.
    bool Read(char* buffer, std::size_t& length);

    // The libcurl code of the last call that failed; 0 when none failed.
    std::uint32_t lastError = 0;
    // What lastError means to a user; None when no call failed.
    RequestFailure Failure() const;

private:
    struct Transfer;
    std::unique_ptr<Transfer> transfer;
    Timeouts timeouts;
    bool systemProxy = false;
};

}  // namespace velmora
