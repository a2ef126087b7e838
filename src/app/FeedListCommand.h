#pragma once

#include <ostream>
#include <string>

#include "app/ToolOptions.h"
#include "settings/AppSettings.h"

namespace velmora {

// velmora --list [FEED] [--now SECONDS]: prints the earthquake list the saver
// would hold for FEED (default: the cache file of the current feed source in
// the program folder), on the settings' map and in their order, with ages at
// SECONDS (default: the current time). Returns the exit status: 0, or 2
// after one line on `err` when the feed cannot be read.
int RunFeedListCommand(const ToolOptions& options, const AppSettings& settings,
                       const std::string& programFolder, std::ostream& out, std::ostream& err);

}  // namespace velmora
