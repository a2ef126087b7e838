/*
 * Prints the event list of one stored feed document. The document is read whole, parsed into a
 * list that already has its map and sort order from the settings, and formatted to `out`. Messages
 * go to `err`, which keeps the listing clean for redirection.
 */
#include "app/FeedListCommand.h"

#include <ctime>

#include "map/MapCatalog.h"
#include "platform/FileLocations.h"
#include "quake/FeedFile.h"
#include "quake/FeedListing.h"
#include "quake/FeedParser.h"
#include "saver/FeedSources.h"
#include "settings/OptionLists.h"

namespace velmora {

int RunFeedListCommand(const ToolOptions& options, const AppSettings& settings,
                       const std::string& programFolder, std::ostream& out, std::ostream& err)
{
    std::string feedPath = options.path;
    if (feedPath.empty()) {
        feedPath = platform::FileLocations::For(programFolder)
                       .ReadPath(FeedCacheFileName(FeedSources::Current(settings)));
    }
    std::string document;
    if (!ReadFeedFile(feedPath, document)) {
        err << "velmora --list: cannot read the feed " << feedPath << "\n";
        return kBadArguments;
    }

    QuakeFeed feed;
    feed.events.SetMap(MapCatalog().Choose(settings).map);
    feed.events.SetSortMode(CurrentOptionIndex(OptionList::Order, settings));
    // A negative result is only reported: the listing is still printed and the status stays 0.
    if (ParseFeed(document, feed.events, feed.feedDateText) < 0)
        err << "velmora --list: " << feedPath << " has no channel; the saver shows no events\n";
    // A given time of 0 is kept, since value_or tests presence and not value.
    out << FormatFeedListing(feed, options.now.value_or(std::time(nullptr)));
    return 0;
}

}  // namespace velmora
