#pragma once

#include <ctime>
#include <string>

namespace velmora::test {

// A moment as a feed writes it, in UTC: the short form ("Fri, 18 Dec 2026
// 09:04:58 GMT") by default, or any strftime format.
std::string FeedDateText(std::time_t when, const char* format = "%a, %d %b %Y %H:%M:%S GMT");

// Event `index` of a USGS summary feed as it is served, every member the
// service writes included (about 1 KB): places, times, networks and numbers
// vary from event to event as in a real week, so that compression sees a
// real feed's texture.
std::string UsgsFeature(int index);

// A summary feed of `count` such events, generated at 1797584400000 ms (Fri,
// 18 Dec 2026 09:00:00 UTC).
std::string UsgsFeatureCollection(int count);
// The same as an FDSN event service answers with format=geojson: each feature
// also names the service (about 760 bytes a feature).
std::string FdsnFeatureCollection(int count);

// An agency's FDSN text answer as recorded in tests/support/fdsn/NAME.txt
// ("emsc", "geofon", "geonet").
std::string RecordedFdsnAnswer(const std::string& name);

}  // namespace velmora::test
