#pragma once

#include <string>

namespace velmora {

// The top band once a feed is loaded: the title of the feed source, " - ",
// "Last update: " and the feed's date text, each text from the language
// table. Any source index gives one of the three titles (index modulo 3).
std::string FeedStatusLine(int feedIndex, const std::string& feedDateText);

}  // namespace velmora
