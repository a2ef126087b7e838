/*
 * Keeps a feed's ETag and Last-Modified in a small text file of "Key=value" lines and turns them
 * into conditional request headers. Saving stamps the file with a fingerprint of the cache bytes;
 * loading computes it again from the bytes it is given and returns nothing unless source and
 * fingerprint both match. Both directions pass the two header values through Sendable.
 */
#include "quake/FeedValidators.h"

#include <cstdint>
#include <cstdio>

#include "platform/LockedFile.h"

namespace velmora {

namespace {

// Saving stays well within this: three values of 1024 bytes, the keys, line ends and fingerprint
// come to 3142 at most.
constexpr std::size_t kMaxFileBytes = 8192;
constexpr std::size_t kMaxValueBytes = 1024;
constexpr std::string_view kUrlKey = "URL=";
constexpr std::string_view kETagKey = "ETag=";
constexpr std::string_view kLastModifiedKey = "Last-Modified=";
constexpr std::string_view kCacheKey = "Cache=";

// Its length and its 64-bit FNV-1a hash: enough to tell two cache files apart.
std::string Fingerprint(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would change the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Room for 20 digits, a colon, 16 hex digits and the NUL. Empty input gives
    // "0:cbf29ce484222325".
    char text[48];
    std::snprintf(text, sizeof text, "%zu:%016llx", bytes.size(), static_cast<unsigned long long>(hash));
    return text;
}

// What a server may send back in a header line: printable, not too long.
bool Sendable(std::string_view value)
{
    if (value.size() > kMaxValueBytes)
        return false;
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses line breaks above all, which would end a header line or a line of the file
        // early; bytes from 0x80 up pass.
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> FeedValidators::RequestHeaders() const
{
    std::vector<std::string> headers;
    if (!etag.empty())
        headers.push_back("If-None-Match: " + etag);
    if (!lastModified.empty())
        headers.push_back("If-Modified-Since: " + lastModified);
    return headers;
}

std::string FeedValidatorsFileName(const std::string& cacheFileName)
{
    return cacheFileName + ".validators";
}

std::optional<FeedValidators> LoadFeedValidators(const std::string& path, const std::string& url,
                                                 std::string_view cacheBytes)
{
    const platform::FileContent file = platform::ReadWholeFile(path, kMaxFileBytes);
    if (file.status != platform::FileReadStatus::Ok)
        return std::nullopt;
    FeedValidators found;
    std::string cache;
    std::string_view rest = file.bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The last line may lack its newline; npos + 1 would wrap to 0 and the loop would never
        // end.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // A repeated key overwrites the earlier value, and lines with other keys are ignored.
        const auto take = [&line](std::string_view key, std::string& value) {
            if (line.starts_with(key))
                value = line.substr(key.size());
        };
        take(kUrlKey, found.url);
        take(kETagKey, found.etag);
        take(kLastModifiedKey, found.lastModified);
        take(kCacheKey, cache);
    }
    // A file without a "Cache=" line fails here too, since a fingerprint is never empty.
    if (found.url != url || cache != Fingerprint(cacheBytes) || !Sendable(found.etag) ||
        !Sendable(found.lastModified) || found.RequestHeaders().empty())
        return std::nullopt;
    return found;
}

bool SaveFeedValidators(const std::string& path, const FeedValidators& validators,
                        std::string_view cacheBytes)
{
    // A dropped value leaves its key with nothing after it, which loads as empty; a dropped URL
    // therefore matches no real source later.
    const auto value = [](const std::string& text) { return Sendable(text) ? text : std::string(); };
    const std::string bytes = std::string(kUrlKey) + value(validators.url) + "\n" + std::string(kETagKey) +
                              value(validators.etag) + "\n" + std::string(kLastModifiedKey) +
                              value(validators.lastModified) + "\n" + std::string(kCacheKey) +
                              Fingerprint(cacheBytes) + "\n";
    return platform::ReplaceWholeFile(path, bytes);
}

}  // namespace velmora
