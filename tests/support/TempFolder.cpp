/*
 * Makes a uniquely named folder, offers plain file access inside it and removes it with all its
 * contents at the end. A separate helper opens a path to other users.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace velmora::test {

TempFolder::TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset and gives /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/velmora-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp replaces the X's in place, so it needs a writable, NUL-terminated buffer. On failure
    // path_ stays empty, and the destructor removes nothing.
    if (mkdtemp(buffer.data()))
        path_ = buffer.data();
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const
{
    return path_ + "/" + name;
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    const std::string path = File(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

void ShareWithEveryone(const std::string& path)
{
    namespace fs = std::filesystem;
    constexpr fs::perms kReadWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write | fs::perms::others_read |
                                     fs::perms::others_write;
    // A directory also needs the execute bits to be entered, so it gets 0777 and a file 0666.
    // Without an error_code argument, a failure throws.
    fs::permissions(path, fs::is_directory(path) ? fs::perms::all : kReadWrite);
}

std::string TempFolder::Read(const std::string& name) const
{
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace velmora::test
