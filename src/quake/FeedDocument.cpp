#include "quake/FeedDocument.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "net/HttpClient.h"
#include "platform/FileLocations.h"
#include "platform/LockedFile.h"
#include "quake/FdsnTextFeed.h"
#include "quake/FeedFile.h"
#include "quake/GeoJsonFeed.h"

namespace velmora {

int FeedDocument::Download()
{
    content.clear();
    notModified = false;
    std::string cached;
    const std::optional<FeedValidators> sent = conditional ? CachedValidators(cached) : std::nullopt;
    HttpClient client(kAgent, proxy.empty() ? std::nullopt : std::optional<std::string>(proxy));
    if (cancelled)
        client.SetCancelFlag(*cancelled);
    const int status = client.Request(url, HttpClient::kFlagReload,
                                      sent ? sent->RequestHeaders() : std::vector<std::string>());
    retryAfter = client.RetryAfter();
    if (status == kNotModified && sent) {
        content = std::move(cached);
        notModified = HasChannel();
        return status;
    }
    if (status / 100 != 2)
        return status;
    std::vector<char> buffer(kFeedBufferBytes);
    std::size_t length = buffer.size();
    bool whole = client.Read(buffer.data(), length);
    content.assign(buffer.data(), length);
    if (whole && status == kNoContent && fdsnQuery)
        WriteRss("", AnswerTime(client), {}, kFeedBufferBytes, content);
    else if (whole && (LooksLikeJson(content) || LooksLikeFdsnText(content)))
        whole = ConvertAnswer(client, buffer);
    if (!whole) {
        // A body that broke off is no answer: nothing of it is kept or cached.
        content.clear();
        return 0;
    }
    content.resize(std::min(content.find('\0'), content.size()));
    if (HasChannel() && SaveCache()) {
        SaveFeedValidators(Locations().WritePath(FeedValidatorsFileName(cacheFileName)),
                           {url, client.Header("ETag"), client.Header("Last-Modified")}, content);
    }
    return status;
}

std::optional<FeedValidators> FeedDocument::CachedValidators(std::string& cached) const
{
    if (!ReadFeedFile(Locations().ReadPath(cacheFileName), cached))
        return std::nullopt;
    return LoadFeedValidators(Locations().ReadPath(FeedValidatorsFileName(cacheFileName)), url, cached);
}

bool FeedDocument::ConvertAnswer(HttpClient& client, std::vector<char>& buffer)
{
    // An answer to convert may be larger than the RSS buffer: read on, up to
    // its own bound; past it the answer is refused like any unusable one.
    std::string answer = std::move(content);
    content.clear();  // stays empty unless the answer converts
    for (;;) {
        std::size_t length = buffer.size();
        if (!client.Read(buffer.data(), length))
            return false;
        if (length == 0)
            break;
        if (answer.size() + length > kMaxAnswerBytes)
            return true;
        answer.append(buffer.data(), length);
    }
    if (LooksLikeJson(answer))
        GeoJsonToRss(answer, minimumMagnitude, kFeedBufferBytes, content);
    else
        FdsnTextToRss(answer, minimumMagnitude, AnswerTime(client), kFeedBufferBytes, content);
    return true;
}

AbsoluteTime FeedDocument::AnswerTime(const HttpClient& client)
{
    // The server's clock dates the answer; without a usable Date, our own.
    const std::string date = client.Header("Date");
    if (const AbsoluteTime sent = date.empty() ? 0 : ParseFeedDate(date); sent != 0)
        return sent;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool FeedDocument::LoadCache()
{
    return ReadFeedFile(Locations().ReadPath(cacheFileName), content);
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
    return Locations().WritePath(cacheFileName);
}

platform::FileLocations FeedDocument::Locations() const
{
    return platform::FileLocations(folder, writeFolder);
}

}  // namespace velmora
