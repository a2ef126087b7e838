#include "support/FeedText.h"

namespace velmora::test {

std::string FeedDateText(std::time_t when, const char* format)
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[64];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

}  // namespace velmora::test
