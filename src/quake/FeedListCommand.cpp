/*
 * Prints the events of one feed file as a listing, without downloading anything. The words are
 * read into ListOptions first. Then the file named there, or else the cache of the feed source
 * chosen in the settings, is read, parsed into a QuakeFeed that has the settings' map and order,
 * and formatted to the output stream. Messages go to the error stream.
 */
#include "quake/FeedListCommand.h"

#include <ctime>

#include "map/MapCatalog.h"
#include "platform/FileLocations.h"
#include "quake/FeedFile.h"
#include "quake/FeedListing.h"
#include "quake/FeedParser.h"
#include "settings/NumberText.h"
#include "settings/OptionLists.h"

namespace velmora {

namespace {

// Returned for words that cannot be used and also for a feed file that cannot be read.
constexpr int kBadArguments = 2;

struct ListOptions {
    std::string feedPath;  // empty: the cache of the current source
    // Tells "--now 0" from no --now at all, since `now` is 0 in both cases.
    bool hasNow = false;
    AbsoluteTime now = 0;
};

// A whole decimal number of seconds, not before 1970.
bool ReadSeconds(const std::string& word, AbsoluteTime& seconds)
{
    return ReadWholeNumber(word, seconds) && seconds >= 0;
}

bool ReadOptions(const std::vector<std::string>& words, ListOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--now") {
            if (i + 1 == words.size() || !ReadSeconds(words[i + 1], options.now)) {
                error = "--now needs a whole number of seconds since 1970";
                return false;
            }
            options.hasNow = true;
            // Steps over the number, which would otherwise be taken as the feed file.
            ++i;
        } else if (word.starts_with("--")) {
            error = "--list does not take " + word;
            return false;
        } else if (!options.feedPath.empty()) {
            error = "--list takes one feed file, not also " + word;
            return false;
        } else {
            options.feedPath = word;
        }
    }
    return true;
}

}  // namespace

int RunFeedListCommand(const std::vector<std::string>& words, const AppSettings& settings,
                       const std::string& programFolder, std::ostream& out, std::ostream& err)
{
    ListOptions options;
    std::string error;
    if (!ReadOptions(words, options, error)) {
        err << "velmora: " << error << "\n";
        return kBadArguments;
    }
    if (options.feedPath.empty()) {
        options.feedPath =
            platform::FileLocations::For(programFolder)
                .ReadPath(FeedCacheFileName(CurrentOptionIndex(OptionList::FeedSource, settings)));
    }
    std::string document;
    if (!ReadFeedFile(options.feedPath, document)) {
        err << "velmora: cannot read the feed " << options.feedPath << "\n";
        return kBadArguments;
    }

    QuakeFeed feed;
    feed.events.SetMap(MapCatalog().Choose(settings).map);
    feed.events.SetSortMode(CurrentOptionIndex(OptionList::Order, settings));
    // A document without a channel only brings a message: the listing is still printed and the
    // result is 0.
    if (ParseFeed(document, feed.events, feed.feedDateText) < 0)
        err << "velmora: " << options.feedPath << " has no channel; the saver shows no events\n";
    // A given --now replaces the clock, so a listing can be made for a chosen moment.
    out << FormatFeedListing(feed, options.hasNow ? options.now : std::time(nullptr));
    return 0;
}

}  // namespace velmora
