#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quake/FeedDate.h"

namespace velmora {

// The small RSS subset the feed parser reads, which is also what every feed
// cache holds: answers in other formats (GeoJSON, FDSN text) are rewritten
// into it once, so that offline runs read any source alike.

// The largest answer of a feed service that is read to be converted, in any
// format; a week of M2.5+ events as GeoJSON is about 2 MiB, a busy week 8 MiB,
// an FDSN query of 20,000 events as GeoJSON 15 MiB. Answers are converted as
// they arrive, so this bounds the transfer, not what is held.
inline constexpr std::size_t kMaxAnswerBytes = 64u << 20;

// What the list needs of one event.
struct RssEvent {
    std::string title;
    AbsoluteTime time = 0;  // origin, seconds since 1970
    double latitude = 0;
    double longitude = 0;
    double magnitude = 0;
};

// Which events an answer keeps when it holds more than the list shows: those
// the list's order shows first.
enum class EventPriority {
    LargestFirst,  // by magnitude, the newer of equal ones first
    NewestFirst,
};

// The priority for the list's sort mode (QuakeList::SortMode): largest first
// for magnitude order, newest first for the others.
EventPriority PriorityForSortMode(std::int32_t sortMode);

// The first `capacity` events by a priority among any number offered, the
// earlier offered first among equal ones. Holds no more than `capacity`
// events; an offer costs O(log capacity).
class EventSelection {
public:
    EventSelection(EventPriority priority, std::size_t capacity);

    void Offer(RssEvent event);
    void Clear() { kept_.clear(); }
    // The kept events in the order they were offered; the selection is left empty.
    std::vector<RssEvent> TakeInOfferOrder();

private:
    struct Offered {
        RssEvent event;
        std::size_t sequence;
    };
    bool ShownBefore(const Offered& a, const Offered& b) const;

    EventPriority priority_;
    std::size_t capacity_;
    std::size_t offers_ = 0;
    // A heap whose top is the kept event shown last, the first to make room.
    std::vector<Offered> kept_;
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
