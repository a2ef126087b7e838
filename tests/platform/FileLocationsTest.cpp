#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/FileLocations.h"
#include "platform/UserFolders.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

using namespace velmora;
using velmora::test::ScopedEnv;
using velmora::test::TempFolder;

namespace {

// Whether `check` holds in a child process that runs as an ordinary user, so
// that folder rights bind it even when the tests run as root.
bool AsOrdinaryUser(const std::function<bool()>& check)
{
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        _exit(check() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

}  // namespace

// The program folder is never written, even where this process could (a
// build tree, or root's run of an installed copy); a cache kept there by an
// older version is read until the user's copy exists.
TEST(FileLocations, WritesGoToTheUserFolderAndAnOldCopyBesideTheProgramIsReadUntilThen)
{
    TempFolder program, user;
    program.Write("eqdata-1.xml", "kept beside the program");
    const auto files = platform::FileLocations(program.Path(), user.Path());
    EXPECT_EQ(files.ProgramFolder(), program.Path() + "/");
    EXPECT_EQ(files.WriteFolder(), user.Path() + "/");
    EXPECT_EQ(files.WritePath("eqdata-1.xml"), user.File("eqdata-1.xml"));
    EXPECT_EQ(files.ReadPath("eqdata-1.xml"), program.File("eqdata-1.xml"));
    user.Write("eqdata-1.xml", "downloaded");
    EXPECT_EQ(files.ReadPath("eqdata-1.xml"), user.File("eqdata-1.xml"));
}

TEST(FileLocations, WithoutAUserFolderNothingIsWritten)
{
    const auto files = platform::FileLocations("/opt/velmora/", "");
    EXPECT_EQ(files.WritePath("eqdata-2.xml"), "");
    EXPECT_EQ(files.ReadPath("eqdata-2.xml"), "/opt/velmora/eqdata-2.xml");
}

// For this process: the user's cache folder, whether the program folder is
// writable or not, for root as for an ordinary user.
TEST(FileLocations, ThisProcessWritesToItsCacheFolderWhateverTheProgramFolderAllows)
{
    TempFolder base, cache;
    chmod(base.Path().c_str(), 0755);
    const std::string folder = base.File("program");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ScopedEnv variable("XDG_CACHE_HOME", cache.Path());
    const std::string expected = cache.File("velmora/x");
    EXPECT_EQ(platform::FileLocations::For(folder).WritePath("x"), expected);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_TRUE(
        AsOrdinaryUser([&] { return platform::FileLocations::For(folder).WritePath("x") == expected; }));
    chmod(folder.c_str(), 0755);
}

TEST(FileLocations, UserCacheFolderFollowsXdgThenHome)
{
    {
        ScopedEnv cache("XDG_CACHE_HOME", "/var/cache-of-user");
        EXPECT_EQ(platform::UserCacheFolder(), "/var/cache-of-user/velmora/");
    }
    ScopedEnv home("HOME", "/home/someone");
    for (const std::optional<std::string>& relativeOrNone :
         {std::optional<std::string>("relative/cache"), std::optional<std::string>(""),
          std::optional<std::string>()}) {
        ScopedEnv cache("XDG_CACHE_HOME", relativeOrNone);
        EXPECT_EQ(platform::UserCacheFolder(), "/home/someone/.cache/velmora/");
    }
}
