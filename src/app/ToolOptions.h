#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// The words after a "--" tool, read by one set of rules for both tools:
//   velmora --list [FEED] [--now SECONDS]
//   velmora --render FILE.png --size WxH [--feed FEED] [--now SECONDS]
//   velmora --xscreensaver-add, velmora --xscreensaver-remove,
//   velmora --help, velmora --version (no words)
struct ToolOptions {
    std::string path;  // --list: the feed (empty: the cache); --render: the PNG
    int width = 0;     // --size, 1 to kMaxRenderSide
    int height = 0;
    std::string feed;                 // --render --feed; empty: the cache of the current source
    std::optional<std::int64_t> now;  // the current time (ages, colours); none: the clock
};

enum class Tool { List, Render, XScreenSaverAdd, XScreenSaverRemove, Help, Version };

inline constexpr int kMaxRenderSide = 16384;
// The exit status of a tool given words it cannot use.
inline constexpr int kBadArguments = 2;

// Reads the words after the tool's name. False with a one-line reason in
// `error` when a word is unknown to the tool, a value is missing or malformed
// (--now takes whole seconds since 1970, not before), or what the tool needs
// is not given.
bool ParseToolOptions(Tool tool, const std::vector<std::string>& words, ToolOptions& options,
                      std::string& error);

}  // namespace velmora
