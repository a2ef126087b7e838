/*
 * Fetches a text file through an HttpClient and cuts out the word behind the first occurrence of a
 * key. The body goes into one fixed buffer, is ended at a zero byte and is searched in place
 * through a view. A cancel flag has to be set before FetchValue to have an effect on its request.
 */
#include "services/KeyValueFetcher.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "net/HttpClient.h"

namespace velmora {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr int kStatusOk = 200;

}  // namespace

KeyValueFetcher::KeyValueFetcher(const std::string& agent, const std::string& proxy,
                                 const std::string& userName, const std::string& password)
    : client(std::make_unique<HttpClient>(agent, proxy))
{
    if (!userName.empty() && !password.empty())
        client->SetProxyCredentials(userName, password);
}

KeyValueFetcher::~KeyValueFetcher() = default;

void KeyValueFetcher::SetCancelFlag(const std::atomic<bool>& cancelled)
{
    client->SetCancelFlag(cancelled);
}

int KeyValueFetcher::FetchValue(const std::string& url, const std::string& key, std::string& value)
{
    const int status = client->Request(url, HttpClient::kFlagReload);
    // A 404 comes back as -404; a failed request gives 0, the same result as a missing key.
    if (status != kStatusOk)
        return -status;

    std::vector<char> buffer(kBufferSize);
    std::size_t length = buffer.size();
    client->Read(buffer.data(), length);  // a body cut short still counts as far as it came
    // The file is text: a zero byte ends it.
    const std::string_view text(buffer.data(), strnlen(buffer.data(), length));

    const std::size_t found = text.find(key);
    if (found == std::string_view::npos)
        return 0;
    // Line ends count as white space too, so the word may stand on the next line.
    std::size_t begin = text.find_first_not_of(kWhiteSpace, found + key.size());
    // A key with nothing but white space after it yields an empty value and still returns 1.
    if (begin == std::string_view::npos)
        begin = text.size();
    // The last word may have no white space after it; min turns npos into the end of the text.
    const std::size_t end = std::min(text.find_first_of(kWhiteSpace, begin), text.size());
    // For "Velmora 1.21" and the key "Velmora", begin is 8 and end 12, which gives "1.21".
    value = std::string(text.substr(begin, std::min(end - begin, kMaxValueLength)));
    return 1;
}

}  // namespace velmora
