#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What the server said about the last good download of a feed, so that the
// next request can ask only for a change: its ETag and Last-Modified, with
// the source they came from (its URL, and what more the cache depends on).
// They live in a small file of their own beside the cache file, written right
// after it, and name a fingerprint of the cache bytes they belong to:
// validators never vouch for any other cache (one written by another saver,
// or left by a saver that ended between the two writes).
struct FeedValidators {
    std::string url;           // the source
    std::string etag;          // empty: none
    std::string lastModified;  // empty: none

    // The conditional request's header lines; none when there is nothing to send.
    std::vector<std::string> RequestHeaders() const;
};

// "eqdata-1.xml" -> "eqdata-1.xml.validators"
std::string FeedValidatorsFileName(const std::string& cacheFileName);

// The validators in the file at `path`, when they came from `url`, belong to
// exactly these cache bytes and hold something to send; otherwise none.
std::optional<FeedValidators> LoadFeedValidators(const std::string& path, const std::string& url,
                                                 std::string_view cacheBytes);

// Replaces the file with `validators` for these cache bytes (values that
// cannot go into a request line are left out). Its folder must exist (the
// cache file's, written just before). False when it cannot be written.
bool SaveFeedValidators(const std::string& path, const FeedValidators& validators,
                        std::string_view cacheBytes);

}  // namespace velmora
