/*
 * Chooses the events worth keeping and writes events as an RSS document of limited size.
 * EventSelection numbers each event offered and holds the best ones in a heap, whose top is
 * compared with every newcomer once the capacity is reached. TakeInOfferOrder empties it into a
 * vector of the kind WriteRss takes. WriteRss adds the items one by one while they fit, cleaning
 * titles and formatting numbers on the way.
 */
#include "quake/RssForm.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "quake/QuakeList.h"

namespace velmora {

namespace {

// The parser takes element text verbatim up to the next tag, so a '<' in a
// place name would end the title early; line breaks would spoil the one-line
// status and event texts.
std::string ElementText(std::string_view text)
{
    std::string element(text);
    for (char& c : element) {
        if (c == '<' || c == '>')
            c = ' ';
        // Without the cast, bytes of UTF-8 letters would be negative where char is signed, and
        // would be blanked as control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return element;
}

std::string ItemOf(const RssEvent& event)
{
    return "<item><title>" + ElementText(event.title) + "</title><description>" +
           FormatLongFeedDate(event.time) + "</description><geo:lat>" + RssNumberText(event.latitude) +
           "</geo:lat><geo:long>" + RssNumberText(event.longitude) + "</geo:long><dc:subject>" +
           RssNumberText(event.magnitude) + "</dc:subject></item>\n";
}

}  // namespace

EventPriority PriorityForSortMode(std::int32_t sortMode)
{
    // OrderOf makes an unknown mode count as magnitude, as it does in the list itself.
    return QuakeList::OrderOf(sortMode) == QuakeList::kByMagnitude ? EventPriority::LargestFirst
                                                                   : EventPriority::NewestFirst;
}

EventSelection::EventSelection(EventPriority priority, std::size_t capacity)
    : priority_(priority), capacity_(capacity)
{
}

bool EventSelection::ShownBefore(const Offered& a, const Offered& b) const
{
    const RssEvent& x = a.event;
    const RssEvent& y = b.event;
    if (priority_ == EventPriority::LargestFirst && x.magnitude != y.magnitude)
        return x.magnitude > y.magnitude;
    if (x.time != y.time)
        return x.time > y.time;
    // At equal magnitude and time the lower sequence wins, so a later offer cannot push out an
    // earlier equal one.
    return a.sequence < b.sequence;
}

void EventSelection::Offer(RssEvent event)
{
    // The standard heap functions put the greatest element on top; with "shown before" as their
    // less-than, that is the event shown last.
    const auto shownBefore = [this](const Offered& a, const Offered& b) { return ShownBefore(a, b); };
    Offered offered{std::move(event), offers_++};
    // With capacity 2 and largest first, offers of 4, 6 and 5 leave 4 on top until 5 replaces it,
    // keeping 6 and 5. With capacity 0 nothing is kept, and the check for an empty heap guards
    // front().
    if (kept_.size() < capacity_) {
        kept_.push_back(std::move(offered));
        std::push_heap(kept_.begin(), kept_.end(), shownBefore);
    } else if (!kept_.empty() && ShownBefore(offered, kept_.front())) {
        std::pop_heap(kept_.begin(), kept_.end(), shownBefore);
        kept_.back() = std::move(offered);
        std::push_heap(kept_.begin(), kept_.end(), shownBefore);
    }
}

std::vector<RssEvent> EventSelection::TakeInOfferOrder()
{
    // This breaks the heap order, which no longer matters because kept_ is cleared below.
    std::sort(kept_.begin(), kept_.end(),
              [](const Offered& a, const Offered& b) { return a.sequence < b.sequence; });
    std::vector<RssEvent> events;
    events.reserve(kept_.size());
    for (Offered& offered : kept_)
        events.push_back(std::move(offered.event));
    kept_.clear();
    return events;
}

std::string RssNumberText(double value)
{
    // The shortest form of a double takes at most 24 characters. to_chars writes no terminating
    // zero, so result.ptr marks the end.
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

bool WriteRss(std::string_view channelTitle, AbsoluteTime generated, const std::vector<RssEvent>& events,
              std::size_t maxRssBytes, std::string& rss)
{
    rss.clear();
    std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rss version=\"2.0\" xmlns:geo=\"http://www.w3.org/2003/01/geo/wgs84_pos#\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<channel>\n<title>" +
        ElementText(channelTitle) + "</title>\n<pubDate>" + FormatShortFeedDate(generated) + "</pubDate>\n";
    const std::string ending = "</channel>\n</rss>\n";
    // An item that does not fit the room left is passed over; later, smaller
    // ones may still fit.
    for (const RssEvent& event : events) {
        const std::string item = ItemOf(event);
        // Counting the 18 bytes of the ending keeps room for the closing tags. With a limit of
        // 1000 and 700 bytes written, an item of 290 is passed over (1008), while one of 280 goes
        // in (998).
        if (document.size() + item.size() + ending.size() <= maxRssBytes)
            document += item;
    }
    document += ending;
    // Items went in only while they fitted, so this is true only when the channel head and ending
    // alone are too large.
    if (document.size() > maxRssBytes)
        return false;
    rss = std::move(document);
    return true;
}

}  // namespace velmora
