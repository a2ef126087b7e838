#include "quake/RssForm.h"

#include <array>
#include <charconv>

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

std::string RssNumberText(double value)
{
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
        if (document.size() + item.size() + ending.size() <= maxRssBytes)
            document += item;
    }
    document += ending;
    if (document.size() > maxRssBytes)
        return false;
    rss = std::move(document);
    return true;
}

}  // namespace velmora
