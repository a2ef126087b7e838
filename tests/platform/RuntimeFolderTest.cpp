/*
 * Tests FindUserRuntimeFolder, which points XDG_RUNTIME_DIR at the folder named after the user's
 * number under a given root. It does so only if the variable is unset or empty and the folder is a
 * real directory, owned by the user and closed to others. Each case prepares that folder in a
 * temporary root, sets the variable, makes the call and reads the variable back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/RuntimeFolder.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using test::ScopedEnv;

// The placeholder keeps an unset variable apart from an empty one in the comparisons.
std::string Variable()
{
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    return value ? value : "(unset)";
}

// The user's folder under a root of the test's own, as the login manager
// makes it or spoilt in one way each.
TEST(FindUserRuntimeFolder, TakesOnlyTheUsersPrivateFolder)
{
    struct Case {
        const char* name;
        std::optional<std::string> variable;
        std::function<void(const std::string& folder)> make;
        bool taken;
    };
    // The mode is set separately because the one create_directory gives depends on the process's
    // umask.
    const auto privateFolder = [](const std::string& folder) {
        std::filesystem::create_directory(folder);
        chmod(folder.c_str(), 0700);
    };
    for (const Case& c : {
             Case{"unset, the user's 0700 folder", std::nullopt, privateFolder, true},
             Case{"empty, the user's 0700 folder", "", privateFolder, true},
             Case{"already set", "/run/elsewhere", privateFolder, false},
             Case{"no folder", std::nullopt, [](const std::string&) {}, false},
             Case{"open to others", std::nullopt,
                  [](const std::string& folder) {
                      std::filesystem::create_directory(folder);
                      chmod(folder.c_str(), 0755);
                  },
                  false},
             Case{"a file", std::nullopt, [](const std::string& folder) { std::ofstream(folder).put('\n'); },
                  false},
             Case{"a link to a private folder", std::nullopt,
                  [&](const std::string& folder) {
                      // The target would pass on its own, so this case can only fail because the
                      // path is a link.
                      privateFolder(folder + "-real");
                      std::filesystem::create_directory_symlink(folder + "-real", folder);
                  },
                  false},
         }) {
        SCOPED_TRACE(c.name);
        test::TempFolder root;
        const std::string folder = root.File(std::to_string(getuid()));
        c.make(folder);
        // Has to be in place before the call and outlast the check, since the function both reads
        // and changes this variable.
        ScopedEnv variable("XDG_RUNTIME_DIR", c.variable);
        platform::FindUserRuntimeFolder(root.Path());
        // When the folder isn't taken, the variable must be exactly as the case left it:
        // "/run/elsewhere" stays, although that case also has a suitable folder.
        EXPECT_EQ(Variable(), c.taken ? folder : c.variable.value_or("(unset)"));
    }
}

TEST(FindUserRuntimeFolder, LeavesAnotherUsersFolder)
{
    // chown to another user needs root, so other users skip the test instead of failing it.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    test::TempFolder root;
    const std::string folder = root.File(std::to_string(getuid()));
    std::filesystem::create_directory(folder);
    chmod(folder.c_str(), 0700);
    // Name, type and mode are all right here, which leaves the owner as the only reason to refuse.
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    ScopedEnv variable("XDG_RUNTIME_DIR", std::nullopt);
    platform::FindUserRuntimeFolder(root.Path());
    EXPECT_EQ(Variable(), "(unset)");
}

}  // namespace
}  // namespace velmora
