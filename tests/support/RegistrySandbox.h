#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Registry.h"
#include "support/TempFolder.h"

namespace velmora::test {

// The REGEDIT4 text of the program's key under HKEY_CURRENT_USER: one
// "Name"="value" line for each pair, in their order.
std::string UserHive(const std::vector<std::pair<std::string, std::string>>& values);

// Points VELMORA_REGISTRY_DIR at a fresh temporary folder for the life of the
// object, so a test reads and writes its own HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE hives and never the user's. Restores the variable after.
class RegistrySandbox {
public:
    RegistrySandbox();
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    const std::string& Folder() const { return folder_.Path(); }
    std::string HivePath(platform::Hive hive) const { return platform::HiveFilePath(hive); }
    // Replaces a hive file with these bytes (REGEDIT4 text or garbage).
    void WriteHive(platform::Hive hive, const std::string& bytes) const;
    std::string ReadHive(platform::Hive hive) const;
    // Writes the HKEY_LOCAL_MACHINE hive with the installer's value naming
    // the program folder (path without its trailing '/').
    void SetProgramFolder(const std::string& path) const;

private:
    TempFolder folder_;
    std::optional<std::string> previous_;
};

}  // namespace velmora::test
