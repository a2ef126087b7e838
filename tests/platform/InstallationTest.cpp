/*
 * Checks that the data folder, the module folder and the system-package flag all follow from the
 * program file's path, and that moving the registry folder changes whether the machine hive counts
 * as system-wide. The path cases run through one table, and each failure prints the path it came
 * from.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Installation.h"
#include "platform/Registry.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"

using namespace velmora;

// Each copy finds its data and modules by where its own program file lies; only the
// program of prefix /usr owns the files under /etc/velmora.
TEST(Installation, TheDataFolderFollowsTheProgramFilesPlace)
{
    struct Case {
        const char* programFile;
        const char* dataFolder;
        // Owns its text, unlike the pointers above, because the expected value is joined at run
        // time and a pointer into that temporary would dangle.
        std::string moduleFolder;
        bool systemPackage;
    };
    // The packaged layout's modules, as Debian keeps a package's private libraries.
    const std::string architecture = VELMORA_LIBRARY_ARCHITECTURE;
    // The slash comes with the architecture, so an empty one gives "/lib/velmora/" without a
    // doubled slash.
    const std::string lib = "/lib/" + (architecture.empty() ? "" : architecture + "/") + "velmora/";
    // Only a path ending in libexec/xscreensaver/velmora maps to share and lib under its prefix;
    // others keep the program's own folder, so /usr/bin/velmora is no system package despite its
    // prefix.
    const Case cases[] = {
        {"/usr/libexec/xscreensaver/velmora", "/usr/share/velmora/", "/usr" + lib, true},
        {"/usr/local/libexec/xscreensaver/velmora", "/usr/local/share/velmora/",
         "/usr/local" + lib, false},
        {"/opt/v/libexec/xscreensaver/velmora", "/opt/v/share/velmora/", "/opt/v" + lib, false},
        {"/home/u/.local/lib/velmora/velmora", "/home/u/.local/lib/velmora/", "/home/u/.local/lib/velmora/", false},
        {"/home/u/velmora/build/velmora", "/home/u/velmora/build/", "/home/u/velmora/build/", false},
        {"/usr/bin/velmora", "/usr/bin/", "/usr/bin/", false},
        {"/libexec/xscreensaver/velmora", "/share/velmora/", lib, false},
        {"/xscreensaver/velmora", "/xscreensaver/", "/xscreensaver/", false},
        {"velmora", "./", "./", false},
        {"", "./", "./", false},
    };
    for (const Case& c : cases) {
        const platform::Installation installation(c.programFile);
        EXPECT_EQ(installation.DataFolder(), c.dataFolder) << c.programFile;
        EXPECT_EQ(installation.ModuleFolder(), c.moduleFolder) << c.programFile;
        EXPECT_EQ(installation.IsSystemPackage(), c.systemPackage) << c.programFile;
    }
}

TEST(Installation, OnlyTheHiveUnderEtcIsSystemWide)
{
    {
        // The block ends this override before the sandbox below begins, so the two never overlap.
        test::ScopedEnv moved("VELMORA_REGISTRY_DIR", std::nullopt);
        EXPECT_TRUE(platform::MachineHiveIsSystemWide());
    }
    test::RegistrySandbox sandbox;
    EXPECT_FALSE(platform::MachineHiveIsSystemWide());
}
