#include "support/OwnRuntimeFolder.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace velmora::test {

namespace {

class RuntimeFolderPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        folder_ = std::make_unique<TempFolder>();  // the user's own, mode 0700
        variable_ = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", folder_->Path());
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

void GiveEveryTestItsOwnRuntimeFolder()
{
    testing::UnitTest::GetInstance()->listeners().Append(new RuntimeFolderPerTest);
}

}  // namespace velmora::test
