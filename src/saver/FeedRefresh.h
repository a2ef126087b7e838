#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/FileLocations.h"
#include "platform/HostLookup.h"
#include "quake/FeedDate.h"
#include "quake/FeedDocument.h"
#include "saver/FeedDownload.h"
#include "saver/FeedUpdater.h"
#include "saver/OnlineCheck.h"
#include "saver/RetryBackoff.h"

namespace velmora {

class AppSettings;
class FeedView;
class SoundPlayer;

// Keeps the map view's earthquakes fresh on behalf of the screensaver window:
// downloads the feed chosen by "SrcEarthquakes" when due by "UpdateRate",
// falls back to the feed's cache file, refills the view's list and writes the
// status line into its top band: the feed's, with the reason when the last try
// failed to update it; before any feed is shown, that the machine is offline,
// or which host could not be reached, why, and when the next try is due. A
// download runs on a thread of its own (see FeedDownload.h), so the display
// keeps drawing; what it brings is put into the view on the user-interface
// thread, once it is done.
class FeedRefresh : public FeedUpdater {
public:
    using Clock = std::function<AbsoluteTime()>;

    static constexpr const char* kReceiveSound = "Receive.wav";

    // The feed host comes from velmora.conf in programFolder (ending with '/').
    // All references must outlive the refresh.
    FeedRefresh(AppSettings& settings, FeedView& view, SoundPlayer& sounds, std::string programFolder);
    // A download still running is cancelled.
    ~FeedRefresh() override;

    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // Where the back-off's jitter comes from.
    void SetRandom(RetryBackoff::Random random) { backoff_.SetRandom(std::move(random)); }
    // Where the online test looks for the machine's addresses (on a thread of
    // its own; see OnlineCheck.h).
    void SetHostLookup(const platform::HostLookup& lookup) { lookup_ = &lookup; }

    // Loads the feed into the view: from the cache at once, and, when
    // downloadNow, from a download that shows "Updating data...." over the
    // cache's events meanwhile and falls back to the cache; calls shown once
    // the list is first filled (at once from a cache). A failed download is
    // tried again on the back-off, even when the schedule is "On screensaver
    // startup". Nothing new starts while a download runs.
    void RefreshFeed(bool downloadNow, Shown shown) override;

    // Once a minute: downloads when due, out of the back-off after a failure
    // (see RetryBackoff.h), no download runs and, asked on a thread of its own
    // (see OnlineCheck.h), the machine is online (offline, with no feed shown,
    // the band says it waits for the network). When the server
    // answered with a 2xx status, or said the cache is current, records the
    // time and the source and saves the settings.
    void CheckSchedule() override;

    // Also while the online test of a scheduled download runs.
    bool Downloading() const { return download_ != nullptr || check_ != nullptr; }
    // A download, or an online test, still running is given up and waited
    // for; its end is not shown.
    void Cancel();

    // The full URL to ask of a feed source now (see FeedSources.h).
    std::string FeedUrl(int feedIndex) const;

private:
    // Done afterwards: the time of the check that started the download, to
    // be recorded when the server answered.
    using Scheduled = std::optional<AbsoluteTime>;

    FeedDocument MakeDocument(int index) const;
    void FinishCheck(int index, AbsoluteTime now, bool online);
    void StartDownload(int index, Scheduled scheduled);
    void FinishDownload(int index, Scheduled scheduled);
    // Refills the list from the document and writes the status line, with
    // the reason of a failed try (empty: none). Not loaded (no channel, and no
    // cache file to fall back to): the last download is forgotten, so that the
    // next check downloads whole.
    void Show(int index, FeedDocument& document, bool loaded, const std::string& failureReason);
    std::string StatusText(int index, const std::string& failureReason) const;
    bool DownloadDue(AbsoluteTime now) const;

    AppSettings& settings_;
    FeedView& view_;
    SoundPlayer& sounds_;
    std::string programFolder_;
    platform::FileLocations files_;
    Clock clock_;
    const platform::HostLookup* lookup_;
    RetryBackoff backoff_;
    // Where a finished download is handed back; it outlives the download.
    QObject receiver_;
    std::unique_ptr<FeedDownload> download_;
    Shown downloadShown_;  // what follows the running download's end
    std::unique_ptr<OnlineCheck> check_;
    // The band shows a feed's status line: a feed was loaded, or one loaded
    // before left its date.
    bool feedShown_ = false;
    // The start-up download failed and no try has been answered since.
    bool startUpOwed_ = false;
};

}  // namespace velmora
