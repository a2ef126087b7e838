#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace velmora::platform {

// How opening a file for reading ended.
enum class FileReadStatus {
    Ok,          // the bytes were read
    Missing,     // no such file, or no regular file (a FIFO, device, socket or folder)
    TooLarge,    // larger than the caller's limit; nothing was read
    Unreadable,  // exists but cannot be read (rights, an I/O error)
};

// Opens a regular file for reading; -1 otherwise, with the reason in `status`.
// The open never waits: a FIFO without a writer, or a device, in place of a
// file would otherwise hang the program for good.
int OpenRegularFile(const std::string& path, FileReadStatus& status);

struct FileStreamCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileStream = std::unique_ptr<std::FILE, FileStreamCloser>;

// The same as a C stream ("rb"), for readers that take one; null when the
// file is missing, no regular file or unreadable.
FileStream OpenRegularFileStream(const std::string& path);

// What tells one version of a file from another: where it lies (device and
// inode), its size and the time of its last change, in nanoseconds.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// False when the path names no regular file (or it cannot be looked at).
bool ReadFileIdentity(const std::string& path, FileIdentity& identity);

}  // namespace velmora::platform
