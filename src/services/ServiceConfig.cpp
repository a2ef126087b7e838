/*
 * Looks up one key in the [Services] section of the configuration file. The file is chosen anew on
 * each call, so one that appears or goes away while the program runs takes effect at the next
 * read.
 */
#include "services/ServiceConfig.h"

#include <filesystem>

#include "platform/Installation.h"
#include "platform/Profile.h"

namespace velmora {

namespace {

constexpr std::size_t kValueBuffer = 1024;

std::string ServiceConfigPath(const std::string& programFolder)
{
    if (platform::Installation::OfThisProgram().IsSystemPackage()) {
        const std::string site = std::string(platform::kSystemConfigFolder) + kServiceConfigFile;
        // With an error code, exists() reports a failed check as false instead of throwing, and
        // the program folder's file is used.
        std::error_code ignored;
        if (std::filesystem::exists(site, ignored))
            return site;
    }
    return programFolder + kServiceConfigFile;
}

}  // namespace

std::string ReadServiceValue(const std::string& programFolder, std::string_view key,
                             std::string_view defaultText)
{
    return platform::ReadProfileString("Services", key, defaultText, kValueBuffer,
                                       ServiceConfigPath(programFolder));
}

}  // namespace velmora
