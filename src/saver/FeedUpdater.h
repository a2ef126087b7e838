#pragma once

namespace velmora {

// The feed refresh and its schedule as the display drives them.
class FeedUpdater {
public:
    virtual ~FeedUpdater() = default;

    // Fills the map view's list from the network (when downloadNow, in the
    // background) or the cache.
    virtual void RefreshFeed(bool downloadNow) = 0;
    // Downloads when the schedule says one is due and the machine is online.
    virtual void CheckSchedule() = 0;
};

}  // namespace velmora
