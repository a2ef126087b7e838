#include "quake/FeedDocument.h"

#include <optional>
#include <vector>

#include "net/HttpClient.h"
#include "platform/FileLocations.h"
#include "platform/LockedFile.h"
#include "quake/FeedFile.h"
#include "quake/GeoJsonFeed.h"

namespace velmora {

FeedDocument::~FeedDocument() = default;

int FeedDocument::Download()
{
    content.clear();
    HttpClient client(kAgent, proxy.empty() ? std::nullopt : std::optional<std::string>(proxy));
    if (cancelled)
        client.SetCancelFlag(*cancelled);
    const int status = client.Request(url, HttpClient::kFlagReload);
    if (status / 100 != 2)
        return status;
    std::vector<char> buffer(kFeedBufferBytes);
    std::size_t length = buffer.size();
    bool whole = client.Read(buffer.data(), length);
    content.assign(buffer.data(), length);
    if (whole && LooksLikeJson(content))
        whole = ConvertGeoJson(client, buffer);
    if (!whole) {
        // A body that broke off is no answer: nothing of it is kept or cached.
        content.clear();
        return 0;
    }
    content.resize(content.find('\0') == std::string::npos ? content.size() : content.find('\0'));
    if (HasChannel())
        SaveCache();
    return status;
}

bool FeedDocument::ConvertGeoJson(HttpClient& client, std::vector<char>& buffer)
{
    // A GeoJSON answer may be larger than the RSS buffer: read on, up to its
    // own bound (past it the conversion refuses the answer).
    std::string json = std::move(content);
    while (json.size() <= kMaxGeoJsonBytes) {
        std::size_t length = buffer.size();
        if (!client.Read(buffer.data(), length))
            return false;
        if (length == 0)
            break;
        json.append(buffer.data(), length);
    }
    GeoJsonToRss(json, minimumMagnitude, kFeedBufferBytes, content);
    return true;
}

bool FeedDocument::LoadCache()
{
    return ReadFeedFile(platform::FileLocations(folder, writeFolder).ReadPath(cacheFileName), content);
}

bool FeedDocument::SaveCache() const
{
    return platform::UpdateFileLocked(CachePath(), kFeedBufferBytes, [this](platform::FileContent& file) {
        file.bytes = content;
        return true;
    });
}

bool FeedDocument::HasChannel() const
{
    return content.find("<channel>") != std::string::npos && content.find("</channel>") != std::string::npos;
}

std::string FeedDocument::CachePath() const
{
    return platform::FileLocations(folder, writeFolder).WritePath(cacheFileName);
}

}  // namespace velmora
