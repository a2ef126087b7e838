#pragma once

#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "net/RequestFailure.h"
#include "platform/FileLocations.h"
#include "quake/FeedDate.h"
#include "quake/FeedValidators.h"
#include "quake/RssForm.h"

namespace velmora {

class HttpClient;

// One feed document for one refresh: downloaded, or read from the feed's
// cache file (see platform/FileLocations.h for where that is).
class FeedDocument {
public:
    static constexpr const char* kAgent = "VL";

    // Empties the content, then GETs the URL (through `proxy`, "host:port", or
    // directly when it is empty), conditionally when the cache has validators
    // for it (see FeedValidators.h). A 2xx body becomes the
    // content, up to the download buffer's size and its first NUL byte, and
    // is cached, with its validators, when it holds a channel; a 304 to a
    // conditional request makes the cache the content (`notModified`). A GeoJSON or FDSN text body becomes
    // its RSS form instead (see GeoJsonFeed.h, FdsnTextFeed.h), or no content when it is not a usable answer;
    // to an FDSN query, 204 (no content) is an answer without events. The HTTP status; 0 when the request
    // failed or the body broke off (a transfer error, fewer bytes than announced, a cut chunked body, a link
    // too slow, a cancel), which leaves no content.
    int Download();

    // The cache file's bytes (as ReadFeedFile gives them), from writeFolder
    // first, then from the program folder; false when it cannot be read.
    bool LoadCache();
    // Replaces the cache file with the content as a whole: a temporary file is
    // written and renamed over it, so a saver ended mid-write leaves the old
    // file. False when it cannot be written.
    bool SaveCache() const;

    // Both "<channel>" and "</channel>" occur in the content.
    bool HasChannel() const;

    // Where SaveCache writes.
    std::string CachePath() const;

    std::string folder;         // program folder, ending with '/'
    std::string writeFolder;    // where the cache is written (the user's cache folder); empty: nowhere
    std::string cacheFileName;  // "eqdata-<index>.xml"
    std::string url;
    std::string content;
    std::string proxy;
    // The URL is an FDSN event query, whose service answers 204 when no
    // event matches.
    bool fdsnQuery = false;
    // Events of a GeoJSON or FDSN answer below this magnitude are left out.
    double minimumMagnitude = -std::numeric_limits<double>::infinity();
    // Which events such an answer keeps when it holds more than the list.
    EventPriority priority = EventPriority::NewestFirst;
    // When set, another thread may end a running download with it.
    const std::atomic<bool>* cancelled = nullptr;

    // After Download: the server said the cache is current, and the content
    // is the cache's.
    bool notModified = false;
    // After Download: how long the server asked to be left alone (0: nothing asked).
    std::chrono::seconds retryAfter{0};
    // After Download: why it brought no feed of its own; None for a feed, and
    // for a 304 that keeps the cache.
    RequestFailure failure = RequestFailure::None;

private:
    static constexpr int kNoContent = 204;
    static constexpr int kNotModified = 304;

    platform::FileLocations Locations() const;
    // The validators kept for the cache file as it is now, if any; `cached`
    // receives the cache bytes they were checked against (as LoadCache reads
    // them), which a 304 then makes the content.
    std::optional<FeedValidators> CachedValidators(std::string& cached) const;
    // What the validators vouch for: this URL's answer, as kept by `priority`.
    std::string ValidatedSource() const;
    // Reads the rest of a GeoJSON or FDSN text answer, converting it as it
    // arrives, and makes its RSS form the content. False when the body broke off.
    bool ConvertAnswer(HttpClient& client, std::vector<char>& buffer);
    // When the server sent the answer.
    static AbsoluteTime AnswerTime(const HttpClient& client);
};

}  // namespace velmora
