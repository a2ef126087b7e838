#include "platform/Locale.h"

#include <unicode/uloc.h>

#include <cstdio>
#include <cstdlib>

namespace velmora::platform {

namespace {

std::string PosixLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    }
    return {};
}

}  // namespace

std::string UserLanguageId()
{
    std::string name = PosixLocaleName();
    name = name.substr(0, name.find_first_of(".@"));  // de_CH.UTF-8@euro -> de_CH
    if (name.empty() || name == "C" || name == "POSIX")
        name = "en_US";
    const std::uint32_t lcid = uloc_getLCID(name.c_str());
    if (lcid == 0)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(lcid & 0xFFFF));
    return text;
}

}  // namespace velmora::platform
