#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// velmora --render FILE.png --size WxH [--feed FEED] [--now SECONDS]
struct RenderOptions {
    std::string file;  // the PNG to write
    int width = 0;     // of the picture, 1 to kMaxRenderSide
    int height = 0;
    std::string feed;                 // a feed file; empty: the cache of the current source
    std::optional<std::int64_t> now;  // the current time (ages, colours); none: the clock
};

inline constexpr int kMaxRenderSide = 16384;

// Reads the words after "--render". False with a one-line reason in `error`
// when a word is unknown, a value is missing or malformed, or FILE or --size
// is not given.
bool ParseRenderOptions(const std::vector<std::string>& words, RenderOptions& options, std::string& error);

}  // namespace velmora
