/*
 * Keeps a bounded list of earthquakes sorted by inserting each new one at its place. Add turns
 * away events off the map, notes whether the records still share one order, finds the slot and, in
 * a full list, gives up the last record for it. recordsOrder_ links these steps: Add maintains it,
 * and InsertPosition reads it to choose between halving and a walk from the front.
 */
#include "quake/QuakeList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace velmora {

QuakeList::QuakeList()
{
    slots_.reserve(kCapacity);
}

int32_t QuakeList::OrderOf(int32_t sortMode)
{
    // Modes such as 7 and 9 both become kByMagnitude, so a change from one to the other does not
    // make the list mixed.
    return sortMode == kByTime || sortMode == kByLatitude || sortMode == kByLongitude ? sortMode
                                                                                      : kByMagnitude;
}

bool QuakeList::GoesBefore(const QuakeEvent& added, const QuakeEvent& listed) const
{
    switch (sortMode_) {
    case kByTime:
        return added.EventTime() > listed.EventTime();
    case kByLatitude:
        return added.Latitude() > listed.Latitude();
    case kByLongitude:
        return added.Longitude() > listed.Longitude();
    default:
        return added.Magnitude() > listed.Magnitude() ||
               (added.Magnitude() == listed.Magnitude() && added.EventTime() > listed.EventTime());
    }
}

// The first slot whose record the added one goes in front of. In a list of
// one order that predicate is false up to a point and true from there on, so
// halving finds the same slot the walk from the front would.
std::size_t QuakeList::InsertPosition(const QuakeEvent& added) const
{
    const auto goesBefore = [&](const std::unique_ptr<QuakeEvent>& listed) {
        return GoesBefore(added, *listed);
    };
    const auto position = recordsOrder_ == kMixedOrder
                              ? std::find_if(slots_.begin(), slots_.end(), goesBefore)
                              : std::partition_point(slots_.begin(), slots_.end(), std::not_fn(goesBefore));
    return static_cast<std::size_t>(position - slots_.begin());
}

bool QuakeList::Add(double magnitude, double latitude, double longitude, std::string title,
                    std::string description)
{
    if (!map_.Contains(latitude, longitude))
        return false;
    // Clear leaves recordsOrder_ as it was, so the first record added to an empty list sets it
    // afresh. Once mixed, it stays mixed until then.
    if (slots_.empty())
        recordsOrder_ = OrderOf(sortMode_);
    else if (recordsOrder_ != OrderOf(sortMode_))
        recordsOrder_ = kMixedOrder;
    // Comparisons with NaN are false: adding 7 to 6, NaN, 4 gives true, false, true, which halving
    // cannot search.
    if (std::isnan(magnitude))
        recordsOrder_ = kMixedOrder;
    auto event = std::make_unique<QuakeEvent>(magnitude, latitude, longitude, std::move(title),
                                              std::move(description));
    const std::size_t position = InsertPosition(*event);
    // The slot is found before the last record goes, and stays valid: for slot 1023 of 1024,
    // pop_back leaves 1023 records and the insert lands at the end.
    if (Count() == kCapacity) {
        if (position == slots_.size())
            return false;
        slots_.pop_back();
    }
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(position), std::move(event));
    return true;
}

const QuakeEvent* QuakeList::At(int32_t index) const
{
    return index >= 0 && index < Count() ? slots_[static_cast<std::size_t>(index)].get() : nullptr;
}

}  // namespace velmora
