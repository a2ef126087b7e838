#pragma once

#include <functional>
#include <string>

namespace velmora::platform {

// Where the files the program changes live: the feed caches and the texts it
// adds to language files. They belong in the program folder. Where the user
// cannot write there (a system-wide install), they go to the user's cache
// folder instead and are read from there first, with the program folder's
// copy as the fallback. A writable program folder is used alone, as ever.
class FileLocations {
public:
    using WritableCheck = std::function<bool(const std::string& folder)>;

    // Decides for programFolder: its own writes when `writable` says so, else
    // userFolder's (the program folder's after all when userFolder is empty).
    static FileLocations For(const std::string& programFolder, const WritableCheck& writable,
                             const std::string& userFolder);
    // For programFolder as this process finds it (FolderWritable, UserCacheFolder).
    static FileLocations For(const std::string& programFolder);

    // Both folders given; an empty writeFolder is the program folder. A '/'
    // is added to either when it lacks one.
    FileLocations(std::string programFolder, std::string writeFolder);

    const std::string& ProgramFolder() const { return programFolder_; }
    // Where the program writes: the program folder or the user's cache folder.
    const std::string& WriteFolder() const { return writeFolder_; }
    bool WritesElsewhere() const { return writeFolder_ != programFolder_; }

    // Where a changing file is written.
    std::string WritePath(const std::string& name) const { return writeFolder_ + name; }
    // Where it is read from: the written copy when there is one, else the
    // program folder's.
    std::string ReadPath(const std::string& name) const;

private:
    std::string programFolder_;
    std::string writeFolder_;
};

}  // namespace velmora::platform
