#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/LocalHttpServer.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"
#include "support/gui/ForeignWindow.h"
#include "support/gui/MapPicture.h"
#include "support/gui/SaverRun.h"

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
std::vector<std::string> InsideRoot(const std::string& root, const std::vector<std::string>& argv,
                                    bool asRoot = false)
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
        std::string(geteuid() == 0 && !asRoot ? "--userspec=65534:65534 " : "") + "\"$r\" \"$@\"\n";
    std::vector<std::string> command = {"unshare", "--mount"};
    if (geteuid() != 0)
        command.push_back("--map-root-user");
    command.insert(command.end(), {"sh", "-c", script, "inside-root"});
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

// A hosted saver inside the throw-away root finds its folders as an installed
// program does: from HOME alone, with no test overrides, and plays no sound.
std::map<std::string, std::string> HostedSaverEnvironment(const std::string& display, const std::string& home)
{
    return {{"DISPLAY", display},
            {"HOME", home},
            {"XDG_CONFIG_HOME", ""},
            {"XDG_CACHE_HOME", ""},
            {"VELMORA_REGISTRY_DIR", ""},
            {"PULSE_SERVER", "unix:/nonexistent/velmora-no-sound"}};
}

// A throw-away root with an empty package database and a user's home.
void MakeRoot(const test::TempFolder& rootFolder)
{
    for (const char* folder : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/log", "etc", "tmp", "root",
                               "home/user/.config/velmora"})
        fs::create_directories(fs::path(rootFolder.Path()) / folder);
    rootFolder.Write("var/lib/dpkg/status", "");
}

// Lets the ordinary user (nobody) that runs the saver in the root where the test is root in.
void OpenRootToTheUser(const std::string& root)
{
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const char* folder : {"/home/user", "/home/user/.config", "/home/user/.config/velmora"})
        test::ShareWithEveryone(root + folder);
    fs::permissions(root + "/tmp", fs::perms::all | fs::perms::sticky_bit);
}

test::ProgramOutput Dpkg(const std::string& root, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = {"dpkg", "--root=" + root, "--force-depends", "--force-not-root"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return test::RunCapturing(argv, 120000);
}

// Every file and folder under `folder` (relative paths), to compare before and after.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (auto entry = fs::recursive_directory_iterator(folder, ignored);
         entry != fs::recursive_directory_iterator(); entry.increment(ignored))
        names.push_back(fs::relative(entry->path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A velmora.conf with its Feed2 line set to url.
std::string WithFeed2(const std::string& conf, const std::string& url)
{
    const std::size_t line = conf.find("\nFeed2=");
    if (line == std::string::npos)
        return conf;
    const std::size_t end = conf.find('\n', line + 1);
    return conf.substr(0, line) + "\nFeed2=" + url + (end == std::string::npos ? "" : conf.substr(end));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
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
          "./etc/velmora/HKEY_LOCAL_MACHINE.reg", "./etc/velmora/velmora.conf",
          "./usr/share/xscreensaver/config/velmora.xml", "./usr/share/applications/velmora.desktop",
          "./usr/share/applications/screensavers/velmora.desktop",
          "./usr/share/metainfo/org.velmora.velmora.metainfo.xml",
          "./usr/share/icons/hicolor/48x48/apps/velmora.png",
          "./usr/share/icons/hicolor/256x256/apps/velmora.png",
          "./usr/share/icons/hicolor/scalable/apps/velmora.svg", "./usr/share/man/man1/velmora.1.gz",
          "./usr/share/doc/velmora/copyright", "./usr/share/doc/velmora/changelog.Debian.gz"}) {
        EXPECT_NE(contents.out.find(file), std::string::npos) << file << "\n" << contents.out;
    }
    EXPECT_EQ(contents.out.find("./usr/share/velmora/velmora.conf"), std::string::npos) << contents.out;
    const std::string module = std::string("./usr/lib/") + VELMORA_LIBRARY_ARCHITECTURE + "/velmora/libvelmora-sound.so";
    EXPECT_NE(contents.out.find(module), std::string::npos) << module << "\n" << contents.out;
    // The manual and the dialog's links open through xdg-open.
    const test::ProgramOutput recommends = test::RunCapturing({"dpkg-deb", "--field", deb, "Recommends"});
    EXPECT_NE(recommends.out.find("xdg-utils"), std::string::npos) << recommends.out;

    const test::ProgramOutput lintian =
        test::RunCapturing({"lintian", "--display-info", "--no-tag-display-limit", deb}, 600000);
    EXPECT_NE(lintian.exitCode, -1);
    EXPECT_EQ(Joined(LinesStartingWith(lintian.out, {"E:", "W:"})), "") << lintian.out;
    if (const std::vector<std::string> info = LinesStartingWith(lintian.out, {"I:"}); !info.empty())
        std::cout << "lintian's information tags:\n" << Joined(info);

    test::TempFolder rootFolder;
    const std::string root = rootFolder.Path();
    MakeRoot(rootFolder);
    const test::ProgramOutput dpkg = Dpkg(root, {"--install", deb});
    ASSERT_EQ(dpkg.exitCode, 0) << dpkg.out << dpkg.err;
    OpenRootToTheUser(root);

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
        HostedSaverEnvironment(xvfb.Display(), "/home/user"));
    ASSERT_TRUE(saver.Started());
    EXPECT_TRUE(test::WaitUntil([&] { return test::CoveredByTheMap(host.Grab(), kHostBackground); },
                                test::kEventLimit, 100ms))
        << "no map from the installed saver";
    EXPECT_FALSE(saver.Exited()) << saver.ExitCode();
    saver.Signal(SIGTERM);
    EXPECT_TRUE(saver.WaitForExit(test::kEventLimitMs));
    EXPECT_EQ(saver.ExitCode(), 0);
}

