/*
 * Makes the folder before the variable names it, and at the test's end restores the variable
 * before the folder goes.
 */
#include "support/PerTestFolder.h"

namespace velmora::test {

void PerTestFolder::OnTestStart(const testing::TestInfo&)
{
    folder_ = std::make_unique<TempFolder>();  // the user's own, mode 0700
    if (shared_)
        ShareWithEveryone(folder_->Path());
    setting_ = std::make_unique<ScopedEnv>(variable_, folder_->Path());
}

void PerTestFolder::OnTestEnd(const testing::TestInfo&)
{
    setting_.reset();
    folder_.reset();
}

}  // namespace velmora::test
