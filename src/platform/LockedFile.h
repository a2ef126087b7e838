#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace velmora::platform {

// How a whole-file read ended.
enum class FileReadStatus {
    Ok,          // the bytes were read
    Missing,     // no such file
    TooLarge,    // larger than the caller's limit; nothing was read
    Unreadable,  // exists but cannot be read (rights, a folder, an I/O error)
};

struct FileContent {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
};

// Reads a whole file of at most maxBytes bytes.
FileContent ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Rewrites a file that several processes share. Under an exclusive lock on the
// file's folder (held by every writer of that folder), the current content is
// read and handed to `update`; when `update` returns true its (changed) bytes are
// written to a temporary file in the same folder, flushed to disk and renamed
// over the file, so that readers see either the old or the new file and no write
// of another process is lost. Missing folders are created. Returns true when the
// new content was written; false when `update` declined or the folder, the lock
// or the write failed (the file is then unchanged).
bool UpdateFileLocked(const std::string& path, std::size_t maxBytes,
                      const std::function<bool(FileContent&)>& update);

// Renames a file that cannot be used to "<path>.unreadable-<UTC time>" (with a
// number appended when that name exists), so it is kept for the user instead of
// being overwritten. Call it from inside an `update` of UpdateFileLocked.
bool MoveFileAside(const std::string& path);

}  // namespace velmora::platform
