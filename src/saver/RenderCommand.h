#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velmora {

class AppSettings;

// velmora --render FILE.png --size WxH [--feed FEED] [--now SECONDS]: the
// full-screen display as it starts (the settings' map, picture, font, colours,
// disc size and order; the feed FEED, else the cache of the current source;
// the first event's line in the lower band), painted once at W x H and
// written as PNG, with no window and no download. `words` are those after
// "--render". Needs a QGuiApplication (the offscreen platform will do).
// Returns the exit status: 0, or 2 after one line on `err`.
int RunRenderCommand(const std::vector<std::string>& words, const AppSettings& settings,
                     const std::string& programFolder, std::ostream& err);

}  // namespace velmora
