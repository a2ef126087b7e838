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
    const int status = client.Request(url, HttpClient::kFlagReload);
    if (status / 100 != 2)
        return status;
    std::vector<char> buffer(kFeedBufferBytes);
    std::size_t length = buffer.size();
    client.Read(buffer.data(), length);
    content.assign(buffer.data(), length);
    if (LooksLikeJson(content))
        ConvertGeoJson(client, buffer);
    content.resize(content.find('\0') == std::string::npos ? content.size() : content.find('\0'));
    if (HasChannel())
        SaveCache();
    return status;
}

void FeedDocument::ConvertGeoJson(HttpClient& client, std::vector<char>& buffer)
{
    // A GeoJSON answer may be larger than the RSS buffer: read on, up to its own bound.
    std::string json = std::move(content);
    for (;;) {
        std::size_t length = buffer.size();
        if (!client.Read(buffer.data(), length) || length == 0 || json.size() > kMaxGeoJsonBytes)
            break;
        json.append(buffer.data(), length);
    }
    GeoJsonToRss(json, minimumMagnitude, kFeedBufferBytes, content);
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
