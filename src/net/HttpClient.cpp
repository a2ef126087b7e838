#include "net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include "net/ProxyChoice.h"
#include "platform/AsciiText.h"

namespace velmora {

namespace {

constexpr std::size_t kChunkSize = 128;
constexpr long kMaxRedirects = 10;
// Short, so that a cancelled transfer ends soon.
constexpr int kPollMilliseconds = 100;
constexpr long kReceiveBufferBytes = 4096;
// Response heads of every hop together; libcurl keeps them all in memory.
constexpr std::size_t kMaxHeadBytes = 256 * 1024;

void InitLibraryOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The libcurl session (an easy handle with the agent and proxy) and the one
// request running on it. The body is pulled through a multi handle: the
// write callback holds at most one delivery of libcurl and pauses the
// transfer until the reader has taken it, so memory stays bounded whatever
// the server sends.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;

    bool active = false;     // a request was opened and not given up
    bool responded = false;  // the final response's head (or body) arrived
    bool headEnded = false;  // the latest response's head reached its blank line
    bool done = false;
    CURLcode result = CURLE_OK;
    bool paused = false;
    bool locationSeen = false;
    std::size_t headBytes = 0;

    std::vector<char> pending;
    std::size_t taken = 0;
    std::vector<std::string> headLines;  // of the latest response, without line ends
    const std::atomic<bool>* cancelled = nullptr;

    Transfer()
    {
        InitLibraryOnce();
        easy = curl_easy_init();
        multi = easy ? curl_multi_init() : nullptr;
        if (!multi && easy) {
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
    }

    ~Transfer()
    {
        Stop();
        if (multi)
            curl_multi_cleanup(multi);
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    bool HasPending() const { return taken < pending.size(); }

    void Stop()
    {
        if (active)
            curl_multi_remove_handle(multi, easy);
        active = responded = headEnded = done = paused = locationSeen = false;
        result = CURLE_OK;
        headBytes = 0;
        headLines.clear();
        pending.clear();
        taken = 0;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        self->headBytes += bytes;
        if (self->headBytes > kMaxHeadBytes)
            return 0;  // ends the transfer with an error
        const std::string_view line(data, bytes);
        const std::string_view text = line.substr(0, line.find_first_of("\r\n"));
        if (text.starts_with("HTTP/")) {
            self->locationSeen = self->headEnded = false;
            self->headLines.clear();
        } else if (!text.empty()) {
            self->locationSeen = self->locationSeen || platform::StartsWithNoCase(text, "location:");
            self->headLines.emplace_back(text);
        } else {
            self->headEnded = true;
            long code = 0;
            curl_easy_getinfo(self->easy, CURLINFO_RESPONSE_CODE, &code);
            // A redirect with a target is followed; its head is not the answer.
            const bool followed = code / 100 == 3 && self->locationSeen;
            if (code >= 200 && !followed)
                self->responded = true;
        }
        return bytes;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        if (self->HasPending()) {
            self->paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        const std::size_t bytes = size * count;
        self->pending.assign(data, data + bytes);
        self->taken = 0;
        self->responded = true;
        return bytes;
    }

    template <typename Ready>
    void RunUntil(Ready ready)
    {
        while (!ready() && !done) {
            if (cancelled && cancelled->load()) {
                done = true;
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                done = true;
                result = CURLE_RECV_ERROR;
                break;
            }
            CollectCompletion();
            if (ready() || done)
                break;
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
    }

    void CollectCompletion()
    {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                done = true;
                result = message->data.result;
                // A head that never ended is no answer, even if libcurl
                // calls the closed connection a success.
                if (result == CURLE_OK && !headEnded)
                    result = CURLE_GOT_NOTHING;
                if (result == CURLE_OK)
                    responded = true;
            }
        }
    }

    // Copies up to want body bytes, fewer only at the end of the body or
    // when it broke off.
    std::size_t Take(char* out, std::size_t want)
    {
        std::size_t copied = 0;
        while (copied < want) {
            if (!HasPending()) {
                pending.clear();
                taken = 0;
                if (paused) {
                    paused = false;
                    curl_easy_pause(easy, CURLPAUSE_CONT);
                }
                RunUntil([this] { return HasPending(); });
                if (!HasPending())
                    break;
            }
            const std::size_t n = std::min(want - copied, pending.size() - taken);
            std::memcpy(out + copied, pending.data() + taken, n);
            taken += n;
            copied += n;
        }
        return copied;
    }

    bool Failed() const { return done && result != CURLE_OK && !HasPending(); }
};

HttpClient::HttpClient(const std::string& agent, const std::optional<std::string>& proxy,
                       const std::string& bypass)
    : transfer(std::make_unique<Transfer>())
{
    CURL* easy = transfer->easy;
    if (!easy) {
        lastError = CURLE_FAILED_INIT;
        return;
    }
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    if (!proxy) {
        // The empty proxy switches off the environment's proxies too.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    } else if (!proxy->empty()) {
        curl_easy_setopt(easy, CURLOPT_PROXY, proxy->c_str());
    } else {
        // The system's proxy depends on each request's URL.
        systemProxy = true;
    }
    // Set even when empty: no_proxy cannot route around a chosen proxy, and
    // the system's proxy already applied it.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, bypass.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // Bodies arrive compressed when the server can; what Read hands out, and
    // what every size bound counts, is the decoded body.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    // libcurl decodes all of one network read before the reader can say
    // stop, a thousand times its size for a compression bomb: small reads
    // keep that to a few megabytes.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
}

HttpClient::~HttpClient() = default;

void HttpClient::SetTimeouts(const Timeouts& value)
{
    timeouts = value;
}

void HttpClient::SetCancelFlag(const std::atomic<bool>& cancelled)
{
    transfer->cancelled = &cancelled;
}

bool HttpClient::SetProxyCredentials(const std::string& userName, const std::string& password)
{
    if (!transfer->easy)
        return false;
    CURLcode code = curl_easy_setopt(transfer->easy, CURLOPT_PROXYUSERNAME, userName.c_str());
    if (code == CURLE_OK)
        code = curl_easy_setopt(transfer->easy, CURLOPT_PROXYPASSWORD, password.c_str());
    if (code != CURLE_OK)
        lastError = code;
    return code == CURLE_OK;
}

int HttpClient::Request(const std::string& url, std::uint32_t flags, const std::vector<std::string>& headers)
{
    Transfer& t = *transfer;
    if (!t.easy) {
        lastError = CURLE_FAILED_INIT;
        return 0;
    }
    t.Stop();
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
    if (flags & kFlagReload) {
        t.headers = curl_slist_append(t.headers, "Cache-Control: no-cache");
        t.headers = curl_slist_append(t.headers, "Pragma: no-cache");
    }
    for (const std::string& header : headers)
        t.headers = curl_slist_append(t.headers, header.c_str());
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    if (systemProxy)
        curl_easy_setopt(t.easy, CURLOPT_PROXY, WindowsProxy(url).c_str());
    curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_LIMIT, timeouts.lowSpeedBytesPerSecond);
    curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts.lowSpeedTime.count()));
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    CURLcode code = curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
    if (code != CURLE_OK || curl_multi_add_handle(t.multi, t.easy) != CURLM_OK) {
        lastError = code != CURLE_OK ? code : CURLE_FAILED_INIT;
        return 0;
    }
    t.active = true;
    t.RunUntil([&t] { return t.responded; });
    if (!t.responded) {
        lastError = t.result != CURLE_OK ? t.result : CURLE_GOT_NOTHING;
        t.Stop();
        return 0;
    }
    return StatusCode();
}

