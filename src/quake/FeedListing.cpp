/*
 * Builds the listing as one string from a feed already in memory, leaving the feed unchanged; ages
 * are counted to the `now` passed in, not to the clock.
 */
#include "quake/FeedListing.h"

#include <charconv>

namespace velmora {

namespace {

// %g, whatever the process locale says about decimal points.
void AppendNumber(std::string& text, double value)
{
    char digits[32];
    // Six significant digits take at most 13 characters, as in "-1.23457e-308", so the buffer
    // cannot run out; 4.50 becomes "4.5".
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    text.append(digits, result.ptr);
}

}  // namespace

std::string FormatFeedListing(const QuakeFeed& feed, AbsoluteTime now)
{
    std::string text = feed.feedDateText + "\n";
    for (int32_t i = 0; i < feed.events.Count(); ++i) {
        const QuakeEvent& event = *feed.events.At(i);
        AppendNumber(text, event.Magnitude());
        text += '\t';
        AppendNumber(text, event.Latitude());
        text += '\t';
        AppendNumber(text, event.Longitude());
        text += '\t' + FormatUtcTimestamp(event.EventTime()) + '\t' + std::to_string(event.AgeHours(now)) +
                '\t' + event.Title() + '\n';
    }
    return text;
}

}  // namespace velmora
