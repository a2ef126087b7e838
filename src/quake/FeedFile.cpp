/*
 * Names the cache file of a feed source and reads feed files into memory, cut at a fixed size.
 */
#include "quake/FeedFile.h"

#include <algorithm>
#include <cstdio>

#include "platform/RegularFile.h"

namespace velmora {

std::string FeedCacheFileName(int feedIndex)
{
    return "eqdata-" + std::to_string(feedIndex) + ".xml";
}

bool ReadFeedFile(const std::string& path, std::string& content)
{
    content.clear();
    const platform::FileStream file = platform::OpenRegularFileStream(path);
    if (!file)
        return false;
    content.resize(kFeedBufferBytes);
    const std::size_t got = std::fread(content.data(), 1, content.size(), file.get());
    if (std::ferror(file.get())) {
        content.clear();
        return false;
    }
    content.resize(got);
    // Without a NUL, find gives npos and min keeps the whole length.
    content.resize(std::min(content.find('\0'), content.size()));
    return true;
}

}  // namespace velmora
