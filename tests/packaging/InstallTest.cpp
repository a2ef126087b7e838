#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

const std::string kSource = VELMORA_SOURCE_DIR;

TEST(Packaging, XScreenSaverConfigurationIsValidXml)
{
    EXPECT_EQ(Shell("xmllint --noout " + kSource + "/packaging/velmora.xml"), 0);
}

TEST(Packaging, ManualPageRendersWithoutWarnings)
{
    const std::string page = kSource + "/packaging/velmora.1";
    EXPECT_EQ(Shell("man -l " + page), 0);
    // groff reports unknown requests and bad escapes on standard error.
    const std::string warnings =
        "LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80 man --warnings -l " + page + " 2>&1 >/dev/null | grep -q .";
    EXPECT_NE(std::system(warnings.c_str()), 0);
}

TEST(Packaging, InstallIntoAPrefixGivesARunnableProgram)
{
    std::string pattern = (fs::temp_directory_path() / "velmora-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path prefix = pattern;
    ASSERT_EQ(Shell("cmake --install " VELMORA_BINARY_DIR " --prefix " + prefix.string()), 0);

    for (const auto& entry : fs::directory_iterator(kSource + "/data")) {
        const std::string name = entry.path().filename().string();
        if (name != ".keep") {
            EXPECT_TRUE(fs::exists(prefix / "lib/velmora" / name)) << name;
        }
    }
    for (const char* file : {"bin/velmora", "lib/velmora/velmora",
                             "share/xscreensaver/config/velmora.xml",
                             "share/applications/velmora.desktop", "share/man/man1/velmora.1"}) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }
    EXPECT_TRUE(fs::is_symlink(prefix / "bin/velmora"));
    // An unknown switch ends at once without a display: the installed program starts.
    const int status = Shell("env -u DISPLAY " + (prefix / "bin/velmora").string() + " /x");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 126) << status;
    fs::remove_all(prefix);
}

}  // namespace
