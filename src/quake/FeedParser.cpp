/*
 * Pulls earthquakes out of RSS text by searching for literal tags. ParseFeed checks for the
 * channel, sets the date text, then walks the items, using TagValue both to cut out an item and to
 * read the fields inside it. TagValue returns views into the caller's text, so that text must
 * outlive them.
 */
#include "quake/FeedParser.h"

#include "quake/FeedDate.h"
#include "settings/NumberText.h"

namespace velmora {

namespace {

constexpr std::string_view kItemOpen = "<item>";
constexpr std::string_view kItemClose = "</item>";

}  // namespace

std::string_view TagValue(std::string_view name, std::string_view text)
{
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const std::size_t opening = text.find(open);
    const std::size_t closing = text.find(close);
    if (opening == std::string_view::npos || closing == std::string_view::npos)
        return {};
    const std::size_t value = opening + open.size();
    // Without this test a closing tag before the value would make the unsigned length below wrap
    // around. For "<a>5</a>" value is 3 and closing 4, giving one byte.
    if (closing <= value)
        return {};
    return text.substr(value, closing - value);
}

int32_t ParseFeed(std::string_view document, QuakeList& events, std::string& feedDateText)
{
    // With no NUL, find gives npos and substr keeps the whole document.
    document = document.substr(0, document.find('\0'));
    const std::size_t channel = document.find("<channel>");
    if (channel == std::string_view::npos || document.find("</channel>") == std::string_view::npos)
        return -1;
    const std::string_view fromChannel = document.substr(channel);
    feedDateText = FormatLocalTimestamp(ParseFeedDate(TagValue("pubDate", fromChannel)));

    int32_t items = 0;
    std::size_t position = document.find(kItemOpen, channel);
    while (position != std::string_view::npos) {
        const std::string_view item = TagValue("item", document.substr(position));
        if (item.empty())
            break;
        events.Add(LeadingDecimal(TagValue("dc:subject", item)), LeadingDecimal(TagValue("geo:lat", item)),
                   LeadingDecimal(TagValue("geo:long", item)), std::string(TagValue("title", item)),
                   std::string(TagValue("description", item)));
        ++items;
        // Resumes just past this item's closing tag: the value's length plus both tags, counted
        // from the opening one.
        position = document.find(kItemOpen, position + item.size() + kItemOpen.size() + kItemClose.size());
    }
    return items;
}

}  // namespace velmora
