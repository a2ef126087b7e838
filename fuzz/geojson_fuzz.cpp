#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quake/GeoJsonFeed.h"

// Any answer a server sends must convert or be refused, within the bound.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    std::string rss;
    if (velmora::GeoJsonToRss(json, 0.0, 262144, rss) && rss.size() > 262144)
        __builtin_trap();
    return 0;
}
