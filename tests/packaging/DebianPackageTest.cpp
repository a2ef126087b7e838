#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"
#include "support/gui/ForeignWindow.h"
#include "support/gui/MapPicture.h"

using namespace velmora;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr unsigned long kHostBackground = 0x00FF80;

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

// The lines of a text that start with one of the prefixes.
std::vector<std::string> LinesStartingWith(const std::string& text,
                                           std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        for (const char* prefix : prefixes) {
            if (line.starts_with(prefix))
                found.push_back(line);
        }
    }
    return found;
}

// The package of the build tree as cpack makes it, into `folder`.
std::string BuildPackage(const test::TempFolder& folder)
{
    const test::ProgramOutput cpack = test::RunCapturing(
        {"cpack", "-G", "DEB", "--config", VELMORA_BINARY_DIR "/CPackConfig.cmake", "-B", folder.Path()},
        300000);
    EXPECT_EQ(cpack.exitCode, 0) << cpack.out << cpack.err;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        if (entry.path().extension() == ".deb")
            return entry.path().string();
    }
    return {};
}

// Runs `argv` inside `root` as the only root it sees, with the machine's
// libraries, fonts and keyboard tables lent read-only (mounts that only this
// private mount namespace sees, gone with it).
std::vector<std::string> InsideRoot(const std::string& root, const std::vector<std::string>& argv)
{
    std::string script = "set -e; r='" + root + "'\n";
    for (const char* lent : {"/usr/lib", "/usr/lib64", "/usr/share/fonts", "/usr/share/fontconfig",
                             "/usr/share/X11", "/usr/share/zoneinfo", "/etc/fonts"}) {
        script += std::string("if [ -e ") + lent + " ]; then mkdir -p \"$r" + lent + "\"; mount --bind " +
                  lent + " \"$r" + lent + "\"; mount -o remount,bind,ro \"$r" + lent + "\"; fi\n";
    }
    script +=
        "mkdir -p \"$r/dev\"; mount --bind /dev \"$r/dev\"\n"
        "touch \"$r/etc/ld.so.cache\"; mount --bind /etc/ld.so.cache \"$r/etc/ld.so.cache\"\n"
        "ln -sfn usr/lib \"$r/lib\"; ln -sfn usr/lib64 \"$r/lib64\"\n"
        "mkdir -p \"$r/proc\"; mount -t proc proc \"$r/proc\"\n"
        "exec chroot " +
        std::string(geteuid() == 0 ? "--userspec=65534:65534 " : "") + "\"$r\" \"$@\"\n";
    std::vector<std::string> command = {"unshare", "--mount"};
    if (geteuid() != 0)
        command.push_back("--map-root-user");
    command.insert(command.end(), {"sh", "-c", script, "inside-root"});
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

}  // namespace

// The Debian package as a user gets it: lintian finds no error and no
// warning; installed into a throw-away root, the saver there finds its data
// through the shipped /etc/velmora/HKEY_LOCAL_MACHINE.reg and draws its map
// into a host's window.
TEST(DebianPackage, IsLintianCleanInstallsAndRunsFromItsOwnRoot)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the package is made from the plain build";
#endif
    test::TempFolder work;
    const std::string deb = BuildPackage(work);
    ASSERT_FALSE(deb.empty());

    const test::ProgramOutput contents = test::RunCapturing({"dpkg-deb", "--contents", deb});
    for (const char* file :
         {"./usr/libexec/xscreensaver/velmora", "./usr/bin/velmora -> ../libexec/xscreensaver/velmora",
          "./usr/share/velmora/world.map", "./usr/share/velmora/english.lang",
          "./etc/velmora/HKEY_LOCAL_MACHINE.reg", "./usr/share/xscreensaver/config/velmora.xml",
          "./usr/share/applications/velmora.desktop", "./usr/share/metainfo/org.velmora.velmora.metainfo.xml",
          "./usr/share/icons/hicolor/48x48/apps/velmora.png",
          "./usr/share/icons/hicolor/256x256/apps/velmora.png",
          "./usr/share/icons/hicolor/scalable/apps/velmora.svg", "./usr/share/man/man1/velmora.1.gz",
          "./usr/share/doc/velmora/copyright", "./usr/share/doc/velmora/changelog.Debian.gz"}) {
        EXPECT_NE(contents.out.find(file), std::string::npos) << file << "\n" << contents.out;
    }

    const test::ProgramOutput lintian =
        test::RunCapturing({"lintian", "--display-info", "--no-tag-display-limit", deb}, 600000);
    EXPECT_NE(lintian.exitCode, -1);
    EXPECT_EQ(Joined(LinesStartingWith(lintian.out, {"E:", "W:"})), "") << lintian.out;
    if (const std::vector<std::string> info = LinesStartingWith(lintian.out, {"I:"}); !info.empty())
        std::cout << "lintian's information tags:\n" << Joined(info);

    // A throw-away root with an empty package database.
    test::TempFolder rootFolder;
    const std::string root = rootFolder.Path();
    for (const char* folder :
         {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/log", "etc", "tmp", "home/user/.config/velmora"})
        fs::create_directories(fs::path(root) / folder);
    rootFolder.Write("var/lib/dpkg/status", "");
    const test::ProgramOutput dpkg = test::RunCapturing(
        {"dpkg", "--root=" + root, "--force-depends", "--force-not-root", "--install", deb}, 120000);
    ASSERT_EQ(dpkg.exitCode, 0) << dpkg.out << dpkg.err;
    // The saver runs as an ordinary user (nobody) where the test is root.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const char* folder : {"/home/user", "/home/user/.config", "/home/user/.config/velmora"})
        test::ShareWithEveryone(root + folder);
    fs::permissions(root + "/tmp", fs::perms::all | fs::perms::sticky_bit);

    const test::ProgramOutput version =
        test::RunCapturing(InsideRoot(root, {"/usr/bin/velmora", "--version"}));
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "velmora 1.20\n");

    test::XvfbServer xvfb(640, 480);
    ASSERT_TRUE(xvfb.Running());
    test::ForeignWindow host(xvfb.Display(), 320, 200, kHostBackground);
    ASSERT_TRUE(host.Created());
    // Offline: the schedule never downloads, so the map shows without events.
    rootFolder.Write("home/user/.config/velmora/HKEY_CURRENT_USER.reg",
                     test::UserHive({{"OnlineStatusDetection", "3"}, {"VLVersion", "1.20"}}));
    test::ShareWithEveryone(root + "/home/user/.config/velmora/HKEY_CURRENT_USER.reg");
    test::ChildProcess saver(
        InsideRoot(root, {"/usr/bin/velmora", "-root", "--window-id", std::to_string(host.Id())}),
        {{"DISPLAY", xvfb.Display()},
         {"HOME", "/home/user"},
         {"XDG_CONFIG_HOME", ""},
         {"XDG_CACHE_HOME", ""},
         {"VELMORA_REGISTRY_DIR", ""},
         {"PULSE_SERVER", "unix:/nonexistent/velmora-no-sound"}});
    ASSERT_TRUE(saver.Started());
    EXPECT_TRUE(
        test::WaitUntil([&] { return test::CoveredByTheMap(host.Grab(), kHostBackground); }, 20s, 100ms))
        << "no map from the installed saver";
    EXPECT_FALSE(saver.Exited()) << saver.ExitCode();
    saver.Signal(SIGTERM);
    EXPECT_TRUE(saver.WaitForExit(5000));
    EXPECT_EQ(saver.ExitCode(), 0);
}
