// Any bytes, as a feed document and as a feed date: no crash, no hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/MapCatalog.h"
#include "quake/FeedDate.h"
#include "quake/FeedParser.h"
#include "quake/QuakeFeed.h"

namespace {

constexpr std::size_t kLargestFeed = 262144;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size > kLargestFeed)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    static const velmora::MapCatalog catalog;
    velmora::QuakeFeed feed;
    // The first byte picks the map and the order, so that all of them are walked.
    const int choice = size > 0 ? data[0] : 0;
    feed.events.SetMap(catalog.Get(choice % catalog.Count()));
    feed.events.SetSortMode(choice / catalog.Count() % 5);
    velmora::ParseFeed(bytes, feed.events, feed.feedDateText);
    for (int32_t i = 0; i < feed.events.Count(); ++i)
        (void)feed.events.At(i)->AgeHours(0);

    const velmora::AbsoluteTime time = velmora::ParseFeedDate(bytes);
    (void)velmora::FormatLocalTimestamp(time);
    (void)velmora::FormatUtcTimestamp(time);
    return 0;
}
