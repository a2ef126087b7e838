#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "support/ChildProcess.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "support/XvfbServer.h"
#include "support/gui/ForeignWindow.h"
#include "support/gui/SaverRun.h"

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
    for (const char* file : {"bin/velmora", "lib/velmora/velmora", "share/xscreensaver/config/velmora.xml",
                             "share/applications/velmora.desktop", "share/man/man1/velmora.1",
                             "share/icons/hicolor/64x64/apps/velmora.png"}) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }
    EXPECT_TRUE(fs::is_symlink(prefix / "bin/velmora"));
    // An unknown switch ends at once without a display: the installed program starts.
    const int status = Shell("env -u DISPLAY " + (prefix / "bin/velmora").string() + " /x");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 126) << status;
    fs::remove_all(prefix);
}

// A folder that the ordinary user who runs the saver below may write.
std::string SharedFolder(const velmora::test::TempFolder& folder)
{
    chmod(folder.Path().c_str(), 0777);
    return folder.Path();
}

// After a system-wide install the program folder is read-only: the installed
// saver, run by an ordinary user as XScreenSaver runs it, still downloads,
// keeps its cache in the user's cache folder and shows the map.
TEST(Packaging, TheInstalledSaverRunsFromAReadOnlyProgramFolder)
{
    using namespace velmora::test;
    TempFolder prefixFolder, registry, cache;
    chmod(prefixFolder.Path().c_str(), 0755);
    const fs::path prefix = prefixFolder.Path();
    ASSERT_EQ(Shell("cmake --install " VELMORA_BINARY_DIR " --prefix " + prefix.string()), 0);

    LocalHttpServer server;
    const std::string feed = SaverRun::CachedFeed(std::time(nullptr));
    server.Serve("/feed", 200, feed, "application/rss+xml");
    const fs::path folder = prefix / "lib/velmora";
    {
        std::ofstream conf(folder / "velmora.conf", std::ios::trunc);
        conf << "[Services]\nFeed2=" << server.Url("/feed") << "\n";
    }
    // A download at every start; no splash.
    std::ofstream(fs::path(SharedFolder(registry)) / "HKEY_CURRENT_USER.reg")
        << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Orrindale\\Velmora]\n"
           "\"UpdateRate\"=\"1\"\n\"ShowSplash\"=\"0\"\n\"VLVersion\"=\"1.20\"\n";
    chmod((registry.Path() + "/HKEY_CURRENT_USER.reg").c_str(), 0666);
    ASSERT_EQ(Shell("chmod -R a-w " + folder.string()), 0);

    XvfbServer xvfb(640, 480);
    ASSERT_TRUE(xvfb.Running());
    ForeignWindow host(xvfb.Display(), 320, 200, 0x00FF80);
    std::vector<std::string> argv;
    if (geteuid() == 0)  // root writes anywhere: run as an ordinary user, as a desktop does
        argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    argv.push_back((prefix / "bin/velmora").string());
    argv.push_back("-window-id");
    argv.push_back(std::to_string(host.Id()));
    ChildProcess saver(argv, {{"DISPLAY", xvfb.Display()},
                              {"QT_QPA_PLATFORM", "xcb"},
                              {"PULSE_SERVER", "unix:/nonexistent/velmora-no-sound"},
                              {"VELMORA_REGISTRY_DIR", registry.Path()},
                              {"XDG_CACHE_HOME", SharedFolder(cache)}});
    const fs::path cached = fs::path(cache.Path()) / "velmora/eqdata-2.xml";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!fs::exists(cached) && std::chrono::steady_clock::now() < end && !saver.WaitForExit(100)) {
    }
    EXPECT_FALSE(saver.Exited()) << saver.ExitCode();
    EXPECT_EQ(cache.Read("velmora/eqdata-2.xml"), feed);
    EXPECT_FALSE(fs::exists(folder / "eqdata-2.xml"));
    struct stat owner {};
    if (geteuid() == 0 && stat(cached.c_str(), &owner) == 0) {
        EXPECT_EQ(owner.st_uid, 65534u);
    }
    EXPECT_EQ(host.ChildCount(), 1);

    saver.Signal(SIGTERM);
    EXPECT_TRUE(saver.WaitForExit(500));
    EXPECT_EQ(saver.ExitCode(), 0);
    Shell("chmod -R u+w " + prefix.string());
}

}  // namespace
