#include "quake/QuakeEvent.h"

#include <limits>
#include <utility>

namespace velmora {

QuakeEvent::QuakeEvent(double magnitude, double latitude, double longitude, std::string title,
                       std::string description)
    : magnitude_(magnitude),
      latitude_(latitude),
      longitude_(longitude),
      title_(std::move(title)),
      description_(std::move(description)),
      eventTime_(ParseFeedDate(description_))
{
}

int64_t QuakeEvent::AgeHours(AbsoluteTime now) const
{
    // Event times reach back before 1970 and `now` is any 64-bit count: the
    // difference saturates instead of overflowing.
    int64_t age = 0;
    if (__builtin_sub_overflow(now, eventTime_, &age))
        age = now < eventTime_ ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return age / 3600;
}

}  // namespace velmora
