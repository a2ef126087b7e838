#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quake/FdsnTextFeed.h"
#include "quake/FeedParser.h"
#include "quake/QuakeList.h"

// Any text answer a service sends must convert or be refused, within the
// bound, into a document the parser reads back; any time text must read or
// be refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    velmora::AbsoluteTime time = 0;
    velmora::ParseIsoUtcTime(text, time);

    std::string rss;
    const bool converted = velmora::FdsnTextToRss(text, 0.0, 1'797'584'698, 262144, rss);
    if (converted && (rss.size() > 262144 || !velmora::LooksLikeFdsnText(text)))
        __builtin_trap();
    if (converted) {
        velmora::QuakeList list;
        std::string date;
        if (velmora::ParseFeed(rss, list, date) < 0)
            __builtin_trap();
    }
    return 0;
}
