#pragma once

#include <functional>
#include <string>

#include "platform/FileLocations.h"
#include "platform/HostLookup.h"
#include "quake/FeedDate.h"
#include "saver/FeedUpdater.h"

namespace velmora {

class AppSettings;
class FeedView;
class SoundPlayer;

// Keeps the map view's earthquakes fresh on behalf of the screensaver window:
// downloads the feed chosen by "SrcEarthquakes" when due by "UpdateRate",
// falls back to the feed's cache file, refills the view's list and writes the
// status line into its top band.
class FeedRefresh : public FeedUpdater {
public:
    using Clock = std::function<AbsoluteTime()>;

    static constexpr int kFeedCount = 3;
    static constexpr const char* kReceiveSound = "Receive.wav";

    // The feed host comes from velmora.conf in programFolder (ending with '/').
    // All references must outlive the refresh.
    FeedRefresh(AppSettings& settings, FeedView& view, SoundPlayer& sounds, std::string programFolder);

    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // Where the online test looks for the machine's addresses.
    void SetHostLookup(const platform::HostLookup& lookup) { lookup_ = &lookup; }

    // Loads the feed (downloaded first when downloadNow) into the view. True
    // when a download was made and the server answered with a 2xx status.
    bool RefreshFeed(bool downloadNow) override;

    // Once a minute: downloads when due and online, and on success records
    // the time and the source and saves the settings.
    void CheckSchedule() override;

    // The full URL of a feed source; indexes outside 0 to 2 count modulo 3.
    std::string FeedUrl(int feedIndex) const;

    // Any index as one of the three sources.
    static int FeedSource(int feedIndex);

private:
    bool DownloadDue(AbsoluteTime now) const;

    AppSettings& settings_;
    FeedView& view_;
    SoundPlayer& sounds_;
    std::string programFolder_;
    platform::FileLocations files_;
    Clock clock_;
    const platform::HostLookup* lookup_;
};

}  // namespace velmora
