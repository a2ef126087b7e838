/*
 * Lets libcurl's URL parser find the host and copies it into a string before the buffer libcurl
 * allocated is handed back with curl_free.
 */
#include "net/UrlHost.h"

#include <curl/curl.h>

#include <memory>

namespace velmora {

std::string UrlHost(const std::string& url)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return {};
    char* host = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return {};
    std::string text = host;
    curl_free(host);
    return text;
}

}  // namespace velmora
