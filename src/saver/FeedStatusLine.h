#pragma once

#include <optional>
#include <string>

#include "quake/FeedDate.h"

namespace velmora {

// The title of a feed source in the language table ("M>5, past 7 days"). Any
// source index names a source, as FeedSources::Normalised reads it.
std::string FeedTitle(int feedIndex);

// The top band once a feed is loaded: the title of the feed source, " - ",
// "Last update: " and the feed's date text, each text from the language
// table.
std::string FeedStatusLine(int feedIndex, const std::string& feedDateText);

// The status line of a feed that the last try could not update (its date
// tells how old the feed is), followed by "(could not update: REASON)".
std::string NotUpdatedLine(const std::string& statusLine, const std::string& reason);

// The top band while no feed is shown and the machine is offline.
std::string WaitingForNetworkLine();

// The top band while no feed is shown and the last try failed: "Could not
// reach HOST (REASON).", and "Trying again at hh:mm." when a next try is due
// then (the minute it falls in, rounded up, in local time).
std::string UnreachableLine(const std::string& host, const std::string& reason,
                            std::optional<AbsoluteTime> nextTry);

}  // namespace velmora
