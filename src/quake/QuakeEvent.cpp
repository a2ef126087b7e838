#include "quake/QuakeEvent.h"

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
    return (now - eventTime_) / 3600;
}

}  // namespace velmora
