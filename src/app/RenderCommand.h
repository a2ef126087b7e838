#pragma once

#include <ostream>
#include <string>

namespace velmora {

class AppSettings;
struct ToolOptions;

// velmora --render: the full-screen display as it starts (the settings' map,
// picture, font, colours, disc size and order; the feed file of the options,
// else the cache of the current source; the first event's line in the lower
// band), painted once at the options' size and written as PNG, with no window,
// no display and no download. Returns the exit status: 0, or 2 after one line
// on `err` when the feed named cannot be read or the picture not written.
int RunRenderCommand(const ToolOptions& options, const AppSettings& settings,
                     const std::string& programFolder, std::ostream& err);

}  // namespace velmora
