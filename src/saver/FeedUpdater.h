#pragma once

#include <functional>

namespace velmora {

// The feed refresh and its schedule as the display drives them.
class FeedUpdater {
public:
    virtual ~FeedUpdater() = default;

    using Shown = std::function<void()>;

    // Fills the map view's list from the cache, and when downloadNow from the
    // network in the background, then calls shown (when set) once the list is
    // first filled: at once from a cache, else once the download has ended and
    // its list is shown. Not called for a refresh that is cancelled, or that
    // cannot start while a download runs.
    virtual void RefreshFeed(bool downloadNow, Shown shown) = 0;
    // Downloads when the schedule says one is due and the machine is online.
    virtual void CheckSchedule() = 0;
};

}  // namespace velmora
