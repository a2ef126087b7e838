#include "quake/FeedFile.h"

#include <fstream>

namespace velmora {

std::string FeedCacheFileName(int feedIndex)
{
    return "eqdata-" + std::to_string(feedIndex) + ".xml";
}

bool ReadFeedFile(const std::string& path, std::string& content)
{
    content.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    content.resize(kFeedBufferBytes);
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (file.bad()) {
        content.clear();
        return false;
    }
    content.resize(static_cast<std::size_t>(file.gcount()));
    content.resize(content.find('\0') == std::string::npos ? content.size() : content.find('\0'));
    return true;
}

}  // namespace velmora
