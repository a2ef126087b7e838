#include "saver/FeedRefresh.h"

#include <QCoreApplication>

#include <charconv>
#include <chrono>
#include <utility>

#include "lang/LangTable.h"
#include "net/ProxyChoice.h"
#include "net/UrlHost.h"
#include "quake/FeedDocument.h"
#include "quake/FeedFile.h"
#include "quake/FeedParser.h"
#include "quake/FeedView.h"
#include "saver/FailureReason.h"
#include "saver/FeedSources.h"
#include "saver/FeedStatusLine.h"
#include "saver/SoundPlayer.h"
#include "settings/AppSettings.h"

namespace velmora {

namespace {

// The schedule's period by "UpdateRate": 0 "Daily" (twelve hours), 2 "Every
// hour", 3 "Every 15 minutes"; 1 "On screensaver startup" never downloads
// here; any other value at every check.
std::optional<AbsoluteTime> SchedulePeriod(int rate)
{
    switch (rate) {
    case 0:
        return 43'200;
    case 1:
        return std::nullopt;
    case 2:
        return 3'600;
    case 3:
        return 900;
    default:
        return 0;
    }
}

// Answers that say when to come back.
bool AsksToWait(int status)
{
    return status == 429 || status == 503;
}

AbsoluteTime SystemNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The leading-integer rule in 64 bits, so that times after January 2038
// still compare: blanks, an optional sign, digits; none gives 0.
AbsoluteTime LeadingTime(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string::npos)
        return 0;
    if (text[start] == '+')
        ++start;
    AbsoluteTime value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

}  // namespace

FeedRefresh::FeedRefresh(AppSettings& settings, FeedView& view, SoundPlayer& sounds,
                         std::string programFolder)
    : settings_(settings),
      view_(view),
      sounds_(sounds),
      programFolder_(std::move(programFolder)),
      files_(platform::FileLocations::For(programFolder_)),
      clock_(SystemNow),
      lookup_(&platform::SystemHostLookup())
{
}

FeedRefresh::~FeedRefresh() = default;

void FeedRefresh::Cancel()
{
    check_.reset();
    download_.reset();
    downloadShown_ = nullptr;
    // Its end may have been handed over already.
    QCoreApplication::removePostedEvents(&receiver_, QEvent::MetaCall);
}

std::string FeedRefresh::FeedUrl(int feedIndex) const
{
    return FeedSources(programFolder_, settings_).Url(feedIndex, clock_());
}

FeedDocument FeedRefresh::MakeDocument(int index) const
{
    FeedDocument document;
    document.folder = files_.ProgramFolder();
    document.writeFolder = files_.WriteFolder();
    document.url = FeedUrl(index);
    document.proxy = ChooseProxy(settings_, document.url);
    document.cacheFileName = FeedCacheFileName(index);
    document.minimumMagnitude = FeedSources::MinimumMagnitude(index);
    document.fdsnQuery = FeedSources::IsFdsn(index);
    document.priority = PriorityForSortMode(view_.Events().SortMode());
    return document;
}

void FeedRefresh::RefreshFeed(bool downloadNow, Shown shown)
{
    if (Downloading())
        return;
    const int index = FeedSources::Current(settings_);
    FeedDocument document = MakeDocument(index);
    const bool loaded = document.LoadCache();
    // The cache's events show while a download runs; without a cache nothing
    // is shown until it ends.
    if (loaded || !downloadNow) {
        Show(index, document, loaded, {});
        if (shown)
            shown();
    } else {
        downloadShown_ = std::move(shown);
    }
    if (downloadNow)
        StartDownload(index, std::nullopt);
}

void FeedRefresh::CheckSchedule()
{
    const AbsoluteTime now = clock_();
    if (Downloading() || !DownloadDue(now) || !backoff_.MayTry(now))
        return;
    const int index = FeedSources::Current(settings_);
    check_ =
        std::make_unique<OnlineCheck>(settings_.GetInt(setting::kOnlineStatusDetection), *lookup_, receiver_,
                                      [this, index, now](bool online) { FinishCheck(index, now, online); });
}

void FeedRefresh::FinishCheck(int index, AbsoluteTime now, bool online)
{
    check_.reset();
    if (online) {
        StartDownload(index, now);
        return;
    }
    // Offline the back-off is left as it is, and a feed on show stays as it is.
    if (!feedShown_) {
        view_.SetTopText(WaitingForNetworkLine());
        view_.Invalidate();
    }
}

void FeedRefresh::StartDownload(int index, Scheduled scheduled)
{
    // The map and the band are drawn anew while the download runs.
    view_.SetTopText(LangTable::Instance().Text("csaverwnd.const.updatingdata", "Updating data...."));
    view_.Invalidate();
    sounds_.Play(kReceiveSound);
    download_ = std::make_unique<FeedDownload>(
        MakeDocument(index), receiver_, [this, index, scheduled] { FinishDownload(index, scheduled); });
}

void FeedRefresh::FinishDownload(int index, Scheduled scheduled)
{
    const std::unique_ptr<FeedDownload> done = std::move(download_);
    FeedDocument& document = done->Document();
    const bool answered = done->Status() / 100 == 2 || document.notModified;
    const AbsoluteTime retryAfter = AsksToWait(done->Status()) ? document.retryAfter.count() : 0;
    // A failed start-up download is owed until a try is answered, on the
    // back-off's schedule like any failed one.
    if (answered)
        backoff_.Succeeded();
    else
        backoff_.Failed(clock_(), retryAfter);
    startUpOwed_ = (startUpOwed_ || !scheduled) && !answered;
    Show(index, document, done->Loaded(), FailureReason(document.failure, done->Status()));
    if (const Shown shown = std::exchange(downloadShown_, nullptr))
        shown();
    if (!scheduled || !answered)
        return;
    settings_.SetText(setting::kLastDownload, std::to_string(*scheduled));
    settings_.SetText(setting::kLastDownloadUrl, settings_.GetText(setting::kSrcEarthquakes));
    settings_.SaveSettings();
}

void FeedRefresh::Show(int index, FeedDocument& document, bool loaded, const std::string& failureReason)
{
    if (!loaded)
        settings_.SetText(setting::kLastDownload, "");

    view_.Events().Clear();
    std::string feedDate = view_.FeedDateText();
    ParseFeed(document.content, view_.Events(), feedDate);
    view_.SetFeedDateText(feedDate);

    feedShown_ = loaded || !view_.FeedDateText().empty();
    view_.SetTopText(StatusText(index, failureReason));
    view_.Invalidate();
}

std::string FeedRefresh::StatusText(int index, const std::string& failureReason) const
{
    if (feedShown_) {
        const std::string line = FeedStatusLine(index, view_.FeedDateText());
        return failureReason.empty() ? line : NotUpdatedLine(line, failureReason);
    }
    // Before the first try the band stays empty: the first schedule check,
    // a tick away, tells whether the machine is offline or starts it.
    if (failureReason.empty())
        return {};
    std::string host = UrlHost(FeedUrl(index));
    if (host.empty())
        host = FeedTitle(index);
    return UnreachableLine(host, failureReason, backoff_.NextTry());
}

bool FeedRefresh::DownloadDue(AbsoluteTime now) const
{
    AbsoluteTime last = LeadingTime(settings_.GetText(setting::kLastDownload));
    if (settings_.GetText(setting::kSrcEarthquakes) != settings_.GetText(setting::kLastDownloadUrl))
        last = 0;
    const AbsoluteTime elapsed = now - last;
    const std::optional<AbsoluteTime> period = SchedulePeriod(settings_.GetInt(setting::kUpdateRate));
    if (!period)
        return startUpOwed_;
    // A last download in the future means the clock was wrong then.
    return elapsed < 0 || elapsed >= *period;
}

}  // namespace velmora
