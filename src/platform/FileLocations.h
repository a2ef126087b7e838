#pragma once

#include <string>

namespace velmora::platform {

// Where the files the program changes live: the feed caches and the texts it
// adds to language files. The program never writes under its own folders,
// whoever runs it (root too): they go to the user's cache folder. They are
// read from there first, with the program folder's copy as the fallback, so
// that a cache an older version kept beside the program is still read until
// the first write makes the user's copy.
class FileLocations {
public:
    // For programFolder, writing to this process's user cache folder
    // (UserCacheFolder).
    static FileLocations For(const std::string& programFolder);

    // Both folders given; an empty writeFolder writes nothing. A '/' is added
    // to either when it lacks one.
    FileLocations(std::string programFolder, std::string writeFolder);

    const std::string& ProgramFolder() const { return programFolder_; }
    // Where the program writes: the user's cache folder; empty when none is known.
    const std::string& WriteFolder() const { return writeFolder_; }

    // Where a changing file is written; empty when there is no write folder.
    std::string WritePath(const std::string& name) const;
    // Where it is read from: the written copy when there is one, else the
    // program folder's.
    std::string ReadPath(const std::string& name) const;

private:
    std::string programFolder_;
    std::string writeFolder_;
};

}  // namespace velmora::platform
