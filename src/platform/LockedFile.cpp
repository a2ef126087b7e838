#include "platform/LockedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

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

bool WriteAll(int fd, std::string_view bytes)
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

constexpr char kTempMark[] = ".tmp.";

// "<name>.tmp.<pid>.<n>" -> pid; 0 when the entry is no temporary of `name`.
pid_t TemporaryOwner(std::string_view entry, std::string_view name)
{
    const std::string_view mark = kTempMark;
    if (entry.size() <= name.size() + mark.size() || entry.substr(0, name.size()) != name ||
        entry.substr(name.size(), mark.size()) != mark)
        return 0;
    const std::string_view rest = entry.substr(name.size() + mark.size());
    const std::size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size() ||
        rest.find_first_not_of("0123456789.") != std::string_view::npos ||
        rest.find('.', dot + 1) != rest.npos)
        return 0;
    pid_t pid = 0;
    for (char c : rest.substr(0, dot)) {
        if (pid > 99999999)
            return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Removes the temporaries of the file that writers killed mid-write left
// behind: those whose process is gone, so that nothing of a running writer
// (one holding the lock, or one that writes without it) is touched.
void RemoveStaleTemporaries(const std::string& path, int folderFd)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    const int listFd = dup(folderFd);
    DIR* folder = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!folder) {
        if (listFd >= 0)
            close(listFd);
        return;
    }
    rewinddir(folder);
    while (const dirent* entry = readdir(folder)) {
        const pid_t owner = TemporaryOwner(entry->d_name, name);
        if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH)
            unlinkat(folderFd, entry->d_name, 0);
    }
    closedir(folder);
}

// The mode of the new file: the usual rights (0666 less the umask), or those
// of the file it replaces as long as its owner may read and write it, so that
// a file made private stays private while one nobody can read is mended.
mode_t ModeFor(const std::string& path, bool& keep)
{
    struct stat info {};
    keep = stat(path.c_str(), &info) == 0 && (info.st_mode & 0600) == 0600;
    return keep ? info.st_mode & 07777 : 0666;
}

bool ReplaceFile(const std::string& path, std::initializer_list<std::string_view> parts, int folderFd,
                 bool flush)
{
    static std::atomic<unsigned> counter{0};
    RemoveStaleTemporaries(path, folderFd);
    const std::string temp =
        path + kTempMark + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1));
    // A request to end the process waits until the file is whole again.
    const FileWriteGuard guard;
    bool keep = false;
    const mode_t mode = ModeFor(path, keep);
    Fd out(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (out.Get() < 0)
        return false;
    if (keep)
        fchmod(out.Get(), mode);  // beyond the umask, as the file had it
    bool written = true;
    for (const std::string_view part : parts)
        written = written && WriteAll(out.Get(), part);
    written = written && (!flush || fsync(out.Get()) == 0);
    const bool closed = close(out.Release()) == 0;
    if (!written || !closed || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    if (flush)
        fsync(folderFd);
    return true;
}

bool ReplaceInItsFolder(const std::string& path, std::initializer_list<std::string_view> parts, bool flush)
{
    if (path.empty())
        return false;
    Fd folderFd(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folderFd.Get() >= 0 && ReplaceFile(path, parts, folderFd.Get(), flush);
}

}  // namespace

FileContent ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    FileContent content;
    Fd in(OpenRegularFile(path, content.status));
    if (in.Get() < 0)
        return content;
    struct stat info {};
    if (fstat(in.Get(), &info) != 0) {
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
    if (path.empty())
        return false;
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
    const bool written = update(content) && ReplaceFile(path, {content.bytes}, folderFd.Get(), true);
    flock(folderFd.Get(), LOCK_UN);
    return written;
}

bool ReplaceWholeFile(const std::string& path, const std::string& bytes)
{
    return ReplaceWholeFile(path, {std::string_view(bytes)});
}

bool ReplaceWholeFile(const std::string& path, std::initializer_list<std::string_view> parts)
{
    return ReplaceInItsFolder(path, parts, true);
}

bool ReplaceCacheFile(const std::string& path, std::initializer_list<std::string_view> parts)
{
    return ReplaceInItsFolder(path, parts, false);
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
