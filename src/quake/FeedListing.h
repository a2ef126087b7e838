#pragma once

#include <string>

#include "quake/FeedDate.h"
#include "quake/QuakeFeed.h"

namespace velmora {

// The text of `velmora --list`: the feed date text on the first line, then
// one line per event in list order with magnitude, latitude and longitude
// (each as printf's %g in the "C" locale), the event time in UTC, the age in
// whole hours at `now` and the title, separated by tabs.
std::string FormatFeedListing(const QuakeFeed& feed, AbsoluteTime now);

}  // namespace velmora
