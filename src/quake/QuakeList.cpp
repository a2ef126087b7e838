#include "quake/QuakeList.h"

#include <utility>

namespace velmora {

QuakeList::QuakeList()
{
    slots_.reserve(kCapacity);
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
               (added.Magnitude() == listed.Magnitude() &&
                added.EventTime() > listed.EventTime());
    }
}

bool QuakeList::Add(double magnitude, double latitude, double longitude, std::string title,
                    std::string description)
{
    if (!map_.Contains(latitude, longitude))
        return false;
    auto event = std::make_unique<QuakeEvent>(magnitude, latitude, longitude, std::move(title),
                                              std::move(description));
    std::size_t position = 0;
    while (position < slots_.size() && !GoesBefore(*event, *slots_[position]))
        ++position;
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
