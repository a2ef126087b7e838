/*
 * Lists one folder, without descending into subfolders, and sorts the result because readdir gives
 * no fixed order.
 */
#include "platform/FileSearch.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

namespace velmora::platform {

std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        // FNM_PERIOD makes a leading dot match only a literal dot: "*.lang" does not find ".lang".
        if (fnmatch(pattern.c_str(), entry->d_name, FNM_CASEFOLD | FNM_PERIOD) != 0)
            continue;
        struct stat info {};
        const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + entry->d_name;
        // stat follows symbolic links, so a link to a regular file counts.
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace velmora::platform
