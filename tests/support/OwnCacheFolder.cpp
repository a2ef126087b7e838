#include "support/OwnCacheFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace velmora::test {

namespace {

class CacheFolderPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        folder_ = std::make_unique<TempFolder>();
        // Programs a test runs as another user write there too.
        ShareWithEveryone(folder_->Path());
        variable_ = std::make_unique<ScopedEnv>("XDG_CACHE_HOME", folder_->Path());
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        variable_.reset();
        folder_.reset();
    }

    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<ScopedEnv> variable_;
};

}  // namespace

void GiveEveryTestItsOwnCacheFolder()
{
    testing::UnitTest::GetInstance()->listeners().Append(new CacheFolderPerTest);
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
