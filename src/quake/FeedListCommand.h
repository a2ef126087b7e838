#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "settings/AppSettings.h"

namespace velmora {

// velmora --list [FEED] [--now SECONDS]: prints the earthquake list the saver
// would hold for FEED (default: the cache file of the current feed source in
// the program folder), on the settings' map and in their order, with ages at
// SECONDS (default: the current time). `words` are those after "--list".
// Returns the exit status: 0, or 2 after one line on `err` when the words are
// wrong or the feed cannot be read.
int RunFeedListCommand(const std::vector<std::string>& words, const AppSettings& settings,
                       const std::string& programFolder, std::ostream& out, std::ostream& err);

}  // namespace velmora
