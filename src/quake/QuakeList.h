#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "map/MapDef.h"
#include "quake/QuakeEvent.h"

namespace velmora {

// The earthquakes on the map being shown, kept sorted as they are added.
// Records already in the list never move relative to one another: a changed
// sort mode applies to the records added after it.
class QuakeList {
public:
    static constexpr int32_t kCapacity = 1024;

    // The values of the "OrderBy" setting; every other value sorts as magnitude.
    enum SortMode : int32_t {
        kByMagnitude = 0,  // largest first, then newest first
        kByTime = 1,       // newest first
        kByLatitude = 2,   // north first
        kByLongitude = 3,  // east first
    };

    QuakeList();

    // The order a sort mode lists in: itself, or kByMagnitude for a value
    // outside the list.
    static int32_t OrderOf(int32_t sortMode);

    // Only events on this map are kept; inclusive bounds.
    void SetMap(const MapDef& map) { map_ = map; }
    const MapDef& Map() const { return map_; }

    int32_t SortMode() const { return sortMode_; }
    void SetSortMode(int32_t sortMode) { sortMode_ = sortMode; }

    void Clear() { slots_.clear(); }

    // Puts the event in front of the first record whose key it exceeds, at the
    // end when there is none, so that equal keys keep the order of adding.
    // Events off the map are not kept. When the list is full, the last record makes room for an event that
    // sorts before it; an event that sorts after all of them is not kept. Returns whether the event was kept.
    bool Add(double magnitude, double latitude, double longitude, std::string title, std::string description);

    int32_t Count() const { return static_cast<int32_t>(slots_.size()); }

    // The record in that slot; null outside 0 to Count() - 1.
    const QuakeEvent* At(int32_t index) const;

private:
    static constexpr int32_t kMixedOrder = -1;

    bool GoesBefore(const QuakeEvent& added, const QuakeEvent& listed) const;
    std::size_t InsertPosition(const QuakeEvent& added) const;

    MapDef map_;
    int32_t sortMode_ = kByMagnitude;
    // The order every record was added in, or kMixedOrder once the sort mode
    // changed or a magnitude was no number: only a list in one order can be
    // searched by halving.
    int32_t recordsOrder_ = kMixedOrder;
    std::vector<std::unique_ptr<QuakeEvent>> slots_;
};

}  // namespace velmora
