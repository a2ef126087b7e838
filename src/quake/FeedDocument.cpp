#include "quake/FeedDocument.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "net/HttpClient.h"
#include "platform/FileLocations.h"
#include "platform/LockedFile.h"
#include "quake/AnswerSource.h"
#include "quake/FdsnTextFeed.h"
#include "quake/FeedFile.h"
#include "quake/GeoJsonFeed.h"

namespace velmora {

namespace {

// The body of a download: the bytes read to tell its format, then the rest
// as the server sends it.
class DownloadedAnswer : public AnswerSource {
public:
    DownloadedAnswer(HttpClient& client, std::string_view start, std::vector<char>& buffer)
        : client_(client), start_(start), buffer_(buffer)
    {
    }

protected:
    bool ReadPiece(std::string_view& piece) override
    {
        if (!start_.empty()) {
            piece = std::exchange(start_, {});
            return true;
        }
        std::size_t length = buffer_.size();
        if (!client_.Read(buffer_.data(), length))
            return false;
        piece = std::string_view(buffer_.data(), length);
        return true;
    }

private:
    HttpClient& client_;
    std::string_view start_;
    std::vector<char>& buffer_;
};

}  // namespace

int FeedDocument::Download()
{
    content.clear();
    notModified = false;
    failure = RequestFailure::None;
    std::string cached;
    const std::optional<FeedValidators> sent = CachedValidators(cached);
    HttpClient client(kAgent, proxy.empty() ? std::nullopt : std::optional<std::string>(proxy));
    if (cancelled)
        client.SetCancelFlag(*cancelled);
    const int status = client.Request(url, HttpClient::kFlagReload,
                                      sent ? sent->RequestHeaders() : std::vector<std::string>());
    retryAfter = client.RetryAfter();
    if (status == kNotModified && sent) {
        content = std::move(cached);
        notModified = HasChannel();
        if (!notModified)
            failure = RequestFailure::UnusableAnswer;
        return status;
    }
    if (status / 100 != 2) {
        failure = status == 0 ? client.Failure() : RequestFailure::HttpStatus;
        return status;
    }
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
        failure = client.Failure();
        return 0;
    }
    content.resize(std::min(content.find('\0'), content.size()));
    if (!HasChannel())
        failure = RequestFailure::UnusableAnswer;
    else if (SaveCache()) {
        SaveFeedValidators(Locations().WritePath(FeedValidatorsFileName(cacheFileName)),
                           {ValidatedSource(), client.Header("ETag"), client.Header("Last-Modified")},
                           content);
    }
    return status;
}

std::optional<FeedValidators> FeedDocument::CachedValidators(std::string& cached) const
{
    if (!ReadFeedFile(Locations().ReadPath(cacheFileName), cached))
        return std::nullopt;
    return LoadFeedValidators(Locations().ReadPath(FeedValidatorsFileName(cacheFileName)), ValidatedSource(),
                              cached);
}

std::string FeedDocument::ValidatedSource() const
{
    // A cache that kept the largest of a long answer is not the one the
    // newest are shown from: an unchanged answer still needs asking whole.
    return url + (priority == EventPriority::LargestFirst ? " largest-first" : " newest-first");
}

bool FeedDocument::ConvertAnswer(HttpClient& client, std::vector<char>& buffer)
{
    // An answer to convert may be larger than the RSS buffer: it is converted
    // as it arrives, up to its own bound; past it the answer is refused like
    // any unusable one.
    const std::string start = std::move(content);
    content.clear();  // stays empty unless the answer converts
    DownloadedAnswer answer(client, start, buffer);
    if (LooksLikeJson(start))
        GeoJsonToRss(answer, minimumMagnitude, priority, kFeedBufferBytes, content);
    else
        FdsnTextToRss(answer, minimumMagnitude, priority, AnswerTime(client), kFeedBufferBytes, content);
    return !answer.BrokeOff();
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
