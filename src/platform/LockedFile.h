#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/RegularFile.h"

namespace velmora::platform {

struct FileContent {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
};

// Reads a whole regular file of at most maxBytes bytes (OpenRegularFile).
FileContent ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Rewrites a file that several processes share. Under an exclusive lock on the
// file's folder (held by every writer of that folder), the current content is
// read and handed to `update`; when `update` returns true its (changed) bytes are
// written to a temporary file in the same folder, flushed to disk and renamed
// over the file, so that readers see either the old or the new file and no write
// of another process is lost. Missing folders are created. Returns true when the
// new content was written; false when `update` declined or the folder, the lock
// or the write failed (the file is then unchanged), and for an empty path.
bool UpdateFileLocked(const std::string& path, std::size_t maxBytes,
                      const std::function<bool(FileContent&)>& update);

// Replaces (or creates) a file whose new content does not depend on the old,
// such as a picture the user asked for, the same way but without the lock:
// through a flushed temporary file renamed over it, so that readers see either
// the old or the new file and a write that fails (a full disk) leaves the old
// file whole. The folder must exist. True when the new file is in place.
bool ReplaceWholeFile(const std::string& path, const std::string& bytes);
// The same with the new content in parts, written one after the other: a
// large file needs no second copy in memory to be written.
bool ReplaceWholeFile(const std::string& path, std::initializer_list<std::string_view> parts);
// The same for a file that can be made again and is checked when read, such
// as a cache: not flushed to the disk, so that writing it never waits for the
// disk; after a crash it may be missing or short, which its reader notices.
bool ReplaceCacheFile(const std::string& path, std::initializer_list<std::string_view> parts);

// Makes the folder and the missing ones above it; true when it is there.
bool MakeFolders(const std::string& folder);

// Renames a file that cannot be used to "<path>.unreadable-<UTC time>" (with a
// number appended when that name exists), so it is kept for the user instead of
// being overwritten. Call it from inside an `update` of UpdateFileLocked.
bool MoveFileAside(const std::string& path);

}  // namespace velmora::platform
