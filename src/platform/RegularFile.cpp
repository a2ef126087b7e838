#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmora::platform {

int OpenRegularFile(const std::string& path, FileReadStatus& status)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        status = errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        status = FileReadStatus::Missing;
        close(fd);
        return -1;
    }
    // Reads of a regular file block as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    status = FileReadStatus::Ok;
    return fd;
}

FileStream OpenRegularFileStream(const std::string& path)
{
    FileReadStatus status = FileReadStatus::Missing;
    const int fd = OpenRegularFile(path, status);
    if (fd < 0)
        return nullptr;
    FileStream file(fdopen(fd, "rb"));
    if (!file)
        close(fd);
    return file;
}

}  // namespace velmora::platform