// Each copy keeps to its own files while the package comes and goes: a build
// tree and a ~/.local install draw their own map before, with and after the
// package; root runs with a download write nothing under any prefix; the
// installer switches leave the package's files alone; an edit of the site
// configuration survives a reinstall and is used; a purge leaves nothing.
TEST(DebianPackage, EachCopyKeepsToItsOwnFilesFromInstallToPurge)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the package is made from the plain build";
#endif
    test::TempFolder work;
    const std::string deb = BuildPackage(work);
    ASSERT_FALSE(deb.empty());
    test::TempFolder rootFolder;
    const std::string root = rootFolder.Path();
    MakeRoot(rootFolder);

    // A build tree (the program beside its data) and a personal install, made before the package.
    const fs::path tree = fs::path(root) / "home/user/tree";
    fs::create_directories(tree);
    fs::copy_file(VELMORA_BINARY_DIR "/velmora", tree / "velmora");
    for (const auto& entry : fs::directory_iterator(VELMORA_SOURCE_DIR "/data"))
        if (entry.path().filename() != ".keep")
            fs::copy_file(entry.path(), tree / entry.path().filename());
    ASSERT_EQ(test::RunProgram({"cmake", "--install", VELMORA_BINARY_DIR, "--strip", "--component",
                                "Unspecified", "--prefix", root + "/home/user/.local"},
                               120000),
              0);
    rootFolder.Write("home/user/.config/velmora/HKEY_CURRENT_USER.reg",
                     test::UserHive({{"OnlineStatusDetection", "3"}, {"VLVersion", "1.20"}}));
    OpenRootToTheUser(root);
    test::ShareWithEveryone(root + "/home/user/.config/velmora/HKEY_CURRENT_USER.reg");
    const std::map<std::string, std::string> user = {{"HOME", "/home/user"}, {"XDG_CONFIG_HOME", ""},
                                                     {"XDG_CACHE_HOME", ""}, {"VELMORA_REGISTRY_DIR", ""},
                                                     {"DISPLAY", ""},        {"QT_QPA_PLATFORM", ""}};
    const std::map<std::string, std::string> copies = {{"tree", "/home/user/tree/velmora"},
                                                       {"local", "/home/user/.local/bin/velmora"}};
    // Each copy's picture at one moment; no feed is cached, so the map alone.
    const auto render = [&](const std::string& when) {
        std::map<std::string, std::string> pictures;
        for (const auto& [name, program] : copies) {
            const std::string picture = "/tmp/" + name + "-" + when + ".png";
            const test::ProgramOutput run = test::RunCapturing(
                InsideRoot(root, {program, "--render", picture, "--size", "320x160", "--now", "1797580800"}),
                60000, user);
            EXPECT_EQ(run.exitCode, 0) << name << " " << when << ": " << run.err;
            EXPECT_EQ(run.err.find("no readable map picture"), std::string::npos)
                << name << " " << when << ": " << run.err;
            pictures[name] = ReadFile(root + picture);
        }
        return pictures;
    };
    const std::map<std::string, std::string> before = render("before");
    for (const auto& [name, picture] : before)
        EXPECT_GT(picture.size(), 1000u) << name;

    const test::ProgramOutput installed = Dpkg(root, {"--install", deb});
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
    OpenRootToTheUser(root);
    EXPECT_EQ(render("installed"), before);

    // The installer switches as root on the package: one line, status 0, no file of the package changed.
    for (const char* sw : {"/install", "/uninstall", "/ajinstall"}) {
        const test::ProgramOutput run =
            test::RunCapturing(InsideRoot(root, {"/usr/bin/velmora", sw}, true), 30000, {{"HOME", "/root"}});
        EXPECT_EQ(run.exitCode, 0) << sw;
        EXPECT_EQ(run.err.rfind(std::string("velmora: ") + sw + " would ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    const test::ProgramOutput verify = Dpkg(root, {"--verify", "velmora"});
    EXPECT_EQ(verify.exitCode, 0) << verify.out << verify.err;
    EXPECT_EQ(verify.out + verify.err, "");

    // The site configuration, edited to a local feed, survives a reinstall.
    test::LocalHttpServer server;
    const std::string feed = test::SaverRun::CachedFeed(std::time(nullptr));
    server.Serve("/feed", 200, feed, "application/rss+xml");
    const std::string site = root + "/etc/velmora/velmora.conf";
    const std::string edited = WithFeed2(ReadFile(site), server.Url("/feed"));
    rootFolder.Write("etc/velmora/velmora.conf", edited);
    const test::ProgramOutput reinstalled = Dpkg(root, {"--install", deb});
    ASSERT_EQ(reinstalled.exitCode, 0) << reinstalled.out << reinstalled.err;
    EXPECT_EQ(ReadFile(site), edited);
    // The personal copy takes the feed from its own velmora.conf.
    const std::string personal = root + "/home/user/.local/lib/velmora/velmora.conf";
    const std::string personalEdited = WithFeed2(ReadFile(personal), server.Url("/feed"));
    std::ofstream(personal, std::ios::trunc) << personalEdited;

    // Root runs of the packaged and the personal program, one download each:
    // the cache goes to root's cache folder, nothing new under either prefix.
    const std::vector<std::string> usrBefore = Listing(root + "/usr");
    const std::vector<std::string> localBefore = Listing(root + "/home/user/.local");
    test::XvfbServer xvfb(640, 480);
    ASSERT_TRUE(xvfb.Running());
    test::ForeignWindow host(xvfb.Display(), 320, 200, kHostBackground);
    ASSERT_TRUE(host.Created());
    const std::string cache = root + "/root/.cache/velmora/eqdata-2.xml";
    for (const char* program : {"/usr/bin/velmora", "/home/user/.local/bin/velmora"}) {
        SCOPED_TRACE(program);
        fs::remove_all(root + "/root/.cache");
        fs::create_directories(root + "/root/.config/velmora");
        rootFolder.Write("root/.config/velmora/HKEY_CURRENT_USER.reg",
                         test::UserHive({{"UpdateRate", "1"},
                                         {"OnlineStatusDetection", "0"},
                                         {"ShowSplash", "0"},
                                         {"VLVersion", "1.20"}}));
        const std::size_t requests = server.CountRequests("/feed");
        test::ChildProcess saver(
            InsideRoot(root, {program, "-root", "--window-id", std::to_string(host.Id())}, true),
            HostedSaverEnvironment(xvfb.Display(), "/root"));
        ASSERT_TRUE(saver.Started());
        EXPECT_TRUE(test::WaitUntil([&] { return ReadFile(cache) == feed; }, test::kEventLimit, 100ms));
        EXPECT_EQ(server.CountRequests("/feed"), requests + 1);
        saver.Signal(SIGTERM);
        EXPECT_TRUE(saver.WaitForExit(test::kEventLimitMs));
    }
    EXPECT_EQ(Listing(root + "/usr"), usrBefore);
    EXPECT_EQ(Listing(root + "/home/user/.local"), localBefore);

    // Removed, not purged: the conffiles stay, and each copy still draws its own map.
    const test::ProgramOutput removed = Dpkg(root, {"--remove", "velmora"});
    ASSERT_EQ(removed.exitCode, 0) << removed.out << removed.err;
    EXPECT_TRUE(fs::exists(root + "/etc/velmora/HKEY_LOCAL_MACHINE.reg"));
    EXPECT_EQ(render("removed"), before);

    const test::ProgramOutput purged = Dpkg(root, {"--purge", "velmora"});
    EXPECT_EQ(purged.exitCode, 0) << purged.out << purged.err;
    // Only the folders this root lends the machine's files through stay (in a
    // real system other packages own them): no folder of Velmora's.
    for (const std::string& line : LinesStartingWith(purged.out + purged.err, {"dpkg: warning"})) {
        const std::size_t quote = line.find("directory '");
        EXPECT_NE(quote, std::string::npos) << line;
        EXPECT_EQ(line.find("velmora", quote), std::string::npos) << line;
    }
    EXPECT_FALSE(fs::exists(root + "/etc/velmora"));
    EXPECT_FALSE(fs::exists(root + "/usr/share/velmora"));
    EXPECT_FALSE(fs::exists(root + "/usr/libexec/xscreensaver/velmora"));
}

// Two packs of one commit are the same bytes: the files' times are the last
// commit's, their order and owners fixed, and no build path is inside.
TEST(DebianPackage, TwoPacksOfOneCommitAreTheSameBytes)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the package is made from the plain build";
#endif
    test::ScopedEnv unset("SOURCE_DATE_EPOCH", std::nullopt);
    test::TempFolder first, second;
    const std::string one = BuildPackage(first);
    const std::string other = BuildPackage(second);
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(other.empty());
    const test::ProgramOutput sums = test::RunCapturing({"sha256sum", one, other});
    std::istringstream lines(sums.out);
    std::string firstSum, secondSum, name;
    lines >> firstSum >> name >> secondSum;
    EXPECT_EQ(firstSum.size(), 64u) << sums.out << sums.err;
    EXPECT_EQ(firstSum, secondSum);
    const test::ProgramOutput listing = test::RunCapturing(
        {"sh", "-c", "dpkg-deb --fsys-tarfile \"$0\" | tar -tv --full-time", one}, 30000, {{"TZ", "UTC"}});
    const test::ProgramOutput commit =
        test::RunCapturing({"git", "-C", VELMORA_SOURCE_DIR, "log", "-1", "--format=%cd",
                            "--date=format-local:%Y-%m-%d %H:%M:%S"},
                           30000, {{"TZ", "UTC"}});
    ASSERT_EQ(commit.exitCode, 0) << commit.err;
    const std::string when = commit.out.substr(0, commit.out.find('\n'));
    std::istringstream entries(listing.out);
    for (std::string entry; std::getline(entries, entry);)
        EXPECT_NE(entry.find(when), std::string::npos) << entry;
    const test::ProgramOutput paths = test::RunCapturing(
        {"sh", "-c", "dpkg-deb --fsys-tarfile \"$0\" | grep -c -a \"$1\"", one, VELMORA_BINARY_DIR});
    EXPECT_EQ(paths.out, "0\n");
}
