#include "platform/FileLocations.h"

#include <filesystem>

#include "platform/UserFolders.h"

namespace velmora::platform {

FileLocations FileLocations::For(const std::string& programFolder, const WritableCheck& writable,
                                 const std::string& userFolder)
{
    if (userFolder.empty() || writable(programFolder.empty() ? "." : programFolder))
        return FileLocations(programFolder, programFolder);
    return FileLocations(programFolder, userFolder);
}

FileLocations FileLocations::For(const std::string& programFolder)
{
    return For(programFolder, FolderWritable, UserCacheFolder());
}

FileLocations::FileLocations(std::string programFolder, std::string writeFolder)
    : programFolder_(FolderWithSlash(std::move(programFolder))),
      writeFolder_(writeFolder.empty() ? programFolder_ : FolderWithSlash(std::move(writeFolder)))
{
}

std::string FileLocations::ReadPath(const std::string& name) const
{
    if (WritesElsewhere()) {
        std::error_code ignored;
        const std::string written = WritePath(name);
        if (std::filesystem::exists(written, ignored))
            return written;
    }
    return programFolder_ + name;
}

}  // namespace velmora::platform
