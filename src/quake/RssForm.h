#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "quake/FeedDate.h"

namespace velmora {

// The small RSS subset the feed parser reads, which is also what every feed
// cache holds: answers in other formats (GeoJSON, FDSN text) are rewritten
// into it once, so that offline runs read any source alike.

// The largest answer of a feed service that is read to be converted, in any
// format; a week of M2.5+ events as GeoJSON is about 2 MiB.
inline constexpr std::size_t kMaxAnswerBytes = 8u << 20;

// What the list needs of one event.
struct RssEvent {
    std::string title;
    AbsoluteTime time = 0;  // origin, seconds since 1970
    double latitude = 0;
    double longitude = 0;
    double magnitude = 0;
};

// The shortest text that reads back as the same double.
std::string RssNumberText(double value);

// The whole document: channel title and date, then the events in order. An
// event that would take the document past `maxRssBytes` is left out (the
// ones after it still go in while they fit), so that the cached copy stays
// within what the cache reader loads. False, with `rss` emptied, when not even
// the channel fits.
bool WriteRss(std::string_view channelTitle, AbsoluteTime generated, const std::vector<RssEvent>& events,
              std::size_t maxRssBytes, std::string& rss);

}  // namespace velmora
