#include "services/CheckForNewerVersion.h"

#include "app/Product.h"
#include "net/ProxyChoice.h"
#include "platform/Profile.h"
#include "services/KeyValueFetcher.h"

namespace velmora {

namespace {

constexpr char kAgent[] = "Velmora_VC";
constexpr char kVersionsPath[] = "/versions/versions.txt";
constexpr std::size_t kHostBuffer = 256;

}  // namespace

std::string VersionsFileUrl(const std::string& programFolder)
{
    const std::string host =
        platform::ReadProfileString("Services", "VersionsHost", "", kHostBuffer, programFolder + "velmora.conf");
    return host.empty() ? std::string() : "http://" + host + kVersionsPath;
}

bool CheckForNewerVersion(const AppSettings& settings, const std::string& versionsFileUrl)
{
    if (versionsFileUrl.empty())
        return false;
    // An empty proxy choice means the system's settings here, not a direct connection.
    KeyValueFetcher fetcher(kAgent, ChooseProxy(settings));
    std::string published;
    if (fetcher.FetchValue(versionsFileUrl, kProductName, published) != 1)
        return false;
    // std::string compares bytes as unsigned, like strcmp.
    return std::string(kProductVersion) < published;
}

}  // namespace velmora