int HttpClient::StatusCode() const
{
    if (!transfer->active)
        return 0;
    long code = 0;
    if (curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK)
        return 0;
    return static_cast<int>(code);
}

std::string HttpClient::Header(std::string_view name) const
{
    std::string value;
    for (const std::string& line : transfer->headLines) {
        if (line.size() > name.size() && line[name.size()] == ':' && platform::StartsWithNoCase(line, name))
            value = platform::TrimBlanks(std::string_view(line).substr(name.size() + 1));
    }
    return value;
}

std::chrono::seconds HttpClient::RetryAfter() const
{
    if (!transfer->active)
        return std::chrono::seconds(0);
    // libcurl reads a number of seconds too large for 64 bits as no wait at
    // all; it asks for the longest wait there is.
    const std::string value = Header("Retry-After");
    if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos) {
        std::chrono::seconds::rep seconds = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        return error == std::errc() ? std::chrono::seconds(seconds) : std::chrono::seconds::max();
    }
    curl_off_t seconds = 0;
    if (curl_easy_getinfo(transfer->easy, CURLINFO_RETRY_AFTER, &seconds) != CURLE_OK)
        return std::chrono::seconds(0);
    return std::chrono::seconds(seconds);
}

RequestFailure HttpClient::Failure() const
{
    switch (static_cast<CURLcode>(lastError)) {
    case CURLE_OK:
        return RequestFailure::None;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return RequestFailure::BadAddress;
    case CURLE_COULDNT_RESOLVE_HOST:
        return RequestFailure::HostNotFound;
    case CURLE_COULDNT_RESOLVE_PROXY:
        return RequestFailure::ProxyNotFound;
    case CURLE_COULDNT_CONNECT:
        return RequestFailure::Refused;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
        return RequestFailure::NoAnswer;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
        return RequestFailure::CutOff;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return RequestFailure::SecureConnection;
    default:
        return RequestFailure::Other;
    }
}

bool HttpClient::Read(char* buffer, std::size_t& length)
{
    Transfer& t = *transfer;
    if (!t.active)
        return false;
    std::fill_n(buffer, length, '\0');
    std::size_t sum = 0;
    for (;;) {
        // Never more than fits before the terminating zero, even in a small buffer.
        const std::size_t room = length > sum + 1 ? length - sum - 1 : 0;
        const std::size_t want = std::min(kChunkSize, room);
        const std::size_t got = want ? t.Take(buffer + sum, want) : 0;
        sum += got;
        if (got == 0) {
            length = sum;
            if (t.Failed()) {
                lastError = t.result;
                return false;
            }
            return true;
        }
        if (sum + kChunkSize + 1 >= length) {
            length = sum;
            return true;
        }
    }
}

}  // namespace velmora
