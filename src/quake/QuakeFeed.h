#pragma once

#include <string>

#include "quake/QuakeList.h"

namespace velmora {

// What is kept of the feed loaded last: its events on the current map, and
// its publication date as local text. ParseFeed fills both.
struct QuakeFeed {
    QuakeList events;
    std::string feedDateText;
};

}  // namespace velmora
