/*
 * Turns a bare file name into the path to write it to or read it from. The constructor ends both
 * folders with a slash, so the path methods join by plain concatenation.
 */
#include "platform/FileLocations.h"

#include <filesystem>

#include "platform/UserFolders.h"

namespace velmora::platform {

FileLocations FileLocations::For(const std::string& programFolder)
{
    return FileLocations(programFolder, UserCacheFolder());
}

FileLocations::FileLocations(std::string programFolder, std::string writeFolder)
    : programFolder_(FolderWithSlash(std::move(programFolder))),
      writeFolder_(FolderWithSlash(std::move(writeFolder)))
{
}

std::string FileLocations::WritePath(const std::string& name) const
{
    return writeFolder_.empty() ? std::string() : writeFolder_ + name;
}

std::string FileLocations::ReadPath(const std::string& name) const
{
    if (!writeFolder_.empty()) {
        // With an error code, a failed check does not throw and the program folder's copy is used.
        std::error_code ignored;
        const std::string written = WritePath(name);
        if (std::filesystem::exists(written, ignored))
            return written;
    }
    return programFolder_ + name;
}

}  // namespace velmora::platform
