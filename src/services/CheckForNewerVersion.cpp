/*
 * Builds the address of the published versions file from the site configuration, fetches the file
 * and compares the word after the product name with the program's own version. The overload that
 * takes settings only chooses the proxy and passes it on; the other does the work and touches no
 * settings. Every failure ends as false, so a caller cannot tell it from being up to date.
 */
#include "services/CheckForNewerVersion.h"

#include "net/ProxyChoice.h"
#include "services/KeyValueFetcher.h"
#include "services/ServiceConfig.h"
#include "settings/Product.h"

namespace velmora {

namespace {

constexpr char kAgent[] = "Velmora_VC";
constexpr char kVersionsPath[] = "/versions/versions.txt";

}  // namespace

std::string VersionsFileUrl(const std::string& programFolder)
{
    std::string host = ReadServiceValue(programFolder, service::kVersionsHost);
    // kVersionsPath brings its own leading slash, so those at the end of the host go, however many
    // there are.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host.empty() ? std::string() : host + kVersionsPath;
}

bool CheckForNewerVersion(const AppSettings& settings, const std::string& versionsFileUrl)
{
    return CheckForNewerVersion(ChooseProxy(settings, versionsFileUrl), versionsFileUrl);
}

bool CheckForNewerVersion(const std::string& proxy, const std::string& versionsFileUrl,
                          const std::atomic<bool>* cancelled)
{
    if (versionsFileUrl.empty())
        return false;
    // An empty proxy choice means the system's settings here, not a direct connection.
    KeyValueFetcher fetcher(kAgent, proxy);
    if (cancelled)
        fetcher.SetCancelFlag(*cancelled);
    std::string published;
    // Only 1 means that `published` was filled; 0 and the negative results leave nothing to
    // compare.
    if (fetcher.FetchValue(versionsFileUrl, kProductName, published) != 1)
        return false;
    // std::string compares bytes as unsigned, like strcmp.
    return std::string(kProductVersion) < published;
}

}  // namespace velmora
