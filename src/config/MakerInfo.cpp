#include "config/MakerInfo.h"

#include "platform/Profile.h"

namespace velmora {
namespace {

constexpr std::size_t kValueBuffer = 1024;

}  // namespace

MakerInfo MakerInfo::Read(const std::string& programFolder)
{
    const std::string file = programFolder + "velmora.conf";
    return MakerInfo{platform::ReadProfileString("Services", "MakerNotice", "", kValueBuffer, file),
                     platform::ReadProfileString("Services", "MakerSite", "", kValueBuffer, file)};
}

}  // namespace velmora
