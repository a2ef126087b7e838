/*
 * Registers the listener that moves XDG_CACHE_HOME for each test, and reads and writes files in
 * the velmora folder below it. Paths are built from the environment at every call, so they follow
 * the folder of the test now running.
 */
#include "support/OwnCacheFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/PerTestFolder.h"

namespace velmora::test {

void GiveEveryTestItsOwnCacheFolder()
{
    // The listener list takes ownership of the object and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new PerTestFolder("XDG_CACHE_HOME", true));
}

std::string CacheFile(const std::string& name)
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    return std::string(cache ? cache : "") + "/velmora/" + name;
}

std::string ReadCacheFile(const std::string& name)
{
    std::ifstream file(CacheFile(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string WriteCacheFile(const std::string& name, const std::string& bytes)
{
    const std::string path = CacheFile(name);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

}  // namespace velmora::test
