#pragma once

#include <string>
#include <string_view>

namespace velmora {

class InstallStats;

// The installers' switches, found anywhere in the arguments, letter case ignored.
enum class InstallerSwitch { None, Install, Uninstall, AjInstall };

struct InstallerRequest {
    InstallerSwitch which = InstallerSwitch::None;
    // For Install: the number after "/install" and one separator (space or
    // colon), 1 when it is missing, 0 or negative; 0 for the others.
    int distributor = 0;
};

// What the arguments (the command line without the program name) ask for.
InstallerRequest ReadInstallerSwitch(std::string_view arguments);

// Sends the request's report (product 6, build 1, the user's locale id).
void SendInstallReport(const InstallerRequest& request, InstallStats& stats);

// For the packaged program, whose files under /etc the package manager owns
// and keeps: the one line ("velmora: ...") saying what the request would do
// and that the package manager does it instead. Nothing is changed or sent.
std::string PackagedProgramNotice(const InstallerRequest& request);

}  // namespace velmora
