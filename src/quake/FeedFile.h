#pragma once

#include <cstddef>
#include <string>

namespace velmora {

// The most of a feed document that is downloaded or read from a file.
inline constexpr std::size_t kFeedBufferBytes = 262144;

// "eqdata-<index>.xml": the cache file of feed source `index` in the program folder.
std::string FeedCacheFileName(int feedIndex);

// The first kFeedBufferBytes bytes of the file, up to its first NUL byte.
// False when the file cannot be opened or read; `content` is then empty.
bool ReadFeedFile(const std::string& path, std::string& content);

}  // namespace velmora
