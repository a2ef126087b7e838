#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace velmora {

class HttpClient;

// Reads a small text file over HTTP and finds the word that follows a key in
// it ("Velmora 1.21"). One fetcher per operation.
class KeyValueFetcher {
public:
    // Only the first 8 KB of the file count.
    static constexpr std::size_t kBufferSize = 8192;
    // A value is cut after this many bytes.
    static constexpr std::size_t kMaxValueLength = 31;

    // proxy: as HttpClient takes it (the empty text: the system's settings).
    // The credentials are used only when both are given.
    KeyValueFetcher(const std::string& agent, const std::string& proxy, const std::string& userName = {},
                    const std::string& password = {});
    ~KeyValueFetcher();

    KeyValueFetcher(const KeyValueFetcher&) = delete;
    KeyValueFetcher& operator=(const KeyValueFetcher&) = delete;

    // Another thread may set `cancelled` to end the request, as a failure.
    void SetCancelFlag(const std::atomic<bool>& cancelled);

    // 1 when the key was found and the word after it stored in `value`; 0 when
    // the file was read but holds no key (value untouched); the negated HTTP
    // status when the answer was not 200 (0 when the request failed).
    int FetchValue(const std::string& url, const std::string& key, std::string& value);

private:
    std::unique_ptr<HttpClient> client;
};

}  // namespace velmora
