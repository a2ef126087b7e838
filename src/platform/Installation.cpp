/*
 * Derives the data and module folders from the path of the program file alone, as plain string
 * work that never looks at the disk. The constructor makes every decision; OfThisProgram only
 * feeds it the running program's own path.
 */
#include "platform/Installation.h"

#include "platform/ProgramFile.h"

namespace velmora::platform {

namespace {

constexpr char kSaverFolder[] = "/libexec/xscreensaver/";
constexpr char kSharedDataFolder[] = "/share/velmora/";
// Debian's place for a package's private libraries: /usr/lib/<multiarch triplet>/velmora/.
#ifndef VELMORA_LIBRARY_ARCHITECTURE
#define VELMORA_LIBRARY_ARCHITECTURE ""
#endif
std::string ModuleFolderOf(const std::string& prefix)
{
    const std::string architecture = VELMORA_LIBRARY_ARCHITECTURE;
    return prefix + "/lib/" + (architecture.empty() ? "" : architecture + "/") + "velmora/";
}
constexpr char kSystemPrefix[] = "/usr";

}  // namespace

Installation Installation::OfThisProgram()
{
    return Installation(ProgramFilePath());
}

Installation::Installation(const std::string& programFile)
{
    const std::size_t slash = programFile.rfind('/');
    // A bare file name has no folder part, so both folders become the current one.
    if (slash == std::string::npos) {
        dataFolder_ = "./";
        moduleFolder_ = dataFolder_;
        return;
    }
    const std::string folder = programFile.substr(0, slash + 1);
    if (!folder.ends_with(kSaverFolder)) {
        dataFolder_ = folder;
        moduleFolder_ = folder;
        return;
    }
    // sizeof counts the closing NUL, hence the - 1: "/usr/libexec/xscreensaver/" leaves "/usr",
    // without a trailing slash.
    const std::string prefix = folder.substr(0, folder.size() - (sizeof kSaverFolder - 1));
    dataFolder_ = prefix + kSharedDataFolder;
    moduleFolder_ = ModuleFolderOf(prefix);
    // The whole prefix must match, so "/usr/local" is no system package.
    systemPackage_ = prefix == kSystemPrefix;
}

}  // namespace velmora::platform
