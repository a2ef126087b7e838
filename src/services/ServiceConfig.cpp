#include "services/ServiceConfig.h"

#include "platform/Profile.h"

namespace velmora {

namespace {

constexpr std::size_t kValueBuffer = 1024;

}  // namespace

std::string ReadServiceValue(const std::string& programFolder, std::string_view key,
                             std::string_view defaultText)
{
    return platform::ReadProfileString("Services", key, defaultText, kValueBuffer,
                                       programFolder + kServiceConfigFile);
}

}  // namespace velmora
