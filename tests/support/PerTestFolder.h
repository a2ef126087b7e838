#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace velmora::test {

// Points an environment variable at a fresh temporary folder for each test's
// time; the programs a test starts inherit it.
class PerTestFolder : public testing::EmptyTestEventListener {
public:
    // sharedWithEveryone: programs a test runs as another user write there too.
    PerTestFolder(std::string variable, bool sharedWithEveryone)
        : variable_(std::move(variable)), shared_(sharedWithEveryone)
    {
    }

private:
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;

    const std::string variable_;
    const bool shared_;
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<ScopedEnv> setting_;
};

}  // namespace velmora::test
