#include "platform/UserFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace velmora::platform {

namespace {

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd* user = getpwuid(geteuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        return user->pw_dir;
    return {};
}

}  // namespace

std::string FolderWithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool FolderWritable(const std::string& folder)
{
    static std::atomic<unsigned> counter{0};
    const std::string probe = FolderWithSlash(folder.empty() ? "." : folder) + ".velmora-write-probe." +
                              std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1));
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

std::string UserCacheFolder()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return FolderWithSlash(cache) + "velmora/";
    const std::string home = HomeFolder();
    if (home.empty())
        return {};
    return FolderWithSlash(home) + ".cache/velmora/";
}

}  // namespace velmora::platform
