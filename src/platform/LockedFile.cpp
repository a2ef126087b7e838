#include "platform/LockedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/ProcessEnd.h"

namespace velmora::platform {

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool MakeFolders(const std::string& folder)
{
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent))
        return false;
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

// A descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, int folderFd)
{
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1));
    // A new file gets the usual rights (0666 less the umask); a replaced file keeps its own.
    // A request to end the process waits until the file is whole again.
    const FileWriteGuard guard;
    mode_t mode = 0666;
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists)
        mode = info.st_mode & 07777;
    Fd out(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (out.Get() < 0)
        return false;
    if (exists)
        fchmod(out.Get(), mode);
    const bool written = WriteAll(out.Get(), bytes) && fsync(out.Get()) == 0;
    const bool closed = close(out.Release()) == 0;
    if (!written || !closed || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    fsync(folderFd);
    return true;
}

}  // namespace

FileContent ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    FileContent content;
    Fd in(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) {
        content.status =
            errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
        return content;
    }
    struct stat info {};
    if (fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        content.status = FileReadStatus::Unreadable;
        return content;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        content.status = FileReadStatus::TooLarge;
        return content;
    }
    content.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(in.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            content.status = FileReadStatus::Unreadable;
            content.bytes.clear();
            return content;
        }
        if (n == 0)
            break;
        if (content.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            content.status = FileReadStatus::TooLarge;  // grew while being read
            content.bytes.clear();
            return content;
        }
        content.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    content.status = FileReadStatus::Ok;
    return content;
}

bool UpdateFileLocked(const std::string& path, std::size_t maxBytes,
                      const std::function<bool(FileContent&)>& update)
{
    const std::string folder = FolderOf(path);
    if (!MakeFolders(folder))
        return false;
    // The lock is on the folder, not on the file: the file itself is replaced by
    // every write, and a lock on a replaced inode would guard nothing.
    Fd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() < 0)
        return false;
    int locked;
    do
        locked = flock(folderFd.Get(), LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
        return false;
    FileContent content = ReadWholeFile(path, maxBytes);
    const bool written = update(content) && ReplaceFile(path, content.bytes, folderFd.Get());
    flock(folderFd.Get(), LOCK_UN);
    return written;
}

bool MoveFileAside(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path + ".unreadable-" + stamp;
    for (int n = 0; n < 1000; ++n) {
        const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        struct stat info {};
        if (lstat(target.c_str(), &info) == 0)
            continue;
        return rename(path.c_str(), target.c_str()) == 0;
    }
    return false;
}

}  // namespace velmora::platform
