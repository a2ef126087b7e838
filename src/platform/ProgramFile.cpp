#include "platform/ProgramFile.h"

#include <unistd.h>

#include <vector>

namespace velmora::platform {

std::string ProgramFilePath()
{
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace velmora::platform
