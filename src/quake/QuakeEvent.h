#pragma once

#include <cstdint>
#include <string>

#include "quake/FeedDate.h"

namespace velmora {

// One earthquake of the feed. The event time is worked out from the
// description once, when the record is made, so that sorting and ageing never
// parse dates again.
class QuakeEvent {
public:
    static constexpr int32_t kEarthquake = 1;

    QuakeEvent(double magnitude, double latitude, double longitude, std::string title,
               std::string description);

    int32_t Kind() const { return kind_; }
    double Magnitude() const { return magnitude_; }
    double Latitude() const { return latitude_; }    // degrees, north positive
    double Longitude() const { return longitude_; }  // degrees, east positive
    const std::string& Title() const { return title_; }
    const std::string& Description() const { return description_; }

    // The date and time in the description, negative before 1970; 0 when it has none.
    AbsoluteTime EventTime() const { return eventTime_; }

    // Whole hours from the event to `now`, rounded toward zero: 0 up to an
    // hour either side, negative further in the future.
    int64_t AgeHours(AbsoluteTime now) const;

private:
    int32_t kind_ = kEarthquake;
    double magnitude_;
    double latitude_;
    double longitude_;
    std::string title_;
    std::string description_;
    AbsoluteTime eventTime_;
};

}  // namespace velmora
