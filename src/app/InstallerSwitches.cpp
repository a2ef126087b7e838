/*
 * Finds an installer switch in the joined arguments and turns it into one report or one notice.
 * ReadInstallerSwitch yields the request that both other functions take. SendInstallReport passes
 * it to the statistics object, while PackagedProgramNotice only builds a text saying what the
 * switch would have done. CSaverApp picks one of the two and ends the program after either.
 */
#include "app/InstallerSwitches.h"

#include <string>

#include "platform/AsciiText.h"
#include "platform/Locale.h"
#include "platform/Registry.h"
#include "services/InstallStats.h"
#include "settings/NumberText.h"

namespace velmora {

namespace {

constexpr int kProduct = 6;
constexpr int kBuild = 1;
constexpr std::size_t kLocaleLength = 29;

}  // namespace

InstallerRequest ReadInstallerSwitch(std::string_view arguments)
{
    const std::string lower = platform::AsciiLower(arguments);
    // The slash is part of the search, so "/uninstall" and "/ajinstall" do not match here. When
    // several switches are present, this one wins.
    if (const std::size_t at = lower.find("/install"); at != std::string::npos) {
        // The number stands after the eight letters of the switch and one separator.
        const std::size_t number = at + 9;
        // For "/install 12" the number starts at index 9 and gives 12. A bare "/install" is 8
        // characters long, so nothing is read past its end and the distributor becomes 1, as it
        // does for zero or a negative number.
        const int distributor =
            number < lower.size() ? LeadingInt(std::string_view(lower).substr(number)) : 0;
        return {InstallerSwitch::Install, distributor > 0 ? distributor : 1};
    }
    if (lower.find("/uninstall") != std::string::npos)
        return {InstallerSwitch::Uninstall, 0};
    if (lower.find("/ajinstall") != std::string::npos)
        return {InstallerSwitch::AjInstall, 0};
    return {};
}

void SendInstallReport(const InstallerRequest& request, InstallStats& stats)
{
    // A longer language id is cut to kLocaleLength characters; a shorter one passes unchanged.
    const std::string locale = platform::UserLanguageId().substr(0, kLocaleLength);
    switch (request.which) {
    case InstallerSwitch::Install:
        stats.ReportInstall(request.distributor, kProduct, kBuild, locale);
        break;
    case InstallerSwitch::Uninstall:
        stats.ReportUninstall(0, kProduct, kBuild, locale);
        break;
    case InstallerSwitch::AjInstall:
        stats.ReportAjInstall(0, kProduct, kBuild, locale);
        break;
    case InstallerSwitch::None:
        break;
    }
}

std::string PackagedProgramNotice(const InstallerRequest& request)
{
    const std::string hive = platform::HiveFilePath(platform::Hive::LocalMachine);
    const std::string unchanged =
        "; the package manager installs and removes this copy, so nothing was changed";
    switch (request.which) {
    case InstallerSwitch::Install:
        return "velmora: /install would record distributor " + std::to_string(request.distributor) + " in " +
               hive + " and report the installation" + unchanged;
    case InstallerSwitch::Uninstall:
        return "velmora: /uninstall would clear the distributor in " + hive + " and report the removal" +
               unchanged;
    case InstallerSwitch::AjInstall:
        return "velmora: /ajinstall would report the installation again" + unchanged;
    case InstallerSwitch::None:
        break;
    }
    return {};
}

}  // namespace velmora
