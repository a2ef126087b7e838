#include "platform/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace velmora::platform {

namespace {

constexpr char kVariable[] = "XDG_RUNTIME_DIR";

bool IsTheUsersPrivateFolder(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 07777) == 0700;
}

}  // namespace

void FindUserRuntimeFolder(const std::string& root)
{
    if (const char* set = std::getenv(kVariable); set && *set)
        return;
    const std::string folder = root + "/" + std::to_string(getuid());
    if (IsTheUsersPrivateFolder(folder))
        setenv(kVariable, folder.c_str(), 1);
}

}  // namespace velmora::platform
