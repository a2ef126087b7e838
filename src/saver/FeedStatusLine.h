#pragma once

#include <string>

namespace velmora {

// The top band once a feed is loaded: the title of the feed source, " - ",
// "Last update: " and the feed's date text, each text from the language
// table. Any source index names a source, as FeedSources::Normalised reads it.
std::string FeedStatusLine(int feedIndex, const std::string& feedDateText);

}  // namespace velmora
