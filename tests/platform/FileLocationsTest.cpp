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

const auto kWritable = [](const std::string&) { return true; };
const auto kReadOnly = [](const std::string&) { return false; };

// The answer of `check` in a child process that runs as an ordinary user, so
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

TEST(FileLocations, AWritableProgramFolderIsUsedAlone)
{
    TempFolder program, user;
    user.Write("eqdata-0.xml", "stale copy");
    program.Write("eqdata-0.xml", "program copy");
    const auto files = platform::FileLocations::For(program.Path(), kWritable, user.Path() + "/");
    EXPECT_FALSE(files.WritesElsewhere());
    EXPECT_EQ(files.WritePath("eqdata-0.xml"), program.File("eqdata-0.xml"));
    EXPECT_EQ(files.ReadPath("eqdata-0.xml"), program.File("eqdata-0.xml"));
}

TEST(FileLocations, AReadOnlyProgramFolderWritesToTheUserFolderAndReadsThereFirst)
{
    TempFolder program, user;
    const auto files = platform::FileLocations::For(program.Path() + "/", kReadOnly, user.Path());
    EXPECT_TRUE(files.WritesElsewhere());
    EXPECT_EQ(files.WriteFolder(), user.Path() + "/");
    EXPECT_EQ(files.WritePath("eqdata-1.xml"), user.File("eqdata-1.xml"));

    program.Write("eqdata-1.xml", "shipped");
    EXPECT_EQ(files.ReadPath("eqdata-1.xml"), program.File("eqdata-1.xml"));
    user.Write("eqdata-1.xml", "downloaded");
    EXPECT_EQ(files.ReadPath("eqdata-1.xml"), user.File("eqdata-1.xml"));
}

TEST(FileLocations, WithoutAUserFolderTheProgramFolderStays)
{
    const auto files = platform::FileLocations::For("/opt/velmora/", kReadOnly, "");
    EXPECT_FALSE(files.WritesElsewhere());
    EXPECT_EQ(files.WritePath("eqdata-2.xml"), "/opt/velmora/eqdata-2.xml");
}

TEST(FileLocations, WritabilityIsWhatTheProcessCanDo)
{
    TempFolder base;
    chmod(base.Path().c_str(), 0755);
    const std::string folder = base.File("program");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    EXPECT_TRUE(platform::FolderWritable(folder));
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(AsOrdinaryUser([&] { return platform::FolderWritable(folder); }));
    EXPECT_FALSE(platform::FolderWritable(base.File("missing")));
    EXPECT_FALSE(
        AsOrdinaryUser([&] { return platform::FileLocations::For(folder).WritePath("x") == folder + "/x"; }));
    chmod(folder.c_str(), 0755);
    // The probe leaves nothing behind.
    EXPECT_EQ(rmdir(folder.c_str()), 0);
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
